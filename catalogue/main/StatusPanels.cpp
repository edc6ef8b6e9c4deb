#include "catalogue/main/StatusPanels.h"

#include "platform/Twips.h"

#include <QDate>
#include <QLabel>
#include <QLocale>
#include <QStatusBar>
#include <QTimer>

namespace catalogue::main {

namespace {

constexpr int kPanelWidthsTwips[3] = {7980, 1740, 1040};
constexpr int kClockIntervalMs = 30 * 1000;

} // namespace

StatusPanels::StatusPanels(QStatusBar& bar) : QObject(&bar), m_clock(new QTimer(this))
{
    bar.setSizeGripEnabled(false);
    for (int i = 0; i < 3; ++i) {
        auto* label = new QLabel(&bar);
        label->setObjectName(QStringLiteral("Panel%1").arg(i + 1));
        label->setFrameShape(QFrame::Panel);
        label->setFrameShadow(QFrame::Sunken);
        label->setFixedWidth(platform::Twips::toPixelsX(kPanelWidthsTwips[i]));
        bar.addWidget(label);
        m_panels[i] = label;
    }
    m_panels[0]->setText(programCaption());
    showToday();
    // The date panel follows the calendar while the program runs past midnight.
    connect(m_clock, &QTimer::timeout, this, &StatusPanels::showToday);
    m_clock->start(kClockIntervalMs);
}

QLabel* StatusPanels::panel(int number) const
{
    return m_panels[number - 1];
}

void StatusPanels::setCount(const QString& text)
{
    m_panels[1]->setText(text);
}

void StatusPanels::showProblem(const QString& text)
{
    m_showsProblem = true;
    showInFirstPanel(text);
}

void StatusPanels::showNotice(const QString& text)
{
    showInFirstPanel(text);
}

void StatusPanels::showInFirstPanel(const QString& text)
{
    // What does not fit the panel ends in an ellipsis; the tip holds it all.
    QLabel* panel = m_panels[0];
    panel->setText(
        panel->fontMetrics().elidedText(text, Qt::ElideRight, panel->contentsRect().width()));
    panel->setToolTip(text);
}

void StatusPanels::clearProblem()
{
    // A notice is no problem: it stays until a problem takes its place, since
    // the first all-clear comes as soon as the window takes the focus.
    if (!m_showsProblem)
        return;
    m_showsProblem = false;
    m_panels[0]->setText(programCaption());
    m_panels[0]->setToolTip({});
}

void StatusPanels::showToday()
{
    m_panels[2]->setText(QLocale().toString(QDate::currentDate(), QLocale::ShortFormat));
}

} // namespace catalogue::main
