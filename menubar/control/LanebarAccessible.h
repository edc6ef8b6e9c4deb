#pragma once

#include <QAccessibleWidget>
#include <QHash>

namespace lanebar {

class Lanebar;

// What a screen reader and a keyboard user reach of the bar: one child per
// group header (named by its caption; the open group expanded) followed by
// one per item of the open group (named by its caption; items scrolled out of
// view invisible; the item MenuItemIndex names selected). Pressing a header
// opens its group and pressing an item chooses it, with the events a click
// raises. The bar's own mouse and key handling stays as it is.
class LanebarAccessible : public QAccessibleWidget
{
public:
    explicit LanebarAccessible(Lanebar& bar);
    ~LanebarAccessible() override;

    // Lets Qt's accessibility find this interface for every Lanebar.
    static void install();

    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;

private:
    Lanebar& m_bar;
    // Parts have no object of their own; they are made when first asked for
    // and live as long as the bar's interface.
    mutable QHash<int, QAccessible::Id> m_parts;
};

} // namespace lanebar
