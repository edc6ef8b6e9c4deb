#pragma once

#include <QAccessibleInterface>

namespace lanebar {

class Lanebar;
class LanebarGeometry;

// One group header or one item of the open group, as the accessibility tree
// sees it. Headers come first: child i (0-based) is header i + 1 while
// i < MenuGroupCount, and item i - MenuGroupCount + 1 of the open group after
// them. A part whose header or item no longer exists reports itself invalid.
class LanebarAccessiblePart : public QAccessibleInterface, public QAccessibleActionInterface
{
public:
    LanebarAccessiblePart(Lanebar& bar, QAccessibleInterface* parent, int childIndex);

    bool isValid() const override;
    QObject* object() const override { return nullptr; }
    QWindow* window() const override;
    QAccessibleInterface* focusChild() const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override { return m_parent; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    bool isHeader() const;
    // The group number of a header, the item number of an item.
    int number() const;
    // The visible position of an item, 1 for the first shown.
    int visiblePosition() const;
    bool isShown(const LanebarGeometry& geometry) const;

    Lanebar& m_bar;
    QAccessibleInterface* m_parent;
    int m_childIndex;
};

} // namespace lanebar
