#include "menubar/widget/designer/LanebarTaskMenu.h"

#include "menubar/widget/LanebarWidget.h"

#include <QAction>
#include <QMetaProperty>
#include <QtDesigner/QDesignerFormEditorInterface>
#include <QtDesigner/QDesignerFormWindowCursorInterface>
#include <QtDesigner/QDesignerFormWindowInterface>
#include <QtDesigner/QDesignerPropertySheetExtension>
#include <QtDesigner/QExtensionManager>

namespace {

// The values of the properties Designer stores for the bar, in the order of
// its class, which is the order Designer and uic set them.
QList<std::pair<QByteArray, QVariant>> storedValues(const LanebarWidget& bar)
{
    QList<std::pair<QByteArray, QVariant>> values;
    const QMetaObject& meta = LanebarWidget::staticMetaObject;
    for (int index = meta.propertyOffset(); index < meta.propertyCount(); ++index) {
        const QMetaProperty property = meta.property(index);
        if (property.isDesignable() && property.isStored())
            values.append({property.name(), property.read(&bar)});
    }
    return values;
}

} // namespace

LanebarTaskMenu::LanebarTaskMenu(LanebarWidget& bar, QObject* parent)
    : QObject(parent), m_bar(&bar), m_editAction(new QAction(QStringLiteral("Edit Lanebar…"), this))
{
    connect(m_editAction, &QAction::triggered, this, &LanebarTaskMenu::editLanebar);
}

QAction* LanebarTaskMenu::preferredEditAction() const
{
    return m_editAction;
}

QList<QAction*> LanebarTaskMenu::taskActions() const
{
    return {m_editAction};
}

void LanebarTaskMenu::editLanebar()
{
    if (!m_bar)
        return;
    QDesignerFormWindowInterface* form = QDesignerFormWindowInterface::findFormWindow(m_bar);
    const auto before = storedValues(*m_bar);
    m_bar->showPropertyPages(form ? static_cast<QWidget*>(form) : m_bar.data());
    if (!m_bar || !form)
        return;
    const auto after = storedValues(*m_bar);

    QList<qsizetype> changed;
    for (qsizetype index = 0; index < before.size(); ++index) {
        if (before[index].second != after[index].second)
            changed.append(index);
    }
    if (changed.isEmpty())
        return;
    // Designer keeps more than the value for some properties (whether a text
    // is for translators); its own reading of the new value keeps that too.
    QDesignerPropertySheetExtension* sheet =
        qt_extension<QDesignerPropertySheetExtension*>(form->core()->extensionManager(), m_bar);
    QList<QVariant> newValues;
    for (qsizetype index : changed)
        newValues << (sheet
                          ? sheet->property(sheet->indexOf(QString::fromLatin1(after[index].first)))
                          : after[index].second);
    // The pages changed the bar itself. Designer records a change with the
    // value it replaces, so the bar gets its old values back first and then
    // the new ones through the form, as one step to undo.
    for (qsizetype index : changed)
        m_bar->setProperty(before[index].first.constData(), before[index].second);
    form->beginCommand(QStringLiteral("Edit Lanebar"));
    for (qsizetype at = 0; at < changed.size(); ++at)
        form->cursor()->setWidgetProperty(m_bar, QString::fromLatin1(after[changed[at]].first),
                                          newValues[at]);
    form->endCommand();
}
