#include "catalogue/main/LinkLabel.h"

#include "platform/ClassicFonts.h"

#include <QDesktopServices>
#include <QMouseEvent>

namespace catalogue::main {

namespace {

// The link colour 0x00C00000 in 0x00BBGGRR form: blue 192, no red or green.
const QColor kLinkColour(0, 0, 192);

} // namespace

LinkLabel::LinkLabel(const QString& caption, const QUrl& address, QWidget* parent)
    : QLabel(caption, parent), m_address(address)
{
    QFont linkFont = platform::ClassicFonts::font(QStringLiteral("MS Sans Serif"), 8.25);
    linkFont.setUnderline(true);
    setFont(linkFont);
    QPalette linkPalette = palette();
    linkPalette.setColor(QPalette::WindowText, kLinkColour);
    setPalette(linkPalette);
    setCursor(Qt::PointingHandCursor);
}

void LinkLabel::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint())) {
        QLabel::mouseReleaseEvent(event);
        return;
    }
    QDesktopServices::openUrl(m_address);
}

} // namespace catalogue::main
