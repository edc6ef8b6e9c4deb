#pragma once

#include "menubar/pages/LanebarPropertyPage.h"
#include "menubar/pages/LocalMenu.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace lanebar {

class PictureBox;

// `Menugroups`, the design page "Menu": the bar's groups and items. It edits
// a copy of them, taken from the control when the page is first shown, one
// group and one item at a time, and writes the whole copy back on apply.
// Moving between groups and adding one open that group in the bar at once.
//
// Adding a group raises the control's group count, which cuts every group of
// the control down to its first item; the page puts the control's items
// straight back, so a page cancelled afterwards leaves every group's items on
// the control as they were.
class MenugroupsPage : public LanebarPropertyPage
{
    Q_OBJECT

public:
    explicit MenugroupsPage(QWidget* parent = nullptr);

    // The show notice: the copy is taken the first time, and the page shows it.
    void showSelection() override;
    // The apply notice: the whole copy is written to the control; the copy stays.
    void applyChanges() override;

    // Takes the copy of the control's groups and items.
    void CopyPropsToLocal();
    // Writes the copy back: the group count, then every group and item.
    void CopyLocalToProps();
    // Shows the copy's shown group and item, and which commands apply.
    void FillScreenWithPropValues();

    const LocalMenu& localMenu() const { return m_local; }

private:
    void buildGroupsFrame();
    void buildItemsFrame();
    QPushButton* commandButton(QWidget* parent, const QString& name, const QString& text,
                               const QString& toolTip, const QRect& twips);

    void nextGroup();
    void previousGroup();
    void newGroup();
    void removeGroup();
    void nextItem();
    void previousItem();
    void newItem();
    void removeItem();
    void browse();

    void openGroupInBar();
    void raiseGroupCount(int count);
    void writeItems(const QList<LocalItem>& items);
    void groupCaptionEdited(const QString& text);
    void itemCaptionEdited(const QString& text);
    void markChanged();

    LocalMenu m_local;
    bool m_localCopied = false;
    // The groups as the control holds them: as read, then as last applied.
    QList<LocalGroup> m_onControl;

    QGroupBox* m_frmMenugroups;
    QGroupBox* m_frmMenuitems;
    QLineEdit* m_txtMenuGroupIndex;
    QPushButton* m_cmdPrevGroup;
    QPushButton* m_cmdNextGroup;
    QPushButton* m_cmdNewGroup;
    QPushButton* m_cmdRemoveGroup;
    QLineEdit* m_txtMenuGroupCaption;
    QLineEdit* m_txtMenuItemIndex;
    QPushButton* m_cmdPrevItem;
    QPushButton* m_cmdNextItem;
    QPushButton* m_cmdNewItem;
    QPushButton* m_cmdRemoveItem;
    QLineEdit* m_txtMenuItemCaption;
    PictureBox* m_picIcon;
    QPushButton* m_cmdBrowse;
    QLineEdit* m_txtMenuItemImage;
};

} // namespace lanebar
