/*
 * Keeps a picture in a named widget, hidden explicitly so that showing its parent does not reveal
 * it.
 */
#include "menubar/control/PictureHolder.h"

namespace lanebar {

PictureHolder::PictureHolder(const QString& name, platform::com::PictureRef picture,
                             QWidget* parent)
    : QWidget(parent), m_picture(std::move(picture))
{
    setObjectName(name);
    hide();
}

} // namespace lanebar
