/*
 * Converts control instances and their property bags to a JSON document and back, and loads or
 * saves that document on disk. Reading first checks the document as a whole, then hands each
 * instance's two entry lists to an EntryReader, which yields typed values and adds a warning for
 * what it drops or retypes. Writing walks the same structure through the same key and kind names.
 * Document faults travel as FormFileError, to which load() adds the path.
 */
#include "platform/FormFile.h"

#include "platform/FormFileError.h"
#include "platform/PictureData.h"

#include <cmath>
#include <limits>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

namespace platform {

namespace {

// Reading and writing share these keys, so changing one makes files saved earlier unreadable or
// loses that part of them.
const QString kFormatKey = QStringLiteral("format");
const QString kFormatName = QStringLiteral("Reelhaus form");
const QString kVersionKey = QStringLiteral("version");
constexpr int kVersion = 1;
const QString kInstancesKey = QStringLiteral("instances");
const QString kNameKey = QStringLiteral("name");
const QString kClassKey = QStringLiteral("class");
const QString kContainerKey = QStringLiteral("container");
const QString kControlKey = QStringLiteral("control");
const QString kKindKey = QStringLiteral("kind");
const QString kValueKey = QStringLiteral("value");

using Value = com::DispatchValue;
using Kind = Value::Type;

struct KindName
{
    Kind kind;
    QLatin1String name;
};

// The kinds a bag holds, by their names in the file.
constexpr KindName kKindNames[] = {
    {Kind::String, QLatin1String("string")},   {Kind::Int32, QLatin1String("int32")},
    {Kind::Float32, QLatin1String("float32")}, {Kind::Bool, QLatin1String("bool")},
    {Kind::Picture, QLatin1String("picture")},
};

QString nameOfKind(Kind kind)
{
    for (const KindName& known : kKindNames) {
        if (known.kind == kind)
            return known.name;
    }
    // A kind outside the table would be undefined behaviour here, so a new kind in a bag needs its
    // row in kKindNames first.
    Q_UNREACHABLE();
}

std::optional<Kind> kindNamed(const QString& name)
{
    for (const KindName& known : kKindNames) {
        if (known.name == name)
            return known.kind;
    }
    return std::nullopt;
}

QJsonValue valueToJson(const Value& value)
{
    // Each case may dereference its optional because the type was just tested; the default case
    // relies on String being the one kind left.
    switch (value.type()) {
    case Kind::Int32:
        return *value.toInt32();
    case Kind::Float32:
        // Widening to double is exact, so narrowing on reading restores the same float, even
        // though 0.1f is written as 0.10000000149011612.
        return double(*value.toFloat());
    case Kind::Bool:
        return *value.toBool();
    case Kind::Picture:
        return QString::fromLatin1(PictureData::encode(**value.toPicture()).toBase64());
    default:
        return *value.toString();
    }
}

QJsonArray entriesToJson(const QList<PropertyEntry>& entries)
{
    QJsonArray array;
    for (const PropertyEntry& entry : entries) {
        array.append(QJsonObject{{kNameKey, entry.name},
                                 {kKindKey, nameOfKind(entry.value.type())},
                                 {kValueKey, valueToJson(entry.value)}});
    }
    return array;
}

bool fitsInt32(double number)
{
    // 3.5 fails the trunc test, 2147483648 the upper bound, and NaN the equality with itself. Both
    // bounds are exact as doubles, so the later cast cannot overflow.
    return std::trunc(number) == number && number >= std::numeric_limits<qint32>::min() &&
           number <= std::numeric_limits<qint32>::max();
}

bool fitsFloat32(double number)
{
    // Only the range is checked; digits beyond float precision are rounded by the cast.
    return std::isfinite(number) && std::abs(number) <= std::numeric_limits<float>::max();
}

// Turns the JSON form of one instance's entries back into bag entries,
// collecting what it had to leave out or take differently.
class EntryReader
{
public:
    EntryReader(QString instanceName, QStringList& warnings)
        : m_instanceName(std::move(instanceName)), m_warnings(warnings)
    {}

    QList<PropertyEntry> readAll(const QJsonValue& list, const QString& listKey)
    {
        QList<PropertyEntry> entries;
        // A missing list is normal and gives no warning, unlike a list key that holds something
        // else.
        if (list.isUndefined())
            return entries;
        if (!list.isArray()) {
            warn(QStringLiteral("\"%1\" is not a list of entries; it is left out").arg(listKey));
            return entries;
        }
        for (const QJsonValue& item : list.toArray()) {
            if (std::optional<PropertyEntry> entry = read(item))
                entries.append(*entry);
        }
        return entries;
    }

private:
    std::optional<PropertyEntry> read(const QJsonValue& item)
    {
        // An item that is not an object turns into an empty one and so is dropped below as an
        // entry without a name.
        const QJsonObject object = item.toObject();
        const QString name = object.value(kNameKey).toString();
        if (name.isEmpty()) {
            warn(QStringLiteral("an entry without a name is left out"));
            return std::nullopt;
        }
        const QString declaredName = object.value(kKindKey).toString();
        const std::optional<Kind> declared = kindNamed(declaredName);
        const QJsonValue json = object.value(kValueKey);
        // Pictures are taken out first because readValue() would accept their base64 text as a
        // plain string. A picture entry holding a number or bool goes on and keeps that kind.
        if (declared == Kind::Picture && json.isString())
            return readPicture(name, json.toString());
        std::optional<Value> value = readValue(json, declared);
        if (!value) {
            warn(QStringLiteral("entry \"%1\" has no usable value; it is left out").arg(name));
            return std::nullopt;
        }
        // An unknown or absent kind name compares as different too, so it is also reported. Kind
        // "int32" with the value "12" becomes a string, and with 2.5 a float32.
        if (value->type() != declared) {
            warn(QStringLiteral("entry \"%1\" is named \"%2\" but holds a %3; it is kept as a %3")
                     .arg(name, declaredName, nameOfKind(value->type())));
        }
        return PropertyEntry{name, *value};
    }

    std::optional<PropertyEntry> readPicture(const QString& name, const QString& base64)
    {
        // By default Qt skips illegal characters and decodes the rest; aborting instead makes
        // damaged text count as unreadable.
        const QByteArray::FromBase64Result bytes = QByteArray::fromBase64Encoding(
            base64.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
        const com::PictureRef picture = bytes ? PictureData::decode(*bytes) : nullptr;
        if (!picture) {
            warn(QStringLiteral("the picture of entry \"%1\" cannot be read; it is left out")
                     .arg(name));
            return std::nullopt;
        }
        return PropertyEntry{name, picture};
    }

    static std::optional<Value> readValue(const QJsonValue& json, std::optional<Kind> declared)
    {
        if (json.isString())
            return Value(json.toString());
        if (json.isBool())
            return Value(json.toBool());
        if (!json.isDouble())
            return std::nullopt;
        // JSON has one number type, so the declared kind decides: 12 becomes a float if float32
        // was named, otherwise an int32. 3000000000 exceeds int32 and becomes a float, while 1e300
        // fits neither and is refused.
        const double number = json.toDouble();
        const bool wantsFloat = declared == Kind::Float32;
        if (!wantsFloat && fitsInt32(number))
            return Value(static_cast<int32_t>(number));
        if (fitsFloat32(number))
            return Value(static_cast<float>(number));
        return std::nullopt;
    }

    void warn(const QString& what)
    {
        m_warnings.append(m_instanceName + QStringLiteral(": ") + what);
    }

    QString m_instanceName;
    // A reference to the form's own list, so a reader must not outlive that form.
    QStringList& m_warnings;
};

QJsonObject documentObject(const QByteArray& data)
{
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(data, &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        throw FormFileError(QStringLiteral("it is not valid JSON (%1 at byte %2)")
                                .arg(parseError.errorString())
                                .arg(parseError.offset));
    }
    // A document whose top level is an array gives an empty object here, which the format check
    // then refuses.
    const QJsonObject root = document.object();
    if (root.value(kFormatKey).toString() != kFormatName)
        throw FormFileError(QStringLiteral("it is not a Reelhaus form"));
    // A missing or non-numeric version reads as 0 and is refused as well.
    if (root.value(kVersionKey).toInt() != kVersion) {
        throw FormFileError(
            QStringLiteral("its version is not %1, the one this program reads").arg(kVersion));
    }
    if (!root.value(kInstancesKey).isArray())
        throw FormFileError(QStringLiteral("it has no list of control instances"));
    return root;
}

} // namespace

FormFile FormFile::fromJson(const QByteArray& data)
{
    const QJsonObject root = documentObject(data);
    FormFile form;
    for (const QJsonValue& item : root.value(kInstancesKey).toArray()) {
        const QJsonObject object = item.toObject();
        FormInstance instance;
        instance.name = object.value(kNameKey).toString();
        instance.className = object.value(kClassKey).toString();
        if (instance.name.isEmpty()) {
            form.m_warnings.append(QStringLiteral("a control instance without a name is left out"));
            continue;
        }
        // One reader per instance, so that its warnings start with that instance's name.
        EntryReader reader(instance.name, form.m_warnings);
        for (const PropertyEntry& entry :
             reader.readAll(object.value(kContainerKey), kContainerKey))
            instance.bag.writeContainerProperty(entry.name, entry.value);
        for (const PropertyEntry& entry : reader.readAll(object.value(kControlKey), kControlKey))
            instance.bag.restoreControlEntry(entry.name, entry.value);
        form.m_instances.append(instance);
    }
    return form;
}

FormFile FormFile::load(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        throw FormFileError(QStringLiteral("The form file \"%1\" cannot be opened: %2.")
                                .arg(path, file.errorString()));
    }
    // The inner messages start with "it" to follow the path, as in: The form file "a.json" cannot
    // be read: it is not a Reelhaus form. The failure to open is thrown before this block and is
    // not wrapped again.
    try {
        return fromJson(file.readAll());
    } catch (const FormFileError& error) {
        throw FormFileError(
            QStringLiteral("The form file \"%1\" cannot be read: %2.").arg(path, error.message()));
    }
}

// Warnings are not written, and neither are entries dropped on reading, so saving over a file that
// loaded with warnings removes those entries from it.
QByteArray FormFile::toJson() const
{
    QJsonArray instances;
    for (const FormInstance& instance : m_instances) {
        instances.append(
            QJsonObject{{kNameKey, instance.name},
                        {kClassKey, instance.className},
                        {kContainerKey, entriesToJson(instance.bag.containerEntries())},
                        {kControlKey, entriesToJson(instance.bag.controlEntries())}});
    }
    const QJsonObject root{
        {kFormatKey, kFormatName}, {kVersionKey, kVersion}, {kInstancesKey, instances}};
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

void FormFile::save(const QString& path) const
{
    // Written beside the old file and renamed over it, so a failed save keeps the old form.
    QSaveFile file(path);
    // The steps run in order and stop at the first failure. Without a successful commit() the
    // temporary file is discarded.
    if (!file.open(QIODevice::WriteOnly) || file.write(toJson()) < 0 || !file.commit()) {
        throw FormFileError(QStringLiteral("The form file \"%1\" cannot be saved: %2.")
                                .arg(path, file.errorString()));
    }
}

// With duplicate names the first instance wins. The pointer leads into m_instances, so adding or
// removing instances can invalidate it.
FormInstance* FormFile::instance(const QString& name)
{
    for (FormInstance& candidate : m_instances) {
        if (candidate.name.compare(name, Qt::CaseInsensitive) == 0)
            return &candidate;
    }
    return nullptr;
}

} // namespace platform
