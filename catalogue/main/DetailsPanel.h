#pragma once

#include <QGroupBox>
#include <QPixmap>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSlider;

namespace catalogue::main {

class LinkLabel;
class UpDownButtons;

// The controls of the details panel, named as the program refers to them.
struct DetailsControls
{
    QLineEdit* Text1 = nullptr;  // Title
    QLineEdit* Text2 = nullptr;  // Director_Producer
    QLineEdit* Text3 = nullptr;  // Length
    QLineEdit* Text4 = nullptr;  // Location
    QLineEdit* Text5 = nullptr;  // Staring
    QPlainTextEdit* Text6 = nullptr; // Plot
    QPlainTextEdit* Text7 = nullptr; // SpecialFeatures
    QLineEdit* Text8 = nullptr;  // Purchase Cost
    QLineEdit* Text9 = nullptr;  // Lent To
    QLineEdit* Text10 = nullptr; // No Discs
    QLineEdit* Text11 = nullptr; // MovieNumber
    QLineEdit* Text12 = nullptr; // MyRating, hidden
    QLineEdit* CovLocTxt = nullptr; // CoverLocation, hidden
    QComboBox* DBCombo1 = nullptr; // Genre
    QComboBox* DBCombo2 = nullptr; // PictureFormat
    QComboBox* DBCombo3 = nullptr; // AudioFormat
    QComboBox* DBCombo4 = nullptr; // Rating
    QComboBox* DBCombo5 = nullptr; // Media
    QCheckBox* Check1 = nullptr; // LentOut
    QCheckBox* Check2 = nullptr; // Rated
    QDateEdit* DTPicker1 = nullptr; // Purchase Date
    QDateEdit* DTPicker2 = nullptr; // Last Viewed
    QDateEdit* DTPicker3 = nullptr; // Date Lent
    QSlider* Slider1 = nullptr;
    UpDownButtons* UpDown1 = nullptr;
    UpDownButtons* UpDown2 = nullptr;
    QLabel* CoverImg = nullptr;
    QLabel* Images[5] = {};      // Image1 to Image5, the stars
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
