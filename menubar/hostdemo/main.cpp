// A host that knows the Lanebar control only by its type library. It creates
// the control by class identifier through the program folder's component
// registry, gives it three groups by dispatch identifier, reads them back,
// and shows the error of opening a group that does not exist.
//
//     lanebar-hostdemo [REGISTRY-FILE]

#include "menubar/control/LanebarTypeLib.h"
#include "platform/com/ComponentRegistry.h"
#include "platform/com/IDispatch.h"

#include <cstdio>
#include <QApplication>
#include <QDir>

using platform::com::ComponentRegistry;
using platform::com::DispatchValue;
using platform::com::IDispatch;

namespace {

// Renders a value for the report: text in quotes, or whether a picture is there. An object value
// that is null or cannot be converted reads as "no picture", and text that cannot be converted as
// an empty pair of quotes.
QString describe(const DispatchValue& value)
{
    if (value.type() == DispatchValue::Type::Picture || value.type() == DispatchValue::Type::Object)
        return value.toObject().value_or(nullptr) ? QStringLiteral("a picture")
                                                  : QStringLiteral("no picture");
    return QLatin1Char('"') + value.toString().value_or(QString()) + QLatin1Char('"');
}

// A failed read is printed and the value is returned all the same, so each caller picks its own
// fallback with value_or.
DispatchValue read(IDispatch& bar, int32_t id)
{
    DispatchValue value;
    if (platform::com::ComStatus status = bar.get(id, value); !status)
        std::printf("  read failed: %s\n", qPrintable(status.error().toString()));
    return value;
}

} // namespace

// Exits with 0 only when the control was created, took the group count and refused group 4. Failed
// reads are printed but do not change the exit code.
int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    // The location has to be set before createInstance, which looks the class up in that registry.
    ComponentRegistry::setLocation(
        argc > 1
            ? QString::fromLocal8Bit(argv[1])
            : QDir(QStringLiteral(REELHAUS_APP_DIR)).filePath(QLatin1String("components.json")));

    platform::com::ObjectRef control;
    if (auto created =
            ComponentRegistry::createInstance(QLatin1String(LanebarLib::kClassId), control);
        !created) {
        std::fprintf(stderr, "%s\n", qPrintable(created.error().toString()));
        return 1;
    }
    const auto bar = platform::com::queryInterface<IDispatch>(control);
    std::printf("Created %s from %s\n", LanebarLib::kClassId,
                qPrintable(ComponentRegistry::location()));

    if (auto set = bar->put(LanebarLib::DispId::MenuGroupCount, 3); !set) {
        std::fprintf(stderr, "%s\n", qPrintable(set.error().toString()));
        return 1;
    }
    // An unreadable count becomes -1, which also keeps the loop below from running.
    const int32_t groups = read(*bar, LanebarLib::DispId::MenuGroupCount).toInt32().value_or(-1);
    std::printf("MenuGroupCount = %d\n", groups);
    // The caption, count and image properties carry no index of their own; they answer for the
    // group and item opened last. So the group is opened first, then its item 1, and only then are
    // they read.
    for (int32_t group = 1; group <= groups; ++group) {
        (void)bar->put(LanebarLib::DispId::MenuGroupIndex, group);
        (void)bar->put(LanebarLib::DispId::MenuItemIndex, 1);
        // The strings behind qPrintable are temporaries that live until the end of the whole call,
        // so the pointers stay valid while printf runs.
        std::printf("group %d: caption %s, %d item(s); item 1: caption %s, %s\n", group,
                    qPrintable(describe(read(*bar, LanebarLib::DispId::MenuGroupCaption))),
                    read(*bar, LanebarLib::DispId::MenuItemCount).toInt32().value_or(-1),
                    qPrintable(describe(read(*bar, LanebarLib::DispId::MenuItemCaption))),
                    qPrintable(describe(read(*bar, LanebarLib::DispId::MenuItemImage))));
    }

    // Only groups 1 to 3 exist, so 4 is the first index past the end. A status is true on success,
    // which here means the control wrongly accepted the index.
    const platform::com::ComStatus refused = bar->put(LanebarLib::DispId::MenuGroupIndex, 4);
    if (refused) {
        std::printf("MenuGroupIndex = 4 was accepted\n");
        return 1;
    }
    std::printf("MenuGroupIndex = 4 fails: error %d from \"%s\": \"%s\"\n",
                refused.error().number(), qPrintable(refused.error().source()),
                qPrintable(refused.error().description()));
    return 0;
}
