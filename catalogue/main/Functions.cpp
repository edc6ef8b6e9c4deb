/*
 * Brings the details panel, the status bar and the stars in line with the current movie, reading
 * and writing the panel's controls through MainWindow. The hidden rating text is the value that
 * counts: the seen-it flag may correct it, and the slider and stars are then set from it. A slider
 * move by the user goes the other way, from the slider to the text. Both ways end in
 * saveCurrentMovie().
 */
#include "catalogue/main/Functions.h"

#include "catalogue/data/CataloguePaths.h"
#include "catalogue/data/DataSource.h"
#include "catalogue/data/RecordSet.h"
#include "catalogue/main/CoverFile.h"
#include "catalogue/main/DetailsPanel.h"
#include "catalogue/main/MainWindow.h"
#include "catalogue/main/PictureFile.h"
#include "catalogue/main/SpinnerStep.h"
#include "catalogue/main/StatusPanels.h"
#include "catalogue/widgets/BoundCheckBox.h"
#include "catalogue/widgets/BoundDatePicker.h"
#include "catalogue/widgets/BoundLineEdit.h"
#include "catalogue/widgets/BoundText.h"

#include <QSignalBlocker>
#include <QSlider>

namespace catalogue::main::Functions {

namespace {

const QString kStarFile = QStringLiteral("\\ect\\star.gif");

const DetailsControls& panel(MainWindow& main)
{
    return main.details().controls();
}

// Moves the slider without it counting as the user's rating.
void setSliderQuietly(QSlider& slider, int stars)
{
    // MainWindow connects valueChanged to ApplySliderRating, so without the blocker showing a
    // movie would write its rating text and save it.
    const QSignalBlocker quiet(slider);
    slider.setValue(stars);
}

void showSeenAndRated(MainWindow& main, int stars)
{
    const DetailsControls& c = panel(main);
    c.lastViewed->setEnabled(true);
    c.myRating->setEnabled(true);
    setSliderQuietly(*c.myRating, stars);
    main.details().showStars(stars);
}

// The look of a movie that is not seen; the rating text is the caller's.
void showUnrated(MainWindow& main)
{
    const DetailsControls& c = panel(main);
    c.lastViewed->setEnabled(false);
    // The slider's range starts at 1, so it rests there disabled while the stars show 0.
    setSliderQuietly(*c.myRating, 1);
    c.myRating->setEnabled(false);
    main.details().showStars(0);
}

void showNotSeen(MainWindow& main)
{
    // Written to the bound field, so the save at the end of ApplySeenItState stores the 0.
    panel(main).ratingText->setText(QStringLiteral("0"));
    showUnrated(main);
}

bool hasCurrentMovie(MainWindow& main)
{
    return main.movies().isOpen() && main.movies().recordset().currentRow() >= 0;
}

// A rating text of "1" to "5" gives its number of stars; anything else none.
int starsOf(const QString& ratingText)
{
    // "3" gives 3; "0", "6", "10" and an empty text give 0.
    if (ratingText.size() != 1 || ratingText[0] < QLatin1Char('1') ||
        ratingText[0] > QLatin1Char('5'))
        return 0;
    return ratingText[0].digitValue();
}

} // namespace

bool ShowMovieCount(MainWindow& main)
{
    if (!main.movies().isOpen())
        return false;
    main.statusPanels().setCount(
        QStringLiteral("# of Movies: %1").arg(main.movies().recordset().rowCount()));
    return true;
}

bool LoadStarPictures(MainWindow& main)
{
    const std::optional<QPixmap> star =
        PictureFile::load(data::CataloguePaths::resolve(main.programFolder(), kStarFile));
    // The stars keep the picture they had when the file cannot be loaded.
    if (!star)
        return false;
    main.details().setStarPicture(*star);
    return true;
}

bool ApplySeenItState(MainWindow& main)
{
    const DetailsControls& c = panel(main);
    // With no movie there is nothing to rate.
    if (!hasCurrentMovie(main)) {
        // Returns before the save, and leaves the rating text alone, since no movie owns it.
        showUnrated(main);
        return true;
    }
    switch (c.seenIt->checkState()) {
    case Qt::Unchecked:
        showNotSeen(main);
        break;
    case Qt::Checked:
        // Seeing a movie gives it at least one star.
        if (c.ratingText->text() == QLatin1String("0"))
            c.ratingText->setText(QStringLiteral("1"));
        // Ticking the box on a movie rated "0" has just made the text "1", so one star shows. A
        // text that is no rating leaves slider and stars as they are, but the movie is still
        // saved.
        if (const int stars = starsOf(c.ratingText->text()); stars > 0)
            showSeenAndRated(main, stars);
        break;
    case Qt::PartiallyChecked:
        break;
    }
    return main.saveCurrentMovie();
}

bool ApplyLentOutState(MainWindow& main)
{
    const DetailsControls& c = panel(main);
    const bool movie = hasCurrentMovie(main);
    const bool lentOut = movie && c.lentOut->checkState() == Qt::Checked;
    // Changes the field without saving the movie; the text is written with a later save.
    if (movie && !lentOut)
        c.lentTo->setText(QStringLiteral("Nobody"));
    c.lentTo->setEnabled(lentOut);
    c.dateLent->setEnabled(lentOut);
    return true;
}

bool ShowCurrentCover(MainWindow& main)
{
    const QString path = CoverFile::locate(main.programFolder(), panel(main).coverLocation->text());
    if (path.isEmpty()) {
        main.details().setCoverPicture({});
        return true;
    }
    const std::optional<QPixmap> cover = PictureFile::load(path);
    if (!cover)
        return false;
    main.details().setCoverPicture(*cover);
    return true;
}

bool ApplySliderRating(MainWindow& main, int stars)
{
    // Without a movie the rating text has no record to belong to, so nothing is shown or saved.
    if (!hasCurrentMovie(main))
        return false;
    main.details().showStars(stars);
    panel(main).ratingText->setText(QString::number(stars));
    return main.saveCurrentMovie();
}

bool StepSpinnerField(MainWindow& main, QLineEdit& field, int delta)
{
    // No result means that the text is not a whole number or the step would leave the range, as
    // 32767 with +1 does; the field then keeps its text.
    const std::optional<QString> result = SpinnerStep::stepped(field.text(), delta);
    if (!result) {
        main.reportProblem(
            QStringLiteral("\"%1\" cannot be stepped: it must stay a whole number from "
                           "-32768 to 32767.")
                .arg(field.text()));
        return false;
    }
    field.setText(*result);
    return true;
}

} // namespace catalogue::main::Functions
