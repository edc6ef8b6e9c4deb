/*
 * Stacks two arrow buttons and passes their clicks on as the widget's own signals.
 */
#include "catalogue/main/UpDownButtons.h"

#include <QToolButton>

namespace catalogue::main {

namespace {

QToolButton* arrowButton(QWidget* parent, Qt::ArrowType arrow, const QString& name)
{
    auto* button = new QToolButton(parent);
    button->setArrowType(arrow);
    button->setObjectName(name);
    button->setAccessibleName(name);
    button->setAutoRepeat(true);
    // The spinner steps its field; the focus stays in the field being edited.
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

} // namespace

UpDownButtons::UpDownButtons(QWidget* parent)
    : QWidget(parent), m_up(arrowButton(this, Qt::UpArrow, QStringLiteral("Up"))),
      m_down(arrowButton(this, Qt::DownArrow, QStringLiteral("Down")))
{
    // Auto-repeat makes a button that is held down emit clicked again and again, so the owner gets
    // a step for each.
    connect(m_up, &QToolButton::clicked, this, &UpDownButtons::up);
    connect(m_down, &QToolButton::clicked, this, &UpDownButtons::down);
}

void UpDownButtons::resizeEvent(QResizeEvent*)
{
    // The lower button takes what the rounded-down half leaves: a height of 17 splits into 8 and
    // 9, without a gap.
    const int upperHeight = height() / 2;
    m_up->setGeometry(0, 0, width(), upperHeight);
    m_down->setGeometry(0, upperHeight, width(), height() - upperHeight);
}

} // namespace catalogue::main
