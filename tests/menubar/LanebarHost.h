#pragma once

#include "menubar/control/LanebarTypeLib.h"
#include "platform/com/ComObject.h"
#include "platform/com/IControl.h"
#include "platform/com/IDispatch.h"

#include <optional>
#include <QObject>
#include <QStringList>
#include <QTemporaryDir>

// What a host sees of one control instance: the change reports it receives
// and the full redraws the control announces, in order, as "report <name>"
// and "redraw".
class HostLog : public QObject, public platform::com::IControlSite
{
    Q_OBJECT

public:
    QFont ambientFont() const override { return {}; }
    QString toolTipText() const override { return containerToolTip; }
    void propertyChanged(const QString& propertyName) override
    {
        entries << QStringLiteral("report ") + propertyName;
    }

    QStringList entries;
    QString containerToolTip;

public slots:
    void recordRedraw() { entries << QStringLiteral("redraw"); }
};

// A test host: a component registry of its own in a temporary folder that
// knows liblanebar.so of the program folder, and one control created from it
// by program identifier, driven by dispatch identifier.
class LanebarHost
{
public:
    // Points the process at a fresh registry and registers the control there.
    static platform::com::ComStatus useFreshRegistry(QTemporaryDir& folder);

    platform::com::ComStatus create(const QString& classOrProgId = LanebarLib::kProgId);

    platform::com::DispatchValue get(int32_t id) const;
    platform::com::ComStatus put(int32_t id, platform::com::DispatchValue value) const;
    platform::com::ComStatus putRef(int32_t id, platform::com::DispatchValue value) const;

    platform::com::ObjectRef object;
    std::shared_ptr<platform::com::IDispatch> dispatch;
    std::shared_ptr<platform::com::IControl> control;
    std::shared_ptr<HostLog> log;
};

// The error the control raises with the given number, as a host receives it.
platform::com::ComError lanebarError(int32_t number);
