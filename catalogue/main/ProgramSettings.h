#pragma once

#include <QString>

namespace catalogue::main {

// Fixed texts and addresses of the program, kept in one place.
struct ProgramSettings
{
    // The product's web site, opened by the link label of the details panel.
    static QString webAddress() { return QStringLiteral("https://reelhaus.example/"); }
    static QString webLinkCaption() { return QStringLiteral("Reelhaus Web"); }
    static QString webLinkToolTip() { return QStringLiteral("Visit the Reelhaus Movies web site"); }

    // The IMDb title search; the title goes into its query key `title`.
    static QString imdbSearchAddress() { return QStringLiteral("https://www.imdb.com/Tsearch"); }

    // The help contents page, relative to the program folder.
    static QString helpContentsPage() { return QStringLiteral("help/index.html"); }
};

} // namespace catalogue::main
