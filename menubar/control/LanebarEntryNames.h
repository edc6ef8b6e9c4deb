#pragma once

#include <QList>
#include <QString>

namespace lanebar {

// The names under which a bar's groups and items are stored in the host form.
// Header-only: it belongs to the control's stored form, which a host that
// reads or writes the entries itself may include without linking the control.
//
// A name carries its group number and item number as plain decimal digits run
// together: item 2 of group 1 is "MenuItemCaption12". For a bar with at most
// 10 groups, or with no group of more than 9 items, those names are distinct.
// Beyond that, two items can share the digits (item 12 of group 1 and item 2
// of group 11 are both "112"); each item whose digits also read as another
// item of the same bar then gets an underscore between its two numbers
// ("MenuItemCaption1_12", "MenuItemCaption11_2"), so no entry overwrites
// another. The names depend on the bar's shape only, which is stored under
// names of their own, so reading finds what writing stored.
class LanebarEntryNames
{
public:
    // itemCounts[i - 1] is the number of items of group i.
    explicit LanebarEntryNames(QList<qint32> itemCounts) : m_itemCounts(std::move(itemCounts)) {}

    static QString groupCaption(qint32 group)
    {
        return QStringLiteral("MenuGroupCaption") + QString::number(group);
    }
    static QString itemCount(qint32 group)
    {
        return QStringLiteral("MenuItemCount") + QString::number(group);
    }
    QString itemCaption(qint32 group, qint32 item) const
    {
        return QStringLiteral("MenuItemCaption") + itemNumbers(group, item);
    }
    QString itemImage(qint32 group, qint32 item) const
    {
        return QStringLiteral("MenuItemImage") + itemNumbers(group, item);
    }

private:
    QString itemNumbers(qint32 group, qint32 item) const
    {
        const QString digits = QString::number(group) + QString::number(item);
        if (itemsReadingAs(digits) > 1)
            return QString::number(group) + QLatin1Char('_') + QString::number(item);
        return digits;
    }

    bool isItemOfBar(qint64 group, qint64 item) const
    {
        return group >= 1 && group <= m_itemCounts.size() && item >= 1 &&
               item <= m_itemCounts[group - 1];
    }

    // How many items of this bar have these digits as their run-together numbers.
    int itemsReadingAs(const QString& digits) const
    {
        int matches = 0;
        for (qsizetype split = 1; split < digits.size(); ++split) {
            const QStringView itemDigits = QStringView(digits).mid(split);
            if (itemDigits.startsWith(QLatin1Char('0')))
                continue;
            if (isItemOfBar(QStringView(digits).left(split).toLongLong(), itemDigits.toLongLong()))
                ++matches;
        }
        return matches;
    }

    QList<qint32> m_itemCounts;
};

} // namespace lanebar
