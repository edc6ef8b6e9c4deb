// The Qt Designer plugin as Designer loads it: from its folder, through
// QPluginLoader, then asked for the widget and its task menu.
#include "LanebarWidget.h"
#include "platform/widgets/PropertyPageFrame.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDomDocument>
#include <QLineEdit>
#include <QPluginLoader>
#include <QPushButton>
#include <QTabWidget>
#include <QtDesigner/QDesignerFormEditorInterface>
#include <QtDesigner/QDesignerTaskMenuExtension>
#include <QtDesigner/QExtensionManager>
#include <QTest>
#include <QTimer>
#include <QtUiPlugin/QDesignerCustomWidgetInterface>

namespace {

// A Designer core with only what the plugin uses: the extension manager.
class FormEditorCore : public QDesignerFormEditorInterface
{
public:
    // The setter is protected in the Qt base class, hence the subclass. The manager is a child of
    // the core and is deleted with it.
    FormEditorCore() { setExtensionManager(new QExtensionManager(this)); }
};

} // namespace

class TestLanebarDesignerPlugin : public QObject
{
    Q_OBJECT

private slots:
    // A failure here keeps the other tests from running, so they can use m_plugin without checking
    // it.
    void initTestCase()
    {
        // The directory macro is a string literal that the compiler joins with the file name.
        m_loader.setFileName(
            QStringLiteral(REELHAUS_DESIGNER_PLUGINS_DIR "/liblanebarwidgetplugin.so"));
        QVERIFY2(m_loader.load(), qPrintable(m_loader.errorString()));
        m_plugin = qobject_cast<QDesignerCustomWidgetInterface*>(m_loader.instance());
        QVERIFY(m_plugin);
    }

    void describesTheWidgetForTheWidgetBoxAndUic()
    {
        QCOMPARE(m_plugin->name(), QStringLiteral("LanebarWidget"));
        QCOMPARE(m_plugin->includeFile(), QStringLiteral("LanebarWidget.h"));
        QVERIFY(!m_plugin->isContainer());
        QVERIFY(!m_plugin->icon().isNull());

        QDomDocument dom;
        QVERIFY(dom.setContent(m_plugin->domXml()));
        QCOMPARE(dom.documentElement()
                     .firstChildElement(QStringLiteral("widget"))
                     .attribute(QStringLiteral("class")),
                 QStringLiteral("LanebarWidget"));
        // The JSON of the groups is no text for translators.
        bool contentsUntranslated = false;
        // Finds the entries at any depth of the document. If none is named "Contents" the flag
        // stays false, so a missing entry fails just like one open to translation.
        const QDomNodeList stringProperties =
            dom.elementsByTagName(QStringLiteral("stringpropertyspecification"));
        for (int index = 0; index < stringProperties.size(); ++index) {
            const QDomElement property = stringProperties.at(index).toElement();
            if (property.attribute(QStringLiteral("name")) == QStringLiteral("Contents"))
                contentsUntranslated =
                    property.attribute(QStringLiteral("notr")) == QStringLiteral("true");
        }
        QVERIFY(contentsUntranslated);
    }

    void createsTheWidgetWithItsControl()
    {
        // The form is the parent of the created widget and deletes it at the end of the test.
        QWidget form;
        QWidget* made = m_plugin->createWidget(&form);
        auto* bar = qobject_cast<LanebarWidget*>(made);
        QVERIFY(bar);
        QCOMPARE(bar->parentWidget(), &form);
        QVERIFY2(bar->isAvailable(), qPrintable(bar->errorString()));
    }

    void editLanebarOpensTheTwoDesignPages()
    {
        FormEditorCore core;
        // Has to come before the extension is asked for, because the task menu is looked up in the
        // manager of this core.
        m_plugin->initialize(&core);
        QVERIFY(m_plugin->isInitialized());
        QWidget form;
        auto* bar = qobject_cast<LanebarWidget*>(m_plugin->createWidget(&form));
        auto* taskMenu = qt_extension<QDesignerTaskMenuExtension*>(core.extensionManager(), bar);
        QVERIFY(taskMenu);
        QAction* edit = taskMenu->preferredEditAction();
        QVERIFY(edit && taskMenu->taskActions().contains(edit));
        QCOMPARE(edit->text(), QStringLiteral("Edit Lanebar…"));

        // The frame is modal: answer it once it shows, adding a group "Media".
        QStringList tabs;
        // Started before trigger(), which does not return while the modal frame is open. The zero
        // timer fires inside the frame's event loop, and the captured locals are still alive then.
        QTimer::singleShot(0, this, [&] {
            auto* frame =
                qobject_cast<platform::PropertyPageFrame*>(QApplication::activeModalWidget());
            if (!frame)
                return;
            for (int index = 0; index < frame->tabs()->count(); ++index)
                tabs << frame->tabs()->tabText(index);
            // The group must be added first, since the caption box is for the group being shown.
            frame->findChild<QAbstractButton*>(QStringLiteral("cmdNewGroup"))->click();
            QTest::keyClicks(frame->findChild<QLineEdit*>(QStringLiteral("txtMenuGroupCaption")),
                             QStringLiteral("Media"));
            // OK writes the group to the bar and closes the frame, which lets trigger() return.
            frame->okButton()->click();
        });
        edit->trigger();

        // Stays empty if the timer found no frame, so this comparison also shows that the frame
        // opened.
        QCOMPARE(tabs, QStringList({QStringLiteral("Menu"), QStringLiteral("Settings")}));
        QCOMPARE(bar->groupCount(), 1);
        // Groups count from 1 here, so this is the one added in the frame.
        QCOMPARE(bar->groupCaption(1), QStringLiteral("Media"));
        // The quotes are part of the search, so the caption has to be a complete JSON string.
        QVERIFY(bar->Contents().contains(QStringLiteral("\"Media\"")));
    }

private:
    QPluginLoader m_loader;
    // Points to the plugin's root object, which belongs to the loader and is not deleted here. It
    // is null until initTestCase() has run.
    QDesignerCustomWidgetInterface* m_plugin = nullptr;
};

QTEST_MAIN(TestLanebarDesignerPlugin)
#include "tst_lanebardesignerplugin.moc"
