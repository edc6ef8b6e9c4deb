/*
 * Shows a frameless modal box with two labels over a painted picture, with positions given in
 * twips and converted to pixels. The constructor draws the artwork once, and paintEvent copies it
 * beneath the labels on each repaint. Releasing the mouse or pressing Enter ends the dialog
 * through accept(). A handler shared by all boxes can be set for tests, and showEvent queues a
 * call to it.
 */
#include "menubar/control/FrmAbout.h"

#include "menubar/control/AboutArtwork.h"
#include "platform/Twips.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPainter>

namespace lanebar {

namespace {

constexpr QSize kDesignSize(5070, 3735);
// Only the upper part of the artwork shows.
constexpr int kLoadedHeight = 2115;
constexpr QRect kTitlePlace(3000, 240, 1845, 600);
constexpr QRect kVersionPlace(3000, 585, 1725, 225);
constexpr const char* kVersion = "1.0";

std::function<void(FrmAbout&)>& shownHandler()
{
    // Created on first use, so it exists however early a handler is set.
    static std::function<void(FrmAbout&)> handler;
    return handler;
}

QLabel* makeLabel(const QString& name, const QString& text, const QRect& placeInTwips,
                  QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setGeometry(platform::Twips::toPixels(placeInTwips));
    // A click on a label is a click on the box.
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

} // namespace

FrmAbout::FrmAbout(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint),
      m_lblTitle(
          makeLabel(QStringLiteral("lblTitle"), QStringLiteral("Lanebar"), kTitlePlace, this)),
      m_lblVersion(makeLabel(QStringLiteral("lblVersion"),
                             QStringLiteral("Version ") + QLatin1String(kVersion), kVersionPlace,
                             this)),
      m_artwork(AboutArtwork::draw(platform::Twips::toPixels(kDesignSize)))
{
    setObjectName(QStringLiteral("frmAbout"));
    setModal(true);
    QFont titleFont = m_lblTitle->font();
    titleFont.setBold(true);
    titleFont.setPointSize(16);
    m_lblTitle->setFont(titleFont);
    // The box is painted white under any colour scheme, so the labels take black text instead of
    // the scheme's own colour.
    QPalette black = m_lblTitle->palette();
    black.setColor(QPalette::WindowText, Qt::black);
    m_lblTitle->setPalette(black);
    m_lblVersion->setPalette(black);
    // At 96 dots per inch a pixel is 15 twips, which makes the box 338 by 141 pixels; the artwork
    // is 249 high and is cut off at the bottom.
    setFixedSize(platform::Twips::toPixels(QSize(kDesignSize.width(), kLoadedHeight)));
}

void FrmAbout::setShownHandlerForTests(std::function<void(FrmAbout&)> handler)
{
    shownHandler() = std::move(handler);
}

// The queued call belongs to the box, so Qt drops it if the box is destroyed first. It reads the
// handler when it runs, not when it is queued.
void FrmAbout::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Queued, so that the box's event loop runs when the handler acts.
    if (shownHandler())
        QMetaObject::invokeMethod(
            this, [this] { shownHandler()(*this); }, Qt::QueuedConnection);
}

void FrmAbout::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    painter.drawImage(0, 0, m_artwork);
    // The fixed dialog border.
    painter.setPen(Qt::darkGray);
    // An outline drawn with a one-pixel pen reaches one pixel beyond the rectangle's width and
    // height, so without the adjustment the right and bottom lines would fall outside the box.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void FrmAbout::mouseReleaseEvent(QMouseEvent*)
{
    accept();
}

// The event is not handed on to QDialog, whose own handler would close the box on Escape.
void FrmAbout::keyPressEvent(QKeyEvent* event)
{
    // Enter closes the box; every other key, Escape too, does nothing.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        accept();
}

} // namespace lanebar
