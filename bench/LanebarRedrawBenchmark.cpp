// Median time of one full redraw of a Lanebar: the catalogue's filter bar, and
// a bar of 10 groups with 9 items each. A frame at 60 Hz lasts 16 ms.
//
//   bench-lanebar-redraw [--save FILE.png]   also writes the catalogue's bar as drawn

#include "bench/BenchTiming.h"
#include "menubar/control/Lanebar.h"
#include "menubar/control/LanebarSurface.h"
#include "platform/Twips.h"

#include <algorithm>
#include <cstdio>
#include <QApplication>
#include <QElapsedTimer>
#include <QPainter>
#include <vector>

using lanebar::Lanebar;

namespace {

constexpr int kRuns = 300;

// Ends the process with exit code 1 on the first failed setter, so a half-configured bar is never
// timed.
void require(const platform::com::ComStatus& status)
{
    if (!status.isOk()) {
        std::fprintf(stderr, "setting up the bar failed\n");
        std::exit(1);
    }
}

platform::com::PictureRef icon(int number)
{
    // A new QImage has uninitialised pixels, so the transparent fill has to come before the circle
    // is painted.
    QImage image(32, 32, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // 47 shares no factor with 360, so hues repeat only after 360 numbers: 11 gives 517 % 360 =
    // 157, 12 gives 204.
    painter.setBrush(QColor::fromHsv((number * 47) % 360, 160, 220));
    painter.drawEllipse(2, 2, 28, 28);
    return platform::com::Picture::fromImage(image);
}

// Captions, counts and images go to the group and item selected last through the 1-based index
// setters, so each index must be set before the properties that belong to it.
void fill(Lanebar& bar, QSize twips, int groups, int openGroup, const QStringList& captions)
{
    bar.resize(platform::Twips::toPixels(twips));
    require(bar.setBackColor(0x00FFFFFF));
    require(bar.setMenuGroupColor(0x00C0C0C0));
    require(bar.setMenuGroupHoverColor(0x00E0E0E0));
    require(bar.setMenuItemFontColor(0x00808080));
    require(bar.setMenuGroupFontName(QStringLiteral("DejaVu Sans")));
    require(bar.setMenuItemFontName(QStringLiteral("DejaVu Sans")));
    require(bar.setMenuGroupFontSize(8.25f));
    require(bar.setMenuItemFontSize(8.25f));
    require(bar.setMenuGroupCount(groups));
    for (int g = 1; g <= groups; ++g) {
        require(bar.setMenuGroupIndex(g));
        require(bar.setMenuGroupCaption(groups == 1 ? QStringLiteral("Media Filter ")
                                                    : QStringLiteral("Group %1").arg(g)));
        require(bar.setMenuItemCount(int32_t(captions.size())));
        for (int k = 1; k <= captions.size(); ++k) {
            require(bar.setMenuItemIndex(k));
            require(bar.setMenuItemCaption(captions[k - 1]));
            // With at most 9 items per group the numbers stay distinct: group 2, item 3 gives 23,
            // and group 10, item 9 gives 109.
            require(bar.setMenuItemImage(icon(g * 10 + k)));
        }
    }
    // The loop leaves the last group selected, so the wanted one is selected again here, such as 5
    // of 10.
    require(bar.setMenuGroupIndex(openGroup));
}

// Times each redraw on its own and takes the median, so a few slow runs barely move the result.
double medianRedrawMilliseconds(Lanebar& bar)
{
    std::vector<double> times;
    times.reserve(kRuns);
    for (int run = 0; run < kRuns; ++run)
        times.push_back(bench::timeMs([&bar] { bar.redraw(); }));
    return bench::median(times);
}

} // namespace

int main(int argc, char** argv)
{
    // Qt picks its platform plugin while QApplication is constructed, so the default must be set
    // before that. A value already in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The figures are for the standard screen of 15 twips per pixel.
    platform::Twips::overrideDpi(96, 96);

    Lanebar catalogue;
    // At 15 twips per pixel, 1095 x 3015 twips become the 73 x 201 pixels printed below.
    fill(catalogue, QSize(1095, 3015), 1, 1,
         {"Show All", "Show DVD", "Show VHS", "Show Laser Disc", "Show Other"});
    catalogue.show();

    QStringList nine;
    for (int k = 1; k <= 9; ++k)
        nine << QStringLiteral("Item number %1").arg(k);
    Lanebar large;
    fill(large, QSize(1665, 12000), 10, 5, nine);
    large.show();

    std::printf("lanebar full redraw, median of %d runs\n", kRuns);
    std::printf("  catalogue bar, 1 group x 5 items, 73 x 201 px: %.3f ms\n",
                medianRedrawMilliseconds(catalogue));
    std::printf("  10 groups x 9 items, 111 x 800 px:            %.3f ms\n",
                medianRedrawMilliseconds(large));
    std::printf("  target: well under one frame, 16 ms\n");

    const QStringList arguments = app.arguments();
    const qsizetype save = arguments.indexOf(QStringLiteral("--save"));
    // indexOf gives -1 without the option, and a --save with no file name after it writes nothing.
    if (save >= 0 && save + 1 < arguments.size()) {
        catalogue.redraw();
        auto* surface = catalogue.findChild<lanebar::LanebarSurface*>();
        if (!surface->canvas().save(arguments[save + 1])) {
            std::fprintf(stderr, "could not write %s\n", qPrintable(arguments[save + 1]));
            return 1;
        }
    }
    return 0;
}
