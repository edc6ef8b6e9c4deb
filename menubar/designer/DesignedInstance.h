#pragma once

#include "platform/com/ComObject.h"
#include "platform/FormFile.h"

#include <QObject>
#include <QPointer>
#include <QRect>

class QWidget;

namespace designer {

// One control instance of the form being designed: the control, created by
// the class its stored form names and loaded from its stored settings, live
// on the design surface at its place. A class that cannot be created gets a
// stand-in that shows why, and its stored settings are kept as they were.
class DesignedInstance : public QObject
{
    Q_OBJECT

public:
    DesignedInstance(platform::FormInstance stored, QWidget& surface, QObject* parent = nullptr);
    ~DesignedInstance() override;

    QString name() const { return m_stored.name; }
    QString className() const { return m_stored.className; }
    // Left and top from the container's "Left" and "Top" (twips, 0 when not
    // stored), the size from its "_extentx" and "_extenty" (HIMETRIC), or the
    // control's own size.
    QRect placeInTwips() const;

    // The control's widget, or the stand-in.
    QWidget* widget() const { return m_widget; }
    // The control; nullptr when it could not be created.
    platform::com::ObjectRef object() const { return m_object; }
    QString problem() const { return m_problem; }

    // The instance as the form stores it now: the control's current settings
    // written into its bag, the container's entries as they were.
    platform::FormInstance stored() const;

signals:
    // A property changed through the control's interface: the form needs saving.
    void changed(const QString& propertyName);

private:
    class Site;

    bool createControl(QWidget& surface);
    void standIn(QWidget& surface);

    platform::FormInstance m_stored;
    platform::com::ObjectRef m_object;
    QPointer<QWidget> m_widget;
    QString m_problem;
};

} // namespace designer
