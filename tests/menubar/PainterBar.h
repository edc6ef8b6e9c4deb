/*
 * Builds a filled bar state and paints it onto a surface of its own, so that tests can compare
 * single pixels. A test makes a Bar, changes its state, calls redraw() and then reads pixel(); a
 * change to the state shows only after the next redraw(). Captions, icons and colours are fixed
 * here, and each item's icon has its own colour, which tells a test which item was drawn where.
 */
#pragma once

#include "menubar/control/ArrowImages.h"
#include "menubar/control/LanebarCanvas.h"
#include "menubar/control/LanebarPainter.h"
#include "menubar/control/LanebarState.h"
#include "menubar/control/LanebarSurface.h"
#include "platform/OleColor.h"

#include <QImage>
#include <QStringList>

// The catalogue's filter bar drawn straight from a state, without a control
// around it: 1095 x 3015 twips at 15 twips per pixel.
namespace lanebar::test {

// OLE colours keep red in the lowest byte: 0x00C08040 is red 0x40, green 0x80 and blue 0xC0. Pass
// them through rgb() before comparing them with a pixel.
inline constexpr uint32_t kGroupColor = 0x00C08040;
inline constexpr uint32_t kHoverColor = 0x0040C0F0;
inline constexpr uint32_t kWhiteBack = 0x00FFFFFF;
inline const QStringList kCaptions{"Show All", "Show DVD", "Show VHS", "Show Laser Disc",
                                   "Show Other"};

// Red grows by 40 per item, so items 1 to 5 give 40 to 200. Item 6 (240) is the last that fits in
// a colour byte.
inline QRgb iconColour(int item)
{
    return qRgb(40 * item, 90, 200);
}

inline QImage icon(int item)
{
    QImage image(32, 32, QImage::Format_ARGB32);
    image.fill(iconColour(item));
    return image;
}

// The catalogue's filter bar: 1095 x 3015 twips, one group "Media Filter ",
// open, with five items, grey item text on white.
struct Bar
{
    // 1095 / 15 = 73 and 3015 / 15 = 201 pixels.
    explicit Bar(QSize pixels = QSize(73, 201))
    {
        surface.resize(pixels);
        state.setMenuGroupCount(1);
        state.MenuGroupIndex = 1;
        state.Groups[1].Caption = QStringLiteral("Media Filter ");
        // The count is set before the items are filled. Groups and items are numbered from 1,
        // while kCaptions starts at 0.
        state.Groups[1].setItemCount(kCaptions.size());
        for (int k = 1; k <= kCaptions.size(); ++k) {
            state.Groups[1].Items[k].Caption = kCaptions[k - 1];
            state.Groups[1].Items[k].Picture = platform::com::Picture::fromImage(icon(k));
        }
        state.MenuGroupColor = kGroupColor;
        state.MenuGroupHoverColor = kHoverColor;
        state.MenuGroupFontName = state.MenuItemFontName = QStringLiteral("DejaVu Sans");
        state.MenuGroupFontSize = state.MenuItemFontSize = 8.25f;
        state.MenuItemFontColor = 0x00808080;
        state.ArrowBackColor = platform::OleColor::kButtonFace;
        state.ArrowUpRaised =
            ArrowImages::make(ArrowImages::Direction::Up, ArrowImages::Look::Raised);
        state.ArrowDownRaised =
            ArrowImages::make(ArrowImages::Direction::Down, ArrowImages::Look::Raised);
        state.ArrowUpPressed =
            ArrowImages::make(ArrowImages::Direction::Up, ArrowImages::Look::Sunken);
        state.ArrowDownPressed =
            ArrowImages::make(ArrowImages::Direction::Down, ArrowImages::Look::Sunken);
        surface.setBackColor(kWhiteBack);
    }

    void redraw(RedrawLook look = RedrawLook::Plain, int index = 0) { painter.redraw(look, index); }
    QRgb pixel(int x, int y) { return surface.canvas().pixel(x, y); }

    // Members are built in the order they are declared: the canvas takes the surface, and the
    // painter takes the state and the canvas, so the painter must stay last.
    LanebarState state;
    LanebarSurface surface{nullptr};
    LanebarCanvas canvas{surface};
    LanebarPainter painter{state, canvas};
};

inline QRgb rgb(uint32_t oleColor)
{
    return platform::OleColor::toColor(oleColor).rgb();
}

} // namespace lanebar::test
