#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace catalogue::dialogs {

// `MovieCover`, the window "View Cover": the cover picture of a movie at its
// own size from the top left corner of its box, clipped to the box, and a
// "Close" button that closes and releases the window. Not modal; it has no
// close box of its own (Escape closes it too). A cover file that is missing
// or cannot be read is named in a text in the picture's place.
class CoverViewer : public QDialog
{
    Q_OBJECT

public:
    explicit CoverViewer(QWidget* parent = nullptr);

    // Shows the picture of the file at `path`, replacing what was shown.
    void showCover(const QString& path);

    // `Image1`: the picture, or the text that stands in for it.
    QLabel* picture() const { return m_picture; }
    QPushButton* closeButton() const { return m_close; }

private:
    QLabel* m_picture;
    QPushButton* m_close;
};

} // namespace catalogue::dialogs
