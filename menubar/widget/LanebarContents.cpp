/*
 * Converts a bar's groups, items and pictures between an in-memory structure, a JSON text and the
 * entries of a property bag. fromJson() descends through readGroup(), readItem() and
 * readPicture(); the first structural error ends the reading, while an unreadable picture only
 * adds a line to a problem list. toJson() writes the same keys back, with pictures as base64.
 * fromBag() and writeInto() both collect the item counts of the groups first, because the names of
 * the item entries are built from them.
 */
#include "menubar/widget/LanebarContents.h"

#include "menubar/control/LanebarEntryNames.h"
#include "menubar/control/LanebarTypeLib.h"
#include "platform/PictureData.h"
#include "platform/PictureLoader.h"

#include <algorithm>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace lanebarwidget {

namespace {

using platform::com::ComError;
using platform::com::ComStatus;
using platform::com::PictureRef;
using Value = platform::com::DispatchValue;

const QString kGroups = QStringLiteral("groups");
const QString kItems = QStringLiteral("items");
const QString kCaption = QStringLiteral("caption");
const QString kPicture = QStringLiteral("picture");
const QString kFile = QStringLiteral("file");
const QString kBackground = QStringLiteral("background");

const QString kMenuGroupCount = QStringLiteral("MenuGroupCount");
const QString kBackgroundImage = QStringLiteral("BackgroundImage");
// Reading and writing must share this default: a group with one item matches it and needs no
// stored count, and a missing count is read as one item.
constexpr int32_t kItemCountDefault = 1;
// Not a picture, so any picture differs from it and is stored.
constexpr int32_t kBackgroundImageDefault = 9;

// Callers pass the place along with the reason, which gives for example: The Lanebar contents
// cannot be read: group 2, item 3: "caption" is not a text.
ComError unreadable(const QString& why)
{
    return {LanebarLib::Error::InvalidPropertyValue, QString::fromLatin1(LanebarLib::kErrorSource),
            QStringLiteral("The Lanebar contents cannot be read: %1.").arg(why)};
}

// A text member that may be missing (empty then); false when it is not a text.
bool readText(const QJsonObject& object, const QString& key, QString& text)
{
    // A missing key yields an undefined value, whose toString() is empty. An explicit JSON null is
    // neither undefined nor a string, so it is refused.
    const QJsonValue value = object.value(key);
    text = value.toString();
    return value.isUndefined() || value.isString();
}

// The picture an object names by "picture" (its bytes, base64) or "file". A
// picture that cannot be read is a problem of its own, not a malformed text.
ComStatus readPicture(const QJsonObject& object, const QString& where, PictureRef& picture,
                      QStringList& problems)
{
    // Cleared first, so that every way out without a decoded picture leaves the caller with null.
    picture = nullptr;
    const QJsonValue bytes = object.value(kPicture);
    const QJsonValue file = object.value(kFile);
    // Both members are type-checked even though only one is used, so a malformed "file" fails the
    // reading even beside a good "picture".
    if ((!bytes.isUndefined() && !bytes.isString()) || (!file.isUndefined() && !file.isString()))
        return unreadable(where + QStringLiteral(": \"picture\" and \"file\" must be texts"));
    // "picture" takes precedence: when it is present "file" is ignored, even if the bytes turn out
    // to be unusable.
    if (bytes.isString()) {
        // Decoding is strict: a single stray character gives no result instead of shortened data.
        // Bad base64 and bytes that are not a picture end in the same problem line.
        const auto decoded = QByteArray::fromBase64Encoding(
            bytes.toString().toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
        if (decoded)
            picture = platform::PictureData::decode(*decoded);
        if (!picture)
            problems << where + QStringLiteral(": the picture bytes hold no picture");
    } else if (file.isString()) {
        picture = platform::PictureLoader::fromFile(file.toString());
        if (!picture)
            problems << where + QStringLiteral(": the picture file \"%1\" cannot be read")
                                    .arg(file.toString());
    }
    return ComStatus::ok();
}

// Fails only on a wrong structure; an item without a caption is accepted with an empty one.
ComStatus readItem(const QJsonValue& value, const QString& where, LanebarContents::Item& item,
                   QStringList& problems)
{
    if (!value.isObject())
        return unreadable(where + QStringLiteral(" is not an object"));
    if (!readText(value.toObject(), kCaption, item.caption))
        return unreadable(where + QStringLiteral(": \"caption\" is not a text"));
    return readPicture(value.toObject(), where, item.picture, problems);
}

ComStatus readGroup(const QJsonValue& value, const QString& where, LanebarContents::Group& group,
                    QStringList& problems)
{
    if (!value.isObject())
        return unreadable(where + QStringLiteral(" is not an object"));
    const QJsonObject object = value.toObject();
    if (!readText(object, kCaption, group.caption))
        return unreadable(where + QStringLiteral(": \"caption\" is not a text"));
    const QJsonValue items = object.value(kItems);
    if (!items.isUndefined() && !items.isArray())
        return unreadable(where + QStringLiteral(": \"items\" is not a list"));
    // A missing "items" becomes an empty array here, so the group simply has no items.
    const QJsonArray list = items.toArray();
    for (qsizetype index = 0; index < list.size(); ++index) {
        LanebarContents::Item item;
        // Positions in messages count from 1, hence index + 1. The problem list is shared by all
        // items, so it collects every unreadable picture met before the reading ends.
        if (ComStatus read = readItem(
                list.at(index), where + QStringLiteral(", item %1").arg(index + 1), item, problems);
            !read)
            return read;
        group.items.append(item);
    }
    return ComStatus::ok();
}

// Works on its own copy of the object and returns it. A picture that encodes to no bytes is left
// out, so the object then reads back as one without a picture.
QJsonObject pictureMember(QJsonObject object, const PictureRef& picture)
{
    if (picture) {
        if (const QByteArray bytes = platform::PictureData::encode(*picture); !bytes.isEmpty())
            object.insert(kPicture, QString::fromLatin1(bytes.toBase64()));
    }
    return object;
}

bool startsWithName(const QString& name, const QString& prefix)
{
    return name.startsWith(prefix, Qt::CaseInsensitive);
}

} // namespace

ComStatus LanebarContents::fromJson(const QString& text, LanebarContents& contents,
                                    QStringList& pictureProblems)
{
    // Cleared even when the reading fails later, so the list never mixes two calls; after a
    // failure it may still hold problems found before the error.
    pictureProblems.clear();
    // A blank text stands for an empty bar; without this branch the JSON parser would reject it as
    // an error.
    if (text.trimmed().isEmpty()) {
        contents = {};
        return ComStatus::ok();
    }
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8(), &parseError);
    if (parseError.error != QJsonParseError::NoError)
        return unreadable(QStringLiteral("it is not JSON (%1 at character %2)")
                              .arg(parseError.errorString())
                              .arg(parseError.offset));
    if (!document.isObject())
        return unreadable(QStringLiteral("it is not a JSON object"));
    const QJsonObject root = document.object();
    const QJsonValue groups = root.value(kGroups);
    if (!groups.isUndefined() && !groups.isArray())
        return unreadable(QStringLiteral("\"groups\" is not a list"));

    // Everything is gathered in a local and assigned at the very end, so a failure halfway leaves
    // the caller's `contents` unchanged.
    LanebarContents read;
    const QJsonArray list = groups.toArray();
    for (qsizetype index = 0; index < list.size(); ++index) {
        Group group;
        if (ComStatus status = readGroup(list.at(index), QStringLiteral("group %1").arg(index + 1),
                                         group, pictureProblems);
            !status)
            return status;
        read.groups.append(group);
    }
    const QJsonValue background = root.value(kBackground);
    if (!background.isUndefined()) {
        if (!background.isObject())
            return unreadable(QStringLiteral("\"background\" is not an object"));
        if (ComStatus status =
                readPicture(background.toObject(), kBackground, read.background, pictureProblems);
            !status)
            return status;
    }
    contents = read;
    return ComStatus::ok();
}

// Captions and item lists are written even when empty, the background only when there is a
// picture. A picture that came from a file is written as bytes, so the text no longer depends on
// that file.
QString LanebarContents::toJson() const
{
    QJsonArray groupList;
    for (const Group& group : groups) {
        QJsonArray itemList;
        for (const Item& item : group.items)
            itemList.append(pictureMember(QJsonObject{{kCaption, item.caption}}, item.picture));
        groupList.append(QJsonObject{{kCaption, group.caption}, {kItems, itemList}});
    }
    QJsonObject root{{kGroups, groupList}};
    if (background)
        root.insert(kBackground, pictureMember(QJsonObject(), background));
    return QString::fromUtf8(QJsonDocument(root).toJson(QJsonDocument::Compact));
}

LanebarContents LanebarContents::fromBag(const platform::PropertyBag& bag)
{
    // Negative counts and values that are not numbers become 0, which keeps the loops below from
    // running. A missing entry gives the default instead: a stored -3 means no items, an absent
    // item count means one.
    auto count = [&bag](const QString& name, int32_t defaultValue) {
        return std::max(0, bag.readProperty(name, defaultValue).toInt32().value_or(0));
    };
    auto text = [&bag](const QString& name) {
        return bag.readProperty(name, QString()).toString().value_or(QString());
    };
    auto picture = [&bag](const QString& name) {
        return bag.readProperty(name, QString()).toPicture().value_or(nullptr);
    };

    QList<qint32> itemCounts;
    // A first pass reads the counts alone. Names of group entries need just the group number, but
    // item names come from an object built on the whole list of counts, so captions and pictures
    // have to wait for a second pass.
    for (int32_t group = 1, groupTotal = count(kMenuGroupCount, 0); group <= groupTotal; ++group)
        itemCounts.append(count(lanebar::LanebarEntryNames::itemCount(group), kItemCountDefault));
    const lanebar::LanebarEntryNames names(itemCounts);

    LanebarContents contents;
    for (int32_t group = 1; group <= itemCounts.size(); ++group) {
        Group read{text(lanebar::LanebarEntryNames::groupCaption(group)), {}};
        // Entry numbers start at 1 and list positions at 0, hence the group - 1.
        for (int32_t item = 1; item <= itemCounts[group - 1]; ++item)
            read.items.append(
                {text(names.itemCaption(group, item)), picture(names.itemImage(group, item))});
        contents.groups.append(read);
    }
    contents.background = picture(kBackgroundImage);
    return contents;
}

void LanebarContents::writeInto(platform::PropertyBag& bag) const
{
    QList<qint32> itemCounts;
    for (const Group& group : groups)
        itemCounts.append(int32_t(group.items.size()));
    // These must be the same counts that are written below, since fromBag() rebuilds the item
    // names from the stored ones.
    const lanebar::LanebarEntryNames names(itemCounts);

    bag.writeProperty(kMenuGroupCount, int32_t(groups.size()), int32_t(0));
    for (int32_t group = 1; group <= groups.size(); ++group) {
        const Group& written = groups[group - 1];
        bag.writeProperty(lanebar::LanebarEntryNames::groupCaption(group), written.caption,
                          QString());
        bag.writeProperty(lanebar::LanebarEntryNames::itemCount(group), itemCounts[group - 1],
                          kItemCountDefault);
        for (int32_t item = 1; item <= written.items.size(); ++item) {
            const Item& writtenItem = written.items[item - 1];
            bag.writeProperty(names.itemCaption(group, item), writtenItem.caption, QString());
            // Items without a picture get no entry, and fromBag() turns the missing entry back
            // into a null picture.
            if (writtenItem.picture)
                bag.writeProperty(names.itemImage(group, item), writtenItem.picture, QString());
        }
    }
    if (background)
        bag.writeProperty(kBackgroundImage, background, kBackgroundImageDefault);
}

// The two single entries must match in full, the numbered ones by their beginning, so
// "menuitemcaption7" belongs to the contents while "MenuGroupCountX" does not. Case is ignored
// throughout. A new kind of entry in writeInto() needs a line here too.
bool LanebarContents::isContentsEntry(const QString& name)
{
    return name.compare(kMenuGroupCount, Qt::CaseInsensitive) == 0 ||
           name.compare(kBackgroundImage, Qt::CaseInsensitive) == 0 ||
           startsWithName(name, QStringLiteral("MenuGroupCaption")) ||
           startsWithName(name, QStringLiteral("MenuItemCount")) ||
           startsWithName(name, QStringLiteral("MenuItemCaption")) ||
           startsWithName(name, QStringLiteral("MenuItemImage"));
}

} // namespace lanebarwidget
