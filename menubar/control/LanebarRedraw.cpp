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

constexpr int kMinimumWidth = 600;
constexpr int kMinimumHeight = 1000;
constexpr int kDesignWidth = 1665;
constexpr int kDesignHeight = 4470;

} // namespace

void Lanebar::Redraw(bool groupHot, bool itemHot, int32_t index, bool upPressed, bool downPressed)
{
    m_painter->Redraw(groupHot, itemHot, index, upPressed, downPressed);
    emit redrawn(groupHot, itemHot, index, upPressed, downPressed);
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
    if (widthTwips < kMinimumWidth || heightTwips < kMinimumHeight) {
        resize(widthTwips < kMinimumWidth ? platform::Twips::toPixelsX(kMinimumWidth) : width(),
               heightTwips < kMinimumHeight ? platform::Twips::toPixelsY(kMinimumHeight)
                                            : height());
    }
    m_picMenu->resize(size());
    // A control that has not received its values yet has nothing to draw.
    if (m_state.MenuGroupFontName.isEmpty() || m_state.MenuGroupFontSize == 0)
        return;
    redrawPlain();
}

void Lanebar::setUpInteraction()
{
    m_interaction = new LanebarInteraction(
        {m_state, *m_picMenu, *m_canvas, m_events, *m_timArrows, *m_timCheckState,
         [this](bool groupHot, bool itemHot, int32_t index, bool upPressed, bool downPressed) {
             Redraw(groupHot, itemHot, index, upPressed, downPressed);
         },
         // A host that keeps no tooltip text for the control leaves the control's own.
         [this] {
             return m_site ? m_site->toolTipText() : m_state.ToolTipText;
         }},
        this);
    auto* input = new LanebarSurfaceInput(*m_picMenu);
    LanebarInteraction* handler = m_interaction;
    connect(input, &LanebarSurfaceInput::mouseDown, handler, &LanebarInteraction::MouseDown);
    connect(input, &LanebarSurfaceInput::mouseMove, handler, &LanebarInteraction::MouseMove);
    connect(input, &LanebarSurfaceInput::mouseUp, handler, &LanebarInteraction::MouseUp);
    connect(input, &LanebarSurfaceInput::click, handler, &LanebarInteraction::Click);
    connect(input, &LanebarSurfaceInput::dblClick, handler, &LanebarInteraction::DblClick);
    connect(input, &LanebarSurfaceInput::keyDown, handler, &LanebarInteraction::KeyDown);
    connect(input, &LanebarSurfaceInput::keyPress, handler, &LanebarInteraction::KeyPress);
    connect(input, &LanebarSurfaceInput::keyUp, handler, &LanebarInteraction::KeyUp);
    LanebarAccessible::install();
}

} // namespace lanebar
