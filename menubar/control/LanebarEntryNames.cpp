/*
 * Builds the entry names for a bar's groups and items from their numbers, and checks the item
 * numbers against the bar's item counts to see whether their joined digits are ambiguous.
 */
#include "menubar/control/LanebarEntryNames.h"

namespace lanebar {

LanebarEntryNames::LanebarEntryNames(QList<qint32> itemCounts) : m_itemCounts(std::move(itemCounts))
{}

QString LanebarEntryNames::groupCaption(qint32 group)
{
    return QStringLiteral("MenuGroupCaption") + QString::number(group);
}

QString LanebarEntryNames::itemCount(qint32 group)
{
    return QStringLiteral("MenuItemCount") + QString::number(group);
}

QString LanebarEntryNames::itemCaption(qint32 group, qint32 item) const
{
    return QStringLiteral("MenuItemCaption") + itemNumbers(group, item);
}

QString LanebarEntryNames::itemImage(qint32 group, qint32 item) const
{
    return QStringLiteral("MenuItemImage") + itemNumbers(group, item);
}

QString LanebarEntryNames::itemNumbers(qint32 group, qint32 item) const
{
    const QString digits = QString::number(group) + QString::number(item);
    // An item of the bar always matches its own digits once, so only a second match calls for the
    // underscore.
    if (itemsReadingAs(digits) > 1)
        return QString::number(group) + QLatin1Char('_') + QString::number(item);
    return digits;
}

bool LanebarEntryNames::isItemOfBar(qint64 group, qint64 item) const
{
    // The group is checked before it is used as an index.
    return group >= 1 && group <= m_itemCounts.size() && item >= 1 &&
           item <= m_itemCounts[group - 1];
}

// How many items of this bar have these digits as their run-together numbers.
int LanebarEntryNames::itemsReadingAs(const QString& digits) const
{
    int matches = 0;
    // Tries each split that leaves digits on both sides. "101" gives 1 and 01, skipped because
    // item numbers are written without leading zeros, then 10 and 1.
    for (qsizetype split = 1; split < digits.size(); ++split) {
        const QStringView itemDigits = QStringView(digits).mid(split);
        if (itemDigits.startsWith(QLatin1Char('0')))
            continue;
        if (isItemOfBar(QStringView(digits).left(split).toLongLong(), itemDigits.toLongLong()))
            ++matches;
    }
    return matches;
}

} // namespace lanebar
