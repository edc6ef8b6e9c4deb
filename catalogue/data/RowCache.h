#pragma once

#include "catalogue/data/StoredRow.h"

#include <QHash>
#include <QList>

namespace catalogue::data {

// The values of the rows a view has lately shown, kept in pages of
// consecutive positions. Only a few pages are kept; the least recently used
// one makes room for the next.
class RowCache
{
public:
    static constexpr int PageSize = 40;
    static constexpr int MaxPages = 50;

    static int pageOf(int position) { return position / PageSize; }
    static int firstOfPage(int page) { return page * PageSize; }

    // The cached values of the row at `position`, or nullptr.
    const StoredRow* row(int position);
    void storePage(int page, QList<StoredRow> rows);
    // Replaces a row's values when its page is cached.
    void replaceRow(int position, const StoredRow& row);
    void clear();

private:
    struct Page
    {
        QList<StoredRow> rows;
        quint64 lastUse = 0;
    };
    void dropLeastRecentlyUsed();

    QHash<int, Page> m_pages;
    quint64 m_clock = 0;
};

} // namespace catalogue::data
