/*
 * Carries a bar's state to and from a property bag under named entries. Entries that map to one
 * field each sit in two tables, and readFields and writeFields walk those same tables, so a load
 * and a save agree on name, type and default. The groups, the background image and the tooltip
 * text have code of their own. Item entry names depend on the item counts of the groups, so both
 * directions gather those counts before they build a LanebarEntryNames.
 */
#include "menubar/control/LanebarPersistence.h"

#include "menubar/control/DispatchConversion.h"
#include "menubar/control/LanebarEntryNames.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <variant>

namespace lanebar {

namespace {

using platform::PropertyBag;
using Value = platform::com::DispatchValue;
using OleColor = LanebarState::OleColor;

constexpr OleColor kButtonFace = platform::OleColor::kButtonFace;
constexpr OleColor kButtonShadow = platform::OleColor::kButtonShadow;
constexpr OleColor kBlack = 0x000000;
constexpr OleColor kWhite = 0xFFFFFF;
const QString kFontNameDefault = QStringLiteral("Arial");
constexpr int32_t kGroupFontSizeDefault = 9;
constexpr int32_t kItemFontSizeDefault = 8;
// A group without an entry for its count loads with one item, so an empty group has to store its
// 0.
constexpr int32_t kItemCountDefault = 1;
// Not pictures, so any picture differs from them and is stored.
constexpr int32_t kBackgroundImageDefault = 9;
const QString kItemImageDefault;

const QString kToolTipText = QStringLiteral("ToolTipText");
const QString kMenuGroupCount = QStringLiteral("MenuGroupCount");
const QString kBackgroundImage = QStringLiteral("BackgroundImage");

// Wraps a default the way writeFields wraps the field's value, so that the bag is given both in
// the same form.
Value colour(OleColor value)
{
    return toDispatch(value);
}

using Field = std::variant<int32_t LanebarState::*, OleColor LanebarState::*, bool LanebarState::*,
                           float LanebarState::*, QString LanebarState::*>;

// A stored entry that holds one field of the state as it is.
struct FieldEntry
{
    QString name;
    Field field;
    // Has to convert to the field's type, since readAs unwraps that conversion unchecked. The
    // types may differ: the integer 9 serves the float MenuGroupFontSize.
    Value defaultValue;
};

// Stored ahead of the groups.
const std::array<FieldEntry, 9>& groupLookEntries()
{
    // Built at the first call and shared by later loads and saves; a field added here is both read
    // and written.
    static const std::array<FieldEntry, 9> entries{{
        {QStringLiteral("MenuGroupIndex"), &LanebarState::MenuGroupIndex, 0},
        {QStringLiteral("MenuGroupColor"), &LanebarState::MenuGroupColor, colour(kButtonFace)},
        {QStringLiteral("MenuGroupHoverColor"), &LanebarState::MenuGroupHoverColor,
         colour(kButtonFace)},
        {QStringLiteral("MenuGroupFontBold"), &LanebarState::MenuGroupFontBold, false},
        {QStringLiteral("MenuGroupFontItalic"), &LanebarState::MenuGroupFontItalic, false},
        {QStringLiteral("MenuGroupFontName"), &LanebarState::MenuGroupFontName, kFontNameDefault},
        {QStringLiteral("MenuGroupFontSize"), &LanebarState::MenuGroupFontSize,
         kGroupFontSizeDefault},
        {QStringLiteral("MenuGroupFontUnderline"), &LanebarState::MenuGroupFontUnderline, false},
        {QStringLiteral("MenuGroupFontColor"), &LanebarState::MenuGroupFontColor, colour(kBlack)},
    }};
    return entries;
}

// Stored after the groups.
const std::array<FieldEntry, 8>& itemLookEntries()
{
    static const std::array<FieldEntry, 8> entries{{
        {QStringLiteral("MenuItemFontBold"), &LanebarState::MenuItemFontBold, false},
        {QStringLiteral("MenuItemFontItalic"), &LanebarState::MenuItemFontItalic, false},
        {QStringLiteral("MenuItemFontName"), &LanebarState::MenuItemFontName, kFontNameDefault},
        {QStringLiteral("MenuItemFontSize"), &LanebarState::MenuItemFontSize, kItemFontSizeDefault},
        {QStringLiteral("MenuItemFontUnderline"), &LanebarState::MenuItemFontUnderline, false},
        {QStringLiteral("MenuItemFontColor"), &LanebarState::MenuItemFontColor, colour(kWhite)},
        {QStringLiteral("ArrowBackColor"), &LanebarState::ArrowBackColor, colour(kButtonFace)},
        {QStringLiteral("BackColor"), &LanebarState::BackColor, colour(kButtonShadow)},
    }};
    return entries;
}

template <class T> std::optional<T> converted(const Value& value)
{
    std::optional<T> taken = fromDispatch<T>(value);
    // A text may spell infinity or not-a-number; no font has such a size.
    if constexpr (std::is_same_v<T, float>) {
        if (taken && !std::isfinite(*taken))
            return std::nullopt;
    }
    return taken;
}

// Falls back twice: the bag is given the default for a missing name, and a stored value that does
// not convert gives the converted default. value_or evaluates its argument even when it is not
// needed, so the default must convert to T on each call, not just after a failure.
template <class T> T readAs(const PropertyBag& bag, const QString& name, const Value& defaultValue)
{
    return converted<T>(bag.readProperty(name, defaultValue)).value_or(*converted<T>(defaultValue));
}

// A picture when one is stored under the name; any other value gives none.
platform::com::PictureRef readPicture(const PropertyBag& bag, const QString& name)
{
    // With an empty default, a missing entry comes back as something other than a picture and so
    // gives null too. The type is tested before the result of toPicture is dereferenced.
    const Value value = bag.readProperty(name, Value());
    return value.type() == Value::Type::Picture ? *value.toPicture() : nullptr;
}

template <std::size_t N>
void readFields(const PropertyBag& bag, const std::array<FieldEntry, N>& entries,
                LanebarState& state)
{
    for (const FieldEntry& entry : entries) {
        // The lambda is compiled for each alternative of Field, with T the plain field type, so
        // one loop serves numbers, colours, flags and texts.
        std::visit(
            [&](auto member) {
                using T = std::remove_reference_t<decltype(state.*member)>;
                state.*member = readAs<T>(bag, entry.name, entry.defaultValue);
            },
            entry.field);
    }
}

template <std::size_t N>
void writeFields(const LanebarState& state, const std::array<FieldEntry, N>& entries,
                 PropertyBag& bag)
{
    for (const FieldEntry& entry : entries) {
        std::visit(
            [&](auto member) {
                bag.writeProperty(entry.name, toDispatch(state.*member), entry.defaultValue);
            },
            entry.field);
    }
}

} // namespace

// The font flags, MenuGroupIndex and MenuGroupFontColor need no line here: in a newly made state
// they already hold the false or 0 that is their entries' default.
void LanebarPersistence::initialise(LanebarState& state)
{
    state.ToolTipText.clear();
    state.MenuGroupColor = kButtonFace;
    state.MenuGroupHoverColor = kButtonFace;
    state.MenuGroupFontName = kFontNameDefault;
    state.MenuGroupFontSize = kGroupFontSizeDefault;
    state.MenuItemFontName = kFontNameDefault;
    state.MenuItemFontSize = kItemFontSizeDefault;
    state.MenuItemFontColor = kWhite;
}

void LanebarPersistence::read(const PropertyBag& bag, LanebarState& state)
{
    // The cut to kMaxSlots keeps the room in readGroups from starting below 0, which std::clamp
    // there relies on. A stored 70000 loads as 65536 groups, with no room left for items.
    const int32_t groupCount =
        std::clamp(readAs<int32_t>(bag, kMenuGroupCount, 0), 0, LanebarState::kMaxSlots);
    readFields(bag, groupLookEntries(), state);
    readGroups(bag, groupCount, state);
    readFields(bag, itemLookEntries(), state);
    // Unlike the pictures of items, the background is replaced only when a picture is stored;
    // otherwise the state keeps the one it has.
    if (platform::com::PictureRef background = readPicture(bag, kBackgroundImage))
        state.BackgroundImage = std::move(background);
}

void LanebarPersistence::readGroups(const PropertyBag& bag, int32_t groupCount, LanebarState& state)
{
    // The item counts come first: the names of the items depend on all of them.
    QList<int32_t> itemCounts;
    // Groups take their slots first, and the items share the rest in group order. With 2 groups
    // the room is 65534; if group 1 stores 65530 items and group 2 stores 10, group 2 gets 4.
    int32_t room = LanebarState::kMaxSlots - groupCount;
    for (int32_t group = 1; group <= groupCount; ++group) {
        const int32_t count = std::clamp(
            readAs<int32_t>(bag, LanebarEntryNames::itemCount(group), kItemCountDefault), 0, room);
        itemCounts.append(count);
        room -= count;
    }
    const LanebarEntryNames names(itemCounts);
    // A fresh table: nothing of the old groups stays, and the spare slot 0 is empty.
    std::vector<MenuGroup> groups(std::size_t(groupCount) + 1);
    for (int32_t group = 1; group <= groupCount; ++group) {
        MenuGroup& loaded = groups[std::size_t(group)];
        loaded.Caption = readAs<QString>(bag, LanebarEntryNames::groupCaption(group), QString());
        // Must come before the loop, which runs to ItemCount(). The list of counts starts at 0 and
        // the groups at 1, hence group - 1.
        loaded.setItemCount(itemCounts[group - 1]);
        for (int32_t item = 1; item <= loaded.ItemCount(); ++item) {
            MenuItem& slot = loaded.Items[std::size_t(item)];
            slot.Caption = readAs<QString>(bag, names.itemCaption(group, item), QString());
            slot.Picture = readPicture(bag, names.itemImage(group, item));
        }
    }
    // The old groups stay in the state until the new table is complete, then go in one move.
    state.Groups = std::move(groups);
}

void LanebarPersistence::write(const LanebarState& state, const QString& containerToolTip,
                               PropertyBag& bag)
{
    // The text comes from the caller, not from state.ToolTipText, which neither read nor write
    // touches.
    bag.writeProperty(kToolTipText, containerToolTip, QString());
    bag.writeProperty(kMenuGroupCount, state.MenuGroupCount(), 0);
    writeFields(state, groupLookEntries(), bag);
    writeGroups(state, bag);
    writeFields(state, itemLookEntries(), bag);
    bag.writeProperty(kBackgroundImage, state.BackgroundImage, kBackgroundImageDefault);
}

void LanebarPersistence::writeGroups(const LanebarState& state, PropertyBag& bag)
{
    // Gathered in the same group order as in readGroups, so that equal counts lead to equal item
    // names on loading.
    QList<int32_t> itemCounts;
    for (int32_t group = 1; group <= state.MenuGroupCount(); ++group)
        itemCounts.append(state.Groups[std::size_t(group)].ItemCount());
    const LanebarEntryNames names(itemCounts);
    for (int32_t group = 1; group <= state.MenuGroupCount(); ++group) {
        const MenuGroup& saved = state.Groups[std::size_t(group)];
        bag.writeProperty(LanebarEntryNames::groupCaption(group), saved.Caption, QString());
        bag.writeProperty(LanebarEntryNames::itemCount(group), saved.ItemCount(),
                          kItemCountDefault);
        for (int32_t item = 1; item <= saved.ItemCount(); ++item) {
            const MenuItem& slot = saved.Items[std::size_t(item)];
            bag.writeProperty(names.itemCaption(group, item), slot.Caption, QString());
            bag.writeProperty(names.itemImage(group, item), slot.Picture, kItemImageDefault);
        }
    }
}

} // namespace lanebar
