/*
 * Shows a modal Open dialog and returns the chosen path, or in test mode returns the next queued
 * path without building a dialog. The mode, the queue and the last request are file-wide state
 * behind the static methods, so they carry over from one call to the next.
 */
#include "catalogue/main/FileChooser.h"

#include <QFileDialog>
#include <QQueue>

namespace catalogue::main {

namespace {

bool answeringInTests = false;
QQueue<QString> queuedTestAnswers;
FileChooser::Request lastAsked;

// "Bitmaps (*.bmp, *.dib)" shows as written; the dialog matches by the
// patterns in the last parentheses, lower and upper case alike.
QString nameFilter(const FileChooser::FileType& type)
{
    QStringList patterns;
    for (const QString& pattern : type.patterns) {
        // Qt's wildcard "*.*" needs a dot in the name; "*" also takes names without an extension.
        const QString all = pattern == QLatin1String("*.*") ? QStringLiteral("*") : pattern;
        patterns << all;
        // "*.bmp" gives "*.bmp *.BMP"; "*" is its own upper case and is added once.
        if (all.toUpper() != all)
            patterns << all.toUpper();
    }
    return QStringLiteral("%1 (%2)").arg(type.description, patterns.join(u' '));
}

} // namespace

QString FileChooser::openFile(QWidget* parent, const QString& title, const QString& folder,
                              const QList<FileType>& types)
{
    // Recorded before the test branch, so that lastRequest() works in both modes.
    lastAsked = {title, folder, types};
    if (answeringInTests) {
        if (queuedTestAnswers.isEmpty())
            qFatal("A file chooser came up with no answer queued: %s", qPrintable(title));
        return queuedTestAnswers.dequeue();
    }
    QStringList filters;
    for (const FileType& type : types)
        filters << nameFilter(type);
    QFileDialog dialog(parent, title, folder);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    dialog.setNameFilters(filters);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

void FileChooser::answerInTests()
{
    answeringInTests = true;
}

void FileChooser::queueAnswer(const QString& path)
{
    queuedTestAnswers.enqueue(path);
}

int FileChooser::queuedAnswers()
{
    return int(queuedTestAnswers.size());
}

FileChooser::Request FileChooser::lastRequest()
{
    return lastAsked;
}

} // namespace catalogue::main
