#pragma once

#include "catalogue/dialogs/SystemInformation.h"

#include <QDialog>

namespace catalogue::dialogs {

// `frmAbout`, the about box: the program's icon, title and version, a short
// description and notice, "OK" (Enter and Escape) and "&System Info...",
// which starts the desktop's system information program. Not modal.
class frmAbout : public QDialog
{
    Q_OBJECT

public:
    explicit frmAbout(QWidget* parent = nullptr);

    static QString programTitle();
    // "Version " and the major, minor and revision numbers: "Version 1.5.3".
    static QString versionText();

    // Starts the system information program, or says it is unavailable.
    void StartSysInfo();
    SystemInformation& systemInformation() { return m_systemInformation; }

private:
    void createControls();

    SystemInformation m_systemInformation;
};

} // namespace catalogue::dialogs
