#pragma once

#include "LanebarHost.h"
#include "platform/widgets/PropertyPageFrame.h"

#include <memory>
#include <QAbstractButton>
#include <QPushButton>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

// A bar as the page tests describe it: per group its caption followed by its
// items' captions.
using BarGroups = QList<QStringList>;

// A designer's view of one Lanebar: the control made through a registry of
// the test's own, and its two pages made by the class identifiers the
// control names, shown in the property-page frame. The test presses the
// pages' and the frame's real buttons.
class PageHost
{
public:
    PageHost();

    bool isValid() const { return m_valid; }

    // Fills the bar through its public properties; the open group is `open`.
    void setGroups(const BarGroups& groups, int open = 1);
    // The bar's groups and items as its public properties read.
    BarGroups groups();

    // Opens the frame over the bar with the tab of `caption` shown.
    void openPages(const QString& caption);
    platform::PropertyPageFrame& frame() { return *m_frame; }
    QWidget* page(const QString& objectName) const;

    // The page's child named `name`, of type W; fails the test when missing.
    template <class W> W* child(const QString& name) const
    {
        W* found = m_frame->findChild<W*>(name);
        if (!found)
            qFatal("The pages have no %s", qPrintable(name));
        return found;
    }
    void click(const QString& buttonName) const;
    void type(const QString& boxName, const QString& text) const;
    void clickApply() const { QTest::mouseClick(m_frame->applyButton(), Qt::LeftButton); }
    void clickOk() const { QTest::mouseClick(m_frame->okButton(), Qt::LeftButton); }
    void clickCancel() const { QTest::mouseClick(m_frame->cancelButton(), Qt::LeftButton); }

    QTemporaryDir folder;
    LanebarHost bar;

private:
    bool m_valid = false;
    std::unique_ptr<platform::PropertyPageFrame> m_frame;
};
