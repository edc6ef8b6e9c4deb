/*
 * Brings one stored control to life on the design surface and turns it back into its stored form.
 * Construction creates the class through the component registry, then gives the control a site and
 * its saved settings; if the class cannot be created or lacks the needed interfaces, a label
 * showing the reason takes its place. Either way one widget results, placed from the container's
 * entries. Saving works on a copy of the stored instance.
 */
#include "menubar/designer/DesignedInstance.h"

#include "platform/ClassicFonts.h"
#include "platform/com/ComponentRegistry.h"
#include "platform/com/IControl.h"
#include "platform/com/IControlSite.h"
#include "platform/IPersistPropertyBag.h"
#include "platform/Twips.h"

#include <QLabel>

namespace designer {

namespace {

// HIMETRIC (1/100 mm) to twips (1/1440 inch).
int twipsOfHimetric(int32_t himetric)
{
    // An inch is 2540 HIMETRIC or 1440 twips, so 5080 gives 2880, and 1000 gives 566.9, rounded to
    // 567.
    return int(std::lround(himetric * 1440.0 / 2540.0));
}

} // namespace

// The designer's side of one instance: the form's font, the tooltip text the
// form keeps for the instance, and change reports that mark the form.
class DesignedInstance::Site : public platform::com::IControlSite
{
public:
    Site(DesignedInstance& instance, QString toolTip)
        : m_instance(&instance), m_toolTip(std::move(toolTip))
    {}

    QFont ambientFont() const override
    {
        return platform::ClassicFonts::font(QStringLiteral("MS Sans Serif"), 8.25);
    }
    QString toolTipText() const override { return m_toolTip; }
    void propertyChanged(const QString& propertyName) override
    {
        // The pointer clears itself when the instance is destroyed, so a late report is dropped.
        if (m_instance)
            emit m_instance->changed(propertyName);
    }

private:
    // The control may outlive the instance by a moment while the form closes.
    QPointer<DesignedInstance> m_instance;
    QString m_toolTip;
};

DesignedInstance::DesignedInstance(platform::FormInstance stored, QWidget& surface, QObject* parent)
    : QObject(parent), m_stored(std::move(stored))
{
    if (!createControl(surface))
        standIn(surface);
    m_widget->setObjectName(m_stored.name);
    // The widget must be set by now, because placeInTwips falls back on its size when no extent is
    // stored.
    m_widget->setGeometry(platform::Twips::toPixels(placeInTwips()));
    // Qt hides a widget when it is given a new parent, so it has to be shown explicitly.
    m_widget->show();
}

DesignedInstance::~DesignedInstance()
{
    // The pointer is null if the surface has already deleted its child; the delete then does
    // nothing.
    delete m_widget.data();
}

bool DesignedInstance::createControl(QWidget& surface)
{
    if (const platform::com::ComStatus created =
            platform::com::ComponentRegistry::createInstance(m_stored.className, m_object);
        !created) {
        m_problem = created.error().toString();
        return false;
    }
    const auto control = platform::com::queryInterface<platform::com::IControl>(m_object);
    const auto persistence = platform::com::queryInterface<platform::IPersistPropertyBag>(m_object);
    if (!control || !control->widget() || !persistence) {
        m_problem = QStringLiteral("%1 is not a control that keeps its settings in a form.")
                        .arg(m_stored.className);
        m_object.reset();
        return false;
    }
    m_widget = control->widget();
    m_widget->setParent(&surface);
    const QString toolTip = m_stored.bag.containerProperty(QStringLiteral("ToolTipText"))
                                .value_or(platform::com::DispatchValue())
                                .toString()
                                .value_or(QString());
    // The site comes first, so the control can ask for its font and tooltip while it reads its
    // settings.
    control->setControlSite(std::make_shared<Site>(*this, toolTip));
    persistence->ReadProperties(m_stored.bag);
    return true;
}

void DesignedInstance::standIn(QWidget& surface)
{
    auto* label = new QLabel(&surface);
    label->setText(QStringLiteral("%1\n\n%2").arg(m_stored.name, m_problem));
    label->setToolTip(m_problem);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignCenter);
    label->setFrameShape(QFrame::Box);
    m_widget = label;
}

QRect DesignedInstance::placeInTwips() const
{
    auto container = [this](const char* name) -> std::optional<int32_t> {
        const auto value = m_stored.bag.containerProperty(QLatin1String(name));
        return value ? value->toInt32() : std::nullopt;
    };
    const QSize ownSize = m_widget ? QSize(int(platform::Twips::fromPixelsX(m_widget->width())),
                                           int(platform::Twips::fromPixelsY(m_widget->height())))
                                   : QSize(1440, 1440);
    // Each side falls back on its own: a stored width without a stored height is kept and combined
    // with the widget's height.
    const std::optional<int32_t> extentX = container("_extentx");
    const std::optional<int32_t> extentY = container("_extenty");
    return {container("Left").value_or(0), container("Top").value_or(0),
            extentX ? twipsOfHimetric(*extentX) : ownSize.width(),
            extentY ? twipsOfHimetric(*extentY) : ownSize.height()};
}

platform::FormInstance DesignedInstance::stored() const
{
    platform::FormInstance current = m_stored;
    if (const auto persistence =
            platform::com::queryInterface<platform::IPersistPropertyBag>(m_object)) {
        // The old control entries go first; one that the control no longer writes would otherwise
        // survive in the saved form.
        current.bag.clearControlEntries();
        persistence->WriteProperties(current.bag);
    }
    return current;
}

} // namespace designer
