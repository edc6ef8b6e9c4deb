/*
 * Runs Qt's file, colour and message dialogs or, once tests switch it over, answers in their place
 * from a queue. The switch, the queue, the last text and the last file request are variables of
 * this file, shared by all callers without a lock. Each dialog function checks the switch before
 * it opens a Qt dialog, and in test mode takes one answer from the front of the queue, so tests
 * have to queue answers in the order in which the dialogs will come up.
 */
#include "platform/widgets/CommonDialog.h"

#include "platform/OleColor.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QMessageBox>
#include <QQueue>
#include <variant>

namespace platform {

namespace {

struct FileAnswer
{
    QString fileName;
};
struct ColorAnswer
{
    std::optional<uint32_t> color;
};
// Carries nothing: its type alone tells that the answer is meant for a message box.
struct OkAnswer
{
};
using Answer = std::variant<FileAnswer, ColorAnswer, OkAnswer, CommonDialog::Choice>;

bool answeringInTests = false;
QQueue<Answer> queuedTestAnswers;
QString lastShownText;
CommonDialog::FileRequest lastFileAsked;

// The next queued answer, which must be of kind T.
template <class T> T takeAnswer(const char* dialog, const QString& text = {})
{
    if (queuedTestAnswers.isEmpty())
        qFatal("A %s came up with no answer queued %s", dialog, qPrintable(text));
    const Answer answer = queuedTestAnswers.dequeue();
    if (!std::holds_alternative<T>(answer))
        qFatal("A %s got an answer of another kind %s", dialog, qPrintable(text));
    return std::get<T>(answer);
}

// "Bitmaps (*.bmp, *.dib)" shows as written; the dialog matches by the
// patterns in the last parentheses, lower and upper case alike.
QString nameFilter(const CommonDialog::FileType& type)
{
    // With the patterns *.bmp and *.dib the description Bitmaps becomes "Bitmaps (*.bmp *.BMP
    // *.dib *.DIB)".
    QStringList patterns;
    for (const QString& pattern : type.patterns) {
        // As a wildcard *.* would need a dot in the name; * also takes names without one. Its
        // upper case is itself, so it is listed once.
        const QString any = pattern == QLatin1String("*.*") ? QStringLiteral("*") : pattern;
        patterns << any;
        if (any.toUpper() != any)
            patterns << any.toUpper();
    }
    // Both texts go in with one arg call, so a %2 inside a description is left as it is.
    return QStringLiteral("%1 (%2)").arg(type.description, patterns.join(u' '));
}

} // namespace

QString CommonDialog::openFileName(QWidget* parent)
{
    if (answeringInTests)
        return takeAnswer<FileAnswer>("file dialog").fileName;
    return QFileDialog::getOpenFileName(parent);
}

QString CommonDialog::openFileName(QWidget* parent, const QString& title, const QString& folder,
                                   const QList<FileType>& types)
{
    // Kept before the answer is taken, so it is there in test mode and after a cancel too; the
    // overload without a title leaves it alone.
    lastFileAsked = {title, folder, types};
    if (answeringInTests)
        return takeAnswer<FileAnswer>("file dialog", title).fileName;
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

CommonDialog::FileRequest CommonDialog::lastFileRequest()
{
    return lastFileAsked;
}

QString CommonDialog::saveFileName(QWidget* parent, const QString& title, const QString& suggested,
                                   const QString& filter)
{
    if (answeringInTests)
        return takeAnswer<FileAnswer>("file dialog").fileName;
    return QFileDialog::getSaveFileName(parent, title, suggested, filter);
}

std::optional<uint32_t> CommonDialog::chooseColor(QWidget* parent)
{
    if (answeringInTests)
        return takeAnswer<ColorAnswer>("colour dialog").color;
    const QColor chosen = QColorDialog::getColor(Qt::white, parent);
    // A cancelled colour dialog gives an invalid colour.
    if (!chosen.isValid())
        return std::nullopt;
    return OleColor::fromColor(chosen);
}

void CommonDialog::message(QWidget* parent, const QString& title, const QString& text)
{
    lastShownText = text;
    if (answeringInTests) {
        takeAnswer<OkAnswer>("message box", text);
        return;
    }
    QMessageBox box(QMessageBox::NoIcon, title, text, QMessageBox::Ok, parent);
    box.exec();
}

CommonDialog::Choice CommonDialog::question(QWidget* parent, const QString& title,
                                            const QString& text, bool withCancel)
{
    lastShownText = text;
    if (answeringInTests) {
        const Choice choice = takeAnswer<Choice>("question", text);
        // Stops a test that answers with a button the real box would not show.
        if (choice == Choice::Cancel && !withCancel)
            qFatal("A question without Cancel was answered Cancel %s", qPrintable(text));
        return choice;
    }
    QMessageBox::StandardButtons buttons = QMessageBox::Yes | QMessageBox::No;
    if (withCancel)
        buttons |= QMessageBox::Cancel;
    QMessageBox box(QMessageBox::NoIcon, title, text, buttons, parent);
    switch (box.exec()) {
    case QMessageBox::Yes:
        return Choice::Yes;
    case QMessageBox::No:
        return Choice::No;
    default:
        // Whatever is neither Yes nor No lands here. Without a Cancel button it counts as No, so
        // such a caller never has to handle Cancel.
        return withCancel ? Choice::Cancel : Choice::No;
    }
}

void CommonDialog::answerInTests()
{
    // The switch goes one way: no function here turns it off again.
    answeringInTests = true;
}

void CommonDialog::queueFileName(const QString& fileName)
{
    queuedTestAnswers.enqueue(FileAnswer{fileName});
}

void CommonDialog::queueColor(std::optional<uint32_t> color)
{
    queuedTestAnswers.enqueue(ColorAnswer{color});
}

void CommonDialog::queueOk()
{
    queuedTestAnswers.enqueue(OkAnswer{});
}

void CommonDialog::queueChoice(Choice choice)
{
    queuedTestAnswers.enqueue(choice);
}

int CommonDialog::queuedAnswers()
{
    // A test can compare this with zero at its end to see that no queued answer was left over.
    return int(queuedTestAnswers.size());
}

QString CommonDialog::lastText()
{
    return lastShownText;
}

} // namespace platform
