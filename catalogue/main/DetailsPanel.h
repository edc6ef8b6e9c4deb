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
} // namespace catalogue::widgets

namespace catalogue::main {

using widgets::BoundCheckBox;
using widgets::BoundComboBox;
using widgets::BoundDatePicker;
using widgets::BoundLineEdit;
using widgets::BoundPlainTextEdit;

class LinkLabel;
class UpDownButtons;

// The controls of the details panel, named as the program refers to them.
struct DetailsControls
{
    BoundLineEdit* Text1 = nullptr;       // Title
    BoundLineEdit* Text2 = nullptr;       // Director_Producer
    BoundLineEdit* Text3 = nullptr;       // Length
    BoundLineEdit* Text4 = nullptr;       // Location
    BoundLineEdit* Text5 = nullptr;       // Staring
    BoundPlainTextEdit* Text6 = nullptr;  // Plot
    BoundPlainTextEdit* Text7 = nullptr;  // SpecialFeatures
    BoundLineEdit* Text8 = nullptr;       // Purchase Cost
    BoundLineEdit* Text9 = nullptr;       // Lent To
    BoundLineEdit* Text10 = nullptr;      // No Discs
    BoundLineEdit* Text11 = nullptr;      // MovieNumber
    BoundLineEdit* Text12 = nullptr;      // MyRating, hidden
    BoundLineEdit* CovLocTxt = nullptr;   // CoverLocation, hidden
    BoundComboBox* DBCombo1 = nullptr;    // Genre
    BoundComboBox* DBCombo2 = nullptr;    // PictureFormat
    BoundComboBox* DBCombo3 = nullptr;    // AudioFormat
    BoundComboBox* DBCombo4 = nullptr;    // Rating
    BoundComboBox* DBCombo5 = nullptr;    // Media
    BoundCheckBox* Check1 = nullptr;      // LentOut
    BoundCheckBox* Check2 = nullptr;      // Rated
    BoundDatePicker* DTPicker1 = nullptr; // Purchase Date
    BoundDatePicker* DTPicker2 = nullptr; // Last Viewed
    BoundDatePicker* DTPicker3 = nullptr; // Date Lent
    QSlider* Slider1 = nullptr;
    UpDownButtons* UpDown1 = nullptr;
    UpDownButtons* UpDown2 = nullptr;
    QLabel* CoverImg = nullptr;
    QLabel* Images[5] = {};          // Image1 to Image5, the stars
    QPushButton* Command1 = nullptr; // Lookup on IMDb
    QPushButton* Command2 = nullptr; // add cover
    QPushButton* Command3 = nullptr; // edit picture formats
    QPushButton* Command4 = nullptr; // edit audio formats
    QPushButton* Command5 = nullptr; // edit ratings
    QPushButton* Command6 = nullptr; // edit genres
    QPushButton* Command7 = nullptr; // delete cover
    LinkLabel* Label24 = nullptr;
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
