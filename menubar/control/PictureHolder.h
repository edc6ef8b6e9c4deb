#pragma once

#include "platform/com/Picture.h"

#include <QWidget>

namespace lanebar {

// A hidden picture box that only keeps a picture for the control to take.
class PictureHolder : public QWidget
{
    Q_OBJECT

public:
    PictureHolder(const QString& name, platform::com::PictureRef picture, QWidget* parent);

    platform::com::PictureRef picture() const { return m_picture; }

private:
    platform::com::PictureRef m_picture;
};

} // namespace lanebar
