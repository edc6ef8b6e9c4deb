// A form made in Qt Designer, compiled by uic, holding a Lanebar with two
// groups: the program shows the groups and items the form names.
#include "ui_LanebarForm.h"

#include <QAccessible>
#include <QTest>

namespace {

// What a screen reader finds on the bar: its headers, then the open group's items.
QStringList partNames(QWidget& bar)
{
    // The widget's one child is the control.
    QAccessibleInterface* control = QAccessible::queryAccessibleInterface(&bar)->child(0);
    QStringList names;
    for (int index = 0; control && index < control->childCount(); ++index)
        names << control->child(index)->text(QAccessible::Name);
    return names;
}

} // namespace

class TestLanebarForm : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QAccessible::setActive(true); }

    void theFormShowsItsGroupsAndItems()
    {
        QWidget form;
        Ui::LanebarForm ui;
        ui.setupUi(&form);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));

        QVERIFY2(ui.filterBar->isAvailable(), qPrintable(ui.filterBar->errorString()));
        QCOMPARE(ui.filterBar->errorNumber(), 0);
        QCOMPARE(partNames(*ui.filterBar),
                 QStringList({QStringLiteral("Media"), QStringLiteral("Lending"),
                              QStringLiteral("DVD"), QStringLiteral("Tape")}));
        QCOMPARE(ui.filterBar->itemCaption(2, 1), QStringLiteral("Lent out"));
        QCOMPARE(ui.filterBar->MenuGroupFontName(), QStringLiteral("DejaVu Sans"));

        // The form's white background, under the items and below the last item.
        const QImage shown = ui.filterBar->grab().toImage();
        QCOMPARE(shown.pixelColor(4, shown.height() / 2), QColor(Qt::white));
    }

    void theFormsProgramHearsTheBar()
    {
        QWidget form;
        Ui::LanebarForm ui;
        ui.setupUi(&form);
        connect(ui.filterBar, &LanebarWidget::MenuItemSelected, ui.chosen,
                [&](int group, int item) {
                    ui.chosen->setText(ui.filterBar->itemCaption(group, item));
                });
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));

        // A screen reader's press on an item does what a click does.
        QAccessibleInterface* outer = QAccessible::queryAccessibleInterface(ui.filterBar);
        QAccessibleInterface* control = outer->child(0);
        QAccessibleInterface* tape = control->child(3);
        QCOMPARE(tape->text(QAccessible::Name), QStringLiteral("Tape"));
        tape->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(ui.chosen->text(), QStringLiteral("Tape"));
    }
};

QTEST_MAIN(TestLanebarForm)
#include "tst_lanebarform.moc"
