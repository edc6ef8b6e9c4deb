/*
 * Gives a dialog its window flags, font and fixed size in one call. Setting the flags hides a
 * widget already on screen, so call it before showing the dialog.
 */
#include "catalogue/dialogs/DialogFrame.h"

#include "platform/ClassicFonts.h"
#include "platform/Twips.h"

#include <QDialog>

namespace catalogue::dialogs {

void DialogFrame::apply(QDialog& dialog, QSize clientTwips)
{
    dialog.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    dialog.setFont(platform::ClassicFonts::font(QStringLiteral("MS Sans Serif"), 8.25));
    dialog.setFixedSize(platform::Twips::toPixels(clientTwips));
}

} // namespace catalogue::dialogs
