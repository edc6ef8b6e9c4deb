#pragma once

#include <QRect>

class QWidget;

namespace platform {

// Places a widget within its parent by a rectangle given in twips
// (left, top, width, height), converted through Twips.
void placeInTwips(QWidget& widget, const QRect& twips);

} // namespace platform
