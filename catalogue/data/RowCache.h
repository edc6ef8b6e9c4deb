#pragma once

#include <QHash>
#include <QList>
#include <QVariantList>

namespace catalogue::data {

// The values of the rows a view has lately shown, kept in pages of
// consecutive positions. Only a few pages are kept; the least recently used
// one makes room for the next.
class RowCache
{
public:
    static constexpr int PageSize = 64;
    static constexpr int MaxPages = 32;

    static int pageOf(int position) { return position / PageSize; }
    static int firstOfPage(int page) { return page * PageSize; }

    // The cached values of the row at `position`, or nullptr.
    const QVariantList* row(int position);
    void storePage(int page, QList<QVariantList> rows);
    // Replaces a row's values when its page is cached.
    void replaceRow(int position, const QVariantList& values);
    void clear();

private:
    struct Page
    {
        QList<QVariantList> rows;
        quint64 lastUse = 0;
    };
    void dropLeastRecentlyUsed();

    QHash<int, Page> m_pages;
    quint64 m_clock = 0;
};

} // namespace catalogue::data
