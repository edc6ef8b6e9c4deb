// Loads every instance of an arbitrary form file into a Lanebar's state and
// saves it again: whatever the file holds, loading must neither crash nor
// exhaust memory, and a save of what was loaded must load to the same shape.
#include "menubar/control/LanebarPersistence.h"
#include "tests/platform/FormFuzzing.h"

#include <cstdlib>

namespace {

bool sameShape(const lanebar::LanebarState& left, const lanebar::LanebarState& right)
{
    if (left.MenuGroupCount() != right.MenuGroupCount() ||
        left.MenuGroupIndex != right.MenuGroupIndex)
        return false;
    for (std::size_t group = 0; group < left.Groups.size(); ++group) {
        if (left.Groups[group].ItemCount() != right.Groups[group].ItemCount() ||
            left.Groups[group].Caption != right.Groups[group].Caption)
            return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    formfuzzing::startOffscreenApplication(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::optional<platform::FormFile> read = formfuzzing::formFrom(data, size);
    if (!read)
        return 0;
    const platform::FormFile& form = *read;
    for (const platform::FormInstance& instance : form.instances()) {
        lanebar::LanebarState loaded;
        lanebar::LanebarPersistence::read(instance.bag, loaded);
        platform::PropertyBag saved;
        lanebar::LanebarPersistence::write(loaded, QString(), saved);
        lanebar::LanebarState reloaded;
        lanebar::LanebarPersistence::read(saved, reloaded);
        if (!sameShape(loaded, reloaded))
            std::abort();
    }
    return 0;
}
