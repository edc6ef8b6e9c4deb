#pragma once

#include <memory>
#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <QString>
#include <QWidget>

// The Lanebar menu bar as a plain Qt widget: put it in a layout, set its
// properties, connect to its signals, place it on a form in Qt Designer.
//
// The widget does not link the control's library. It creates the control at
// run time through the component registry by class identifier, like every
// other host, and is its container: the widget's font is the control's
// ambient font and the widget's toolTip the tooltip text the container keeps
// for it (the control copies it into ToolTipText on every mouse move).
//
// Registry: the registry in effect when it knows the control (a program's own
// components.json beside it); otherwise the file named by the environment
// variable LANEBAR_COMPONENTS; otherwise components.json in the folder of this
// widget's library, which is the program folder the control is installed in.
// When the control cannot be created the widget shows why, every getter reads
// its empty value and every call fails with error 429.
//
// Properties are the control's public properties under its own names, with Qt
// types: colours as QColor (a system colour reads as the desktop's colour),
// font sizes as double, pictures as QIcon/QPixmap. Groups and items are reached
// through the plain methods below, or through the control's own cursor-like
// properties (MenuGroupIndex, MenuItemIndex, MenuItemCaption, ...).
//
// Contents holds the groups, their items and the background picture as one
// JSON text, which is what Qt Designer stores in a .ui file and uic hands back:
//
//     {"groups": [{"caption": "Media",
//                  "items": [{"caption": "DVD", "file": ":/icons/dvd.png"},
//                            {"caption": "Tape", "picture": "<base64 PNG or ICO>"}]}],
//      "background": {"file": "/path/to/picture.png"}}
//
// A picture is either a "file" (a path or a Qt resource, read when the text
// is set) or a "picture" (the picture's bytes, base64); the widget writes
// "picture". The text set last is read back as it was until the groups,
// items or background change.
//
// Errors: a call that fails changes nothing (unless its note says otherwise),
// sets errorNumber() and errorString() and emits errorOccurred(); one that
// succeeds sets errorNumber() to 0. The numbers are the control's: 1001
// "Invalid Property Value" (also for a group or item that does not exist and
// for a Contents text that is not of the form above), 1002 "Invalid Image",
// 1003 "Invalid Fontname", 9 "Subscript out of range"; 429 when there is no
// control.
class LanebarWidget : public QWidget
{
    Q_OBJECT

    // What Qt Designer shows and stores, in the order uic sets it back: the
    // groups come first, so that the open group names one that exists.
    Q_PROPERTY(QString Contents READ Contents WRITE setContents)
    Q_PROPERTY(int MenuGroupIndex READ MenuGroupIndex WRITE setMenuGroupIndex)
    Q_PROPERTY(QColor MenuGroupColor READ MenuGroupColor WRITE setMenuGroupColor)
    Q_PROPERTY(QColor MenuGroupHoverColor READ MenuGroupHoverColor WRITE setMenuGroupHoverColor)
    Q_PROPERTY(QString MenuGroupFontName READ MenuGroupFontName WRITE setMenuGroupFontName)
    Q_PROPERTY(double MenuGroupFontSize READ MenuGroupFontSize WRITE setMenuGroupFontSize)
    Q_PROPERTY(bool MenuGroupFontBold READ MenuGroupFontBold WRITE setMenuGroupFontBold)
    Q_PROPERTY(bool MenuGroupFontItalic READ MenuGroupFontItalic WRITE setMenuGroupFontItalic)
    Q_PROPERTY(
        bool MenuGroupFontUnderline READ MenuGroupFontUnderline WRITE setMenuGroupFontUnderline)
    Q_PROPERTY(QColor MenuGroupFontColor READ MenuGroupFontColor WRITE setMenuGroupFontColor)
    Q_PROPERTY(QString MenuItemFontName READ MenuItemFontName WRITE setMenuItemFontName)
    Q_PROPERTY(double MenuItemFontSize READ MenuItemFontSize WRITE setMenuItemFontSize)
    Q_PROPERTY(bool MenuItemFontBold READ MenuItemFontBold WRITE setMenuItemFontBold)
    Q_PROPERTY(bool MenuItemFontItalic READ MenuItemFontItalic WRITE setMenuItemFontItalic)
    Q_PROPERTY(bool MenuItemFontUnderline READ MenuItemFontUnderline WRITE setMenuItemFontUnderline)
    Q_PROPERTY(QColor MenuItemFontColor READ MenuItemFontColor WRITE setMenuItemFontColor)
    Q_PROPERTY(QColor ArrowBackColor READ ArrowBackColor WRITE setArrowBackColor)
    Q_PROPERTY(QColor BackColor READ BackColor WRITE setBackColor)

    // For code only: the properties that address one group or item through
    // MenuGroupIndex and MenuItemIndex, the counts (MenuGroupCount cuts every
    // group down to its first item, as the control does), the pictures and the
    // references, all held in Contents or kept by the program.
    Q_PROPERTY(int MenuGroupCount READ MenuGroupCount WRITE setMenuGroupCount
                   DESIGNABLE false STORED false)
    Q_PROPERTY(QString MenuGroupCaption READ MenuGroupCaption WRITE setMenuGroupCaption
                   DESIGNABLE false STORED false)
    Q_PROPERTY(
        int MenuItemCount READ MenuItemCount WRITE setMenuItemCount DESIGNABLE false STORED false)
    Q_PROPERTY(
        int MenuItemIndex READ MenuItemIndex WRITE setMenuItemIndex DESIGNABLE false STORED false)
    Q_PROPERTY(QString MenuItemCaption READ MenuItemCaption WRITE setMenuItemCaption
                   DESIGNABLE false STORED false)
    Q_PROPERTY(
        QIcon MenuItemImage READ MenuItemImage WRITE setMenuItemImage DESIGNABLE false STORED false)
    Q_PROPERTY(QPixmap BackgroundImage READ BackgroundImage WRITE setBackgroundImage
                   DESIGNABLE false STORED false)
    Q_PROPERTY(
        QString ToolTipText READ ToolTipText WRITE setToolTipText DESIGNABLE false STORED false)
    Q_PROPERTY(QObject* ImageList READ ImageList WRITE setImageList DESIGNABLE false STORED false)

public:
    explicit LanebarWidget(QWidget* parent = nullptr);
    ~LanebarWidget() override;

    // Whether the control was created; errorString() says why not.
    bool isAvailable() const;

    int errorNumber() const;
    QString errorString() const;

    // Groups and items, numbered from 1. addGroup and addItem return the new
    // number, 0 when they fail; a new group has no items. The open group
    // (MenuGroupIndex) stays open as long as it exists.
    int addGroup(const QString& caption);
    int addItem(int group, const QString& caption, const QIcon& icon = QIcon());
    bool removeGroup(int group);
    bool removeItem(int group, int item);
    void clearGroups();
    int groupCount() const;
    QString groupCaption(int group) const;
    bool setGroupCaption(int group, const QString& caption);
    int itemCount(int group) const;
    QString itemCaption(int group, int item) const;
    bool setItemCaption(int group, int item, const QString& caption);
    QIcon itemIcon(int group, int item) const;
    bool setItemIcon(int group, int item, const QIcon& icon);

    // Shows the control's design pages ("Menu" and "Settings") in the
    // property-page frame, modally over `parent` (this widget when none).
    bool showPropertyPages(QWidget* parent = nullptr, int initialPage = 0);

    QString Contents() const;
    void setContents(const QString& contents);
    int MenuGroupIndex() const;
    void setMenuGroupIndex(int index);
    QColor MenuGroupColor() const;
    void setMenuGroupColor(const QColor& color);
    QColor MenuGroupHoverColor() const;
    void setMenuGroupHoverColor(const QColor& color);
    QString MenuGroupFontName() const;
    void setMenuGroupFontName(const QString& name);
    double MenuGroupFontSize() const;
    void setMenuGroupFontSize(double points);
    bool MenuGroupFontBold() const;
    void setMenuGroupFontBold(bool bold);
    bool MenuGroupFontItalic() const;
    void setMenuGroupFontItalic(bool italic);
    bool MenuGroupFontUnderline() const;
    void setMenuGroupFontUnderline(bool underline);
    QColor MenuGroupFontColor() const;
    void setMenuGroupFontColor(const QColor& color);
    QString MenuItemFontName() const;
    void setMenuItemFontName(const QString& name);
    double MenuItemFontSize() const;
    void setMenuItemFontSize(double points);
    bool MenuItemFontBold() const;
    void setMenuItemFontBold(bool bold);
    bool MenuItemFontItalic() const;
    void setMenuItemFontItalic(bool italic);
    bool MenuItemFontUnderline() const;
    void setMenuItemFontUnderline(bool underline);
    QColor MenuItemFontColor() const;
    void setMenuItemFontColor(const QColor& color);
    QColor ArrowBackColor() const;
    void setArrowBackColor(const QColor& color);
    QColor BackColor() const;
    void setBackColor(const QColor& color);
    int MenuGroupCount() const;
    void setMenuGroupCount(int count);
    QString MenuGroupCaption() const;
    void setMenuGroupCaption(const QString& caption);
    int MenuItemCount() const;
    void setMenuItemCount(int count);
    int MenuItemIndex() const;
    void setMenuItemIndex(int index);
    QString MenuItemCaption() const;
    void setMenuItemCaption(const QString& caption);
    QIcon MenuItemImage() const;
    void setMenuItemImage(const QIcon& icon);
    QPixmap BackgroundImage() const;
    void setBackgroundImage(const QPixmap& picture);
    QString ToolTipText() const;
    void setToolTipText(const QString& text);
    // Kept for the program only; the bar does nothing with it.
    QObject* ImageList() const;
    void setImageList(QObject* imageList);

public slots:
    // The control's about box, modal.
    void About();

signals:
    // The control's events, synchronously, in the control's order. Every
    // argument is a reference to the control's own value: a slot connected
    // directly may write it and the control goes on with what it wrote (a
    // GroupIndex naming a group of the bar opens that group, X and Y move the
    // point the control then hit-tests). Slots may take the values by value
    // instead. Queued connections and QSignalSpy cannot carry references: use
    // a direct connection to a functor.
    void Click();
    void DblClick();
    void KeyDown(short& keyCode, short& shift);
    void KeyPress(short& keyAscii);
    void KeyUp(short& keyCode, short& shift);
    // Button and shift state as numbers (left 1, right 2, middle 4; shift 1,
    // control 2, alt 4), X and Y in twips of the bar.
    void MouseDown(short& button, short& shift, float& x, float& y);
    void MouseMove(short& button, short& shift, float& x, float& y);
    void MouseUp(short& button, short& shift, float& x, float& y);
    // Declared by the control's event interface; the control never raises them.
    void Hide();
    void Show();
    void Resize();
    void Paint();
    void MenuGroupSelected(int& groupIndex);
    void MenuGroupHighlighted(int& groupIndex);
    void MenuItemSelected(int& groupIndex, int& itemIndex);
    void MenuItemHighlighted(int& groupIndex, int& itemIndex);

    // The control reported a property as changed (a design page, a setter),
    // or the groups changed through the methods above ("Contents").
    void propertyChanged(const QString& propertyName);
    void errorOccurred(int number, const QString& description);

private:
    struct Private;
    std::unique_ptr<Private> d;
};
