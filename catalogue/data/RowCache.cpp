/*
 * Keeps pages of row values and ranks them by a logical clock: each hit and each store gives its
 * page the next tick, and a full cache drops the page with the lowest one.
 */
#include "catalogue/data/RowCache.h"

namespace catalogue::data {

const StoredRow* RowCache::row(int position)
{
    const auto it = m_pages.find(pageOf(position));
    if (it == m_pages.end())
        return nullptr;
    // Position 85 is on page 2, which starts at 80, so its offset is 5.
    const int offset = position - firstOfPage(it.key());
    if (offset >= it->rows.size())
        return nullptr;
    it->lastUse = ++m_clock;
    return &it->rows.at(offset);
}

void RowCache::storePage(int page, QList<StoredRow> rows)
{
    // Storing a page already held replaces it, so no other page has to go.
    if (!m_pages.contains(page) && m_pages.size() >= MaxPages)
        dropLeastRecentlyUsed();
    m_pages.insert(page, Page{std::move(rows), ++m_clock});
}

void RowCache::replaceRow(int position, const StoredRow& row)
{
    const auto it = m_pages.find(pageOf(position));
    if (it == m_pages.end())
        return;
    const int offset = position - firstOfPage(it.key());
    if (offset < it->rows.size())
        it->rows[offset] = row;
}

void RowCache::clear()
{
    m_pages.clear();
}

void RowCache::dropLeastRecentlyUsed()
{
    auto oldest = m_pages.begin();
    for (auto it = m_pages.begin(); it != m_pages.end(); ++it) {
        if (it->lastUse < oldest->lastUse)
            oldest = it;
    }
    m_pages.erase(oldest);
}

} // namespace catalogue::data
