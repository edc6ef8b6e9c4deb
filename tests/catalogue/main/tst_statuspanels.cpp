// The status bar's first panel: a notice stays through the all-clears that
// come without a problem (the window taking the focus); a problem goes at the
// next all-clear.

#include "catalogue/main/StatusPanels.h"

#include <QLabel>
#include <QStatusBar>
#include <QTest>

using catalogue::main::StatusPanels;

class TestStatusPanels : public QObject
{
    Q_OBJECT

private slots:
    void noticeStaysUntilAProblemTakesItsPlace()
    {
        QStatusBar bar;
        StatusPanels panels(bar);
        panels.showNotice(QStringLiteral("Catalogue on the server db.example.org"));
        panels.clearProblem();
        QCOMPARE(panels.panel(1)->toolTip(),
                 QStringLiteral("Catalogue on the server db.example.org"));
        panels.showProblem(QStringLiteral("Could not save the movie"));
        panels.clearProblem();
        QCOMPARE(panels.panel(1)->text(), StatusPanels::programCaption());
        QVERIFY(!panels.showsProblem());
    }
};

QTEST_MAIN(TestStatusPanels)
#include "tst_statuspanels.moc"
