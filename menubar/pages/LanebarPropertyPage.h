#pragma once

#include "platform/com/ComObject.h"
#include "platform/com/DispatchByName.h"
#include "platform/com/IPropertyPage.h"
#include "platform/WidgetPlacement.h"

#include <QRect>
#include <QWidget>

namespace lanebar {

// What the two design pages of Lanebar share: their place in the property
// page frame, the changed mark they hand to it, and the control they edit,
// the first of the selected instances, reached only through its public
// properties by name.
class LanebarPropertyPage : public QWidget,
                            public platform::com::ComObject,
                            public platform::com::IPropertyPage
{
    Q_OBJECT

public:
    // The size of both pages, in twips.
    static constexpr QSize kSizeInTwips{5925, 3495};
    // The title of the pages' message boxes.
    static const QString kMessageTitle;

    // ComObject
    void* queryInterface(const QUuid& interfaceId) override;

    // IPropertyPage
    QString caption() const override { return m_caption; }
    QWidget* widget() override { return this; }
    void setPageSite(std::shared_ptr<platform::com::IPropertyPageSite> site) override;
    void setSelectedObjects(const QList<platform::com::ObjectRef>& objects) override;

    // The mark the page last handed to its frame.
    bool isChanged() const { return m_changed; }

protected:
    LanebarPropertyPage(const QString& name, const QString& caption, QWidget* parent);

    void setChanged(bool changed);
    platform::com::DispatchByName& control() { return m_control; }

    // Reads of the control's properties; a property that cannot be read
    // reads as the type's empty value.
    int32_t readInt(const QString& property);
    QString readText(const QString& property);
    platform::com::PictureRef readPicture(const QString& property);
    // Sets a property; false, with a note in the log, when the control
    // refuses the value.
    bool write(const QString& property, platform::com::DispatchValue value);
    bool writeReference(const QString& property, platform::com::PictureRef picture);

    // A control of the page named `name`, placed at `twips` within `parent`.
    template <class W> W* place(QWidget* parent, const QString& name, const QRect& twips)
    {
        auto* widget = new W(parent);
        widget->setObjectName(name);
        platform::placeInTwips(*widget, twips);
        return widget;
    }

private:
    static bool taken(const QString& property, const platform::com::ComStatus& status);

    QString m_caption;
    bool m_changed = false;
    std::shared_ptr<platform::com::IPropertyPageSite> m_site;
    platform::com::DispatchByName m_control;
};

} // namespace lanebar
