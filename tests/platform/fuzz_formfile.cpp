// Feeds arbitrary bytes to the form-file reader. Whatever it takes must write
// out and read back to the same instances and entries.
#include "platform/FormFile.h"
#include "platform/FormFileError.h"

#include <cstdint>
#include <cstdlib>

namespace {

void requireSameEntries(const QList<platform::PropertyEntry>& left,
                        const QList<platform::PropertyEntry>& right)
{
    if (left.size() != right.size())
        std::abort();
    for (qsizetype i = 0; i < left.size(); ++i) {
        if (left[i].name != right[i].name || left[i].value.kind() != right[i].value.kind() ||
            !left[i].value.sameValueAs(right[i].value))
            std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    platform::FormFile form;
    try {
        form = platform::FormFile::fromJson(
            QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    } catch (const platform::FormFileError&) {
        return 0;
    }
    const platform::FormFile again = platform::FormFile::fromJson(form.toJson());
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
