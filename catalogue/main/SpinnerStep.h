#pragma once

#include <optional>
#include <QString>

namespace catalogue::main {

// The arithmetic of the panel's up/down spinners: the field's text is read as
// a 16-bit signed whole number, stepped by one and written back in decimal
// digits. An empty field counts as "0". Text that is not such a number, or a
// step that would leave -32768..32767, gives no result: the field keeps its
// text rather than showing a wrapped or invented value.
class SpinnerStep
{
public:
    static std::optional<QString> stepped(const QString& text, int delta);
};

} // namespace catalogue::main
