#pragma once

#include "platform/com/IEventSink.h"

#include <QPointer>

class LanebarWidget;

namespace lanebarwidget {

// Turns the control's events into the LanebarWidget's signals, in the order
// the control raises them. Each argument goes out as a reference to a value
// of the argument's type; what a slot writes there goes back to the control.
class LanebarEventRelay : public platform::com::IEventSink
{
public:
    explicit LanebarEventRelay(LanebarWidget& widget);

    void handleEvent(platform::com::DispId eventId,
                     std::span<platform::com::DispatchValue> arguments) override;

private:
    using KeySignal = void (LanebarWidget::*)(short&, short&);
    using MouseSignal = void (LanebarWidget::*)(short&, short&, float&, float&);
    using GroupSignal = void (LanebarWidget::*)(int&);
    using ItemSignal = void (LanebarWidget::*)(int&, int&);

    void relayKey(KeySignal signal, std::span<platform::com::DispatchValue> arguments);
    void relayKeyPress(std::span<platform::com::DispatchValue> arguments);
    void relayMouse(MouseSignal signal, std::span<platform::com::DispatchValue> arguments);
    void relayGroup(GroupSignal signal, std::span<platform::com::DispatchValue> arguments);
    void relayItem(ItemSignal signal, std::span<platform::com::DispatchValue> arguments);

    QPointer<LanebarWidget> m_widget;
};

} // namespace lanebarwidget
