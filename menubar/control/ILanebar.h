#pragma once

#include "platform/com/ComStatus.h"
#include "platform/com/Picture.h"
#include "platform/OleColor.h"

#include <cstdint>
#include <QUuid>

namespace LanebarLib {

using platform::com::ComStatus;
using platform::com::ObjectRef;
using platform::com::PictureRef;
// 0x00BBGGRR, or a system colour with the top bit set.
using OleColor = platform::OleColor::Value;

// _Lanebar, the control's dual interface, for hosts that bind directly. Its
// members are the properties reached by dispatch identifier, and both ways
// run the same code. Getters never fail; setters and About return the error
// they raise.
class ILanebar
{
public:
    static constexpr QUuid interfaceId()
    {
        return QUuid(0xb33c6120, 0x6a35, 0x4ee2, 0x94, 0xc0, 0x1a, 0x03, 0x9a, 0x81, 0x54, 0x4c);
    }

    virtual ~ILanebar() = default;

    virtual ObjectRef ImageList() const = 0;
    virtual ComStatus setImageList(ObjectRef imageList) = 0;
    virtual PictureRef BackgroundImage() const = 0;
    virtual ComStatus setBackgroundImage(PictureRef picture) = 0;
    virtual int32_t MenuGroupIndex() const = 0;
    virtual ComStatus setMenuGroupIndex(int32_t index) = 0;
    virtual OleColor ArrowBackColor() const = 0;
    virtual ComStatus setArrowBackColor(OleColor color) = 0;
    // Returns/sets the background color used to display text and graphics in an object.
    virtual OleColor BackColor() const = 0;
    virtual ComStatus setBackColor(OleColor color) = 0;
    virtual PictureRef MenuItemImage() const = 0;
    virtual ComStatus setMenuItemImage(PictureRef picture) = 0;
    virtual int32_t MenuItemIndex() const = 0;
    virtual ComStatus setMenuItemIndex(int32_t index) = 0;
    virtual int32_t MenuItemCount() const = 0;
    virtual ComStatus setMenuItemCount(int32_t count) = 0;
    virtual QString MenuItemCaption() const = 0;
    virtual ComStatus setMenuItemCaption(const QString& caption) = 0;
    virtual OleColor MenuItemFontColor() const = 0;
    virtual ComStatus setMenuItemFontColor(OleColor color) = 0;
    virtual bool MenuItemFontBold() const = 0;
    virtual ComStatus setMenuItemFontBold(bool bold) = 0;
    // Returns/sets italic font styles.
    virtual bool MenuItemFontItalic() const = 0;
    virtual ComStatus setMenuItemFontItalic(bool italic) = 0;
    // Specifies the name of the font that appears in each row for the given level.
    virtual QString MenuItemFontName() const = 0;
    virtual ComStatus setMenuItemFontName(const QString& name) = 0;
    // Specifies the size (in points) of the font that appears in each row for the given level.
    virtual float MenuItemFontSize() const = 0;
    virtual ComStatus setMenuItemFontSize(float points) = 0;
    // Returns/sets underline font styles.
    virtual bool MenuItemFontUnderline() const = 0;
    virtual ComStatus setMenuItemFontUnderline(bool underline) = 0;
    virtual OleColor MenuGroupFontColor() const = 0;
    virtual ComStatus setMenuGroupFontColor(OleColor color) = 0;
    virtual bool MenuGroupFontBold() const = 0;
    virtual ComStatus setMenuGroupFontBold(bool bold) = 0;
    virtual bool MenuGroupFontItalic() const = 0;
    virtual ComStatus setMenuGroupFontItalic(bool italic) = 0;
    virtual QString MenuGroupFontName() const = 0;
    virtual ComStatus setMenuGroupFontName(const QString& name) = 0;
    virtual float MenuGroupFontSize() const = 0;
    virtual ComStatus setMenuGroupFontSize(float points) = 0;
    virtual bool MenuGroupFontUnderline() const = 0;
    virtual ComStatus setMenuGroupFontUnderline(bool underline) = 0;
    virtual QString ToolTipText() const = 0;
    virtual ComStatus setToolTipText(const QString& text) = 0;
    virtual int32_t MenuGroupCount() const = 0;
    virtual ComStatus setMenuGroupCount(int32_t count) = 0;
    virtual QString MenuGroupCaption() const = 0;
    virtual ComStatus setMenuGroupCaption(const QString& caption) = 0;
    virtual OleColor MenuGroupColor() const = 0;
    virtual ComStatus setMenuGroupColor(OleColor color) = 0;
    virtual OleColor MenuGroupHoverColor() const = 0;
    virtual ComStatus setMenuGroupHoverColor(OleColor color) = 0;

    // Shows the control's about box and returns when it closes.
    virtual ComStatus About() = 0;

protected:
    ILanebar() = default;
    ILanebar(const ILanebar&) = default;
    ILanebar& operator=(const ILanebar&) = default;
};

} // namespace LanebarLib
