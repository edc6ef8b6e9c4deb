/*
 * Gives the design pages their common base: it binds a page to the first selected control and
 * passes property reads and writes to it by name. The frame hands over the site and the selected
 * objects; derived pages then use the read and write helpers and raise the changed mark. Failed
 * reads turn into empty values, and refused writes are logged and returned as false.
 */
#include "menubar/pages/LanebarPropertyPage.h"

#include "platform/ClassicFonts.h"
#include "platform/com/IDispatch.h"
#include "platform/Twips.h"

namespace lanebar {

using platform::com::DispatchValue;

const QString LanebarPropertyPage::kMessageTitle = QStringLiteral("Lanebar");

LanebarPropertyPage::LanebarPropertyPage(const QString& name, const QString& caption,
                                         QWidget* parent)
    : QWidget(parent), m_caption(caption)
{
    setObjectName(name);
    setAccessibleName(caption);
    setFont(platform::ClassicFonts::font(QStringLiteral("MS Sans Serif"), 8.25));
    setFixedSize(platform::Twips::toPixels(kSizeInTwips));
}

// The cast matters: with several base classes the IPropertyPage part may lie at another address
// than the page, and a void pointer cannot be adjusted later.
void* LanebarPropertyPage::queryInterface(const QUuid& interfaceId)
{
    if (interfaceId == platform::com::IPropertyPage::interfaceId())
        return static_cast<platform::com::IPropertyPage*>(this);
    return nullptr;
}

void LanebarPropertyPage::setPageSite(std::shared_ptr<platform::com::IPropertyPageSite> site)
{
    m_site = std::move(site);
}

// An empty selection binds the page to a null dispatch, replacing the control it held before.
void LanebarPropertyPage::setSelectedObjects(const QList<platform::com::ObjectRef>& objects)
{
    m_control = platform::com::DispatchByName(
        objects.isEmpty()
            ? nullptr
            : platform::com::queryInterface<platform::com::IDispatch>(objects.first()));
}

// The mark is kept even without a site, so isChanged answers before the page is placed in a frame.
void LanebarPropertyPage::setChanged(bool changed)
{
    m_changed = changed;
    if (m_site)
        m_site->setChanged(changed);
}

int32_t LanebarPropertyPage::readInt(const QString& property)
{
    return m_control.value(property).toInt32().value_or(0);
}

QString LanebarPropertyPage::readText(const QString& property)
{
    return m_control.value(property).toString().value_or(QString());
}

platform::com::PictureRef LanebarPropertyPage::readPicture(const QString& property)
{
    return m_control.value(property).toPicture().value_or(nullptr);
}

bool LanebarPropertyPage::write(const QString& property, DispatchValue value)
{
    return taken(property, m_control.put(property, std::move(value)));
}

bool LanebarPropertyPage::writeReference(const QString& property, platform::com::PictureRef picture)
{
    return taken(property, m_control.putRef(property, std::move(picture)));
}

// Both kinds of write end here, so value and reference refusals are logged alike.
bool LanebarPropertyPage::taken(const QString& property, const platform::com::ComStatus& status)
{
    if (!status)
        qInfo("The control did not take %s: %s", qPrintable(property),
              qPrintable(status.error().toString()));
    return bool(status);
}

} // namespace lanebar
