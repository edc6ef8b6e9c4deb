#pragma once

#include "menubar/pages/LanebarPropertyPage.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace lanebar {

class PictureBox;

// `Settings`, the design page "Settings": the colours of the group headers,
// the font name, size, colour and style of headers and items, and the bar's
// background, a colour or a picture. Every show fills the page from the
// control; apply writes it back in sixteen steps, each skipped on its own
// when the control refuses it. Nothing reaches the control before that.
class SettingsPage : public LanebarPropertyPage
{
    Q_OBJECT

public:
    explicit SettingsPage(QWidget* parent = nullptr);

    void showSelection() override;
    void applyChanges() override;

    // The background picture the page holds until it is applied.
    platform::com::PictureRef localBackgroundImage() const { return m_localBackgroundImage; }

private:
    // A colour held as decimal text in a hidden box, shown in a swatch and
    // chosen with a "..." button.
    struct ColorSetting
    {
        QString property;
        QLineEdit* text = nullptr;
        PictureBox* swatch = nullptr;
        QPushButton* button = nullptr;
    };
    // The font name and size lists and the three style boxes of the headers
    // or of the items, with the property names they set.
    struct FontSetting
    {
        QString nameProperty;
        QString sizeProperty;
        QComboBox* names = nullptr;
        QComboBox* sizes = nullptr;
        QList<std::pair<QString, QCheckBox*>> styles;
    };

    void buildGroupsFrame();
    void buildItemsFrame();
    void buildBackgroundFrame();
    // The swatch, button and hidden text box of `property` in `frame`.
    ColorSetting colorSetting(QWidget* frame, const QString& property, const QString& buttonName,
                              const QRect& swatch, const QRect& button, const QRect& text);
    // The lists of `prefix`FontName and `prefix`FontSize in `frame`, and the
    // style boxes on the page at `styles` (bold, italic, underline).
    FontSetting fontSetting(QWidget* frame, const QString& prefix, const QRect& names,
                            const QRect& sizes, const QList<QRect>& styles);

    void showColor(const ColorSetting& setting);
    void fillFontNames();
    void showFont(const FontSetting& setting);

    void chooseColor(const ColorSetting& setting);
    void colorOptionSelected();
    void imageOptionSelected();
    void chooseBackground();
    void markChanged();

    void applyColor(const ColorSetting& setting);
    void applyFont(const FontSetting& setting, const ColorSetting& color);

    QGroupBox* m_frame1;
    QGroupBox* m_frame2;
    QGroupBox* m_frame4;
    ColorSetting m_groupColor;
    ColorSetting m_groupHoverColor;
    ColorSetting m_groupFontColor;
    ColorSetting m_itemFontColor;
    FontSetting m_groupFont;
    FontSetting m_itemFont;
    QRadioButton* m_colorOption;
    QRadioButton* m_imageOption;
    PictureBox* m_picBackground;
    QLineEdit* m_txtBackgroundcolor;
    QPushButton* m_cmdChoose;
    platform::com::PictureRef m_localBackgroundImage;
};

} // namespace lanebar
