/*
 * Carries a late-bound call to the typed member of ILanebar through a table with one entry per
 * property. A name is first resolved by idOfName, then invoke looks the identifier up, checks the
 * kind of call and the argument count, and runs the entry's getter or setter. Conversion happens
 * inside the entry, so invoke itself handles every property alike. About is the one member handled
 * outside the table.
 */
#include "menubar/control/LanebarDispatcher.h"

#include "menubar/control/DispatchConversion.h"
#include "menubar/control/LanebarTypeLib.h"

#include <functional>
#include <type_traits>

namespace lanebar {

using LanebarLib::ILanebar;
using platform::com::ComError;
using platform::com::ComStatus;
using platform::com::DispatchValue;
using platform::com::DispId;
using platform::com::IDispatch;
using platform::com::ObjectRef;
using platform::com::PictureRef;

namespace {

const QString kSource = QString::fromLatin1(LanebarLib::kErrorSource);

// One row of the table, with the property's type hidden behind functions that take and return
// DispatchValue. holdsReference marks the rows that also accept a put by reference.
struct Property
{
    DispId id;
    bool holdsReference;
    std::function<DispatchValue(const ILanebar&)> get;
    std::function<ComStatus(ILanebar&, const DispatchValue&)> put;
};

// Chooses the error by the property's type at compile time, so a picture property reports an
// invalid image where the others report a type mismatch.
template <class T> ComError conversionError()
{
    if constexpr (std::is_same_v<T, PictureRef>)
        return {LanebarLib::Error::InvalidImage, kSource,
                QString::fromLatin1(LanebarLib::ErrorText::InvalidImage)};
    else
        return ComError::typeMismatch(kSource);
}

// Builds a row from a getter and setter pair. T comes from the getter's return type and decides
// both the conversion and holdsReference; Arg is deduced separately, so a setter may take its
// value in another form, such as a const reference.
template <class T, class Arg>
Property property(DispId id, T (ILanebar::*getter)() const, ComStatus (ILanebar::*setter)(Arg))
{
    return {id, std::is_same_v<T, ObjectRef> || std::is_same_v<T, PictureRef>,
            [getter](const ILanebar& control) { return toDispatch((control.*getter)()); },
            [setter](ILanebar& control, const DispatchValue& value) -> ComStatus {
                std::optional<T> converted = fromDispatch<T>(value);
                // A value that does not convert ends here, so the setter is not called and the
                // control stays unchanged.
                if (!converted)
                    return conversionError<T>();
                return (control.*setter)(std::move(*converted));
            }};
}

const std::vector<Property>& properties()
{
    namespace Id = LanebarLib::DispId;
    // Built once, on the first call, and constant from then on, so pointers into it stay valid.
    // The order of the rows has no effect, as they are searched by identifier. A new property
    // needs a row here as well as an entry in kMembers: with only the latter, idOfName would find
    // its name but invoke would answer that there is no such member.
    static const std::vector<Property> table{
        property(Id::ImageList, &ILanebar::ImageList, &ILanebar::setImageList),
        property(Id::BackgroundImage, &ILanebar::BackgroundImage, &ILanebar::setBackgroundImage),
        property(Id::MenuGroupIndex, &ILanebar::MenuGroupIndex, &ILanebar::setMenuGroupIndex),
        property(Id::ArrowBackColor, &ILanebar::ArrowBackColor, &ILanebar::setArrowBackColor),
        property(Id::BackColor, &ILanebar::BackColor, &ILanebar::setBackColor),
        property(Id::MenuItemImage, &ILanebar::MenuItemImage, &ILanebar::setMenuItemImage),
        property(Id::MenuItemIndex, &ILanebar::MenuItemIndex, &ILanebar::setMenuItemIndex),
        property(Id::MenuItemCount, &ILanebar::MenuItemCount, &ILanebar::setMenuItemCount),
        property(Id::MenuItemCaption, &ILanebar::MenuItemCaption, &ILanebar::setMenuItemCaption),
        property(Id::MenuItemFontColor, &ILanebar::MenuItemFontColor,
                 &ILanebar::setMenuItemFontColor),
        property(Id::MenuItemFontBold, &ILanebar::MenuItemFontBold, &ILanebar::setMenuItemFontBold),
        property(Id::MenuItemFontItalic, &ILanebar::MenuItemFontItalic,
                 &ILanebar::setMenuItemFontItalic),
        property(Id::MenuItemFontName, &ILanebar::MenuItemFontName, &ILanebar::setMenuItemFontName),
        property(Id::MenuItemFontSize, &ILanebar::MenuItemFontSize, &ILanebar::setMenuItemFontSize),
        property(Id::MenuItemFontUnderline, &ILanebar::MenuItemFontUnderline,
                 &ILanebar::setMenuItemFontUnderline),
        property(Id::MenuGroupFontColor, &ILanebar::MenuGroupFontColor,
                 &ILanebar::setMenuGroupFontColor),
        property(Id::MenuGroupFontBold, &ILanebar::MenuGroupFontBold,
                 &ILanebar::setMenuGroupFontBold),
        property(Id::MenuGroupFontItalic, &ILanebar::MenuGroupFontItalic,
                 &ILanebar::setMenuGroupFontItalic),
        property(Id::MenuGroupFontName, &ILanebar::MenuGroupFontName,
                 &ILanebar::setMenuGroupFontName),
        property(Id::MenuGroupFontSize, &ILanebar::MenuGroupFontSize,
                 &ILanebar::setMenuGroupFontSize),
        property(Id::MenuGroupFontUnderline, &ILanebar::MenuGroupFontUnderline,
                 &ILanebar::setMenuGroupFontUnderline),
        property(Id::ToolTipText, &ILanebar::ToolTipText, &ILanebar::setToolTipText),
        property(Id::MenuGroupCount, &ILanebar::MenuGroupCount, &ILanebar::setMenuGroupCount),
        property(Id::MenuGroupCaption, &ILanebar::MenuGroupCaption, &ILanebar::setMenuGroupCaption),
        property(Id::MenuGroupColor, &ILanebar::MenuGroupColor, &ILanebar::setMenuGroupColor),
        property(Id::MenuGroupHoverColor, &ILanebar::MenuGroupHoverColor,
                 &ILanebar::setMenuGroupHoverColor),
    };
    return table;
}

const Property* findProperty(DispId id)
{
    for (const Property& candidate : properties())
        if (candidate.id == id)
            return &candidate;
    return nullptr;
}

// A host may call a member without arguments as a method or read it as a
// property; both mean the same.
bool isRead(IDispatch::Invoke kind)
{
    return kind == IDispatch::Invoke::PropertyGet || kind == IDispatch::Invoke::Method;
}

} // namespace

ComStatus LanebarDispatcher::invoke(ILanebar& control, DispId id, IDispatch::Invoke kind,
                                    std::span<DispatchValue> arguments, DispatchValue& result)
{
    // Handled before the lookup because it has no getter or setter and so no row in the table.
    if (id == LanebarLib::DispId::About) {
        if (!isRead(kind) || !arguments.empty())
            return ComError::wrongArguments(kSource);
        // About yields no value, so whatever the caller's result held before is cleared.
        result = DispatchValue();
        return control.About();
    }
    const Property* property = findProperty(id);
    if (!property)
        return ComError::memberNotFound(kSource, id);
    if (isRead(kind)) {
        // The properties take no index, so a read with an argument is refused and leaves result as
        // it was.
        if (!arguments.empty())
            return ComError::wrongArguments(kSource);
        result = property->get(control);
        return ComStatus::ok();
    }
    // A plain put is open to every property. Any other kind that is not a read gets through only
    // where the row holds a reference: accepted for ImageList if that is an object or picture,
    // refused for a number or a text.
    const bool putAllowed = kind == IDispatch::Invoke::PropertyPut || property->holdsReference;
    if (!putAllowed || arguments.size() != 1)
        return ComError::wrongArguments(kSource);
    // Errors from conversion and from the setter itself both reach the caller this way.
    return property->put(control, arguments.front());
}

ComStatus LanebarDispatcher::idOfName(const QString& name, DispId& id)
{
    for (const LanebarLib::Member& member : LanebarLib::kMembers) {
        if (name.compare(QLatin1String(member.name), Qt::CaseInsensitive) == 0) {
            id = member.id;
            return ComStatus::ok();
        }
    }
    // Cleared on failure so that the caller is not left with an identifier from an earlier lookup.
    id = 0;
    return ComError::memberNotFound(kSource, name);
}

} // namespace lanebar
