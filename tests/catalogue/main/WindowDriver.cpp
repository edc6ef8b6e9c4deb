/*
 * Opens a main window and turns a test's wishes into real mouse and key events on its widgets. The
 * constructor opens the catalogue first and then shows and activates the window, since keyboard
 * events and focus depend on an active window; tests ask isOpen() before going on. The later calls
 * translate a row, a field or a menu key into a point or a key press, or move the focus away and
 * back.
 */
#include "WindowDriver.h"

#include "catalogue/data/DataError.h"
#include "catalogue/main/MovieGrid.h"
#include "catalogue/main/StatusPanels.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QTest>
#include <QWindow>

using catalogue::main::MainWindow;

WindowDriver::WindowDriver(const QString& programFolder)
    : WindowDriver(programFolder, catalogue::data::CatalogueLocation::inFolder(programFolder))
{}

WindowDriver::WindowDriver(const QString& programFolder,
                           const catalogue::data::CatalogueLocation& catalogue)
    : m_window(std::make_unique<MainWindow>(programFolder, catalogue))
{
    try {
        m_window->openCatalogue();
        m_opened = true;
    } catch (const catalogue::data::DataError& error) {
        // The error is reported as a warning and isOpen() stays false, so the test fails at its
        // own check and not by an exception.
        qWarning("Catalogue did not open: %s", qPrintable(error.message()));
        return;
    }
    m_window->show();
    m_window->activateWindow();
    // Overwrites the earlier true: an open catalogue in a window that did not become active still
    // counts as not open.
    m_opened = QTest::qWaitForWindowActive(m_window.get());
}

WindowDriver::~WindowDriver() = default;

const catalogue::main::DetailsControls& WindowDriver::controls() const
{
    return m_window->details().controls();
}

void WindowDriver::clickCell(int row, int column) const
{
    catalogue::main::MovieGrid& grid = m_window->grid();
    const QRect cell = grid.visualRect(grid.model()->index(row, column));
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cell.center());
}

void WindowDriver::clickRecordSelector(int row) const
{
    QHeaderView* selectors = m_window->grid().verticalHeader();
    // The point is half the header's width across and in the middle of the row's section.
    const QPoint centre(selectors->width() / 2,
                        selectors->sectionViewportPosition(row) + selectors->sectionSize(row) / 2);
    QTest::mouseClick(selectors->viewport(), Qt::LeftButton, {}, centre);
}

void WindowDriver::clickInto(QWidget* field) const
{
    QTest::mouseClick(field, Qt::LeftButton, {}, QPoint(field->width() / 2, field->height() / 2));
    // Gives the focus even to a field that does not take it on a click.
    field->setFocus(Qt::MouseFocusReason);
}

void WindowDriver::chooseFromMenu(Qt::Key menu, std::initializer_list<Qt::Key> entries) const
{
    m_window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    QTest::keyClick(m_window.get(), menu, Qt::AltModifier);
    for (const Qt::Key entry : entries) {
        // Asked for again at every step, because an entry may open a further menu that then takes
        // the keys.
        QWidget* popup = QApplication::activePopupWidget();
        QVERIFY2(popup, "a menu should be open");
        QTest::keyClick(popup, entry);
    }
    QVERIFY2(!QApplication::activePopupWidget(), "the menu should have closed");
}

bool WindowDriver::reactivate() const
{
    QWidget other;
    other.show();
    other.activateWindow();
    if (!QTest::qWaitForWindowActive(&other))
        return false;
    // Closed before the main window is activated, so that it cannot keep the focus.
    other.close();
    m_window->activateWindow();
    return QTest::qWaitForWindowActive(m_window.get());
}

bool WindowDriver::returnFromAnotherProgram() const
{
    // A window without widgets takes the focus, as another program's window
    // would: the widgets of this program see no active window at all.
    QWindow elsewhere;
    elsewhere.show();
    elsewhere.requestActivate();
    if (!QTest::qWaitFor([] { return QApplication::activeWindow() == nullptr; }))
        return false;
    elsewhere.close();
    m_window->activateWindow();
    return QTest::qWaitForWindowActive(m_window.get());
}

QString WindowDriver::panelText(int panel) const
{
    // A text too long for its panel is cut there; its tip holds all of it.
    const QLabel* label = m_window->statusPanels().panel(panel);
    return label->toolTip().isEmpty() ? label->text() : label->toolTip();
}
