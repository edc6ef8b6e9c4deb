#pragma once

#include <QObject>
#include <QPointer>
#include <QtDesigner/QDesignerTaskMenuExtension>
#include <QVariant>

class LanebarWidget;
class QAction;

// "Edit Lanebar…" on a LanebarWidget of a Designer form: the control's two
// design pages in the property-page frame, each property they change then
// handed to Designer, so that the form is marked changed, saves it and can
// undo it as one step.
class LanebarTaskMenu : public QObject, public QDesignerTaskMenuExtension
{
    Q_OBJECT
    Q_INTERFACES(QDesignerTaskMenuExtension)

public:
    LanebarTaskMenu(LanebarWidget& bar, QObject* parent);

    QAction* preferredEditAction() const override;
    QList<QAction*> taskActions() const override;

    void editLanebar();

private:
    QPointer<LanebarWidget> m_bar;
    QAction* m_editAction;
};
