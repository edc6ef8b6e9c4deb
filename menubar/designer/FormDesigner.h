#pragma once

#include <QList>
#include <QMainWindow>

class QListWidget;
class QScrollArea;

namespace designer {

class DesignedInstance;
class InstanceOverlay;

// The form designer: opens a stored form, shows each control instance on it
// live at its place, opens the property pages of the selected instance in the
// property-page frame, and saves the form back (written beside the old file
// and renamed over it, so a failed save keeps the old form).
class FormDesigner : public QMainWindow
{
    Q_OBJECT

public:
    static const QString kTitle;

    explicit FormDesigner(const QString& programFolder, QWidget* parent = nullptr);
    ~FormDesigner() override;

    // Opens a form file; Save writes to `savePath`, or to the file itself when
    // that is empty. A file that cannot be read is reported, and the form
    // open before stays.
    bool open(const QString& path, const QString& savePath = {});
    // The catalogue's main window form: the program folder's own when there
    // is one, else the built-in one, to be saved into the program folder.
    bool openMainForm();
    // Saves to the save path; a failure is reported and the form stays modified.
    bool save();
    bool saveAs(const QString& path);

    QString savePath() const { return m_savePath; }
    const QList<DesignedInstance*>& instances() const { return m_instances; }
    DesignedInstance* selectedInstance() const;
    void select(DesignedInstance* instance);
    // The property pages of the selected instance, in the property-page frame.
    void openPropertyPages();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildMenus();
    void closeForm();
    // Asks to save a modified form: false when the person cancels.
    bool settleChanges();
    void chooseAndOpen();
    void chooseAndSaveAs();
    void layOutSurface();
    void updateTitle();

    QString m_programFolder;
    QString m_path;
    QString m_savePath;
    QListWidget* m_list;
    QScrollArea* m_scroll;
    QWidget* m_surface;
    QList<DesignedInstance*> m_instances;
    QList<InstanceOverlay*> m_overlays;
};

} // namespace designer
