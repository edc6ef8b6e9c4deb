/*
 * Shows a picture file, or a sentence saying why there is none, in a single label. The constructor
 * builds a window of fixed size; showCover() may then be called any number of times, each call
 * replacing the picture or text of the one before. The reason for a failure is worked out only
 * after loading has failed.
 */
#include "catalogue/dialogs/CoverViewer.h"

#include "platform/ClassicFonts.h"
#include "platform/PictureLoader.h"
#include "platform/Twips.h"
#include "platform/WidgetPlacement.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>

// The window's icon lives in a static library, whose resources are
// registered only when asked for by name.
static void registerDialogPictures()
{
    // The macro declares a function of the global namespace, so this call has to stand outside
    // catalogue::dialogs.
    Q_INIT_RESOURCE(dialogs);
}

namespace catalogue::dialogs {

namespace {

// The window's size is its area inside the frame, as for the main window.
const QSize kWindowTwips(3735, 5250);

// Expects a path whose picture did not load. The empty path is tested first, as it would otherwise
// be reported as a missing file with no name; a file that does exist must then be one the loader
// could not read.
QString whyNotShown(const QString& path)
{
    if (path.isEmpty())
        return QStringLiteral("This movie has no cover picture.");
    const QString shown = QDir::toNativeSeparators(path);
    if (!QFileInfo(path).isFile())
        return QStringLiteral("The cover picture cannot be shown: the file %1 does not exist. "
                              "Choose the cover again with \"Add\".")
            .arg(shown);
    return QStringLiteral("The cover picture cannot be shown: the file %1 cannot be read as a "
                          "JPEG, bitmap, GIF or metafile picture. Choose another cover with "
                          "\"Add\".")
        .arg(shown);
}

} // namespace

CoverViewer::CoverViewer(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      m_picture(new QLabel(this)), m_close(new QPushButton(QStringLiteral("Close"), this))
{
    // The icon below is found by its resource path only once the resources are registered.
    registerDialogPictures();
    setObjectName(QStringLiteral("MovieCover"));
    setWindowTitle(QStringLiteral("View Cover"));
    setWindowIcon(QIcon(QStringLiteral(":/dialogs/cover-viewer.png")));
    setFont(platform::ClassicFonts::font(QStringLiteral("MS Sans Serif"), 8.25));
    setFixedSize(platform::Twips::toPixels(kWindowTwips));

    m_picture->setObjectName(QStringLiteral("Image1"));
    m_picture->setAccessibleName(QStringLiteral("Cover"));
    m_picture->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_picture->setWordWrap(true);
    platform::placeInTwips(*m_picture, {120, 120, 3495, 4575});

    m_close->setObjectName(QStringLiteral("Command1"));
    m_close->setDefault(true);
    platform::placeInTwips(*m_close, {2400, 4800, 1095, 375});
    connect(m_close, &QPushButton::clicked, this, &CoverViewer::close);
}

void CoverViewer::showCover(const QString& path)
{
    const platform::com::PictureRef cover =
        path.isEmpty() ? nullptr : platform::PictureLoader::fromFile(path);
    if (cover) {
        // A QLabel holds either a pixmap or a text: setting one drops the other, so nothing of the
        // previous cover needs clearing.
        m_picture->setPixmap(QPixmap::fromImage(cover->image()));
        return;
    }
    m_picture->setText(whyNotShown(path));
}

} // namespace catalogue::dialogs
