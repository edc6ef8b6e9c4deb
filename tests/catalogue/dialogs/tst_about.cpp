// The about box, opened from the Help menu, and its system information
// button over a registry held in memory: reading registry values as text and
// the ways of finding the system information program, in turn.
#include "catalogue/dialogs/frmAbout.h"
#include "catalogue/main/MessageBox.h"
#include "MemoryRegistry.h"
#include "platform/Twips.h"
#include "tests/catalogue/main/CatalogueFixture.h"
#include "tests/catalogue/main/WindowDriver.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using catalogue::dialogs::frmAbout;
using catalogue::dialogs::SystemInformation;
using catalogue::main::MessageBox;
using platform::RegistryRoot;
using platform::RegistryValueType;

namespace {

const QString kToolKey = QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools\\MSINFO");
const QString kToolLocationKey = QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools Location");

// The main window with its about box open.
class About
{
public:
    About() : fixture({{{"Title", "Alien"}}}), driver(fixture.programFolder()) {}

    // Help > About, with the keyboard. "Help &Topics" and "Abou&t" share
    // their access key: T moves on from the first entry to "About", and
    // Enter chooses it.
    frmAbout* open() const
    {
        driver.chooseFromMenu(Qt::Key_H, {Qt::Key_T, Qt::Key_Return});
        return driver.window().findChild<frmAbout*>(QStringLiteral("frmAbout"));
    }

    CatalogueFixture fixture;
    WindowDriver driver;
};

// Where the desktop's programs are looked for: a folder the test fills.
class ProgramFolder
{
public:
    QString path() const { return m_dir.path(); }
    QString add(const QString& name, bool executable = true) const
    {
        const QString file = QDir(m_dir.path()).filePath(name);
        QFile program(file);
        program.open(QIODevice::WriteOnly);
        program.write("#!/bin/sh\n");
        program.close();
        if (executable)
            program.setPermissions(program.permissions() | QFileDevice::ExeOwner);
        return file;
    }

private:
    QTemporaryDir m_dir;
};

} // namespace

class AboutTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        platform::Twips::overrideDpi(96, 96);
        MessageBox::answerBoxesInTests();
    }
    void init() { MessageBox::clearLastText(); }
    void cleanup() { QCOMPARE(MessageBox::queuedAnswers(), 0); }

    void helpAboutShowsTheBoxNotModal()
    {
        About a;
        QVERIFY(a.driver.isOpen());
        frmAbout* about = a.open();
        QVERIFY(about);
        QVERIFY(about->isVisible());
        QVERIFY(!about->isModal());
        QCOMPARE(about->windowTitle(), QStringLiteral("About Reelhaus Movies"));
        QCOMPARE(about->size(), QSize(382, 237));
        QCOMPARE(about->minimumSize(), about->maximumSize());
        QVERIFY(!(about->windowFlags() & Qt::WindowMinimizeButtonHint));
        QVERIFY(!(about->windowFlags() & Qt::WindowMaximizeButtonHint));
        QVERIFY((about->geometry().center() - a.driver.window().geometry().center())
                    .manhattanLength() <= 2);
        // A second Help > About brings the same box to the front.
        QCOMPARE(a.open(), about);
    }

    void controlsStandInTheirPlaces_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QRect>("pixels");
        QTest::newRow("icon") << "Image1"
                              << "" << QRect(8, 8, 40, 40);
        QTest::newRow("title") << "lblTitle"
                               << "Reelhaus Movies" << QRect(70, 16, 259, 32);
        QTest::newRow("version") << "lblVersion"
                                 << "Version 1.5.3" << QRect(70, 52, 259, 15);
        QTest::newRow("description") << "lblDescription"
                                     << "*" << QRect(70, 75, 259, 78);
        QTest::newRow("notice") << "lblDisclaimer"
                                << "*" << QRect(24, 175, 258, 55);
        QTest::newRow("ok") << "cmdOK"
                            << "OK" << QRect(283, 175, 84, 23);
        QTest::newRow("system info") << "cmdSysInfo"
                                     << "&System Info..." << QRect(284, 205, 83, 23);
        QTest::newRow("grey line") << "Line1(1)"
                                   << "" << QRect(6, 163, 371, 1);
        QTest::newRow("white line") << "Line1(0)"
                                    << "" << QRect(7, 164, 370, 2);
    }
    void controlsStandInTheirPlaces()
    {
        QFETCH(QString, name);
        QFETCH(QString, text);
        QFETCH(QRect, pixels);
        About a;
        QVERIFY(a.driver.isOpen());
        frmAbout* about = a.open();
        QVERIFY(about);
        auto* widget = about->findChild<QWidget*>(name);
        QVERIFY2(widget, qPrintable(name));
        QCOMPARE(widget->geometry(), pixels);
        QString shown;
        if (auto* label = qobject_cast<QLabel*>(widget))
            shown = label->pixmap().isNull() ? label->text() : QString();
        else if (auto* button = qobject_cast<QPushButton*>(widget))
            shown = button->text();
        if (text == "*")
            QVERIFY2(shown.size() > 20, qPrintable(shown));
        else
            QCOMPARE(shown, text);
    }

    void iconAndSeparatorAreDrawn()
    {
        About a;
        QVERIFY(a.driver.isOpen());
        frmAbout* about = a.open();
        QVERIFY(about);
        const QPixmap icon = about->findChild<QLabel*>("Image1")->pixmap();
        QVERIFY(!icon.isNull());
        QVERIFY(about->findChild<QLabel*>("Image1")->hasScaledContents());
        QImage drawn = about->grab().toImage();
        const QPoint grey(100, 163);
        const QPoint white(100, 165);
        QCOMPARE(drawn.pixelColor(grey), QColor(0x80, 0x80, 0x80));
        QCOMPARE(drawn.pixelColor(white), QColor(Qt::white));
    }

    void okEnterAndEscapeClose_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("OK clicked") << 0;
        QTest::newRow("Enter") << int(Qt::Key_Return);
        QTest::newRow("Escape") << int(Qt::Key_Escape);
    }
    void okEnterAndEscapeClose()
    {
        QFETCH(int, key);
        About a;
        QVERIFY(a.driver.isOpen());
        QPointer<frmAbout> about = a.open();
        QVERIFY(about);
        QTRY_VERIFY(about->isActiveWindow());
        if (key)
            QTest::keyClick(about->focusWidget() ? about->focusWidget() : about.data(),
                            Qt::Key(key));
        else
            QTest::mouseClick(about->findChild<QPushButton*>("cmdOK"), Qt::LeftButton);
        QTRY_VERIFY(!about);
        QVERIFY(MessageBox::lastText().isEmpty());
    }

    void getKeyValue_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("read");
        QTest::addColumn<QString>("text");

        const int string = int(RegistryValueType::String);
        const int number = int(RegistryValueType::Number32);
        const int other = int(RegistryValueType::Other);
        QTest::newRow("string with its closing zero")
            << string << QByteArray("/opt/info/sysinfo\0", 18) << true << "/opt/info/sysinfo";
        QTest::newRow("string without a closing zero")
            << string << QByteArray("/opt/info/sysinfo") << true << "/opt/info/sysinfo";
        QTest::newRow("string in UTF-8")
            << string << QByteArray("/opt/Programme/Über\0", 21) << true << "/opt/Programme/Über";
        QTest::newRow("number") << number << QByteArray("\x05\x01\x00\x00", 4) << true << "261";
        QTest::newRow("number whose high bytes are zero")
            << number << QByteArray("\x00\x01\x00\x00", 4) << true << "256";
        QTest::newRow("number with the top bit set")
            << number << QByteArray("\xff\xff\xff\xff", 4) << true << "4294967295";
        QTest::newRow("another kind leaves the text")
            << other << QByteArray("\x01\x02\x03", 3) << true << "as passed";
        QTest::newRow("1024 bytes")
            << string << QByteArray(1023, 'a') + '\0' << true << QString(1023, u'a');
        QTest::newRow("1025 bytes are not read")
            << string << QByteArray(1024, 'a') + '\0' << false << "";
    }
    void getKeyValue()
    {
        QFETCH(int, type);
        QFETCH(QByteArray, bytes);
        QFETCH(bool, read);
        QFETCH(QString, text);
        MemoryRegistry registry;
        registry.setValue(kToolKey, QStringLiteral("PATH"), RegistryValueType(type), bytes);

        QString value = QStringLiteral("as passed");
        QCOMPARE(SystemInformation::GetKeyValue(registry, RegistryRoot::LocalMachine, kToolKey,
                                                QStringLiteral("PATH"), value),
                 read);
        QCOMPARE(value, text);
        // Reading asks for no more than read access, all a standard user gets.
        QCOMPARE(registry.accessAsked,
                 QList<platform::RegistryAccess>{platform::RegistryAccess::Read});
    }

    void missingKeyOrValueEmptiesTheText_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::newRow("no such value") << kToolKey << "MSINFO";
        QTest::newRow("no such key") << kToolLocationKey << "PATH";
        QTest::newRow("the desktop's own registry") << ""
                                                    << "";
    }
    void missingKeyOrValueEmptiesTheText()
    {
        QFETCH(QString, key);
        QFETCH(QString, value);
        MemoryRegistry memory;
        memory.setString(kToolKey, QStringLiteral("PATH"), QStringLiteral("/opt/info"));
        const platform::Registry& registry =
            key.isEmpty() ? platform::Registry::system() : static_cast<platform::Registry&>(memory);
        if (key.isEmpty()) {
            key = kToolKey;
            value = QStringLiteral("PATH");
        }
        QString text = QStringLiteral("as passed");
        QVERIFY(!SystemInformation::GetKeyValue(registry, RegistryRoot::LocalMachine, key, value,
                                                text));
        QVERIFY(text.isEmpty());
    }

    void systemInfoButtonStartsTheFirstToolFound_data()
    {
        QTest::addColumn<QString>("toolPath");     // the first key's value; "" none, "?" binary
        QTest::addColumn<QString>("toolFolder");   // "here", "empty" or "" for no second key
        QTest::addColumn<QStringList>("programs"); // desktop programs on the search path
        QTest::addColumn<bool>("starts");          // whether starting succeeds
        QTest::addColumn<QString>("started");      // what was started; "" the message

        QTest::newRow("the first key wins")
            << "/opt/info/sysinfo"
            << "here" << QStringList{"hardinfo"} << true << "/opt/info/sysinfo";
        QTest::newRow("the first key of another kind")
            << "?"
            << "here" << QStringList{"hardinfo"} << true << "";
        QTest::newRow("the second key's folder holds the tool")
            << ""
            << "here" << QStringList{"hardinfo"} << true << "MSINFO32.EXE";
        QTest::newRow("the second key's folder without the tool")
            << ""
            << "empty" << QStringList{} << true << "";
        QTest::newRow("no keys: the desktop's program")
            << ""
            << "" << QStringList{"hardinfo"} << true << "hardinfo";
        QTest::newRow("no keys: the first desktop program in order")
            << ""
            << "" << QStringList{"cpu-x", "hardinfo", "kinfocenter"} << true << "kinfocenter";
        QTest::newRow("nothing found") << ""
                                       << "" << QStringList{} << true << "";
        QTest::newRow("the tool does not start") << "/opt/info/sysinfo"
                                                 << "" << QStringList{} << false << "";
    }
    void systemInfoButtonStartsTheFirstToolFound()
    {
        QFETCH(QString, toolPath);
        QFETCH(QString, toolFolder);
        QFETCH(QStringList, programs);
        QFETCH(bool, starts);
        QFETCH(QString, started);
        MemoryRegistry registry;
        if (toolPath == "?")
            registry.setValue(kToolKey, QStringLiteral("PATH"), RegistryValueType::Other,
                              QByteArray("\x01\x02", 2));
        else if (!toolPath.isEmpty())
            registry.setString(kToolKey, QStringLiteral("PATH"), toolPath);
        QTemporaryDir folder;
        if (!toolFolder.isEmpty())
            registry.setString(kToolLocationKey, QStringLiteral("MSINFO"), folder.path());
        if (toolFolder == "here") {
            // Names match without regard to case, as the folder was written for.
            QFile tool(QDir(folder.path()).filePath("msinfo32.exe"));
            QVERIFY(tool.open(QIODevice::WriteOnly));
        }
        ProgramFolder path;
        for (const QString& program : programs)
            path.add(program);
        // A file of the first name that cannot be run is passed over.
        if (!programs.contains("kinfocenter"))
            path.add(QStringLiteral("kinfocenter"), false);

        About a;
        QVERIFY(a.driver.isOpen());
        frmAbout* about = a.open();
        QVERIFY(about);
        QStringList startedPrograms;
        about->systemInformation().setRegistry(registry);
        about->systemInformation().setSearchPath({path.path()});
        about->systemInformation().setStarter(
            [&startedPrograms, starts](const QString& program, const QStringList&) {
                startedPrograms << program;
                return starts && !program.isEmpty();
            });

        if (started.isEmpty())
            MessageBox::queueAnswer(MessageBox::Answer::Ok);
        QTest::mouseClick(about->findChild<QPushButton*>("cmdSysInfo"), Qt::LeftButton);

        if (started.isEmpty()) {
            QCOMPARE(MessageBox::lastText(),
                     QStringLiteral("System Information Is Unavailable At This Time"));
            QCOMPARE(MessageBox::lastTitle(), QStringLiteral("Reelhaus Movies"));
            QVERIFY(startedPrograms.size() <= 1);
            return;
        }
        QVERIFY(MessageBox::lastText().isEmpty());
        QCOMPARE(startedPrograms.size(), 1);
        QVERIFY2(startedPrograms.first().endsWith(started, Qt::CaseInsensitive),
                 qPrintable(startedPrograms.first()));
    }
};

QTEST_MAIN(AboutTest)
#include "tst_about.moc"
