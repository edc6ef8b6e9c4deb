/*
 * Sets a label's font, colour and pointer to those of a link and opens its address on a left
 * click.
 */
#include "catalogue/main/LinkLabel.h"

#include "platform/ClassicFonts.h"
#include "platform/OleColor.h"

#include <QDesktopServices>
#include <QMouseEvent>

namespace catalogue::main {

namespace {

// Blue: 0x00BBGGRR with blue 0xC0.
constexpr uint32_t kLinkColour = 0xC00000;

} // namespace

LinkLabel::LinkLabel(const QString& caption, const QUrl& address, QWidget* parent)
    : QLabel(caption, parent), m_address(address)
{
    QFont linkFont = platform::ClassicFonts::font(QStringLiteral("MS Sans Serif"), 8.25);
    linkFont.setUnderline(true);
    setFont(linkFont);
    // Starts from the inherited palette so that only the text colour changes.
    QPalette linkPalette = palette();
    linkPalette.setColor(QPalette::WindowText, platform::OleColor::toColor(kLinkColour));
    setPalette(linkPalette);
    setCursor(Qt::PointingHandCursor);
}

void LinkLabel::mouseReleaseEvent(QMouseEvent* event)
{
    // The button must also be released over the label: pressing it, dragging away and letting go
    // opens nothing.
    if (event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint())) {
        QLabel::mouseReleaseEvent(event);
        return;
    }
    QDesktopServices::openUrl(m_address);
}

} // namespace catalogue::main
