/*
 * Builds the menu bar control and carries out what hosts ask of it through properties, dispatch
 * calls and a property bag. The values live in m_state, which the painter refers to; the drawing
 * surface m_picMenu is told separately of the back colour, tooltip and background picture, so both
 * must change together. Apart from ImageList, a setter that accepts its value stores it, redraws
 * the bar and then tells the site. Item captions, images and counts belong to the open group, so a
 * host sets MenuGroupIndex before it touches them. Loading a bag bypasses the setters, and with
 * them their checks and reports.
 */
#include "menubar/control/Lanebar.h"

#include "menubar/control/ArrowImages.h"
#include "menubar/control/FrmAbout.h"
#include "menubar/control/LanebarCanvas.h"
#include "menubar/control/LanebarDispatcher.h"
#include "menubar/control/LanebarInteraction.h"
#include "menubar/control/LanebarPainter.h"
#include "menubar/control/LanebarPersistence.h"
#include "menubar/control/LanebarSurface.h"
#include "menubar/control/LanebarTypeLib.h"
#include "menubar/control/PictureHolder.h"
#include "platform/OleColor.h"
#include "platform/Twips.h"

#include <utility>

namespace lanebar {

using platform::com::ComError;
using platform::com::ComStatus;

namespace {

// In twips. At 96 dpi, where a pixel is 15 twips, this is 111 by 298 pixels.
constexpr QSize kDesignSize(1665, 4470);
constexpr double kDesignFontSize = 8.25;
// Both intervals are in milliseconds, as QTimer takes them.
constexpr int kCheckStateInterval = 100;
constexpr int kArrowsInterval = 300;

ComError lanebarError(int32_t number, const char* description)
{
    return {number, QString::fromLatin1(LanebarLib::kErrorSource),
            QString::fromLatin1(description)};
}

// For a value outside its range. Setters return it before they store anything, so the old value
// stands and nothing is reported.
ComError invalidPropertyValue()
{
    return lanebarError(LanebarLib::Error::InvalidPropertyValue,
                        LanebarLib::ErrorText::InvalidPropertyValue);
}

// For a setter that needs an open group or a current item when there is none; the value itself may
// be fine.
ComError noSuchSlot()
{
    return lanebarError(LanebarLib::Error::SubscriptOutOfRange,
                        LanebarLib::ErrorText::SubscriptOutOfRange);
}

// The timer comes back stopped and belongs to parent, which deletes it.
QTimer* makeTimer(const QString& name, int interval, QObject* parent)
{
    auto* timer = new QTimer(parent);
    timer->setObjectName(name);
    timer->setInterval(interval);
    return timer;
}

PictureHolder* makeArrowHolder(const QString& name, ArrowImages::Direction direction,
                               ArrowImages::Look look, QWidget* parent)
{
    return new PictureHolder(name, ArrowImages::make(direction, look), parent);
}

} // namespace

// Members are initialised in the order the header declares them, not the order written here. The
// canvas needs m_picMenu and the painter needs both m_state and the canvas, so those declarations
// must stay in that order. The surface, timers and picture holders are children of the bar and Qt
// deletes them with it.
Lanebar::Lanebar(QWidget* parent)
    : QWidget(parent), m_picMenu(new LanebarSurface(this)),
      m_timCheckState(makeTimer(QStringLiteral("timCheckState"), kCheckStateInterval, this)),
      m_timArrows(makeTimer(QStringLiteral("timArrows"), kArrowsInterval, this)),
      m_picUpRaised(makeArrowHolder(QStringLiteral("picUpRaised"), ArrowImages::Direction::Up,
                                    ArrowImages::Look::Raised, this)),
      m_picDownRaised(makeArrowHolder(QStringLiteral("picDownRaised"), ArrowImages::Direction::Down,
                                      ArrowImages::Look::Raised, this)),
      m_picUpSunken(makeArrowHolder(QStringLiteral("picUpSunken"), ArrowImages::Direction::Up,
                                    ArrowImages::Look::Sunken, this)),
      m_picDownSunken(makeArrowHolder(QStringLiteral("picDownSunken"), ArrowImages::Direction::Down,
                                      ArrowImages::Look::Sunken, this)),
      m_canvas(std::make_unique<LanebarCanvas>(*m_picMenu)),
      m_painter(std::make_unique<LanebarPainter>(m_state, *m_canvas)), m_interaction(nullptr)
{
    setObjectName(QStringLiteral("Lanebar"));
    QFont designFont(QStringLiteral("Arial"));
    designFont.setPointSizeF(kDesignFontSize);
    setFont(designFont);
    resize(platform::Twips::toPixels(kDesignSize));
    m_picMenu->move(0, 0);
    // Takes the size set just above, so the surface covers the whole bar from the start; the
    // resize to the design size has to come first.
    m_picMenu->resize(size());

    // 1. and 2. No groups: only the spare group 0, with only its spare item 0.
    m_state.setMenuGroupCount(0);
    m_state.Groups[0].setItemCount(0);
    // 3. The arrow pictures come from the hidden picture boxes.
    m_state.ArrowUpRaised = m_picUpRaised->picture();
    m_state.ArrowDownRaised = m_picDownRaised->picture();
    m_state.ArrowUpPressed = m_picUpSunken->picture();
    m_state.ArrowDownPressed = m_picDownSunken->picture();
    // 4.
    m_state.MouseHeld = false;
    // 5. The control's own surface shows its design colour; all places are
    // twips through platform::Twips and every surface here keeps its image.
    setAutoFillBackground(true);
    // Qt fills a child widget's background only when autoFillBackground is on, and takes the
    // colour from the Window role of its palette.
    QPalette own = palette();
    own.setColor(QPalette::Window, platform::OleColor::toColor(LanebarSurface::kDesignBackColor));
    setPalette(own);
    // 6.
    m_picMenu->clear();
    // 7. The drawing surface keeps its design colour until BackColor is set
    // or loaded.
    m_state.ArrowBackColor = platform::OleColor::kButtonFace;
    m_state.BackColor = platform::OleColor::kButtonShadow;

    // m_interaction is null up to this point, so nothing above may call interaction(), which
    // dereferences it.
    setUpInteraction();
}

// Defined here because the header only forward-declares LanebarCanvas and LanebarPainter, and
// unique_ptr needs the full types to delete them. Both go before the QWidget base deletes the
// child surface that the canvas refers to.
Lanebar::~Lanebar() = default;

// The bar inherits several interfaces, and each base can sit at a different address inside the
// object. The cast to the requested interface must therefore happen before the pointer becomes
// void*, and the caller must cast it back to exactly that interface. An identifier not listed
// gives null.
void* Lanebar::queryInterface(const QUuid& interfaceId)
{
    if (interfaceId == platform::com::IControl::interfaceId())
        return static_cast<platform::com::IControl*>(this);
    if (interfaceId == platform::com::IDispatch::interfaceId())
        return static_cast<platform::com::IDispatch*>(this);
    if (interfaceId == LanebarLib::ILanebar::interfaceId())
        return static_cast<LanebarLib::ILanebar*>(this);
    if (interfaceId == platform::IPersistPropertyBag::interfaceId())
        return static_cast<platform::IPersistPropertyBag*>(this);
    if (interfaceId == platform::com::ISpecifyPropertyPages::interfaceId())
        return static_cast<platform::com::ISpecifyPropertyPages*>(this);
    return nullptr;
}

// A null site is accepted: the property and persistence code here tests m_site before each use.
// Set the site before InitProperties or ReadProperties, as they take the ambient font and the
// tooltip from it.
void Lanebar::setControlSite(std::shared_ptr<platform::com::IControlSite> site)
{
    m_site = std::move(site);
}

int Lanebar::advise(std::shared_ptr<platform::com::IEventSink> sink)
{
    return m_events.advise(std::move(sink));
}

void Lanebar::unadvise(int cookie)
{
    m_events.unadvise(cookie);
}

// For a new control with nothing stored. Only the surface's font and m_state are set: BackColor is
// not passed on to the surface and no redraw is asked for here.
void Lanebar::InitProperties()
{
    if (m_site)
        m_picMenu->setFont(m_site->ambientFont());
    LanebarPersistence::initialise(m_state);
}

void Lanebar::ReadProperties(const platform::PropertyBag& bag)
{
    // The stored "ToolTipText" is never read back: the container's text rules.
    m_state.ToolTipText = m_site ? m_site->toolTipText() : QString();
    // The surface is brought into line by hand, since the load writes straight into m_state. The
    // back colour and picture must follow the read, or the surface would get the values from
    // before it.
    m_picMenu->setToolTip(m_state.ToolTipText);
    LanebarPersistence::read(bag, m_state);
    m_picMenu->setBackColor(m_state.BackColor);
    // A stored picture the surface cannot show leaves the one it had.
    if (!m_picMenu->setBackgroundPicture(m_state.BackgroundImage))
        m_state.BackgroundImage = m_picMenu->backgroundPicture();
    redraw();
}

// The tooltip handed over for storing is the site's, not m_state.ToolTipText; without a site it is
// empty.
void Lanebar::WriteProperties(platform::PropertyBag& bag) const
{
    LanebarPersistence::write(m_state, m_site ? m_site->toolTipText() : QString(), bag);
}

ComStatus Lanebar::invoke(platform::com::DispId id, Invoke kind,
                          std::span<platform::com::DispatchValue> arguments,
                          platform::com::DispatchValue& result)
{
    return LanebarDispatcher::invoke(*this, id, kind, arguments, result);
}

ComStatus Lanebar::idOfName(const QString& name, platform::com::DispId& id)
{
    return LanebarDispatcher::idOfName(name, id);
}

QStringList Lanebar::PropertyPages() const
{
    return {QLatin1String(LanebarLib::kMenugroupsClassId),
            QLatin1String(LanebarLib::kSettingsClassId)};
}

// The name must be spelled exactly as the property is, since it is all the site gets to tell which
// one changed. Without a site this does nothing.
void Lanebar::reportChanged(const char* propertyName)
{
    if (m_site)
        m_site->propertyChanged(QString::fromLatin1(propertyName));
}

// The common tail of the setters, with no check of its own: callers refuse bad values first. The
// value is stored before the redraw so that the painter sees it, and reported last, so a site that
// reads the property back at once gets the new value.
template <class T> ComStatus Lanebar::storeRedrawReport(T& field, T value, const char* propertyName)
{
    field = std::move(value);
    redraw();
    reportChanged(propertyName);
    return ComStatus::ok();
}

// A name the surface cannot apply leaves the old name in place, with the bar
// redrawn in it.
ComStatus Lanebar::storeFontName(QString& field, const QString& name, const char* propertyName)
{
    const QString previous = std::exchange(field, name);
    if (!LanebarSurface::acceptsFontName(name)) {
        // Restored before the redraw, or the bar would be drawn with the refused name. The site is
        // not told, as the property ends with the value it had.
        field = previous;
        redraw();
        return lanebarError(LanebarLib::Error::InvalidFontname,
                            LanebarLib::ErrorText::InvalidFontname);
    }
    redraw();
    reportChanged(propertyName);
    return ComStatus::ok();
}

// Accepts 1 to 12 points, both ends included: 12 is stored, 12.5 and 0.5 are refused and the old
// size stays.
ComStatus Lanebar::storeFontSize(float& field, float points, const char* propertyName)
{
    constexpr float kSmallest = 1;
    constexpr float kLargest = 12;
    if (!(points >= kSmallest && points <= kLargest)) // a NaN fails too
        return invalidPropertyValue();
    return storeRedrawReport(field, points, propertyName);
}

ComStatus Lanebar::setImageList(ObjectRef imageList)
{
    // Kept for callers only: nothing shows it, so nothing is redrawn.
    m_state.ImageList = std::move(imageList);
    reportChanged("ImageList");
    return ComStatus::ok();
}

ComStatus Lanebar::setBackgroundImage(PictureRef picture)
{
    // The surface goes first: if it refuses the picture, m_state still holds the old one. It also
    // has to come before the move below, which gives the picture away.
    if (!m_picMenu->setBackgroundPicture(picture))
        return lanebarError(LanebarLib::Error::InvalidImage, LanebarLib::ErrorText::InvalidImage);
    return storeRedrawReport(m_state.BackgroundImage, std::move(picture), "BackgroundImage");
}

// MenuItemIndex is left alone and from now on counts within the newly opened group, which may have
// fewer items than that.
ComStatus Lanebar::setMenuGroupIndex(int32_t index)
{
    if (!m_state.isGroupIndex(index))
        return invalidPropertyValue();
    return storeRedrawReport(m_state.MenuGroupIndex, index, "MenuGroupIndex");
}

ComStatus Lanebar::setArrowBackColor(OleColor color)
{
    return storeRedrawReport(m_state.ArrowBackColor, color, "ArrowBackColor");
}

ComStatus Lanebar::setBackColor(OleColor color)
{
    // The surface needs the new colour before storeRedrawReport redraws the bar on it.
    m_picMenu->setBackColor(color);
    return storeRedrawReport(m_state.BackColor, color, "BackColor");
}

// Getters have no way to raise an error, so a missing current item reads as a null picture here
// and as an empty string in MenuItemCaption. The matching setters return an error instead.
Lanebar::PictureRef Lanebar::MenuItemImage() const
{
    const MenuItem* item = m_state.currentItem();
    return item ? item->Picture : nullptr;
}

ComStatus Lanebar::setMenuItemImage(PictureRef picture)
{
    MenuItem* item = m_state.currentItem();
    if (!item)
        return noSuchSlot();
    return storeRedrawReport(item->Picture, std::move(picture), "MenuItemImage");
}

// Zero is allowed as well as the item numbers: with 3 items, 0 to 3 pass and 4 is refused. With no
// open group the count reads as 0, so only 0 passes.
ComStatus Lanebar::setMenuItemIndex(int32_t index)
{
    if (index < 0 || index > MenuItemCount())
        return invalidPropertyValue();
    return storeRedrawReport(m_state.MenuItemIndex, index, "MenuItemIndex");
}

int32_t Lanebar::MenuItemCount() const
{
    const MenuGroup* open = m_state.openGroup();
    return open ? open->ItemCount() : 0;
}

ComStatus Lanebar::setMenuItemCount(int32_t count)
{
    if (count < 0)
        return invalidPropertyValue();
    MenuGroup* open = m_state.openGroup();
    if (!open)
        return noSuchSlot();
    // All groups share one limit, so the open group's present items are taken off before the new
    // count is added. With 10 slots in use, 4 of them the open group's items, a count of 7 would
    // need 10 - 4 + 7 = 13.
    if (m_state.slotsInUse() - open->ItemCount() + count > LanebarState::kMaxSlots)
        return invalidPropertyValue();
    applyItemCount(*open, count);
    return ComStatus::ok();
}

// Does not check the count: setMenuItemCount and setMenuGroupCount make sure it fits before they
// call.
void Lanebar::applyItemCount(MenuGroup& group, int32_t count)
{
    // MenuItemIndex stays as it is, even when it now lies beyond the items.
    group.setItemCount(count);
    redraw();
    reportChanged("MenuItemCount");
}

QString Lanebar::MenuItemCaption() const
{
    const MenuItem* item = m_state.currentItem();
    return item ? item->Caption : QString();
}

ComStatus Lanebar::setMenuItemCaption(const QString& caption)
{
    MenuItem* item = m_state.currentItem();
    if (!item)
        return noSuchSlot();
    return storeRedrawReport(item->Caption, caption, "MenuItemCaption");
}

// The item font settings sit in m_state itself rather than in an item, so one set serves the items
// of every group and no open group is needed. The header font and colours work the same way.
ComStatus Lanebar::setMenuItemFontColor(OleColor color)
{
    return storeRedrawReport(m_state.MenuItemFontColor, color, "MenuItemFontColor");
}

ComStatus Lanebar::setMenuItemFontBold(bool bold)
{
    return storeRedrawReport(m_state.MenuItemFontBold, bold, "MenuItemFontBold");
}

ComStatus Lanebar::setMenuItemFontItalic(bool italic)
{
    return storeRedrawReport(m_state.MenuItemFontItalic, italic, "MenuItemFontItalic");
}

ComStatus Lanebar::setMenuItemFontName(const QString& name)
{
    return storeFontName(m_state.MenuItemFontName, name, "MenuItemFontName");
}

ComStatus Lanebar::setMenuItemFontSize(float points)
{
    return storeFontSize(m_state.MenuItemFontSize, points, "MenuItemFontSize");
}

ComStatus Lanebar::setMenuItemFontUnderline(bool underline)
{
    return storeRedrawReport(m_state.MenuItemFontUnderline, underline, "MenuItemFontUnderline");
}

ComStatus Lanebar::setMenuGroupFontColor(OleColor color)
{
    return storeRedrawReport(m_state.MenuGroupFontColor, color, "MenuGroupFontColor");
}

ComStatus Lanebar::setMenuGroupFontBold(bool bold)
{
    return storeRedrawReport(m_state.MenuGroupFontBold, bold, "MenuGroupFontBold");
}

ComStatus Lanebar::setMenuGroupFontItalic(bool italic)
{
    return storeRedrawReport(m_state.MenuGroupFontItalic, italic, "MenuGroupFontItalic");
}

ComStatus Lanebar::setMenuGroupFontName(const QString& name)
{
    return storeFontName(m_state.MenuGroupFontName, name, "MenuGroupFontName");
}

ComStatus Lanebar::setMenuGroupFontSize(float points)
{
    return storeFontSize(m_state.MenuGroupFontSize, points, "MenuGroupFontSize");
}

ComStatus Lanebar::setMenuGroupFontUnderline(bool underline)
{
    return storeRedrawReport(m_state.MenuGroupFontUnderline, underline, "MenuGroupFontUnderline");
}

ComStatus Lanebar::setToolTipText(const QString& text)
{
    m_state.ToolTipText = text;
    m_picMenu->setToolTip(text);
    redraw();
    reportChanged("ToolTipText");
    return ComStatus::ok();
}

// The groups page of the designer relies on this order: every group ends
// with exactly one item, and the open group is the one open before, or the
// last one left. A count the bar cannot hold is refused before anything
// changes.
ComStatus Lanebar::setMenuGroupCount(int32_t count)
{
    // Each group ends with one item; the spare group keeps its own.
    const int64_t slotsAfter = 2 * int64_t(count) + m_state.Groups[0].ItemCount();
    if (slotsAfter > LanebarState::kMaxSlots)
        return invalidPropertyValue();
    // Moves the open group down while the old groups still exist, so MenuGroupIndex never points
    // past the end. With group 5 open and a new count of 3, group 3 is opened here and becomes the
    // one reopened at the end.
    if (count < m_state.MenuGroupIndex) {
        if (ComStatus lowered = setMenuGroupIndex(count); !lowered)
            return lowered;
    }
    const int32_t openBefore = m_state.MenuGroupIndex;
    if (count < 0)
        return invalidPropertyValue();
    m_state.setMenuGroupCount(count);
    // Runs over the groups that were kept as well as new ones, so a group that had five items is
    // left with one. Each pass goes through the setter and so redraws and reports: for 2 groups
    // the site hears MenuGroupIndex and MenuItemCount twice, then MenuGroupIndex and
    // MenuGroupCount.
    for (int32_t group = 1; group <= count; ++group) {
        if (ComStatus opened = setMenuGroupIndex(group); !opened)
            return opened;
        // As the item count's setter does; one item always fits, as the
        // count was checked above.
        applyItemCount(*m_state.openGroup(), 1);
    }
    if (ComStatus reopened = setMenuGroupIndex(openBefore); !reopened)
        return reopened;
    redraw();
    reportChanged("MenuGroupCount");
    return ComStatus::ok();
}

QString Lanebar::MenuGroupCaption() const
{
    const MenuGroup* open = m_state.openGroup();
    return open ? open->Caption : QString();
}

ComStatus Lanebar::setMenuGroupCaption(const QString& caption)
{
    MenuGroup* open = m_state.openGroup();
    if (!open)
        return noSuchSlot();
    return storeRedrawReport(open->Caption, caption, "MenuGroupCaption");
}

ComStatus Lanebar::setMenuGroupColor(OleColor color)
{
    return storeRedrawReport(m_state.MenuGroupColor, color, "MenuGroupColor");
}

ComStatus Lanebar::setMenuGroupHoverColor(OleColor color)
{
    return storeRedrawReport(m_state.MenuGroupHoverColor, color, "MenuGroupHoverColor");
}

ComStatus Lanebar::About()
{
    FrmAbout box(this);
    // exec runs its own event loop, so the bar can still repaint and its timers still fire while
    // the caller waits.
    box.exec();
    return ComStatus::ok();
}

} // namespace lanebar
