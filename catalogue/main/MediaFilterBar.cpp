/*
 * Puts the filter control on the main window's form and turns its events into a Qt signal. The
 * constructor creates the control through the component registry, places its widget and loads its
 * stored entries; fillItems() comes after that and writes captions and icons through m_dispatch. A
 * failure in either stage drops what was built, keeps the reason in m_problem and puts a label in
 * the same place on the form. A choice by the user travels the other way, from the control through
 * the event sink to itemSelected().
 */
#include "catalogue/main/MediaFilterBar.h"

#include "assets/forms/MainForm.h"
#include "catalogue/data/CataloguePaths.h"
#include "catalogue/main/MessageBox.h"
#include "menubar/control/LanebarTypeLib.h"
#include "platform/com/ComponentRegistry.h"
#include "platform/com/IControl.h"
#include "platform/com/IControlSite.h"
#include "platform/com/IEventSink.h"
#include "platform/com/Picture.h"
#include "platform/FormFile.h"
#include "platform/FormFileError.h"
#include "platform/IPersistPropertyBag.h"
#include "platform/PictureLoader.h"
#include "platform/WidgetPlacement.h"

#include <QFileInfo>
#include <QLabel>

namespace catalogue::main {

using platform::com::ComStatus;
using platform::com::DispatchValue;
using platform::com::PictureRef;
namespace DispId = LanebarLib::DispId;

namespace {

// Both form files are searched for the instance under this name, and the control's widget carries
// it as its object name.
const QString kInstanceName = QStringLiteral("Lanebar1");

struct FilterItem
{
    const char* caption;
    // Begins with a slash, like the path designedInstance() passes to CataloguePaths::resolve().
    const char* iconPath;
};

// Item k of the bar is row k; the main window maps the same numbers to its queries.
constexpr FilterItem kItems[] = {
    {"Show All", "/ect/all.ico"}, {"Show DVD", "/ect/dvd16.ico"},   {"Show VHS", "/ect/vhs.ico"},
    {"Show VCD", "/ect/vcd.ico"}, {"Show Laser", "/ect/laser.ico"},
};

// The main window's side of its one control instance. The running program
// never saves its form, so change reports need no answer.
class MainFormSite : public platform::com::IControlSite
{
public:
    MainFormSite(QFont ambientFont, QString toolTipText)
        : m_font(std::move(ambientFont)), m_toolTip(std::move(toolTipText))
    {}

    QFont ambientFont() const override { return m_font; }
    QString toolTipText() const override { return m_toolTip; }
    void propertyChanged(const QString&) override {}

private:
    QFont m_font;
    QString m_toolTip;
};

// Hands MenuItemSelected on as the bar's signal; every other event is left alone.
class MenuItemSelectedSink : public platform::com::IEventSink
{
public:
    explicit MenuItemSelectedSink(MediaFilterBar& bar) : m_bar(&bar) {}

    void handleEvent(platform::com::DispId eventId, std::span<DispatchValue> arguments) override
    {
        // The bar pointer is tested as well, because it turns null by itself once the bar is
        // destroyed while this sink can still be called.
        if (eventId != LanebarLib::EventId::MenuItemSelected || arguments.size() != 2 || !m_bar)
            return;
        // The item number is the second argument. A value that does not convert to an integer is
        // dropped without a signal.
        if (const std::optional<int32_t> item = arguments[1].toInt32())
            emit m_bar->itemSelected(*item);
    }

private:
    // The control may outlive the bar object by a moment when the window ends.
    QPointer<MediaFilterBar> m_bar;
};

QString describe(const ComStatus& status)
{
    return status.error().toString();
}

} // namespace

QRect MediaFilterBar::placeInTwips()
{
    // A twip is 1/1440 inch, so at 96 dots per inch 15 twips make one pixel: 24 pixels down from
    // the top, 73 wide and 201 high.
    return {0, 360, 1095, 3015};
}

MediaFilterBar::MediaFilterBar(QWidget& form, const QString& programFolder, QObject* parent)
    : QObject(parent), m_programFolder(programFolder)
{
    if (!createControl(form))
        standInNotice(form, m_problem);
}

MediaFilterBar::~MediaFilterBar() = default;

QWidget* MediaFilterBar::widget() const
{
    // The notice comes first. Without one the result is the control's widget, which reads as null
    // if that widget has been deleted.
    return m_notice ? static_cast<QWidget*>(m_notice) : m_controlWidget.data();
}

bool MediaFilterBar::createControl(QWidget& form)
{
    if (ComStatus created = platform::com::ComponentRegistry::createInstance(
            QString::fromLatin1(LanebarLib::kClassId), m_object);
        !created) {
        m_problem = describe(created);
        return false;
    }
    const auto control = platform::com::queryInterface<platform::com::IControl>(m_object);
    auto dispatch = platform::com::queryInterface<platform::com::IDispatch>(m_object);
    // Tested before the widget is given a parent, so a control that fails here has put nothing on
    // the form.
    if (!control || !dispatch || !control->widget()) {
        m_problem = QStringLiteral("The registered class %1 is not a control that can be "
                                   "driven by dispatch identifier.")
                        .arg(QString::fromLatin1(LanebarLib::kClassId));
        return false;
    }
    m_controlWidget = control->widget();
    m_controlWidget->setParent(&form);
    m_controlWidget->setObjectName(kInstanceName);
    platform::placeInTwips(*m_controlWidget, placeInTwips());
    // Qt hides a widget when its parent is set, so it has to be shown explicitly afterwards.
    m_controlWidget->show();
    // The site is handed over before the stored entries are read, so the form's font is already
    // available to the control while it loads them.
    control->setControlSite(std::make_shared<MainFormSite>(form.font(), QString()));
    if (!loadStoredInstance(form)) {
        dropControl();
        return false;
    }
    // Events are connected after loading, so nothing the control raises while reading its entries
    // reaches itemSelected().
    control->advise(std::make_shared<MenuItemSelectedSink>(*this));
    // Set last, because isAvailable() tests this pointer: the bar counts as available only once
    // every earlier step has succeeded.
    m_dispatch = std::move(dispatch);
    return true;
}

void MediaFilterBar::dropControl()
{
    // The widget goes first, while m_object still holds the control. The QPointer clears itself,
    // and resetting m_dispatch makes isAvailable() false.
    delete m_controlWidget.data();
    m_dispatch.reset();
    m_object.reset();
}

// As a container loads a form: the instance's stored entries, read by the
// control through its persistence interface.
bool MediaFilterBar::loadStoredInstance(QWidget& form)
{
    const auto persistence = platform::com::queryInterface<platform::IPersistPropertyBag>(m_object);
    if (!persistence) {
        m_problem = QStringLiteral("The media filter bar cannot load its stored settings.");
        return false;
    }
    // An instance from the program folder wins outright; its entries are not merged with the
    // built-in ones, which are then not even read.
    if (std::optional<platform::FormInstance> designed = designedInstance(form)) {
        persistence->ReadProperties(designed->bag);
        return true;
    }
    try {
        platform::FormFile builtIn =
            platform::FormFile::load(QLatin1String(forms::MainForm::kBuiltIn));
        const platform::FormInstance* stored = builtIn.instance(kInstanceName);
        if (!stored) {
            m_problem = QStringLiteral("The main window's form holds no %1.").arg(kInstanceName);
            return false;
        }
        persistence->ReadProperties(stored->bag);
    } catch (const platform::FormFileError& error) {
        m_problem = error.message();
        return false;
    }
    return true;
}

// The bar as a form designer saved it in the program folder, in place of the
// built-in form. A file there that cannot be read is reported, and the
// built-in form is used.
std::optional<platform::FormInstance> MediaFilterBar::designedInstance(QWidget& form) const
{
    const QString path = data::CataloguePaths::resolve(
        m_programFolder, QLatin1Char('/') + QLatin1String(forms::MainForm::kInProgramFolder));
    // Having no such file is the ordinary case and is passed over silently.
    if (!QFileInfo::exists(path))
        return std::nullopt;
    try {
        platform::FormFile designed = platform::FormFile::load(path);
        for (const QString& warning : designed.warnings())
            qWarning("%s: %s", qPrintable(path), qPrintable(warning));
        // Returned by value, since `designed` is destroyed when this block ends.
        if (const platform::FormInstance* stored = designed.instance(kInstanceName))
            return *stored;
        // Caught just below, so a readable file without the instance is reported in the same box
        // as an unreadable one.
        throw platform::FormFileError(
            QStringLiteral("The form file \"%1\" holds no %2.").arg(path, kInstanceName));
    } catch (const platform::FormFileError& error) {
        MessageBox::information(
            &form, QStringLiteral("%1\n\nThe media filter bar is set up from the program's "
                                  "built-in form instead.")
                       .arg(error.message()));
    }
    return std::nullopt;
}

void MediaFilterBar::fillItems()
{
    if (!isAvailable())
        return;
    const int32_t itemCount = int32_t(std::size(kItems));
    // The order matters: the group is selected and its item count set before single items are
    // addressed. Each && stops at the first refusal, which keeps that refusal's text in m_problem.
    bool filled = setProperty(DispId::MenuGroupIndex, 1, false) &&
                  setProperty(DispId::MenuItemCount, itemCount, false);
    // The control counts items from 1 and the table from 0, so item 3 takes kItems[2], "Show VHS".
    // MenuItemIndex selects the item that the caption and image set after it apply to. If item 3
    // is refused, items 4 and 5 are not attempted.
    for (int32_t item = 1; filled && item <= itemCount; ++item) {
        const FilterItem& row = kItems[item - 1];
        filled = setProperty(DispId::MenuItemIndex, item, false) &&
                 setProperty(DispId::MenuItemCaption, QString::fromUtf8(row.caption), false);
        // A missing or unreadable icon leaves the item without a picture.
        const PictureRef icon = platform::PictureLoader::fromFile(
            data::CataloguePaths::resolve(m_programFolder, QString::fromLatin1(row.iconPath)));
        // The picture is an object, so it is assigned by reference through putRef(), unlike the
        // numbers and captions.
        if (filled && icon)
            filled = setProperty(DispId::MenuItemImage, icon, true);
    }
    if (!filled) {
        // The form is fetched before dropControl() deletes the widget that knows it.
        QWidget* form = m_controlWidget->parentWidget();
        dropControl();
        standInNotice(*form, m_problem);
    }
}

// Needs a live m_dispatch, which fillItems() makes sure of at its start. A refusal leaves its
// reason in m_problem for the notice.
bool MediaFilterBar::setProperty(int32_t dispId, const DispatchValue& value, bool byReference)
{
    const ComStatus status =
        byReference ? m_dispatch->putRef(dispId, value) : m_dispatch->put(dispId, value);
    if (!status)
        m_problem =
            QStringLiteral("The media filter bar refused its items: %1").arg(describe(status));
    return bool(status);
}

void MediaFilterBar::standInNotice(QWidget& form, const QString& problem)
{
    qWarning("The media filter bar is unavailable: %s", qPrintable(problem));
    // The form owns the label as its parent. Its text stays short for the narrow space; the actual
    // problem goes to the log and the tooltip.
    m_notice =
        new QLabel(QStringLiteral("Media filter unavailable.\n\nAll movies are listed."), &form);
    m_notice->setObjectName(QStringLiteral("MediaFilterNotice"));
    m_notice->setWordWrap(true);
    m_notice->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_notice->setMargin(4);
    m_notice->setFrameShape(QFrame::Panel);
    m_notice->setFrameShadow(QFrame::Sunken);
    m_notice->setToolTip(
        QStringLiteral("The media filter bar could not be set up: %1\n\n"
                       "Reinstall Reelhaus Movies to restore it (liblanebar.so and "
                       "components.json beside the program).")
            .arg(problem));
    platform::placeInTwips(*m_notice, placeInTwips());
    m_notice->show();
}

} // namespace catalogue::main
