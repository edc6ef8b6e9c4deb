/*
 * Describes LanebarWidget to Designer through fixed answers, makes its instances and adds the task
 * menu to the editor. The descriptive methods hold no state and can be asked before initialize(),
 * which registers the menu factory once and sets the one flag kept here. The class name returned
 * by name() recurs in domXml(), and the two must stay equal for Designer to match them.
 */
#include "menubar/widget/designer/LanebarDesignerPlugin.h"

#include "menubar/widget/designer/LanebarTaskMenuFactory.h"
#include "menubar/widget/LanebarWidget.h"

#include <QPainter>
#include <QtDesigner/QDesignerFormEditorInterface>
#include <QtDesigner/QDesignerTaskMenuExtension>
#include <QtDesigner/QExtensionManager>

namespace {

// The widget box's picture of the bar: two headers above the open group's
// items, drawn here rather than shipped.
QPixmap drawBarIcon()
{
    QPixmap picture(32, 32);
    // A new QPixmap has undefined pixels, so it is cleared before the bar is drawn on its middle
    // part.
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    // Grey goes down first as the background. The headers then cover x 7 to 24 of its 6 to 25,
    // which leaves one grey pixel as a border on each side.
    painter.fillRect(6, 1, 20, 30, QColor(0x80, 0x80, 0x80));
    painter.fillRect(7, 2, 18, 5, QColor(0xd4, 0xd0, 0xc8));
    painter.fillRect(7, 24, 18, 5, QColor(0xd4, 0xd0, 0xc8));
    painter.fillRect(12, 9, 8, 6, Qt::white);
    painter.fillRect(12, 17, 8, 2, Qt::white);
    return picture;
}

} // namespace

LanebarDesignerPlugin::LanebarDesignerPlugin(QObject* parent) : QObject(parent) {}

QString LanebarDesignerPlugin::name() const
{
    return QStringLiteral("LanebarWidget");
}

QString LanebarDesignerPlugin::group() const
{
    return QStringLiteral("Reelhaus Widgets");
}

QString LanebarDesignerPlugin::toolTip() const
{
    return QStringLiteral("Lanebar: a vertical menu bar of groups and items");
}

QString LanebarDesignerPlugin::whatsThis() const
{
    return QStringLiteral("A vertical menu bar: group headers at the top and bottom, the open "
                          "group's items (an icon with a caption) between them. Right-click it "
                          "and choose \"Edit Lanebar…\" to edit its groups, items and looks.");
}

QString LanebarDesignerPlugin::includeFile() const
{
    // Forms carry this name into the #include that uic generates, so code built from them needs
    // the header's directory on its include path.
    return QStringLiteral("LanebarWidget.h");
}

QIcon LanebarDesignerPlugin::icon() const
{
    return QIcon(drawBarIcon());
}

bool LanebarDesignerPlugin::isContainer() const
{
    // False keeps Designer from letting other widgets be dropped into the bar as children.
    return false;
}

QWidget* LanebarDesignerPlugin::createWidget(QWidget* parent)
{
    return new LanebarWidget(parent);
}

bool LanebarDesignerPlugin::isInitialized() const
{
    return m_initialized;
}

void LanebarDesignerPlugin::initialize(QDesignerFormEditorInterface* core)
{
    // A repeated call must not register a second factory for the same extension.
    if (m_initialized)
        return;
    QExtensionManager* manager = core->extensionManager();
    // The manager is passed as the factory's parent and so deletes it; no pointer needs to be kept
    // here.
    manager->registerExtensions(new LanebarTaskMenuFactory(manager),
                                Q_TYPEID(QDesignerTaskMenuExtension));
    m_initialized = true;
}

// The widget as Designer places it (the control's design size), and which of
// its texts are not for translators: the groups and items travel as one JSON
// text, and font names are names.
QString LanebarDesignerPlugin::domXml() const
{
    return QStringLiteral(R"(<ui language="c++" displayname="Lanebar">
 <widget class="LanebarWidget" name="lanebar">
  <property name="geometry">
   <rect><x>0</x><y>0</y><width>111</width><height>298</height></rect>
  </property>
 </widget>
 <customwidgets>
  <customwidget>
   <class>LanebarWidget</class>
   <propertyspecifications>
    <stringpropertyspecification name="Contents" notr="true" type="multiline"/>
    <stringpropertyspecification name="MenuGroupFontName" notr="true" type="singleline"/>
    <stringpropertyspecification name="MenuItemFontName" notr="true" type="singleline"/>
   </propertyspecifications>
  </customwidget>
 </customwidgets>
</ui>
)");
}
