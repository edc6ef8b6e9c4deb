#pragma once

// The type library LanebarLib 1.0: everything a host needs to create the
// Lanebar control and drive it, without linking the control's library.
// Hosts that bind late use the identifiers below with IDispatch; hosts that
// bind directly use ILanebar, the dual interface _Lanebar.

#include "menubar/control/ILanebar.h"

#include <cstdint>

namespace LanebarLib {

constexpr const char* kTypeLibraryId = "{feea4b2c-17f9-4ca2-8abf-7eb0052aa307}";
constexpr int kTypeLibraryMajorVersion = 1;
constexpr int kTypeLibraryMinorVersion = 0;
constexpr int kTypeLibraryLocale = 1033;

// The class Lanebar, a control.
constexpr const char* kClassId = "{04da2868-8d38-4875-8993-a893f6afdbb9}";
constexpr const char* kProgId = "LanebarLib.Lanebar";
// The control's design pages, in the order of its PropertyPages list: the
// groups and items page (tab "Menu") and the appearance page (tab "Settings").
constexpr const char* kMenugroupsClassId = "{9b262d0c-88cc-4e2d-95cd-29ec71cc5710}";
constexpr const char* kMenugroupsProgId = "LanebarLib.Menugroups";
constexpr const char* kSettingsClassId = "{4240be84-d1dd-4ba0-819a-eee2b50978a1}";
constexpr const char* kSettingsProgId = "LanebarLib.Settings";
// The default dispatch interface _Lanebar (dual) and the event interface __Lanebar.
constexpr const char* kDispatchInterfaceId = "{b33c6120-6a35-4ee2-94c0-1a039a81544c}";
constexpr const char* kEventInterfaceId = "{88309025-bb48-4679-8313-36ca8264cec7}";

// Dispatch identifiers of _Lanebar, in the order of the interface.
namespace DispId {
constexpr int32_t ImageList = 0x68030018;
constexpr int32_t BackgroundImage = 0x68030017;
constexpr int32_t MenuGroupIndex = 0x68030016;
constexpr int32_t ArrowBackColor = 0x68030015;
constexpr int32_t BackColor = 0x68030014;
constexpr int32_t MenuItemImage = 0x68030013;
constexpr int32_t MenuItemIndex = 0x68030012;
constexpr int32_t MenuItemCount = 0x68030011;
constexpr int32_t MenuItemCaption = 0x68030010;
constexpr int32_t MenuItemFontColor = 0x6803000F;
constexpr int32_t MenuItemFontBold = 0x6803000E;
constexpr int32_t MenuItemFontItalic = 0x6803000D;
constexpr int32_t MenuItemFontName = 0x6803000C;
constexpr int32_t MenuItemFontSize = 0x6803000B;
constexpr int32_t MenuItemFontUnderline = 0x6803000A;
constexpr int32_t MenuGroupFontColor = 0x68030009;
constexpr int32_t MenuGroupFontBold = 0x68030008;
constexpr int32_t MenuGroupFontItalic = 0x68030007;
// The identifier dispatch interfaces reserve for a font-like appearance property.
constexpr int32_t MenuGroupFontName = -520;
constexpr int32_t MenuGroupFontSize = 0x68030006;
constexpr int32_t MenuGroupFontUnderline = 0x68030005;
constexpr int32_t ToolTipText = 0x68030004;
constexpr int32_t MenuGroupCount = 0x68030003;
constexpr int32_t MenuGroupCaption = 0x68030002;
constexpr int32_t MenuGroupColor = 0x68030001;
constexpr int32_t MenuGroupHoverColor = 0x68030000;
constexpr int32_t About = 0x60030032;
} // namespace DispId

// The members of _Lanebar by name, for hosts that bind by name.
struct Member
{
    const char* name;
    int32_t id;
};
constexpr Member kMembers[] = {
    {"ImageList", DispId::ImageList},
    {"BackgroundImage", DispId::BackgroundImage},
    {"MenuGroupIndex", DispId::MenuGroupIndex},
    {"ArrowBackColor", DispId::ArrowBackColor},
    {"BackColor", DispId::BackColor},
    {"MenuItemImage", DispId::MenuItemImage},
    {"MenuItemIndex", DispId::MenuItemIndex},
    {"MenuItemCount", DispId::MenuItemCount},
    {"MenuItemCaption", DispId::MenuItemCaption},
    {"MenuItemFontColor", DispId::MenuItemFontColor},
    {"MenuItemFontBold", DispId::MenuItemFontBold},
    {"MenuItemFontItalic", DispId::MenuItemFontItalic},
    {"MenuItemFontName", DispId::MenuItemFontName},
    {"MenuItemFontSize", DispId::MenuItemFontSize},
    {"MenuItemFontUnderline", DispId::MenuItemFontUnderline},
    {"MenuGroupFontColor", DispId::MenuGroupFontColor},
    {"MenuGroupFontBold", DispId::MenuGroupFontBold},
    {"MenuGroupFontItalic", DispId::MenuGroupFontItalic},
    {"MenuGroupFontName", DispId::MenuGroupFontName},
    {"MenuGroupFontSize", DispId::MenuGroupFontSize},
    {"MenuGroupFontUnderline", DispId::MenuGroupFontUnderline},
    {"ToolTipText", DispId::ToolTipText},
    {"MenuGroupCount", DispId::MenuGroupCount},
    {"MenuGroupCaption", DispId::MenuGroupCaption},
    {"MenuGroupColor", DispId::MenuGroupColor},
    {"MenuGroupHoverColor", DispId::MenuGroupHoverColor},
    {"About", DispId::About},
};

// The help strings of the type library, shown by object browsers and property
// windows beside the members that have one.
namespace HelpString {
constexpr const char* BackColor =
    "Returns/sets the background color used to display text and graphics in an object.";
constexpr const char* MenuItemFontItalic = "Returns/sets italic font styles.";
constexpr const char* MenuItemFontName =
    "Specifies the name of the font that appears in each row for the given level.";
constexpr const char* MenuItemFontSize =
    "Specifies the size (in points) of the font that appears in each row for the given level.";
constexpr const char* MenuItemFontUnderline = "Returns/sets underline font styles.";
} // namespace HelpString

// The help string of the member with this dispatch identifier; empty for a
// member without one.
constexpr const char* helpString(int32_t dispId)
{
    switch (dispId) {
    case DispId::BackColor:
        return HelpString::BackColor;
    case DispId::MenuItemFontItalic:
        return HelpString::MenuItemFontItalic;
    case DispId::MenuItemFontName:
        return HelpString::MenuItemFontName;
    case DispId::MenuItemFontSize:
        return HelpString::MenuItemFontSize;
    case DispId::MenuItemFontUnderline:
        return HelpString::MenuItemFontUnderline;
    default:
        return "";
    }
}

// Dispatch identifiers of the events of __Lanebar. Every argument is passed
// by reference; the types are those of the arguments' values.
namespace EventId {
constexpr int32_t Click = 1;                 // ()
constexpr int32_t DblClick = 2;              // ()
constexpr int32_t KeyDown = 3;               // (KeyCode int16, Shift int16)
constexpr int32_t KeyPress = 4;              // (KeyAscii int16)
constexpr int32_t KeyUp = 5;                 // (KeyCode int16, Shift int16)
constexpr int32_t MouseDown = 6;             // (Button int16, Shift int16, X float32, Y float32)
constexpr int32_t MouseMove = 7;             // as MouseDown
constexpr int32_t MouseUp = 8;               // as MouseDown
constexpr int32_t Hide = 9;                  // () declared, never raised
constexpr int32_t Show = 10;                 // () declared, never raised
constexpr int32_t Resize = 11;               // () declared, never raised
constexpr int32_t Paint = 12;                // () declared, never raised
constexpr int32_t MenuGroupSelected = 13;    // (GroupIndex int32)
constexpr int32_t MenuGroupHighlighted = 14; // (GroupIndex int32)
constexpr int32_t MenuItemSelected = 15;     // (GroupIndex int32, ItemIndex int32)
constexpr int32_t MenuItemHighlighted = 16;  // (GroupIndex int32, ItemIndex int32)
} // namespace EventId

// The errors the control raises, all with the source kErrorSource.
constexpr const char* kErrorSource = "Lanebar";
namespace Error {
constexpr int32_t InvalidPropertyValue = 1001;
constexpr int32_t InvalidImage = 1002;
constexpr int32_t InvalidFontname = 1003;
// An item property addressed an item that does not exist.
constexpr int32_t SubscriptOutOfRange = 9;
} // namespace Error
namespace ErrorText {
constexpr const char* InvalidPropertyValue = "Invalid Property Value";
constexpr const char* InvalidImage = "Invalid Image";
constexpr const char* InvalidFontname = "Invalid Fontname";
constexpr const char* SubscriptOutOfRange = "Subscript out of range";
} // namespace ErrorText

} // namespace LanebarLib
