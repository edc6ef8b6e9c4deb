#pragma once

namespace catalogue::cli {

// The exit codes of reelhaus-catalogue, as its manual page lists them.
enum ExitCode : int {
    Success = 0,
    // The work failed: a file could not be opened, read or written, or
    // `check` found the catalogue damaged or not laid out as a catalogue.
    Failure = 1,
    // The command line is wrong: an unknown command or option, a missing
    // argument, a --where condition that cannot be read.
    Usage = 2,
    // import-csv: the CSV file has bad rows or cannot be read on; nothing
    // was added.
    BadInput = 3,
};

} // namespace catalogue::cli
