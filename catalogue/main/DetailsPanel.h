#pragma once

#include <QGroupBox>
#include <QPixmap>

class QLabel;
class QPushButton;
class QSlider;

namespace catalogue::widgets {
class BoundCheckBox;
class BoundComboBox;
class BoundDatePicker;
class BoundLineEdit;
class BoundPlainTextEdit;
class BoundText;
} // namespace catalogue::widgets

namespace catalogue::main {

using widgets::BoundCheckBox;
using widgets::BoundComboBox;
using widgets::BoundDatePicker;
using widgets::BoundLineEdit;
using widgets::BoundPlainTextEdit;
using widgets::BoundText;

class CoverPicture;
class LinkLabel;
class UpDownButtons;

// The controls of the details panel by their role. Each keeps the object name
// of the form (given beside it), by which tests and screen readers find it.
struct DetailsControls
{
    BoundLineEdit* title = nullptr;                // Text1: Title
    BoundLineEdit* directorProducer = nullptr;     // Text2: Director_Producer
    BoundLineEdit* minutes = nullptr;              // Text3: Length
    BoundLineEdit* location = nullptr;             // Text4: Location
    BoundLineEdit* cast = nullptr;                 // Text5: Staring
    BoundPlainTextEdit* plot = nullptr;            // Text6: Plot
    BoundPlainTextEdit* specialFeatures = nullptr; // Text7: SpecialFeatures
    BoundLineEdit* purchasePrice = nullptr;        // Text8: Purchase Cost
    BoundLineEdit* lentTo = nullptr;               // Text9: Lent To
    BoundLineEdit* discs = nullptr;                // Text10: No Discs
    BoundLineEdit* movieNumber = nullptr;          // Text11: MovieNumber
    BoundText* ratingText = nullptr;               // Text12: MyRating, not shown
    BoundText* coverLocation = nullptr;            // CovLocTxt: CoverLocation, not shown
    BoundComboBox* genre = nullptr;                // DBCombo1: Genre
    BoundComboBox* pictureFormat = nullptr;        // DBCombo2: PictureFormat
    BoundComboBox* audioFormat = nullptr;          // DBCombo3: AudioFormat
    BoundComboBox* rating = nullptr;               // DBCombo4: Rating
    BoundComboBox* media = nullptr;                // DBCombo5: Media
    BoundCheckBox* lentOut = nullptr;              // Check1: LentOut
    BoundCheckBox* seenIt = nullptr;               // Check2: Rated
    BoundDatePicker* purchaseDate = nullptr;       // DTPicker1: Purchase Date
    BoundDatePicker* lastViewed = nullptr;         // DTPicker2: Last Viewed
    BoundDatePicker* dateLent = nullptr;           // DTPicker3: Date Lent
    QSlider* myRating = nullptr;                   // Slider1
    UpDownButtons* minutesSpinner = nullptr;       // UpDown1
    UpDownButtons* discsSpinner = nullptr;         // UpDown2
    CoverPicture* cover = nullptr;                 // CoverImg
    QLabel* stars[5] = {};                         // Image1 to Image5
    QPushButton* lookupOnImdb = nullptr;           // Command1: "Lookup on IMDb"
    QPushButton* addCover = nullptr;               // Command2: "Add"
    QPushButton* editPictureFormats = nullptr;     // Command3
    QPushButton* editAudioFormats = nullptr;       // Command4
    QPushButton* editRatings = nullptr;            // Command5
    QPushButton* editGenres = nullptr;             // Command6
    QPushButton* deleteCover = nullptr;            // Command7: "Delete"
    LinkLabel* webLink = nullptr;                  // Label24
};

// The frame "Details" under the grid: every field of the current movie, placed
// in twips within the frame, each label the buddy of its field. It holds no
// logic of its own; the main window binds and drives it.
class DetailsPanel : public QGroupBox
{
    Q_OBJECT

public:
    explicit DetailsPanel(QWidget* parent = nullptr);

    const DetailsControls& controls() const { return m_controls; }
    // The caption of the label that names `field` ("Staring"), without its
    // colon and spaces; empty for a field without a label.
    QString captionOf(const QWidget* field) const;

    // The fields of a movie take input only while there is a current movie;
    // the last-viewed date, the rating and the lending fields follow their
    // own state (Functions).
    void setMovieFieldsEnabled(bool enabled);

    // Image1 to Image(count) shown, the rest hidden.
    void showStars(int count);
    int starsShown() const;
    void setStarPicture(const QPixmap& picture);
    void setCoverPicture(const QPixmap& picture);

private:
    void createTopRows();
    void createPlotRows();
    void createRightColumn();
    void createBottomRows();
    void createLines();

    DetailsControls m_controls;
};

} // namespace catalogue::main
