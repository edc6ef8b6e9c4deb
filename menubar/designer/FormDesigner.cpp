/*
 * Runs the editing cycle of a form: load it, show its instances, select one, edit it through its
 * property pages and write everything back. Instances, overlays and list rows are kept in the same
 * order, so one index finds all three, and the selection itself lives in the overlays. Change
 * reports from the instances set the window's modified flag, which decides whether closing or
 * opening another form first asks to save. Opening does not ask by itself, so the menu handlers
 * settle changes beforehand.
 */
#include "menubar/designer/FormDesigner.h"

#include "assets/forms/MainForm.h"
#include "menubar/designer/DesignedInstance.h"
#include "menubar/designer/InstanceOverlay.h"
#include "platform/FormFile.h"
#include "platform/FormFileError.h"
#include "platform/widgets/CommonDialog.h"
#include "platform/widgets/PropertyPageFrame.h"

#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QListWidget>
#include <QMenuBar>
#include <QScrollArea>
#include <QSplitter>
#include <QStatusBar>

namespace designer {

using platform::CommonDialog;

const QString FormDesigner::kTitle = QStringLiteral("Form Designer");

namespace {

constexpr int kSurfaceMargin = 16;
constexpr QSize kSmallestSurface(480, 360);
const QString kFormFilter = QStringLiteral("Forms (*.form.json);;All files (*)");

} // namespace

FormDesigner::FormDesigner(const QString& programFolder, QWidget* parent)
    : QMainWindow(parent), m_programFolder(programFolder), m_list(new QListWidget),
      m_scroll(new QScrollArea), m_surface(new QWidget)
{
    setObjectName(QStringLiteral("FormDesigner"));
    m_list->setObjectName(QStringLiteral("lstInstances"));
    m_list->setAccessibleName(QStringLiteral("Instances"));
    m_surface->setObjectName(QStringLiteral("DesignSurface"));
    m_surface->setAccessibleName(QStringLiteral("Form"));
    m_surface->setBackgroundRole(QPalette::Window);
    m_surface->setAutoFillBackground(true);
    // The scroll area takes ownership of the surface but does not resize it; its size comes from
    // layOutSurface.
    m_scroll->setWidget(m_surface);
    m_scroll->setBackgroundRole(QPalette::Dark);

    auto* splitter = new QSplitter;
    splitter->addWidget(m_list);
    splitter->addWidget(m_scroll);
    // Only the form's side (index 1) has a stretch factor, so it takes the extra width when the
    // window grows.
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({180, 620});
    setCentralWidget(splitter);
    resize(860, 640);
    buildMenus();
    layOutSurface();
    updateTitle();

    // With no current row the index is -1, for which value() gives nullptr, and select then clears
    // the selection.
    connect(m_list, &QListWidget::currentRowChanged, this,
            [this](int row) { select(m_instances.value(row)); });
    connect(m_list, &QListWidget::itemActivated, this, &FormDesigner::openPropertyPages);
}

FormDesigner::~FormDesigner()
{
    // Done here while the list, the surface and the member lists still exist; the base class would
    // delete the children only after the members are gone.
    closeForm();
}

void FormDesigner::buildMenus()
{
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    file->addAction(QStringLiteral("&Open..."), QKeySequence::Open, this,
                    &FormDesigner::chooseAndOpen);
    file->addAction(QStringLiteral("Open &Main Window Form"), this, [this] {
        // openMainForm replaces the open form without asking, so unsaved changes have to be
        // settled first.
        if (settleChanges())
            openMainForm();
    });
    file->addAction(QStringLiteral("&Save"), QKeySequence::Save, this, &FormDesigner::save);
    file->addAction(QStringLiteral("Save &As..."), QKeySequence::SaveAs, this,
                    &FormDesigner::chooseAndSaveAs);
    file->addSeparator();
    file->addAction(QStringLiteral("E&xit"), QKeySequence::Quit, this, &QWidget::close);
    QMenu* view = menuBar()->addMenu(QStringLiteral("&View"));
    QAction* pages = view->addAction(QStringLiteral("Property &Pages..."), this,
                                     &FormDesigner::openPropertyPages);
    pages->setObjectName(QStringLiteral("actionPropertyPages"));
    pages->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F4));
}

// Replaces the open form without asking about unsaved changes; callers settle those first.
bool FormDesigner::open(const QString& path, const QString& savePath)
{
    platform::FormFile form;
    try {
        form = platform::FormFile::load(path);
    } catch (const platform::FormFileError& error) {
        CommonDialog::message(this, kTitle, error.message());
        return false;
    }
    // The old form is closed only once the new one has loaded, so a failed load leaves it
    // untouched.
    closeForm();
    m_path = path;
    // A path starting with a colon is a Qt resource, which cannot be written. Without a given save
    // path it leaves m_savePath empty, and the first save asks for a file name.
    m_savePath = savePath.isEmpty() && !path.startsWith(QLatin1Char(':')) ? path : savePath;
    for (const platform::FormInstance& stored : form.instances()) {
        auto* instance = new DesignedInstance(stored, *m_surface, this);
        // The overlay refers to the instance's widget, so the instance is made first and has to
        // outlive it.
        auto* overlay = new InstanceOverlay(*instance->widget(), *m_surface);
        m_instances.append(instance);
        m_overlays.append(overlay);
        m_list->addItem(QStringLiteral("%1 (%2)").arg(instance->name(), instance->className()));
        // Connected after construction, so changes reported while the control loads its settings
        // do not mark the form.
        connect(instance, &DesignedInstance::changed, this, [this] { setWindowModified(true); });
        connect(overlay, &InstanceOverlay::clicked, this, [this, instance] { select(instance); });
        connect(overlay, &InstanceOverlay::doubleClicked, this, [this, instance] {
            // The pages open for the selected instance, so the one double-clicked has to be
            // selected first.
            select(instance);
            openPropertyPages();
        });
    }
    layOutSurface();
    if (!m_instances.isEmpty())
        select(m_instances.first());
    setWindowModified(false);
    updateTitle();
    if (!form.warnings().isEmpty()) {
        CommonDialog::message(this, kTitle,
                              QStringLiteral("Some settings of the form could not be read and "
                                             "are left at their defaults:\n\n%1")
                                  .arg(form.warnings().join(QLatin1Char('\n'))));
    }
    return true;
}

bool FormDesigner::openMainForm()
{
    const QString inProgramFolder =
        QDir(m_programFolder).filePath(QLatin1String(forms::MainForm::kInProgramFolder));
    if (QFileInfo::exists(inProgramFolder))
        return open(inProgramFolder);
    // The first save writes the program folder's copy, which the check above then finds the next
    // time.
    return open(QLatin1String(forms::MainForm::kBuiltIn), inProgramFolder);
}

bool FormDesigner::save()
{
    // The dialog reports no result, so the modified flag tells it: a modified form whose dialog is
    // cancelled stays modified and gives false.
    if (m_savePath.isEmpty()) {
        chooseAndSaveAs();
        return !isWindowModified();
    }
    // The file is built anew from the live controls, in the order in which they were opened.
    platform::FormFile form;
    for (const DesignedInstance* instance : m_instances)
        form.instances().append(instance->stored());
    try {
        // A folder that cannot be made throws the same error type as a failed write, so one
        // handler reports both and the form stays modified.
        if (!QDir().mkpath(QFileInfo(m_savePath).absolutePath()))
            throw platform::FormFileError(
                QStringLiteral("The form file \"%1\" cannot be saved: its folder cannot be made.")
                    .arg(m_savePath));
        form.save(m_savePath);
    } catch (const platform::FormFileError& error) {
        CommonDialog::message(this, kTitle, error.message());
        return false;
    }
    m_path = m_savePath;
    setWindowModified(false);
    updateTitle();
    statusBar()->showMessage(QStringLiteral("Saved %1").arg(QDir::toNativeSeparators(m_savePath)));
    return true;
}

bool FormDesigner::saveAs(const QString& path)
{
    // save() reads its target from m_savePath, so the new path is set before the call and the old
    // one put back if it fails.
    const QString previous = m_savePath;
    m_savePath = path;
    if (save())
        return true;
    m_savePath = previous;
    return false;
}

DesignedInstance* FormDesigner::selectedInstance() const
{
    for (int i = 0; i < m_overlays.size(); ++i)
        if (m_overlays[i]->isSelected())
            return m_instances[i];
    return nullptr;
}

void FormDesigner::select(DesignedInstance* instance)
{
    // A null or unknown instance gives row -1, which matches no overlay and leaves the list
    // without a current row.
    const int row = int(m_instances.indexOf(instance));
    for (int i = 0; i < m_overlays.size(); ++i)
        m_overlays[i]->setSelected(i == row);
    // Setting the row calls select again through the list's signal; the comparison ends that
    // second call, since the row then matches.
    if (m_list->currentRow() != row)
        m_list->setCurrentRow(row);
}

void FormDesigner::openPropertyPages()
{
    DesignedInstance* instance = selectedInstance();
    if (!instance)
        return;
    if (!instance->object()) {
        CommonDialog::message(this, kTitle,
                              QStringLiteral("%1 has no property pages: %2")
                                  .arg(instance->name(), instance->problem()));
        return;
    }
    const platform::com::ComStatus shown = platform::PropertyPageFrame::openPages(
        this, instance->object(), QStringLiteral("%1 Properties").arg(instance->name()));
    if (!shown)
        CommonDialog::message(this, kTitle,
                              QStringLiteral("The property pages of %1 cannot be shown: %2")
                                  .arg(instance->name(), shown.error().description()));
}

void FormDesigner::closeEvent(QCloseEvent* event)
{
    if (settleChanges())
        event->accept();
    else
        event->ignore();
}

// True means the caller may go on and discard the open form.
bool FormDesigner::settleChanges()
{
    if (!isWindowModified())
        return true;
    const CommonDialog::Choice choice = CommonDialog::question(
        this, kTitle,
        QStringLiteral("Save the changes to the form \"%1\"?")
            .arg(QDir::toNativeSeparators(m_savePath.isEmpty() ? m_path : m_savePath)),
        true);
    if (choice == CommonDialog::Choice::Cancel)
        return false;
    // Answering no drops the changes; answering yes lets the caller go on only if the save
    // succeeds, so a failed write keeps the form open.
    return choice == CommonDialog::Choice::No || save();
}

void FormDesigner::closeForm()
{
    // Overlays go before the instances whose widgets they refer to. The list is cleared last, when
    // a row change it emits finds no instances and cannot reach a deleted one.
    qDeleteAll(m_overlays);
    m_overlays.clear();
    qDeleteAll(m_instances);
    m_instances.clear();
    m_list->clear();
}

void FormDesigner::chooseAndOpen()
{
    if (!settleChanges())
        return;
    const QString path = CommonDialog::openFileName(this);
    if (!path.isEmpty())
        open(path);
}

void FormDesigner::chooseAndSaveAs()
{
    const QString path =
        CommonDialog::saveFileName(this, QStringLiteral("Save Form As"), m_savePath, kFormFilter);
    if (!path.isEmpty())
        saveAs(path);
}

void FormDesigner::layOutSurface()
{
    // An empty rectangle has its right edge at -1, so a form without instances gets the smallest
    // size. An instance at 400 that is 200 wide ends at 599, which makes the surface 599 + 1 + 16
    // = 616 wide.
    QRect used;
    for (const DesignedInstance* instance : m_instances)
        used |= instance->widget()->geometry();
    m_surface->resize(std::max(kSmallestSurface.width(), used.right() + 1 + kSurfaceMargin),
                      std::max(kSmallestSurface.height(), used.bottom() + 1 + kSurfaceMargin));
}

void FormDesigner::updateTitle()
{
    const QString shown = m_path.isEmpty() ? QString() : QFileInfo(m_path).fileName();
    // Qt shows the [*] mark as an asterisk while the window is modified and removes it otherwise.
    setWindowTitle(shown.isEmpty() ? kTitle : QStringLiteral("%1 - %2[*]").arg(kTitle, shown));
}

} // namespace designer
