#pragma once

#include <functional>
#include <QObject>

class QWidget;

namespace catalogue::main {

// Calls back when the focus leaves one of the watched fields, except when it
// only moves into the field's own drop-down list.
class FieldLeaveWatcher : public QObject
{
    Q_OBJECT

public:
    FieldLeaveWatcher(std::function<void()> onLeave, QObject* parent = nullptr);

    void watch(QWidget* field);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<void()> m_onLeave;
};

} // namespace catalogue::main
