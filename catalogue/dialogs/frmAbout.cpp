/*
 * Builds the about box in twips from literal texts and starts the system information program from
 * it. The constructor registers the picture resource first, fixes the frame, then calls
 * createControls, which makes the child widgets through the helpers label, blackText and line. The
 * dialog owns its children through Qt's parent links, and it deletes itself when closed, so it has
 * to be created with new. The two buttons lead to close and to StartSysInfo.
 */
#include "catalogue/dialogs/frmAbout.h"

#include "catalogue/dialogs/DialogFrame.h"
#include "catalogue/dialogs/HorizontalLine.h"
#include "catalogue/main/MessageBox.h"
#include "platform/Twips.h"
#include "platform/WidgetPlacement.h"

#include <QIcon>
#include <QLabel>
#include <QPushButton>

// The icon lives in a static library, whose resources are registered only
// when asked for by name.
static void registerDialogPictures()
{
    // The macro declares a function of its own, so it has to be expanded outside any namespace;
    // inside catalogue::dialogs the linker would look for the wrong name.
    Q_INIT_RESOURCE(dialogs);
}

namespace catalogue::dialogs {

namespace {

const QString kDescription = QStringLiteral(
    "A catalogue of your movie collection: browse it by medium, sort and search it, keep track "
    "of what you have seen and lent out, attach covers and print lists.");
const QString kNotice = QStringLiteral(
    "Reelhaus Movies comes without any warranty. Keep a backup copy of your catalogue.");

QLabel* label(QWidget* parent, const char* name, const QString& text, const QRect& twips)
{
    auto* result = new QLabel(text, parent);
    result->setObjectName(QString::fromLatin1(name));
    // Plain text keeps QLabel from guessing at rich text, so a "<" in a caption would be shown as
    // it is.
    result->setTextFormat(Qt::PlainText);
    result->setWordWrap(true);
    result->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    platform::placeInTwips(*result, twips);
    return result;
}

void blackText(QLabel& label)
{
    QPalette palette = label.palette();
    // QLabel draws its text in the WindowText colour. Only that entry changes; the rest of the
    // palette stays as inherited.
    palette.setColor(QPalette::WindowText, Qt::black);
    label.setPalette(palette);
}

// A line from (left, top) to (right, top) in twips, `pixels` thick.
void line(QWidget* parent, const char* name, const QColor& colour, int left, int right, int top,
          int pixels)
{
    auto* result = new HorizontalLine(colour, parent);
    result->setObjectName(QString::fromLatin1(name));
    // Both ends are converted before they are subtracted, so two lines with the same `right` end
    // on the same pixel even when their left ends round differently.
    result->setGeometry(platform::Twips::toPixelsX(left), platform::Twips::toPixelsY(top),
                        platform::Twips::toPixelsX(right) - platform::Twips::toPixelsX(left),
                        pixels);
}

} // namespace

frmAbout::frmAbout(QWidget* parent) : QDialog(parent)
{
    registerDialogPictures();
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QStringLiteral("About ") + programTitle());
    DialogFrame::apply(*this, {5730, 3555});
    setAttribute(Qt::WA_DeleteOnClose);
    createControls();
}

QString frmAbout::programTitle()
{
    return QStringLiteral("Reelhaus Movies");
}

QString frmAbout::versionText()
{
    return QStringLiteral("Version %1.%2.%3")
        .arg(REELHAUS_VERSION_MAJOR)
        .arg(REELHAUS_VERSION_MINOR)
        .arg(REELHAUS_VERSION_PATCH);
}

void frmAbout::createControls()
{
    auto* icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("Image1"));
    icon->setAccessibleName(programTitle());
    icon->setScaledContents(true);
    icon->setPixmap(QIcon(QStringLiteral(":/dialogs/reelhaus.png")).pixmap(48, 48));
    platform::placeInTwips(*icon, {120, 120, 600, 600});

    QLabel* title = label(this, "lblTitle", programTitle(), {1050, 240, 3885, 480});
    QFont titleFont = title->font();
    // The title is sized relative to the inherited font: 8 points become 12.
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.5);
    titleFont.setBold(true);
    title->setFont(titleFont);
    blackText(*title);
    label(this, "lblVersion", versionText(), {1050, 780, 3885, 225});
    blackText(*label(this, "lblDescription", kDescription, {1050, 1125, 3885, 1170}));

    // An etched separator: a grey line with a white one under it.
    line(this, "Line1(1)", QColor(0x80, 0x80, 0x80), 90, 5654, 2445, 1);
    // At 15 twips to the pixel this line starts one pixel lower (2460 against 2445) and one
    // further right (105 against 90) than the grey one.
    line(this, "Line1(0)", Qt::white, 105, 5654, 2460, 2);

    blackText(*label(this, "lblDisclaimer", kNotice, {360, 2625, 3870, 825}));

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("cmdOK"));
    ok->setDefault(true);
    platform::placeInTwips(*ok, {4245, 2625, 1260, 345});
    // Escape closes the box as "OK" does (QDialog's reject).
    connect(ok, &QPushButton::clicked, this, &frmAbout::close);

    auto* sysInfo = new QPushButton(QStringLiteral("&System Info..."), this);
    sysInfo->setObjectName(QStringLiteral("cmdSysInfo"));
    // Without this the button would become the default while it has the focus, and Enter would
    // start the program instead of pressing "OK".
    sysInfo->setAutoDefault(false);
    platform::placeInTwips(*sysInfo, {4260, 3075, 1245, 345});
    connect(sysInfo, &QPushButton::clicked, this, &frmAbout::StartSysInfo);
}

void frmAbout::StartSysInfo()
{
    if (!m_systemInformation.start())
        main::MessageBox::information(
            this, QStringLiteral("System Information Is Unavailable At This Time"));
}

} // namespace catalogue::dialogs
