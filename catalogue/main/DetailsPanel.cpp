/*
 * Builds every control of the details frame at fixed twip positions and keeps the pointers in
 * m_controls for the main window. The constructor sets the font, draws the lines, fills the frame
 * row by row and then prepares the stars. The helpers at the top create, name and place a widget
 * in one step, and labels are positioned from the finished geometry of their field. The methods
 * after that work on the stored controls: they enable fields, find captions through the buddy
 * links and show pictures.
 */
#include "catalogue/main/DetailsPanel.h"

#include "catalogue/data/CatalogueSchema.h"
#include "catalogue/main/CoverPicture.h"
#include "catalogue/main/LinkLabel.h"
#include "catalogue/main/PictureFile.h"
#include "catalogue/main/ProgramSettings.h"
#include "catalogue/main/UpDownButtons.h"
#include "catalogue/widgets/BoundCheckBox.h"
#include "catalogue/widgets/BoundComboBox.h"
#include "catalogue/widgets/BoundDatePicker.h"
#include "catalogue/widgets/BoundLineEdit.h"
#include "catalogue/widgets/BoundPlainTextEdit.h"
#include "catalogue/widgets/BoundText.h"
#include "platform/ClassicFonts.h"
#include "platform/OleColor.h"
#include "platform/Twips.h"
#include "platform/WidgetPlacement.h"

#include <QLabel>
#include <QPushButton>
#include <QSlider>

namespace catalogue::main {

namespace {

constexpr int kLabelGapTwips = 60;
constexpr int kStarTop = 2160;
// The stars are 480 twips apart and 465 wide, which leaves 15 twips between neighbours.
constexpr int kStarLefts[5] = {8640, 9120, 9600, 10080, 10560};
constexpr int kStarWidth = 465;
constexpr int kStarHeight = 360;

// Dark blues, in 0x00BBGGRR form.
constexpr uint32_t kTitleColour = 0x400000;
// The high byte is blue: 0x800000 is red 0, green 0, blue 128, and 0x400000 above is the same with
// blue 64.
constexpr uint32_t kLocationColour = 0x800000;

// Works for widgets whose constructor needs nothing but a parent. The parent owns the result, so
// callers keep plain pointers and never delete them.
template <class Widget> Widget* placed(QWidget* parent, const char* name, const QRect& twips)
{
    auto* widget = new Widget(parent);
    widget->setObjectName(QString::fromLatin1(name));
    platform::placeInTwips(*widget, twips);
    return widget;
}

// The most a field accepts is the size of the Movies column it edits.
int sizeOf(const char* column)
{
    return data::CatalogueSchema::textLimit(QStringLiteral("Movies"), QString::fromLatin1(column));
}

BoundLineEdit* textBox(QWidget* parent, const char* name, const QRect& twips,
                       const char* limitingColumn = nullptr)
{
    auto* box = placed<BoundLineEdit>(parent, name, twips);
    // Without a column no limit is set here; the minutes, price and disc boxes are made that way.
    if (limitingColumn)
        box->setLengthLimit(sizeOf(limitingColumn));
    return box;
}

BoundPlainTextEdit* multiLineTextBox(QWidget* parent, const char* name, const QRect& twips,
                                     const char* limitingColumn)
{
    auto* box = placed<BoundPlainTextEdit>(parent, name, twips);
    box->setMaxLength(sizeOf(limitingColumn));
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab goes on to the next field instead of being typed into the text, which keeps the whole
    // panel reachable by keyboard.
    box->setTabChangesFocus(true);
    return box;
}

void setTextColour(QWidget* widget, uint32_t oleColour)
{
    QPalette palette = widget->palette();
    // Edit boxes draw their contents in the Text colour; WindowText, which labels use, would not
    // change them.
    palette.setColor(QPalette::Text, platform::OleColor::toColor(oleColour));
    widget->setPalette(palette);
}

BoundComboBox* dropDown(QWidget* parent, const char* name, const QRect& twips,
                        const char* limitingColumn)
{
    auto* box = placed<BoundComboBox>(parent, name, twips);
    box->setLengthLimit(sizeOf(limitingColumn));
    return box;
}

QPushButton* button(QWidget* parent, const char* name, const QString& caption, const QRect& twips,
                    const QString& toolTip = {})
{
    auto* result = placed<QPushButton>(parent, name, twips);
    result->setText(caption);
    result->setToolTip(toolTip);
    return result;
}

QPushButton* editListButton(QWidget* parent, const char* name, QPoint twips, const QString& tip)
{
    return button(parent, name, QStringLiteral("..."), QRect(twips, QSize(255, 255)), tip);
}

// A label stands to the left of the widget it is anchored to, on the same
// row; where the frame leaves no room on the left it stands just above.
QLabel* labelLeftOf(QWidget* anchor, const QString& caption)
{
    auto* label = new QLabel(caption, anchor->parentWidget());
    // A new label has no useful size until it is adjusted, and both its width and its height are
    // needed below. The anchor has to be placed already, since its position is read too.
    label->adjustSize();
    const int gap = platform::Twips::toPixelsX(kLabelGapTwips);
    // At 15 twips to the pixel, the plot box at 240 twips starts at x = 16 and the gap is 4, so a
    // caption wider than 12 pixels gives a negative left and is put above the box.
    const int left = anchor->x() - gap - label->width();
    if (left >= 0)
        label->move(left, anchor->y() + (anchor->height() - label->height()) / 2);
    else
        label->move(anchor->x(), anchor->y() - label->height());
    return label;
}

// The label names its field: as its buddy, and as the name screen readers
// hear, without the blanks that place the caption.
QLabel* buddyLabel(QWidget* field, const QString& caption)
{
    QLabel* label = labelLeftOf(field, caption);
    // Besides giving the field a keyboard mnemonic target, this link is what captionOf searches
    // for.
    label->setBuddy(field);
    field->setAccessibleName(caption.trimmed());
    return label;
}

BoundText* hiddenText(QObject* parent, const char* name)
{
    auto* text = new BoundText(parent);
    // A BoundText takes a QObject parent and has no place on the panel; it carries a column's
    // value without showing it.
    text->setObjectName(QString::fromLatin1(name));
    return text;
}

QLabel* picture(QWidget* parent, const char* name, const QRect& twips)
{
    auto* result = placed<QLabel>(parent, name, twips);
    // The pixmap is stretched to the label's box, whatever its own size.
    result->setScaledContents(true);
    return result;
}

QFrame* line(QWidget* parent, QFrame::Shape shape, const QRect& twips)
{
    auto* result = new QFrame(parent);
    result->setFrameShape(shape);
    result->setFrameShadow(QFrame::Sunken);
    platform::placeInTwips(*result, twips);
    return result;
}

} // namespace

DetailsPanel::DetailsPanel(QWidget* parent) : QGroupBox(QStringLiteral("Details"), parent)
{
    setObjectName(QStringLiteral("Frame1"));
    // Set before any label exists, because labelLeftOf measures each caption once, in the font
    // inherited at that moment, and nothing moves the label later.
    setFont(platform::ClassicFonts::font(QStringLiteral("MS Sans Serif"), 8.25));
    // Lines first, so that a wide label stands in front of a line, not behind it.
    createLines();
    createTopRows();
    createPlotRows();
    createRightColumn();
    createBottomRows();
    // Both calls go through all five star labels, so they have to come after createRightColumn has
    // made them.
    setStarPicture(PictureFile::builtInStar());
    showStars(0);
}

void DetailsPanel::createTopRows()
{
    DetailsControls& c = m_controls;
    c.title = textBox(this, "Text1", {720, 240, 2775, 285}, "Title");
    setTextColour(c.title, kTitleColour);
    buddyLabel(c.title, QStringLiteral("Title:"));
    c.rating = dropDown(this, "DBCombo4", {4200, 240, 975, 315}, "Rating");
    buddyLabel(c.rating, QStringLiteral("Rating:"));
    // The button begins 15 twips inside the right edge of its drop-down (4200 + 975 = 5175 against
    // 5160), so no gap shows. The other "..." buttons and the two spinners overlap their fields by
    // the same amount; when a field is moved or widened, its button has to follow.
    c.editRatings = editListButton(this, "Command5", {5160, 240}, QStringLiteral("Edit Ratings"));
    c.genre = dropDown(this, "DBCombo1", {6120, 240, 1215, 315}, "Genre");
    buddyLabel(c.genre, QStringLiteral("Genre:"));
    c.editGenres = editListButton(this, "Command6", {7320, 240}, QStringLiteral("Edit Genre's"));
    c.minutes = textBox(this, "Text3", {8400, 240, 495, 285});
    buddyLabel(c.minutes, QStringLiteral("Minutes:"));
    c.minutesSpinner = placed<UpDownButtons>(this, "UpDown1", {8880, 240, 240, 255});
    c.media = dropDown(this, "DBCombo5", {9720, 240, 855, 315}, "Media");
    buddyLabel(c.media, QStringLiteral(" Media:"));

    c.cast = textBox(this, "Text5", {840, 720, 5295, 285}, "Staring");
    buddyLabel(c.cast, QStringLiteral("Staring:"));
    // The last argument is the column that limits the length, while the caption is what the user
    // reads; the two need not be spelled alike.
    c.directorProducer = textBox(this, "Text2", {1680, 1080, 4455, 285}, "Director_Producer");
    buddyLabel(c.directorProducer, QStringLiteral("   Director/Producer:"));
}

void DetailsPanel::createPlotRows()
{
    DetailsControls& c = m_controls;
    c.plot = multiLineTextBox(this, "Text6", {240, 1680, 5895, 615}, "Plot");
    buddyLabel(c.plot, QStringLiteral("Plot:"));
    c.specialFeatures = multiLineTextBox(this, "Text7", {1560, 2400, 4575, 525}, "SpecialFeatures");
    buddyLabel(c.specialFeatures, QStringLiteral("Special Features:"));

    c.cover = placed<CoverPicture>(this, "CoverImg", {6240, 720, 1455, 1875});
    // The cover has no label, so its name for screen readers is given here, and captionOf returns
    // nothing for it.
    c.cover->setAccessibleName(QStringLiteral("Cover"));
    c.addCover = button(this, "Command2", QStringLiteral("Add"), {6240, 2640, 615, 255});
    c.deleteCover = button(this, "Command7", QStringLiteral("Delete"), {7080, 2640, 615, 255});
    c.coverLocation = hiddenText(this, "CovLocTxt");
}

void DetailsPanel::createRightColumn()
{
    DetailsControls& c = m_controls;
    c.purchaseDate = placed<BoundDatePicker>(this, "DTPicker1", {9120, 720, 1455, 255});
    buddyLabel(c.purchaseDate, QStringLiteral(" Purchase Date:"));
    c.purchasePrice = textBox(this, "Text8", {9120, 1080, 1215, 285});
    // The "$" only marks the amount; the caption before it names the field.
    QLabel* dollar = labelLeftOf(c.purchasePrice, QStringLiteral("$"));
    // The caption is anchored to the "$" so that it stands to the left of it, but its buddy is the
    // price box, so captionOf finds "Purchase Price" for the field.
    labelLeftOf(dollar, QStringLiteral(" Purchase Price:"))->setBuddy(c.purchasePrice);
    c.purchasePrice->setAccessibleName(QStringLiteral("Purchase Price:"));

    c.seenIt = placed<BoundCheckBox>(this, "Check2", {9120, 1440, 255, 255});
    buddyLabel(c.seenIt, QStringLiteral("Seen It:"));
    c.ratingText = hiddenText(this, "Text12");
    c.lastViewed = placed<BoundDatePicker>(this, "DTPicker2", {9120, 1800, 1455, 255});
    buddyLabel(c.lastViewed, QStringLiteral("Last Viewed:"));
    for (int i = 0; i < 5; ++i) {
        // The array must stay alive while picture() reads it through constData(). Counting from i
        // + 1 gives the names Image1 to Image5.
        const QByteArray name = "Image" + QByteArray::number(i + 1);
        c.stars[i] =
            picture(this, name.constData(), {kStarLefts[i], kStarTop, kStarWidth, kStarHeight});
    }
    c.myRating = placed<QSlider>(this, "Slider1", {8760, 2520, 2175, 255});
    c.myRating->setOrientation(Qt::Horizontal);
    // The slider has no position for "not rated": its lowest value is 1, while showStars also
    // accepts 0.
    c.myRating->setRange(1, 5);
    c.myRating->setPageStep(1);
    c.myRating->setTickPosition(QSlider::TicksBelow);
    buddyLabel(c.myRating, QStringLiteral("  My Rating:"));

    c.lentOut = placed<BoundCheckBox>(this, "Check1", {8760, 3000, 255, 255});
    buddyLabel(c.lentOut, QStringLiteral("Lent Out:"));
    c.lentTo = textBox(this, "Text9", {8640, 3360, 2055, 285}, "Lent To");
    buddyLabel(c.lentTo, QStringLiteral("Lent To:"));
    c.dateLent = placed<BoundDatePicker>(this, "DTPicker3", {8760, 3720, 1935, 255});
    buddyLabel(c.dateLent, QStringLiteral("Date Lent:"));
}

void DetailsPanel::createBottomRows()
{
    DetailsControls& c = m_controls;
    c.pictureFormat = dropDown(this, "DBCombo2", {1440, 3120, 1335, 315}, "PictureFormat");
    buddyLabel(c.pictureFormat, QStringLiteral("Picture Format:"));
    c.editPictureFormats =
        editListButton(this, "Command3", {2760, 3120}, QStringLiteral("Edit Picture Formats"));
    c.audioFormat = dropDown(this, "DBCombo3", {4200, 3120, 1695, 315}, "AudioFormat");
    buddyLabel(c.audioFormat, QStringLiteral("Audio Format:"));
    c.editAudioFormats =
        editListButton(this, "Command4", {5880, 3120}, QStringLiteral("Edit Audio Formats"));
    c.lookupOnImdb = button(this, "Command1", QStringLiteral("Lookup on IMDb"),
                            {6360, 3240, 1335, 375}, QStringLiteral("Search on IMDb"));
    // This button gets a font of its own in place of the one inherited from the panel.
    c.lookupOnImdb->setFont(platform::ClassicFonts::font(QStringLiteral("MS Serif"), 8.25));

    c.location = textBox(this, "Text4", {960, 3600, 975, 285}, "Location");
    setTextColour(c.location, kLocationColour);
    buddyLabel(c.location, QStringLiteral("Location:"));
    c.movieNumber = textBox(this, "Text11", {2760, 3600, 975, 285}, "MovieNumber");
    buddyLabel(c.movieNumber, QStringLiteral("Movie #:"));
    c.discs = textBox(this, "Text10", {5640, 3600, 375, 285});
    buddyLabel(c.discs, QStringLiteral("Number of Discs/Tapes:"));
    c.discsSpinner = placed<UpDownButtons>(this, "UpDown2", {6000, 3600, 240, 255});

    // Made by hand because the constructor takes a caption and an address, which placed() cannot
    // pass on; the name and the position therefore have to be set separately.
    c.webLink =
        new LinkLabel(ProgramSettings::webLinkCaption(), QUrl(ProgramSettings::webAddress()), this);
    c.webLink->setObjectName(QStringLiteral("Label24"));
    c.webLink->setToolTip(ProgramSettings::webLinkToolTip());
    platform::placeInTwips(*c.webLink, {6360, 3720, 1455, 255});
}

void DetailsPanel::createLines()
{
    // The first line runs across the frame under the top row. The upright one at 7785 sets off the
    // right column, and the last divides that column above the lending fields, ending at the same
    // 11055 as the first (7800 + 3255).
    line(this, QFrame::HLine, {0, 585, 11055, 30});
    line(this, QFrame::VLine, {7785, 600, 30, 3480});
    line(this, QFrame::HLine, {7800, 2865, 3255, 30});
}

void DetailsPanel::setMovieFieldsEnabled(bool enabled)
{
    const DetailsControls& c = m_controls;
    // The element type is spelled out so that pointers to different widget classes all convert to
    // QWidget*. The "Seen It" and "Lent Out" boxes are in the list, but lastViewed, myRating,
    // lentTo and dateLent are left out on purpose of their own state. A new movie field that is
    // not added here stays enabled when there is no movie.
    for (QWidget* field : std::initializer_list<QWidget*>{
             c.title,          c.rating,          c.genre,         c.minutes,
             c.minutesSpinner, c.media,           c.cast,          c.directorProducer,
             c.plot,           c.specialFeatures, c.purchaseDate,  c.purchasePrice,
             c.seenIt,         c.lentOut,         c.pictureFormat, c.audioFormat,
             c.location,       c.movieNumber,     c.discs,         c.discsSpinner,
             c.cover,          c.addCover,        c.deleteCover})
        field->setEnabled(enabled);
}

QString DetailsPanel::captionOf(const QWidget* field) const
{
    for (const QLabel* label : findChildren<QLabel*>()) {
        // The check for null matters: the "$" label and the stars have no buddy, so a null field
        // would otherwise match one of them.
        if (field && label->buddy() == field) {
            QString caption = label->text().trimmed();
            // The blanks are trimmed first, so the colon is the last character: "
            // Director/Producer:" becomes "Director/Producer".
            if (caption.endsWith(QLatin1Char(':')))
                caption.chop(1);
            return caption;
        }
    }
    return {};
}

void DetailsPanel::showStars(int count)
{
    // A count of 3 shows indexes 0 to 2, which are Image1 to Image3. Zero or less hides all five,
    // and more than 5 shows all five without running past the array.
    for (int i = 0; i < 5; ++i)
        m_controls.stars[i]->setVisible(i < count);
}

int DetailsPanel::starsShown() const
{
    int count = 0;
    // isVisibleTo asks whether the star would show if the panel did. Plain isVisible would count 0
    // as long as the panel itself is not on screen.
    for (const QLabel* star : m_controls.stars)
        count += star->isVisibleTo(this) ? 1 : 0;
    return count;
}

void DetailsPanel::setStarPicture(const QPixmap& picture)
{
    for (QLabel* star : m_controls.stars)
        star->setPixmap(picture);
}

void DetailsPanel::setCoverPicture(const QPixmap& picture)
{
    m_controls.cover->setPixmap(picture);
}

} // namespace catalogue::main
