/*
 * Links the parts of a Lanebar: it repaints on request and after a resize, gives layouts their
 * sizes and wires up the input. Input runs from the surface through the signals of
 * LanebarSurfaceInput to LanebarInteraction, which gets a callback into redraw for its repaints.
 * The surface, canvas and timers have to exist before setUpInteraction, which dereferences them.
 */
#include "menubar/control/Lanebar.h"
#include "menubar/control/LanebarAccessible.h"
#include "menubar/control/LanebarInteraction.h"
#include "menubar/control/LanebarPainter.h"
#include "menubar/control/LanebarSurface.h"
#include "menubar/control/LanebarSurfaceInput.h"
#include "platform/Twips.h"

#include <QResizeEvent>

namespace lanebar {

namespace {

// These four sizes are in twips. Where a pixel is 15 twips, the design size comes to 111 by 298
// pixels.
constexpr int kMinimumWidth = 600;
constexpr int kMinimumHeight = 1000;
constexpr int kDesignWidth = 1665;
constexpr int kDesignHeight = 4470;

} // namespace

void Lanebar::redraw(RedrawLook look, int32_t index)
{
    // The painter runs first, so receivers of redrawn are told once it has returned, with the same
    // look and index.
    m_painter->redraw(look, index);
    emit redrawn(look, index);
}

QSize Lanebar::sizeHint() const
{
    return platform::Twips::toPixels(QSize(kDesignWidth, kDesignHeight));
}

QSize Lanebar::minimumSizeHint() const
{
    return platform::Twips::toPixels(QSize(kMinimumWidth, kMinimumHeight));
}

void Lanebar::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Growing to the minimum starts a resize of its own, which finds it met;
    // this one then goes on with the size now set.
    const double widthTwips = platform::Twips::fromPixelsX(width());
    const double heightTwips = platform::Twips::fromPixelsY(height());
    // Each side is judged on its own: a control of 300 by 2000 twips is widened to the minimum and
    // keeps its height.
    if (widthTwips < kMinimumWidth || heightTwips < kMinimumHeight) {
        resize(widthTwips < kMinimumWidth ? platform::Twips::toPixelsX(kMinimumWidth) : width(),
               heightTwips < kMinimumHeight ? platform::Twips::toPixelsY(kMinimumHeight)
                                            : height());
    }
    m_picMenu->resize(size());
    // A control that has not received its values yet has nothing to draw.
    if (m_state.MenuGroupFontName.isEmpty() || m_state.MenuGroupFontSize == 0)
        return;
    redraw();
}

void Lanebar::setUpInteraction()
{
    // The redraw callback leads to Lanebar::redraw rather than straight to the painter, so that
    // repaints asked for by input emit redrawn as well.
    m_interaction = new LanebarInteraction(
        {m_state, *m_picMenu, *m_canvas, m_events, *m_timArrows, *m_timCheckState,
         [this](RedrawLook look, int32_t index) { redraw(look, index); },
         // A host that keeps no tooltip text for the control leaves the control's own.
         [this] {
             return m_site ? m_site->toolTipText() : m_state.ToolTipText;
         }},
        this);
    // The surface becomes its parent and deletes it, so no member has to keep it.
    auto* input = new LanebarSurfaceInput(*m_picMenu);
    LanebarInteraction* handler = m_interaction;
    connect(input, &LanebarSurfaceInput::mouseDown, handler, &LanebarInteraction::mouseDown);
    connect(input, &LanebarSurfaceInput::mouseMove, handler, &LanebarInteraction::mouseMove);
    connect(input, &LanebarSurfaceInput::mouseUp, handler, &LanebarInteraction::mouseUp);
    connect(input, &LanebarSurfaceInput::click, handler, &LanebarInteraction::click);
    connect(input, &LanebarSurfaceInput::dblClick, handler, &LanebarInteraction::dblClick);
    connect(input, &LanebarSurfaceInput::keyDown, handler, &LanebarInteraction::keyDown);
    connect(input, &LanebarSurfaceInput::keyPress, handler, &LanebarInteraction::keyPress);
    connect(input, &LanebarSurfaceInput::keyUp, handler, &LanebarInteraction::keyUp);
    LanebarAccessible::install();
}

} // namespace lanebar
