#pragma once

#include "platform/com/Picture.h"

#include <cstdint>
#include <QWidget>

namespace lanebar {

// A picture box of the design pages, with no border: its background colour
// (an OLE colour) with a picture over it, drawn from the top-left corner at
// the picture's own size and cut off at the box's edge.
class PictureBox : public QWidget
{
    Q_OBJECT

public:
    PictureBox(const QString& name, QWidget* parent);

    uint32_t backColor() const { return m_backColor; }
    void setBackColor(uint32_t color);
    platform::com::PictureRef picture() const { return m_picture; }
    // No picture shows the background alone.
    void setPicture(platform::com::PictureRef picture);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    uint32_t m_backColor;
    platform::com::PictureRef m_picture;
};

} // namespace lanebar
