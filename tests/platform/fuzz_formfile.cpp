// Feeds arbitrary bytes to the form-file reader. Whatever it takes must write
// out and read back to the same instances and entries.
#include "tests/platform/FormFuzzing.h"

#include <cstdlib>

namespace {

// Compares kind and pixel size, not the pixels themselves. A value without a picture becomes a
// null reference here, and null on either side counts as a difference, even when both are null.
bool samePicture(const platform::com::DispatchValue& left,
                 const platform::com::DispatchValue& right)
{
    const platform::com::PictureRef a = left.toPicture().value_or(nullptr);
    const platform::com::PictureRef b = right.toPicture().value_or(nullptr);
    return a && b && a->kind() == b->kind() && a->size() == b->size();
}

bool sameValue(const platform::com::DispatchValue& left, const platform::com::DispatchValue& right)
{
    // The types must match first, so an int32 that comes back as a float32 is a difference
    // whatever its number.
    if (left.type() != right.type())
        return false;
    if (left.type() == platform::com::DispatchValue::Type::Picture)
        return samePicture(left, right);
    return platform::PropertyBag::sameValue(left, right);
}

void requireSameEntries(const QList<platform::PropertyEntry>& left,
                        const QList<platform::PropertyEntry>& right)
{
    // Unequal lengths must stop the run here, since the loop uses the positions of the left list
    // to index the right one.
    if (left.size() != right.size())
        std::abort();
    for (qsizetype i = 0; i < left.size(); ++i) {
        if (left[i].name != right[i].name || !sameValue(left[i].value, right[i].value))
            std::abort();
    }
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
    // Refusing the bytes is a valid outcome; only input that was taken has to survive the round
    // trip.
    if (!read)
        return 0;
    const platform::FormFile& form = *read;
    const platform::FormFile again = platform::FormFile::fromJson(form.toJson());
    // The first read may have warned about damaged entries, but what it kept must read back
    // without any warning. The instance count is checked before the loop indexes both lists.
    if (again.instances().size() != form.instances().size() || !again.warnings().isEmpty())
        std::abort();
    for (qsizetype i = 0; i < form.instances().size(); ++i) {
        requireSameEntries(form.instances()[i].bag.containerEntries(),
                           again.instances()[i].bag.containerEntries());
        requireSameEntries(form.instances()[i].bag.controlEntries(),
                           again.instances()[i].bag.controlEntries());
    }
    return 0;
}
