#pragma once

#include "menubar/control/ILanebar.h"
#include "menubar/control/LanebarEvents.h"
#include "menubar/control/LanebarState.h"
#include "menubar/control/RedrawLook.h"
#include "platform/com/ComObject.h"
#include "platform/com/IControl.h"
#include "platform/com/IDispatch.h"
#include "platform/com/ISpecifyPropertyPages.h"
#include "platform/IPersistPropertyBag.h"

#include <memory>
#include <QTimer>
#include <QWidget>

namespace lanebar {

class LanebarCanvas;
class LanebarInteraction;
class LanebarPainter;
class LanebarSurface;
class PictureHolder;

// The Lanebar control: a vertical menu bar of group headers with the open
// group's items between them. Hosts reach it through its dual interface
// ILanebar or by dispatch identifier, receive its events through an event
// sink and tell it about themselves through a control site.
//
// Every setter checks its value, stores it, redraws the whole bar and reports
// the property to the site as changed, unless the property says otherwise.
class Lanebar : public QWidget,
                public platform::com::ComObject,
                public platform::com::IControl,
                public platform::com::IDispatch,
                public platform::IPersistPropertyBag,
                public platform::com::ISpecifyPropertyPages,
                public LanebarLib::ILanebar
{
    Q_OBJECT

public:
    using ComStatus = platform::com::ComStatus;
    using ObjectRef = platform::com::ObjectRef;
    using PictureRef = platform::com::PictureRef;
    using OleColor = LanebarLib::OleColor;

    explicit Lanebar(QWidget* parent = nullptr);
    ~Lanebar() override;

    // ComObject
    void* queryInterface(const QUuid& interfaceId) override;

    // IControl
    QWidget* widget() override { return this; }
    void setControlSite(std::shared_ptr<platform::com::IControlSite> site) override;
    int advise(std::shared_ptr<platform::com::IEventSink> sink) override;
    void unadvise(int cookie) override;

    // IDispatch
    platform::com::ComStatus invoke(platform::com::DispId id, Invoke kind,
                                    std::span<platform::com::DispatchValue> arguments,
                                    platform::com::DispatchValue& result) override;
    platform::com::ComStatus idOfName(const QString& name, platform::com::DispId& id) override;

    // ISpecifyPropertyPages: "Menugroups" and "Settings".
    QStringList PropertyPages() const override;

    // IPersistPropertyBag: no checks, no change reports.
    void InitProperties() override;
    void ReadProperties(const platform::PropertyBag& bag) override;
    void WriteProperties(platform::PropertyBag& bag) const override;

    // ILanebar
    ObjectRef ImageList() const override { return m_state.ImageList; }
    ComStatus setImageList(ObjectRef imageList) override;
    PictureRef BackgroundImage() const override { return m_state.BackgroundImage; }
    ComStatus setBackgroundImage(PictureRef picture) override;
    int32_t MenuGroupIndex() const override { return m_state.MenuGroupIndex; }
    ComStatus setMenuGroupIndex(int32_t index) override;
    OleColor ArrowBackColor() const override { return m_state.ArrowBackColor; }
    ComStatus setArrowBackColor(OleColor color) override;
    OleColor BackColor() const override { return m_state.BackColor; }
    ComStatus setBackColor(OleColor color) override;
    PictureRef MenuItemImage() const override;
    ComStatus setMenuItemImage(PictureRef picture) override;
    int32_t MenuItemIndex() const override { return m_state.MenuItemIndex; }
    ComStatus setMenuItemIndex(int32_t index) override;
    int32_t MenuItemCount() const override;
    ComStatus setMenuItemCount(int32_t count) override;
    QString MenuItemCaption() const override;
    ComStatus setMenuItemCaption(const QString& caption) override;
    OleColor MenuItemFontColor() const override { return m_state.MenuItemFontColor; }
    ComStatus setMenuItemFontColor(OleColor color) override;
    bool MenuItemFontBold() const override { return m_state.MenuItemFontBold; }
    ComStatus setMenuItemFontBold(bool bold) override;
    bool MenuItemFontItalic() const override { return m_state.MenuItemFontItalic; }
    ComStatus setMenuItemFontItalic(bool italic) override;
    QString MenuItemFontName() const override { return m_state.MenuItemFontName; }
    ComStatus setMenuItemFontName(const QString& name) override;
    float MenuItemFontSize() const override { return m_state.MenuItemFontSize; }
    ComStatus setMenuItemFontSize(float points) override;
    bool MenuItemFontUnderline() const override { return m_state.MenuItemFontUnderline; }
    ComStatus setMenuItemFontUnderline(bool underline) override;
    OleColor MenuGroupFontColor() const override { return m_state.MenuGroupFontColor; }
    ComStatus setMenuGroupFontColor(OleColor color) override;
    bool MenuGroupFontBold() const override { return m_state.MenuGroupFontBold; }
    ComStatus setMenuGroupFontBold(bool bold) override;
    bool MenuGroupFontItalic() const override { return m_state.MenuGroupFontItalic; }
    ComStatus setMenuGroupFontItalic(bool italic) override;
    QString MenuGroupFontName() const override { return m_state.MenuGroupFontName; }
    ComStatus setMenuGroupFontName(const QString& name) override;
    float MenuGroupFontSize() const override { return m_state.MenuGroupFontSize; }
    ComStatus setMenuGroupFontSize(float points) override;
    bool MenuGroupFontUnderline() const override { return m_state.MenuGroupFontUnderline; }
    ComStatus setMenuGroupFontUnderline(bool underline) override;
    QString ToolTipText() const override { return m_state.ToolTipText; }
    ComStatus setToolTipText(const QString& text) override;
    int32_t MenuGroupCount() const override { return m_state.MenuGroupCount(); }
    ComStatus setMenuGroupCount(int32_t count) override;
    QString MenuGroupCaption() const override;
    ComStatus setMenuGroupCaption(const QString& caption) override;
    OleColor MenuGroupColor() const override { return m_state.MenuGroupColor; }
    ComStatus setMenuGroupColor(OleColor color) override;
    OleColor MenuGroupHoverColor() const override { return m_state.MenuGroupHoverColor; }
    ComStatus setMenuGroupHoverColor(OleColor color) override;
    ComStatus About() override;

    // The full redraw in the given look; index names the hot header or item.
    void redraw(RedrawLook look = RedrawLook::Plain, int32_t index = 0);

    const LanebarState& state() const { return m_state; }
    LanebarEvents& events() { return m_events; }

    // The mouse, key and timer handling of the drawing surface.
    LanebarInteraction& interaction() { return *m_interaction; }

    // The design size, and the least size the resize handler allows, for
    // hosts that lay the control out.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    // Emitted at the end of every full redraw, with its look and index.
    void redrawn(lanebar::RedrawLook look, int index);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void setUpInteraction();
    void reportChanged(const char* propertyName);
    template <class T> ComStatus storeRedrawReport(T& field, T value, const char* propertyName);
    ComStatus storeFontName(QString& field, const QString& name, const char* propertyName);
    ComStatus storeFontSize(float& field, float points, const char* propertyName);
    void applyItemCount(MenuGroup& group, int32_t count);

    LanebarState m_state;
    LanebarEvents m_events;
    std::shared_ptr<platform::com::IControlSite> m_site;
    LanebarSurface* m_picMenu;
    QTimer* m_timCheckState;
    QTimer* m_timArrows;
    PictureHolder* m_picUpRaised;
    PictureHolder* m_picDownRaised;
    PictureHolder* m_picUpSunken;
    PictureHolder* m_picDownSunken;
    std::unique_ptr<LanebarCanvas> m_canvas;
    std::unique_ptr<LanebarPainter> m_painter;
    LanebarInteraction* m_interaction;
};

} // namespace lanebar
