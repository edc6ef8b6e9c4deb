#pragma once

#include <QList>
#include <QString>

namespace lanebar {

// The names under which a bar's groups and items are stored in the host form.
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
    explicit LanebarEntryNames(QList<qint32> itemCounts);

    static QString groupCaption(qint32 group);
    static QString itemCount(qint32 group);
    QString itemCaption(qint32 group, qint32 item) const;
    QString itemImage(qint32 group, qint32 item) const;

private:
    QString itemNumbers(qint32 group, qint32 item) const;
    bool isItemOfBar(qint64 group, qint64 item) const;
    int itemsReadingAs(const QString& digits) const;

    QList<qint32> m_itemCounts;
};

} // namespace lanebar
