/*
 * Tests how a dispatch value converts between types and how it carries object references. The
 * conversion test is driven by a table: each row gives a value, a target type, whether the
 * conversion should work and the value expected from it. A second test checks that pictures and
 * plain objects come out as the very references that were put in, whichever of the two accessors
 * is used.
 */
#include "platform/com/DispatchValue.h"

#include <QGuiApplication>
#include <QTest>

using platform::com::ComObject;
using platform::com::DispatchValue;
using platform::com::ObjectRef;
using platform::com::Picture;
using platform::com::PictureRef;
using Type = DispatchValue::Type;

// Needed to hold the value in a test data column. The macro has to stand outside any namespace and
// before the first use of the type as a column.
Q_DECLARE_METATYPE(DispatchValue)

namespace {

// An object that answers every interface request with null, so it can stand for a component that
// is not a picture.
class PlainObject : public ComObject
{
public:
    void* queryInterface(const QUuid&) override { return nullptr; }
};

} // namespace

class DispatchValueTest : public QObject
{
    Q_OBJECT

private slots:
    void convertsToTheTypeAsked_data()
    {
        QTest::addColumn<DispatchValue>("value");
        QTest::addColumn<int>("target");
        QTest::addColumn<bool>("converts");
        QTest::addColumn<DispatchValue>("expected");
        // Taking DispatchValue parameters lets the rows use plain literals; streaming those
        // directly would not match the column types.
        auto row = [](const char* name, DispatchValue value, Type target, bool converts,
                      DispatchValue expected) {
            QTest::newRow(name) << value << int(target) << converts << expected;
        };
        // True becomes -1, all bits set, while any non-zero number reads as true. An integer 7
        // turned into a flag and back is therefore -1, not 7.
        row("true reads as -1", true, Type::Int32, true, int32_t(-1));
        row("true as int16 is -1", true, Type::Int16, true, int16_t(-1));
        row("false reads as 0", false, Type::Int32, true, int32_t(0));
        row("non-zero is true", int32_t(7), Type::Bool, true, true);
        // Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4, where rounding up would
        // give 3 and 4.
        row("2.5 rounds to even 2", 2.5f, Type::Int32, true, int32_t(2));
        row("3.5 rounds to even 4", 3.5f, Type::Int32, true, int32_t(4));
        row("text parses as number", " 12 ", Type::Int32, true, int32_t(12));
        row("text True is a flag", "true", Type::Bool, true, true);
        // Where no conversion is expected, the last column is only a filler and is not compared.
        row("text that is no number", "twelve", Type::Int32, false, DispatchValue());
        // 70000 is above 32767 and must fail rather than wrap around to 4464.
        row("beyond int16", int32_t(70000), Type::Int16, false, DispatchValue());
        row("empty is zero", DispatchValue(), Type::Float32, true, 0.0f);
        row("empty is empty text", DispatchValue(), Type::String, true, QString());
        row("flag as text", true, Type::String, true, "True");
        row("number is not an object", int32_t(1), Type::Object, false, DispatchValue());
        row("object is not a number", ObjectRef(std::make_shared<PlainObject>()), Type::Int32,
            false, DispatchValue());
        // This conversion succeeds but yields a null picture, so a caller has to check the
        // reference as well as the result.
        row("empty is no picture", DispatchValue(), Type::Picture, true, PictureRef());
    }
    void convertsToTheTypeAsked()
    {
        QFETCH(DispatchValue, value);
        QFETCH(int, target);
        QFETCH(bool, converts);
        QFETCH(DispatchValue, expected);
        const std::optional<DispatchValue> converted = value.convertedTo(Type(target));
        QCOMPARE(converted.has_value(), converts);
        if (converts) {
            QCOMPARE(int(converted->type()), int(expected.type()));
            QVERIFY(*converted == expected);
        }
    }

    void picturesAndObjectsKeepTheirIdentity()
    {
        const PictureRef picture = Picture::fromImage(QImage(4, 4, QImage::Format_ARGB32));
        const auto plain = std::make_shared<PlainObject>();

        QCOMPARE(DispatchValue(ObjectRef(picture)).toPicture().value(), picture);
        QCOMPARE(DispatchValue(picture).toObject().value(), ObjectRef(picture));
        QCOMPARE(DispatchValue(ObjectRef(plain)).toObject().value(), ObjectRef(plain));
        // An object that is no picture gives no value at all, unlike the empty value, which gives
        // a null picture.
        QVERIFY(!DispatchValue(ObjectRef(plain)).toPicture().has_value());
    }
};

QTEST_MAIN(DispatchValueTest)
#include "tst_dispatchvalue.moc"
