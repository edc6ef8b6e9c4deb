#pragma once

#include <QAbstractButton>
#include <QPixmap>

namespace catalogue::main {

// `CoverImg`: the cover picture of the details panel, stretched to its box
// with a single border. It is a button to the keyboard and to screen
// readers as well as to the mouse: a click, the space bar or a screen
// reader's press opens the cover in its own window.
class CoverPicture : public QAbstractButton
{
    Q_OBJECT

public:
    explicit CoverPicture(QWidget* parent = nullptr);

    void setPixmap(const QPixmap& picture);
    QPixmap pixmap() const { return m_picture; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap m_picture;
};

} // namespace catalogue::main
