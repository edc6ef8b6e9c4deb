#include "menubar/control/LanebarPainter.h"

#include "menubar/control/LanebarCanvas.h"
#include "menubar/control/LanebarGeometry.h"
#include "menubar/control/LanebarState.h"
#include "menubar/control/LanebarSurface.h"

#include <algorithm>
#include <cmath>

namespace lanebar {

namespace {

constexpr uint32_t kWhite = 0x00FFFFFF;
constexpr uint32_t kBlack = 0x00000000;
constexpr uint32_t kHoverLight = 0x00E0E0E0; // RGB(224, 224, 224)
constexpr uint32_t kHoverDark = 0x00202020;  // RGB(32, 32, 32)

const QString kEllipsis = QStringLiteral("...");

struct EdgeColours
{
    uint32_t light;
    uint32_t dark;
};

// Raised lit from the top left, pressed the other way round.
EdgeColours raisedOrPressed(bool pressed)
{
    return pressed ? EdgeColours{kBlack, kWhite} : EdgeColours{kWhite, kBlack};
}

EdgeColours headerEdges(bool hot, bool mouseHeld)
{
    if (!hot)
        return raisedOrPressed(false);
    return mouseHeld ? raisedOrPressed(true) : EdgeColours{kHoverLight, kHoverDark};
}

// Spaces only, as the shortened caption keeps any other blank character.
QString withoutOuterSpaces(const QString& text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text.at(first) == u' ')
        ++first;
    while (last > first && text.at(last - 1) == u' ')
        --last;
    return text.mid(first, last - first);
}

double rounded(double v)
{
    return LanebarGeometry::roundHalfEven(v);
}

// round(W - w) \ 2: the left edge of a text of width w centred in the bar.
double centredLeft(double width, double textWidth)
{
    return double(int(rounded(width - textWidth)) / 2);
}

} // namespace

void LanebarPainter::redraw(RedrawLook look, int32_t index)
{
    const LanebarGeometry geometry = LanebarGeometry::of(m_state, m_canvas.surface());
    m_canvas.clear();
    drawItemArea(geometry, look == RedrawLook::ItemHot ? index : 0, look);
    // The headers come last so that they cover an item or an arrow that
    // reaches into them, above all the cut-off item under the last whole slot.
    drawGroupHeaders(geometry, look == RedrawLook::GroupHot ? index : 0);
    m_canvas.refresh();
}

void LanebarPainter::drawItemArea(const LanebarGeometry& geometry, int32_t hotItem, RedrawLook look)
{
    MenuGroup* open = m_state.openGroup();
    // A stored group index beyond the groups leaves the list empty.
    if (!open)
        return;
    const int32_t itemCount = open->ItemCount();
    const int32_t offset = open->ScrollOffset;
    const int wholeSlots = geometry.wholeSlots();
    for (int32_t p = 1; p <= itemCount - offset && p <= wholeSlots + 1; ++p) {
        drawItem(geometry, geometry.slotTop(p), m_state.MenuGroupIndex, p + offset, p == hotItem);
    }
    if (offset > 0)
        drawArrow(geometry, LanebarGeometry::kUpArrow, look == RedrawLook::UpPressed);
    open->MoreBelow = itemCount - offset > wholeSlots;
    if (open->MoreBelow)
        drawArrow(geometry, LanebarGeometry::kDownArrow, look == RedrawLook::DownPressed);
}

void LanebarPainter::drawArrow(const LanebarGeometry& geometry, int which, bool pressed)
{
    const bool up = which == LanebarGeometry::kUpArrow;
    const platform::com::PictureRef& picture =
        up ? (pressed ? m_state.ArrowUpPressed : m_state.ArrowUpRaised)
           : (pressed ? m_state.ArrowDownPressed : m_state.ArrowDownRaised);
    const QPointF topLeft = geometry.arrowRect(which).topLeft();
    const double x = topLeft.x();
    const double y = topLeft.y();
    const int last = LanebarGeometry::kArrowSizePx - 1;
    m_canvas.filledBox(x, y, x + geometry.pxX(last), y + geometry.pxY(last),
                       m_state.ArrowBackColor);
    if (picture)
        m_canvas.paintPicture(picture->image(), x, y);
}

void LanebarPainter::drawGroupHeaders(const LanebarGeometry& geometry, int32_t hotGroup)
{
    for (int32_t i = 1; i <= geometry.groupCount(); ++i)
        drawGroupHeader(geometry, geometry.headerTop(i), i, i == hotGroup);
}

void LanebarPainter::drawGroupHeader(const LanebarGeometry& geometry, double top, int32_t group,
                                     bool hot)
{
    const double w = geometry.width();
    const double bottom = top + LanebarGeometry::kHeaderHeight - geometry.pxY(1);
    const EdgeColours edges = headerEdges(hot, m_state.MouseHeld);
    const uint32_t fill = hot ? m_state.MenuGroupHoverColor : m_state.MenuGroupColor;

    m_canvas.filledBox(0, top + geometry.pxY(1), w, bottom, fill);
    // The outline starts one pixel left of the bar; that pixel is measured
    // with the vertical pixel size, as the bar has always done.
    m_canvas.box(-geometry.pxY(1), top, w - geometry.pxX(5), bottom, edges.dark);
    m_canvas.line(0, top, w - geometry.pxX(5), top, edges.light);
    m_canvas.line(0, top + geometry.pxY(1), 0, bottom, edges.light);
    m_canvas.line(0, bottom, w - geometry.pxX(6), bottom, kBlack);
    applyFont(m_state.MenuGroupFontColor, m_state.MenuGroupFontBold, m_state.MenuGroupFontName,
              m_state.MenuGroupFontItalic, m_state.MenuGroupFontUnderline,
              m_state.MenuGroupFontSize);
    // A header caption is never shortened: a wide one runs past both edges.
    if (const MenuGroup* g = m_state.group(group))
        printCentred(g->Caption, w, top, LanebarGeometry::kHeaderHeight);
}

void LanebarPainter::drawItem(const LanebarGeometry& geometry, double top, int32_t group,
                              int32_t item, bool hot)
{
    const MenuGroup* g = m_state.group(group);
    const MenuItem* shown = g ? g->item(item) : nullptr;
    const double w = geometry.width();

    if (shown && shown->Picture)
        m_canvas.paintPicture(shown->Picture->image(), geometry.iconLeft(), geometry.iconTop(top));
    const double d = geometry.frameSide();
    const double fx = geometry.frameLeft();
    if (hot) {
        const EdgeColours edges = raisedOrPressed(m_state.MouseHeld);
        m_canvas.line(fx, top, fx + d, top, edges.light);
        m_canvas.line(fx, top, fx, top + d, edges.light);
        m_canvas.line(fx + d, top, fx + d, top + d, edges.dark);
        m_canvas.line(fx, top + d, fx + d, top + d, edges.dark);
        // The lines leave out their end points; this fills the lower right corner.
        m_canvas.point(fx + d, top + d, edges.dark);
    }
    applyFont(m_state.MenuItemFontColor, m_state.MenuItemFontBold, m_state.MenuItemFontName,
              m_state.MenuItemFontItalic, m_state.MenuItemFontUnderline, m_state.MenuItemFontSize);
    if (shown) {
        printCentred(shortenedToFit(geometry, shown->Caption), w, geometry.captionBandTop(top),
                     LanebarGeometry::kCaptionBandHeight);
    }
}

// The fore colour first, then the font attributes in the order a picture box
// takes them, each on its own, so that a name or size the canvas refuses
// leaves the rest applied and the font it had in its place.
void LanebarPainter::applyFont(uint32_t colour, bool bold, const QString& name, bool italic,
                               bool underline, double size)
{
    m_canvas.setForeColor(colour);
    m_canvas.setFontBold(bold);
    m_canvas.setFontName(name);
    m_canvas.setFontItalic(italic);
    m_canvas.setFontUnderline(underline);
    m_canvas.setFontSize(size);
}

// A caption wider than the bar less 4 px keeps as many of its characters as
// the space beside "..." holds at the caption's average character width.
QString LanebarPainter::shortenedToFit(const LanebarGeometry& geometry, const QString& caption)
{
    const double full = rounded(m_canvas.textWidth(caption));
    if (full <= geometry.width() - geometry.pxX(4))
        return caption;
    const double fit = geometry.width() - m_canvas.textWidth(kEllipsis);
    const auto kept = qsizetype(std::floor(double(caption.size()) * (fit / full)));
    return withoutOuterSpaces(caption.left(std::max<qsizetype>(kept, 1))) + kEllipsis;
}

void LanebarPainter::printCentred(const QString& text, double width, double top, int bandHeight)
{
    const double h = rounded(m_canvas.textHeight(text));
    const double w = rounded(m_canvas.textWidth(text));
    m_canvas.setCurrentX(centredLeft(width, w));
    m_canvas.setCurrentY(top + double(int(bandHeight - h) / 2));
    m_canvas.print(text);
}

} // namespace lanebar
