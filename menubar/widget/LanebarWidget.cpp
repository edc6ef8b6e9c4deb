/*
 * Hosts the Lanebar control inside a QWidget and passes properties, groups and items between Qt
 * types and the control's interfaces. The constructor creates and connects the control or shows
 * the reason it could not; from then on a non-null d->bar means that the control can be used.
 * Plain properties go straight to ILanebar through set and get. Changes to groups and items
 * instead read the control's state into a LanebarContents, edit that copy and load it back whole.
 * Calls that change something end in report, which keeps the last error and emits errorOccurred.
 */
#include "menubar/widget/LanebarWidget.h"

#include "menubar/control/ILanebar.h"
#include "menubar/control/LanebarTypeLib.h"
#include "menubar/widget/LanebarContents.h"
#include "menubar/widget/LanebarEventRelay.h"
#include "menubar/widget/LanebarRegistry.h"
#include "menubar/widget/LanebarWidgetSite.h"
#include "menubar/widget/QObjectReference.h"
#include "platform/com/IControl.h"
#include "platform/IPersistPropertyBag.h"
#include "platform/OleColor.h"
#include "platform/widgets/PropertyPageFrame.h"

#include <algorithm>
#include <QLabel>
#include <QVBoxLayout>

using LanebarLib::ILanebar;
using lanebarwidget::LanebarContents;
using platform::com::ComError;
using platform::com::ComStatus;
using platform::com::Picture;
using platform::com::PictureRef;

namespace {

const QString kSource = QString::fromLatin1(LanebarLib::kErrorSource);
// A picture made from an icon that has no sizes of its own (a scalable one).
constexpr int kScalableIconSize = 32;

PictureRef pictureOfIcon(const QIcon& icon)
{
    // Tested first because a null icon has no sizes either and would otherwise be taken for a
    // scalable one.
    if (icon.isNull())
        return nullptr;
    if (icon.availableSizes().isEmpty())
        return Picture::fromImage(icon.pixmap(kScalableIconSize).toImage());
    return Picture::fromIcon(icon);
}

QIcon iconOfPicture(const PictureRef& picture)
{
    if (!picture)
        return {};
    // An icon picture gives back its icon as it is; any other kind is turned into a single pixmap
    // from its image.
    if (picture->kind() == Picture::Kind::Icon)
        return picture->icon();
    return QIcon(QPixmap::fromImage(picture->image()));
}

ComError noSuchGroup(int group)
{
    return {LanebarLib::Error::InvalidPropertyValue, kSource,
            QStringLiteral("The bar has no group %1.").arg(group)};
}

// Also used when the group itself is missing, since hasItem does not tell the two cases apart:
// item 1 of group 7 in a bar of two groups reads "Group 7 of the bar has no item 1."
ComError noSuchItem(int group, int item)
{
    return {LanebarLib::Error::InvalidPropertyValue, kSource,
            QStringLiteral("Group %1 of the bar has no item %2.").arg(group).arg(item)};
}

} // namespace

// Holds the control's interfaces, the last error and the cached Contents text, with the helpers
// that the public methods are built from.
struct LanebarWidget::Private
{
    explicit Private(LanebarWidget& widget) : q(widget) {}

    // Records the outcome of a call: the error and its signal, or no error.
    bool report(const ComStatus& status)
    {
        if (status) {
            errorNumber = 0;
            errorString.clear();
            return true;
        }
        // Number and text are stored before the signal goes out, so a slot that asks errorNumber()
        // or errorString() gets this error and not the one before.
        errorNumber = status.error().number();
        errorString = status.error().description();
        qWarning("LanebarWidget: %s", qPrintable(status.error().toString()));
        emit q.errorOccurred(errorNumber, errorString);
        return false;
    }

    // Without a control the setter is not run, and the error kept from construction is reported
    // again.
    template <class Setter> void set(Setter setter) { report(bar ? setter(*bar) : unavailable); }
    // Reading leaves the last error alone. Without a control the result is T's empty value, such
    // as 0, false or a null string; otherwise the getter's result is converted to T.
    template <class T, class Getter> T get(Getter getter, T empty = T()) const
    {
        return bar ? T(getter(*bar)) : empty;
    }
    void setColor(const QColor& color, ComStatus (ILanebar::*setter)(LanebarLib::OleColor))
    {
        // A default-constructed QColor is invalid and names no colour, so it is refused before the
        // conversion to an OleColor.
        if (!color.isValid()) {
            report(ComError(LanebarLib::Error::InvalidPropertyValue, kSource,
                            QString::fromLatin1(LanebarLib::ErrorText::InvalidPropertyValue)));
            return;
        }
        set([&](ILanebar& lanebar) {
            return (lanebar.*setter)(platform::OleColor::fromColor(color));
        });
    }
    QColor color(LanebarLib::OleColor (ILanebar::*getter)() const) const
    {
        return bar ? platform::OleColor::toColor(((*bar).*getter)()) : QColor();
    }

    // The groups, items and background as the control holds them now.
    LanebarContents contents() const
    {
        // Uses persistence without a test, so callers check bar first; after construction a
        // non-null bar implies a non-null persistence.
        platform::PropertyBag bag;
        persistence->WriteProperties(bag);
        return LanebarContents::fromBag(bag);
    }

    // Gives the control these groups, items and background in one load, its
    // other settings as they are and the open group kept while it exists.
    void applyContents(const LanebarContents& changed)
    {
        // Takes a full copy of the control's state, because the load below is given one complete
        // bag and the settings outside the contents must be carried over into it.
        platform::PropertyBag current;
        persistence->WriteProperties(current);
        platform::PropertyBag next;
        for (const platform::PropertyEntry& entry : current.controlEntries()) {
            // Old group, item and background entries are left out; otherwise those of a removed
            // group could remain beside the new ones that writeInto adds.
            if (!LanebarContents::isContentsEntry(entry.name))
                next.restoreControlEntry(entry.name, entry.value);
        }
        changed.writeInto(next);
        // Read before the load replaces the control's state. The open group is kept by number:
        // with group 5 open and three groups left it becomes 3, with none left 0. Removing group 1
        // of three while group 2 is open leaves 2, which is now the former third group.
        const int openGroup = std::clamp(bar->MenuGroupIndex(), 0, int(changed.groups.size()));
        next.writeProperty(QStringLiteral("MenuGroupIndex"), int32_t(openGroup), int32_t(0));
        persistence->ReadProperties(next);
        // Cleared before the signal, so that a slot reading Contents() gets text made from the new
        // state.
        contentsTextCurrent = false;
        emit q.propertyChanged(QStringLiteral("Contents"));
    }

    // Runs a change of the groups and items on the current contents; the
    // change returns the error that keeps it from being made, if any.
    template <class Change> bool changeContents(Change change)
    {
        if (!bar)
            return report(unavailable);
        // The change works on a copy, so when it returns an error the control has not been
        // touched.
        LanebarContents changed = contents();
        if (const ComStatus allowed = change(changed); !allowed)
            return report(allowed);
        applyContents(changed);
        // Clears the error of an earlier call.
        return report(ComStatus::ok());
    }

    bool hasItem(const LanebarContents& contents, int group, int item) const
    {
        // Both numbers count from 1. The group is tested first because the item test indexes
        // groups with it. With two groups, the first holding three items, (1, 3) exists, while (1,
        // 4), (0, 1) and (3, 1) do not.
        return group >= 1 && group <= contents.groups.size() && item >= 1 &&
               item <= contents.groups[group - 1].items.size();
    }

    LanebarWidget& q;
    // The control as created; the three interfaces below are queried from it, and the property
    // pages are opened on it.
    platform::com::ObjectRef object;
    std::shared_ptr<platform::com::IControl> control;
    // Null whenever the control cannot be used, even if the other interfaces were found; the
    // methods test this one alone.
    std::shared_ptr<ILanebar> bar;
    std::shared_ptr<platform::IPersistPropertyBag> persistence;
    // What advise returned for the event relay; the destructor hands it back to unadvise.
    int eventCookie = 0;
    // Why creation failed, set once in the constructor and reported by later calls that need the
    // control.
    ComError unavailable;
    int errorNumber = 0;
    QString errorString;
    // The Contents text as last set, or as last made from the control.
    mutable QString contentsText;
    // False means that Contents() must build the text again. Mutable, like the text, because that
    // const getter fills the cache.
    mutable bool contentsTextCurrent = false;
};

// Leaves the layout with one child: the control's own widget, or a label that gives the reason
// when there is no usable control.
LanebarWidget::LanebarWidget(QWidget* parent) : QWidget(parent), d(new Private(*this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // Drops the cached text when a reported change concerns the contents. Qt calls slots in the
    // order they were connected, so this one runs before those of the program and they read fresh
    // text.
    connect(this, &LanebarWidget::propertyChanged, this, [this](const QString& name) {
        if (LanebarContents::isContentsEntry(name))
            d->contentsTextCurrent = false;
    });

    ComStatus created = lanebarwidget::LanebarRegistry::createControl(d->object);
    if (created) {
        d->control = platform::com::queryInterface<platform::com::IControl>(d->object);
        d->bar = platform::com::queryInterface<ILanebar>(d->object);
        d->persistence = platform::com::queryInterface<platform::IPersistPropertyBag>(d->object);
        // A class that lacks one of these interfaces, or has no widget to show, counts as no
        // control at all. Resetting bar is what makes the later calls see it that way.
        if (!d->control || !d->control->widget() || !d->bar || !d->persistence) {
            d->bar.reset();
            created = ComError(429, kSource,
                               QStringLiteral("The class registered as Lanebar is not the Lanebar "
                                              "control."));
        }
    }
    if (!created) {
        d->unavailable = created.error();
        auto* reason = new QLabel(
            QStringLiteral("Lanebar is not available.\n\n%1").arg(d->unavailable.description()),
            this);
        reason->setWordWrap(true);
        reason->setAlignment(Qt::AlignCenter);
        layout->addWidget(reason);
        // The program cannot have connected to errorOccurred yet, so it learns of this failure
        // from isAvailable() and errorString().
        d->report(created);
        return;
    }
    layout->addWidget(d->control->widget());
    // Site and event relay are in place before InitProperties, so that they are there for whatever
    // the control asks or reports while it takes its defaults.
    d->control->setControlSite(std::make_shared<lanebarwidget::LanebarWidgetSite>(*this));
    d->eventCookie = d->control->advise(std::make_shared<lanebarwidget::LanebarEventRelay>(*this));
    // A new instance, as a container places it: the control's defaults.
    d->persistence->InitProperties();
}

LanebarWidget::~LanebarWidget()
{
    // The members in d are destroyed after this body, so the control still exists here. It must
    // let go of the relay and the site, since both were made for this widget and anyone else
    // holding the control could keep it alive longer.
    if (d->control) {
        d->control->unadvise(d->eventCookie);
        d->control->setControlSite(nullptr);
    }
}

bool LanebarWidget::isAvailable() const
{
    return bool(d->bar);
}

int LanebarWidget::errorNumber() const
{
    return d->errorNumber;
}

QString LanebarWidget::errorString() const
{
    return d->errorString;
}

int LanebarWidget::addGroup(const QString& caption)
{
    // Stays 0 when the change is not run, which is how a missing control shows in the result.
    int added = 0;
    d->changeContents([&](LanebarContents& contents) {
        contents.groups.append({caption, {}});
        // The size after appending is the new group's number: the first group added to an empty
        // bar is 1.
        added = int(contents.groups.size());
        return ComStatus::ok();
    });
    return added;
}

int LanebarWidget::addItem(int group, const QString& caption, const QIcon& icon)
{
    int added = 0;
    // The return type is spelled out because the two returns below have different types, ComError
    // and ComStatus.
    d->changeContents([&](LanebarContents& contents) -> ComStatus {
        if (group < 1 || group > contents.groups.size())
            return noSuchGroup(group);
        QList<LanebarContents::Item>& items = contents.groups[group - 1].items;
        // An item added without an icon gets a null picture.
        items.append({caption, pictureOfIcon(icon)});
        added = int(items.size());
        return ComStatus::ok();
    });
    return added;
}

bool LanebarWidget::removeGroup(int group)
{
    return d->changeContents([&](LanebarContents& contents) -> ComStatus {
        if (group < 1 || group > contents.groups.size())
            return noSuchGroup(group);
        // The groups behind it move down by one: after removing group 1 of A, B and C, B is group
        // 1. A loop that removes several should go from the highest number down.
        contents.groups.removeAt(group - 1);
        return ComStatus::ok();
    });
}

bool LanebarWidget::removeItem(int group, int item)
{
    return d->changeContents([&](LanebarContents& contents) -> ComStatus {
        if (!d->hasItem(contents, group, item))
            return noSuchItem(group, item);
        // Later items of the group move down by one; the group itself stays, even when this was
        // its last item.
        contents.groups[group - 1].items.removeAt(item - 1);
        return ComStatus::ok();
    });
}

void LanebarWidget::clearGroups()
{
    d->changeContents([](LanebarContents& contents) {
        // The background is part of the contents too and is loaded back unchanged; the open group
        // becomes 0.
        contents.groups.clear();
        return ComStatus::ok();
    });
}

int LanebarWidget::groupCount() const
{
    // Asks the control for its count directly, without reading the whole contents.
    return MenuGroupCount();
}

QString LanebarWidget::groupCaption(int group) const
{
    if (!d->bar)
        return {};
    // Each call has the control write out its whole state, so a loop over many captions repeats
    // that work. A number out of range gives a null string and sets no error.
    const LanebarContents contents = d->contents();
    return group >= 1 && group <= contents.groups.size() ? contents.groups[group - 1].caption
                                                         : QString();
}

bool LanebarWidget::setGroupCaption(int group, const QString& caption)
{
    return d->changeContents([&](LanebarContents& contents) -> ComStatus {
        if (group < 1 || group > contents.groups.size())
            return noSuchGroup(group);
        contents.groups[group - 1].caption = caption;
        return ComStatus::ok();
    });
}

int LanebarWidget::itemCount(int group) const
{
    if (!d->bar)
        return 0;
    const LanebarContents contents = d->contents();
    // A missing group and a group without items both read as 0.
    return group >= 1 && group <= contents.groups.size()
               ? int(contents.groups[group - 1].items.size())
               : 0;
}

QString LanebarWidget::itemCaption(int group, int item) const
{
    if (!d->bar)
        return {};
    const LanebarContents contents = d->contents();
    return d->hasItem(contents, group, item) ? contents.groups[group - 1].items[item - 1].caption
                                             : QString();
}

bool LanebarWidget::setItemCaption(int group, int item, const QString& caption)
{
    return d->changeContents([&](LanebarContents& contents) -> ComStatus {
        if (!d->hasItem(contents, group, item))
            return noSuchItem(group, item);
        contents.groups[group - 1].items[item - 1].caption = caption;
        return ComStatus::ok();
    });
}

QIcon LanebarWidget::itemIcon(int group, int item) const
{
    if (!d->bar)
        return {};
    const LanebarContents contents = d->contents();
    // A null icon means either that there is no such item or that the item has no picture.
    return d->hasItem(contents, group, item)
               ? iconOfPicture(contents.groups[group - 1].items[item - 1].picture)
               : QIcon();
}

bool LanebarWidget::setItemIcon(int group, int item, const QIcon& icon)
{
    return d->changeContents([&](LanebarContents& contents) -> ComStatus {
        if (!d->hasItem(contents, group, item))
            return noSuchItem(group, item);
        // A null icon becomes a null picture, which takes the item's picture away.
        contents.groups[group - 1].items[item - 1].picture = pictureOfIcon(icon);
        return ComStatus::ok();
    });
}

bool LanebarWidget::showPropertyPages(QWidget* parent, int initialPage)
{
    if (!d->bar)
        return d->report(d->unavailable);
    // The object name goes into the title: a widget named "mainBar" opens "mainBar Properties".
    const QString name = objectName().isEmpty() ? QStringLiteral("Lanebar") : objectName();
    return d->report(platform::PropertyPageFrame::openPages(
        parent ? parent : this, d->object, QStringLiteral("%1 Properties").arg(name), initialPage));
}

QString LanebarWidget::Contents() const
{
    if (!d->bar)
        return {};
    // Built only when something has changed since, so text set by setContents reads back exactly
    // as given, with its spacing and file names.
    if (!d->contentsTextCurrent) {
        d->contentsText = d->contents().toJson();
        d->contentsTextCurrent = true;
    }
    return d->contentsText;
}

void LanebarWidget::setContents(const QString& contents)
{
    if (!d->bar) {
        d->report(d->unavailable);
        return;
    }
    LanebarContents read;
    QStringList pictureProblems;
    // The whole text is read before the control is touched; text that cannot be read leaves bar
    // and cached text as they were.
    if (const ComStatus readable = LanebarContents::fromJson(contents, read, pictureProblems);
        !readable) {
        d->report(readable);
        return;
    }
    d->applyContents(read);
    // Must follow applyContents, which marks the cached text as out of date. A slot that reads
    // Contents() during the propertyChanged signal therefore gets text made from the control, not
    // this string.
    d->contentsText = contents;
    d->contentsTextCurrent = true;
    // Pictures that could not be read do not stop the load: the groups are already in the bar, and
    // the error lists what is missing. Returning here keeps the success report below from clearing
    // it.
    if (!pictureProblems.isEmpty()) {
        d->report(ComError(LanebarLib::Error::InvalidImage, kSource,
                           QStringLiteral("The bar shows these without a picture: %1.")
                               .arg(pictureProblems.join(QStringLiteral("; ")))));
        return;
    }
    d->report(ComStatus::ok());
}

int LanebarWidget::MenuGroupIndex() const
{
    return d->get<int>([](const ILanebar& bar) { return bar.MenuGroupIndex(); });
}

void LanebarWidget::setMenuGroupIndex(int index)
{
    // Goes straight to the control, which decides whether the number is valid; its answer becomes
    // the reported outcome.
    d->set([&](ILanebar& bar) { return bar.setMenuGroupIndex(index); });
}

QColor LanebarWidget::MenuGroupColor() const
{
    return d->color(&ILanebar::MenuGroupColor);
}

void LanebarWidget::setMenuGroupColor(const QColor& color)
{
    d->setColor(color, &ILanebar::setMenuGroupColor);
}

QColor LanebarWidget::MenuGroupHoverColor() const
{
    return d->color(&ILanebar::MenuGroupHoverColor);
}

void LanebarWidget::setMenuGroupHoverColor(const QColor& color)
{
    d->setColor(color, &ILanebar::setMenuGroupHoverColor);
}

QString LanebarWidget::MenuGroupFontName() const
{
    return d->get<QString>([](const ILanebar& bar) { return bar.MenuGroupFontName(); });
}

void LanebarWidget::setMenuGroupFontName(const QString& name)
{
    d->set([&](ILanebar& bar) { return bar.setMenuGroupFontName(name); });
}

double LanebarWidget::MenuGroupFontSize() const
{
    return d->get<double>([](const ILanebar& bar) { return bar.MenuGroupFontSize(); });
}

void LanebarWidget::setMenuGroupFontSize(double points)
{
    // The control takes single precision, so a size such as 8.1 arrives as about 8.1000004, while
    // 8.25 arrives exactly.
    d->set([&](ILanebar& bar) { return bar.setMenuGroupFontSize(float(points)); });
}

bool LanebarWidget::MenuGroupFontBold() const
{
    return d->get<bool>([](const ILanebar& bar) { return bar.MenuGroupFontBold(); });
}

void LanebarWidget::setMenuGroupFontBold(bool bold)
{
    d->set([&](ILanebar& bar) { return bar.setMenuGroupFontBold(bold); });
}

bool LanebarWidget::MenuGroupFontItalic() const
{
    return d->get<bool>([](const ILanebar& bar) { return bar.MenuGroupFontItalic(); });
}

void LanebarWidget::setMenuGroupFontItalic(bool italic)
{
    d->set([&](ILanebar& bar) { return bar.setMenuGroupFontItalic(italic); });
}

bool LanebarWidget::MenuGroupFontUnderline() const
{
    return d->get<bool>([](const ILanebar& bar) { return bar.MenuGroupFontUnderline(); });
}

void LanebarWidget::setMenuGroupFontUnderline(bool underline)
{
    d->set([&](ILanebar& bar) { return bar.setMenuGroupFontUnderline(underline); });
}

QColor LanebarWidget::MenuGroupFontColor() const
{
    return d->color(&ILanebar::MenuGroupFontColor);
}

void LanebarWidget::setMenuGroupFontColor(const QColor& color)
{
    d->setColor(color, &ILanebar::setMenuGroupFontColor);
}

QString LanebarWidget::MenuItemFontName() const
{
    return d->get<QString>([](const ILanebar& bar) { return bar.MenuItemFontName(); });
}

void LanebarWidget::setMenuItemFontName(const QString& name)
{
    d->set([&](ILanebar& bar) { return bar.setMenuItemFontName(name); });
}

double LanebarWidget::MenuItemFontSize() const
{
    return d->get<double>([](const ILanebar& bar) { return bar.MenuItemFontSize(); });
}

void LanebarWidget::setMenuItemFontSize(double points)
{
    d->set([&](ILanebar& bar) { return bar.setMenuItemFontSize(float(points)); });
}

bool LanebarWidget::MenuItemFontBold() const
{
    return d->get<bool>([](const ILanebar& bar) { return bar.MenuItemFontBold(); });
}

void LanebarWidget::setMenuItemFontBold(bool bold)
{
    d->set([&](ILanebar& bar) { return bar.setMenuItemFontBold(bold); });
}

bool LanebarWidget::MenuItemFontItalic() const
{
    return d->get<bool>([](const ILanebar& bar) { return bar.MenuItemFontItalic(); });
}

void LanebarWidget::setMenuItemFontItalic(bool italic)
{
    d->set([&](ILanebar& bar) { return bar.setMenuItemFontItalic(italic); });
}

bool LanebarWidget::MenuItemFontUnderline() const
{
    return d->get<bool>([](const ILanebar& bar) { return bar.MenuItemFontUnderline(); });
}

void LanebarWidget::setMenuItemFontUnderline(bool underline)
{
    d->set([&](ILanebar& bar) { return bar.setMenuItemFontUnderline(underline); });
}

QColor LanebarWidget::MenuItemFontColor() const
{
    return d->color(&ILanebar::MenuItemFontColor);
}

void LanebarWidget::setMenuItemFontColor(const QColor& color)
{
    d->setColor(color, &ILanebar::setMenuItemFontColor);
}

QColor LanebarWidget::ArrowBackColor() const
{
    return d->color(&ILanebar::ArrowBackColor);
}

void LanebarWidget::setArrowBackColor(const QColor& color)
{
    d->setColor(color, &ILanebar::setArrowBackColor);
}

QColor LanebarWidget::BackColor() const
{
    return d->color(&ILanebar::BackColor);
}

void LanebarWidget::setBackColor(const QColor& color)
{
    d->setColor(color, &ILanebar::setBackColor);
}

int LanebarWidget::MenuGroupCount() const
{
    return d->get<int>([](const ILanebar& bar) { return bar.MenuGroupCount(); });
}

void LanebarWidget::setMenuGroupCount(int count)
{
    // Like the other direct setters this does not pass through applyContents, so the cached
    // Contents text is dropped only when propertyChanged names a contents entry.
    d->set([&](ILanebar& bar) { return bar.setMenuGroupCount(count); });
}

QString LanebarWidget::MenuGroupCaption() const
{
    return d->get<QString>([](const ILanebar& bar) { return bar.MenuGroupCaption(); });
}

void LanebarWidget::setMenuGroupCaption(const QString& caption)
{
    d->set([&](ILanebar& bar) { return bar.setMenuGroupCaption(caption); });
}

int LanebarWidget::MenuItemCount() const
{
    return d->get<int>([](const ILanebar& bar) { return bar.MenuItemCount(); });
}

void LanebarWidget::setMenuItemCount(int count)
{
    d->set([&](ILanebar& bar) { return bar.setMenuItemCount(count); });
}

int LanebarWidget::MenuItemIndex() const
{
    return d->get<int>([](const ILanebar& bar) { return bar.MenuItemIndex(); });
}

void LanebarWidget::setMenuItemIndex(int index)
{
    d->set([&](ILanebar& bar) { return bar.setMenuItemIndex(index); });
}

QString LanebarWidget::MenuItemCaption() const
{
    return d->get<QString>([](const ILanebar& bar) { return bar.MenuItemCaption(); });
}

void LanebarWidget::setMenuItemCaption(const QString& caption)
{
    d->set([&](ILanebar& bar) { return bar.setMenuItemCaption(caption); });
}

QIcon LanebarWidget::MenuItemImage() const
{
    // Converted inside the getter, so it runs only with a control; an item without a picture gives
    // a null icon.
    return d->get<QIcon>([](const ILanebar& bar) { return iconOfPicture(bar.MenuItemImage()); });
}

void LanebarWidget::setMenuItemImage(const QIcon& icon)
{
    d->set([&](ILanebar& bar) { return bar.setMenuItemImage(pictureOfIcon(icon)); });
}

QPixmap LanebarWidget::BackgroundImage() const
{
    return d->get<QPixmap>([](const ILanebar& bar) {
        const PictureRef picture = bar.BackgroundImage();
        // The picture is null when no background is set, so it is tested before its image is read.
        return picture ? QPixmap::fromImage(picture->image()) : QPixmap();
    });
}

void LanebarWidget::setBackgroundImage(const QPixmap& picture)
{
    d->set([&](ILanebar& bar) {
        // A null pixmap is passed as no picture at all, not as a picture with an empty image.
        return bar.setBackgroundImage(picture.isNull() ? nullptr
                                                       : Picture::fromImage(picture.toImage()));
    });
}

QString LanebarWidget::ToolTipText() const
{
    return d->get<QString>([](const ILanebar& bar) { return bar.ToolTipText(); });
}

void LanebarWidget::setToolTipText(const QString& text)
{
    d->set([&](ILanebar& bar) { return bar.setToolTipText(text); });
}

QObject* LanebarWidget::ImageList() const
{
    return d->get<QObject*>([](const ILanebar& bar) -> QObject* {
        // The control holds a wrapper object, not the QObject itself. Anything it holds that is
        // not such a wrapper reads as null here.
        const auto held =
            platform::com::queryInterface<lanebarwidget::QObjectReference>(bar.ImageList());
        return held ? held->object() : nullptr;
    });
}

void LanebarWidget::setImageList(QObject* imageList)
{
    d->set([&](ILanebar& bar) {
        // Each call wraps the object anew; null is passed on as null and leaves the control
        // without a list.
        return bar.setImageList(
            imageList ? std::make_shared<lanebarwidget::QObjectReference>(imageList) : nullptr);
    });
}

void LanebarWidget::About()
{
    // Runs through set like a property, so a failure or a missing control is reported in the same
    // way.
    d->set([](ILanebar& bar) { return bar.About(); });
}
