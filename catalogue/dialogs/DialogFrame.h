#pragma once

#include <QSize>

class QDialog;

namespace catalogue::dialogs {

// The frame the program's dialogs share: a fixed border, a title bar with a
// close box and no minimise or maximise button. The size given in twips is
// the area inside the frame, where the controls stand; the window manager
// adds its frame around it. A dialog with a parent is centred on it when
// shown and is not listed in the task bar.
class DialogFrame
{
public:
    static void apply(QDialog& dialog, QSize clientTwips);
};

} // namespace catalogue::dialogs
