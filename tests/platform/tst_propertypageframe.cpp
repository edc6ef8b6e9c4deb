// The property-page frame over pages of the test's own: which page hears of
// what, and when Apply is offered.

#include "platform/com/ComponentRegistry.h"
#include "platform/com/IPropertyPage.h"
#include "platform/com/ISpecifyPropertyPages.h"
#include "platform/widgets/PropertyPageFrame.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

using platform::PropertyPageFrame;
using platform::com::ComError;
using platform::com::ComObject;
using platform::com::ObjectRef;

namespace {

// A page that writes down the notices it gets, "<caption> show" and
// "<caption> apply", in one log shared by the pages of a test.
class LoggingPage : public QWidget, public ComObject, public platform::com::IPropertyPage
{
public:
    // The page keeps a reference to the log, so the log must outlive it.
    LoggingPage(QString caption, QStringList& log) : m_caption(std::move(caption)), m_log(log)
    {
        setFixedSize(200, 100);
    }

    // The cast matters because the class has several bases: the interface part can lie at another
    // address than the object, and a void pointer carries no type to correct that later.
    void* queryInterface(const QUuid& id) override
    {
        return id == IPropertyPage::interfaceId() ? static_cast<IPropertyPage*>(this) : nullptr;
    }
    QString caption() const override { return m_caption; }
    QWidget* widget() override { return this; }
    void setPageSite(std::shared_ptr<platform::com::IPropertyPageSite> site) override
    {
        m_site = std::move(site);
    }
    void setSelectedObjects(const QList<ObjectRef>& objects) override { selection = objects; }
    void showSelection() override { m_log << m_caption + " show"; }
    void applyChanges() override { m_log << m_caption + " apply"; }

    // Plays the part of a user's edit on the page. The site must have been set first, as the call
    // goes straight through it.
    void markChanged(bool changed) { m_site->setChanged(changed); }

    QList<ObjectRef> selection;

private:
    QString m_caption;
    QStringList& m_log;
    std::shared_ptr<platform::com::IPropertyPageSite> m_site;
};

// A control whose answer about its property pages is the list given at construction; an empty list
// stands for a control that names none.
class ControlNaming : public ComObject, public platform::com::ISpecifyPropertyPages
{
public:
    explicit ControlNaming(QStringList pages) : m_pages(std::move(pages)) {}
    void* queryInterface(const QUuid& id) override
    {
        return id == ISpecifyPropertyPages::interfaceId()
                   ? static_cast<ISpecifyPropertyPages*>(this)
                   : nullptr;
    }
    QStringList PropertyPages() const override { return m_pages; }

private:
    QStringList m_pages;
};

// Two pages in a visible frame, sharing one log and one selected control. The pages are passed in
// ready-made, so the control's empty page list does not matter here.
struct Frame
{
    Frame()
    {
        first = std::make_shared<LoggingPage>("First", log);
        second = std::make_shared<LoggingPage>("Second", log);
        frame = std::make_unique<PropertyPageFrame>(QList<ObjectRef>{first, second},
                                                    QList<ObjectRef>{control});
        frame->show();
    }
    ~Frame()
    {
        // The test's references own the pages, so the frame must not end them.
        first->setParent(nullptr);
        second->setParent(nullptr);
        // Must follow both detachments: a QWidget deletes its children, and a page still parented
        // to the frame would then be deleted a second time by its shared_ptr.
        frame.reset();
    }

    // Declared ahead of the pages so that it is destroyed after them, members being destroyed in
    // reverse order.
    QStringList log;
    ObjectRef control = std::make_shared<ControlNaming>(QStringList());
    std::shared_ptr<LoggingPage> first;
    std::shared_ptr<LoggingPage> second;
    std::unique_ptr<PropertyPageFrame> frame;
};

} // namespace

class PropertyPageFrameTest : public QObject
{
    Q_OBJECT

private slots:
    void eachPageIsShownWhenItsTabFirstComesUp()
    {
        Frame frame;
        QCOMPARE(frame.frame->tabs()->tabText(0), QString("First"));
        QCOMPARE(frame.frame->tabs()->tabText(1), QString("Second"));
        QCOMPARE(frame.first->selection, QList<ObjectRef>{frame.control});
        QCOMPARE(frame.log, QStringList{"First show"});
        // Going to the second tab, back and there again must add a single "Second show" and no
        // further "First show": a page is told once, not at each switch.
        frame.frame->tabs()->setCurrentIndex(1);
        frame.frame->tabs()->setCurrentIndex(0);
        frame.frame->tabs()->setCurrentIndex(1);
        QCOMPARE(frame.log, (QStringList{"First show", "Second show"}));
    }

    void applyIsOfferedWhileAPageIsChanged()
    {
        Frame frame;
        // Brings up the second page so that Apply reaches it too; a page whose tab has not come up
        // gets no apply notice, as the OK test shows.
        frame.frame->tabs()->setCurrentIndex(1);
        QPushButton* apply = frame.frame->applyButton();
        QVERIFY(!apply->isEnabled());
        frame.first->markChanged(true);
        frame.second->markChanged(true);
        // The second page is still changed, so Apply must stay enabled. One flag shared by both
        // pages would be switched off here.
        frame.first->markChanged(false);
        QVERIFY(apply->isEnabled());
        frame.second->markChanged(false);
        QVERIFY(!apply->isEnabled());
        frame.second->markChanged(true);
        // Drops the show notices, leaving what the click alone causes.
        frame.log.clear();
        QTest::mouseClick(apply, Qt::LeftButton);
        // The first page is unchanged by now and still hears of Apply, so the notice goes to pages
        // shown, not just to pages changed.
        QCOMPARE(frame.log, (QStringList{"First apply", "Second apply"}));
        // The pages' applyChanges only logs and reports nothing to the site, so the frame itself
        // has to clear the changed state.
        QVERIFY(!apply->isEnabled());
        QVERIFY(frame.frame->isVisible());
    }

    void okAppliesThePagesShownCancelNone_data()
    {
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QStringList>("notices");
        // The second tab is not opened in this test, so OK must leave the second page without any
        // notice.
        QTest::newRow("OK") << true << QStringList{"First show", "First apply"};
        QTest::newRow("Cancel") << false << QStringList{"First show"};
    }

    void okAppliesThePagesShownCancelNone()
    {
        QFETCH(bool, ok);
        Frame frame;
        QSignalSpy finished(frame.frame.get(), &QDialog::finished);
        QTest::mouseClick(ok ? frame.frame->okButton() : frame.frame->cancelButton(),
                          Qt::LeftButton);
        QTEST(frame.log, "notices");
        QCOMPARE(finished.size(), 1);
        QCOMPARE(finished.first().first().toInt(), ok ? QDialog::Accepted : QDialog::Rejected);
    }

    void pagesThatCannotBeMade_data()
    {
        QTest::addColumn<QStringList>("pages");
        QTest::addColumn<int>("error");
        QTest::newRow("a control naming no pages") << QStringList() << ComError::kMemberNotFound;
        QTest::newRow("a page nobody registered")
            << QStringList{"{6a1f0c0e-53b9-4d59-9d56-1d8c7a0a3f11}"}
            << platform::com::ComponentRegistry::kCannotCreateObject;
    }

    void pagesThatCannotBeMade()
    {
        QFETCH(QStringList, pages);
        QTemporaryDir folder;
        // Points the registry at a file in a new, empty folder before pages are made, so that
        // components registered on the machine cannot affect the result.
        platform::com::ComponentRegistry::setLocation(folder.filePath("components.json"));
        // The list starts with an entry, so finding it empty afterwards proves that a failed call
        // clears it.
        QList<ObjectRef> made{std::make_shared<ControlNaming>(QStringList())};
        const platform::com::ComStatus status =
            PropertyPageFrame::createPages(std::make_shared<ControlNaming>(pages), made);
        QVERIFY(!status);
        QTEST(status.error().number(), "error");
        QVERIFY(made.isEmpty());
    }
};

QTEST_MAIN(PropertyPageFrameTest)
#include "tst_propertypageframe.moc"
