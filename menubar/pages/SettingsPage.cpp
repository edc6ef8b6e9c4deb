/*
 * Builds a property page of three frames and carries values between its widgets and the control.
 * showSelection() reads the control into the widgets, user actions change only the widgets and the
 * held picture and raise the changed flag, and applyChanges() writes the result back. Colours are
 * kept as signed decimal text in hidden line edits, and that text is what gets applied; the
 * swatches only display a colour. Code that changes a colour therefore has to keep text and swatch
 * in step itself.
 */
#include "menubar/pages/SettingsPage.h"

#include "menubar/pages/PictureBox.h"
#include "menubar/pages/PrinterFonts.h"
#include "platform/OleColor.h"
#include "platform/PictureLoader.h"
#include "platform/widgets/CommonDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>

namespace lanebar {

using platform::OleColor;

namespace {

const QString kBackColor = QStringLiteral("BackColor");
const QString kBackgroundImage = QStringLiteral("BackgroundImage");
// The fixed font sizes, "1" to "12".
constexpr int kSmallestSize = 1;
constexpr int kLargestSize = 12;
// The grey text system colour of the separator line.
constexpr uint32_t kGreyText = 0x80000011;

// The signed cast makes system colours negative: 0x80000011 becomes "-2147483631". Reading goes
// the other way, from a signed int to uint32_t, so all 32 bits survive the round trip.
QString decimal(uint32_t color)
{
    return QString::number(int32_t(color));
}

// The buddy has to exist already, which is why the build methods create their labels after the
// colour and font settings.
QLabel* label(QWidget* frame, const QString& name, const QString& text, const QRect& twips,
              QWidget* buddy)
{
    auto* made = new QLabel(text, frame);
    made->setObjectName(name);
    platform::placeInTwips(*made, twips);
    made->setBuddy(buddy);
    return made;
}

// `Line1`: a one-pixel line in the grey text colour.
class SeparatorLine : public QWidget
{
public:
    SeparatorLine(QWidget* parent, const QPoint& fromTwips, int toXTwips) : QWidget(parent)
    {
        setObjectName(QStringLiteral("Line1"));
        // The width is the distance between the two x positions, so 240 to 2640 gives 2400 twips.
        // The height of 15 twips is one pixel at 96 dpi; paintEvent() fills one pixel row whatever
        // height the scaling yields.
        platform::placeInTwips(*this, {fromTwips.x(), fromTwips.y(), toXTwips - fromTwips.x(), 15});
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(0, 0, width(), 1, OleColor::toColor(kGreyText));
    }
};

} // namespace

SettingsPage::SettingsPage(QWidget* parent)
    : LanebarPropertyPage(QStringLiteral("Settings"), QStringLiteral("Settings"), parent)
{
    buildGroupsFrame();
    buildItemsFrame();
    buildBackgroundFrame();
}

// Widget names derive from the property: "MenuGroupColor" gives "picMenuGroupColor" and
// "txtMenuGroupColor". The button's name does not follow that pattern, so it is passed in.
SettingsPage::ColorSetting SettingsPage::colorSetting(QWidget* frame, const QString& property,
                                                      const QString& buttonName,
                                                      const QRect& swatch, const QRect& button,
                                                      const QRect& text)
{
    ColorSetting setting;
    setting.property = property;
    setting.swatch = new PictureBox(QStringLiteral("pic") + property, frame);
    platform::placeInTwips(*setting.swatch, swatch);
    setting.button = place<QPushButton>(frame, buttonName, button);
    setting.button->setText(QStringLiteral("..."));
    setting.text = place<QLineEdit>(frame, QStringLiteral("txt") + property, text);
    setting.text->hide();
    // The lambda keeps its own copy of `setting`, since the local is gone by the time the button
    // is clicked. The copy is taken here, so text and swatch must be assigned before this line or
    // the handler would hold null pointers.
    connect(setting.button, &QPushButton::clicked, this, [this, setting] { chooseColor(setting); });
    // textChanged also fires when code sets the text, so filling the page raises the changed flag
    // too; showSelection() lowers it again at its end.
    connect(setting.text, &QLineEdit::textChanged, this, &SettingsPage::markChanged);
    return setting;
}

// With the prefix "MenuGroup" the properties become MenuGroupFontName, MenuGroupFontSize and
// MenuGroupFontBold, and the widgets get the same names behind "cbo" or "chk". `styles` is indexed
// without a check and must hold three rectangles, in the order bold, italic, underline.
SettingsPage::FontSetting SettingsPage::fontSetting(QWidget* frame, const QString& prefix,
                                                    const QRect& names, const QRect& sizes,
                                                    const QList<QRect>& styles)
{
    FontSetting setting;
    setting.nameProperty = prefix + QStringLiteral("FontName");
    setting.sizeProperty = prefix + QStringLiteral("FontSize");
    setting.names = place<QComboBox>(frame, QStringLiteral("cbo") + setting.nameProperty, names);
    setting.sizes = place<QComboBox>(frame, QStringLiteral("cbo") + setting.sizeProperty, sizes);
    const QString styleNames[] = {QStringLiteral("Bold"), QStringLiteral("Italic"),
                                  QStringLiteral("Underline")};
    for (int style = 0; style < 3; ++style) {
        const QString property = prefix + QStringLiteral("Font") + styleNames[style];
        // The style boxes are children of the page and not of `frame`, so their rectangles count
        // from the page's corner: x 3120 lies 240 twips inside a frame that starts at 2880. The
        // frame must be created first, because a later sibling is stacked above an earlier one.
        auto* box = place<QCheckBox>(this, QStringLiteral("chk") + property, styles[style]);
        box->setText(styleNames[style]);
        setting.styles.append({property, box});
        // clicked, unlike toggled, is not emitted by setChecked(), so showFont() can set the boxes
        // without marking the page changed.
        connect(box, &QCheckBox::clicked, this, &SettingsPage::markChanged);
    }
    // activated fires on a user's choice only, so refilling the lists or setting their index from
    // code does not count as a change.
    connect(setting.names, &QComboBox::activated, this, &SettingsPage::markChanged);
    connect(setting.sizes, &QComboBox::activated, this, &SettingsPage::markChanged);
    return setting;
}

void SettingsPage::buildGroupsFrame()
{
    m_frame1 = place<QGroupBox>(this, QStringLiteral("Frame1"), {0, 120, 2775, 3255});
    m_frame1->setTitle(QStringLiteral("Menugroups"));
    m_groupColor =
        colorSetting(m_frame1, QStringLiteral("MenuGroupColor"), QStringLiteral("cmdBrowseColor"),
                     {1440, 480, 615, 255}, {2160, 480, 375, 255}, {2520, 360, 150, 285});
    m_groupHoverColor = colorSetting(m_frame1, QStringLiteral("MenuGroupHoverColor"),
                                     QStringLiteral("cmdBrowseHoverColor"), {1440, 840, 615, 255},
                                     {2160, 840, 375, 255}, {2520, 720, 150, 285});
    new SeparatorLine(m_frame1, {240, 1320}, 2640);
    m_groupFont = fontSetting(
        m_frame1, QStringLiteral("MenuGroup"), {1200, 1560, 1455, 315}, {1200, 1920, 615, 315},
        {{240, 2865, 660, 285}, {960, 2865, 660, 285}, {1710, 2880, 975, 285}});
    m_groupFontColor = colorSetting(m_frame1, QStringLiteral("MenuGroupFontColor"),
                                    QStringLiteral("cmdBrowseFontColor"), {1200, 2280, 615, 255},
                                    {1920, 2280, 375, 255}, {2520, 2265, 150, 285});
    label(m_frame1, QStringLiteral("lblMenuGroupColor"), QStringLiteral("Standardcolor:"),
          {240, 480, 1095, 255}, m_groupColor.button);
    label(m_frame1, QStringLiteral("lblMenuGroupHoverColor"), QStringLiteral("Hovercolor:"),
          {240, 840, 855, 255}, m_groupHoverColor.button);
    label(m_frame1, QStringLiteral("lblMenuGroupFontName"), QStringLiteral("Fontname:"),
          {240, 1560, 855, 255}, m_groupFont.names);
    label(m_frame1, QStringLiteral("lblMenuGroupFontSize"), QStringLiteral("Fontsize:"),
          {240, 1890, 735, 180}, m_groupFont.sizes);
    label(m_frame1, QStringLiteral("lblMenuGroupFontColor"), QStringLiteral("Fontcolor:"),
          {240, 2265, 855, 255}, m_groupFontColor.button);
}

void SettingsPage::buildItemsFrame()
{
    m_frame2 = place<QGroupBox>(this, QStringLiteral("Frame2"), {2880, 120, 3015, 2055});
    m_frame2->setTitle(QStringLiteral("Menuitems"));
    m_itemFont = fontSetting(
        m_frame2, QStringLiteral("MenuItem"), {1320, 440, 1575, 315}, {1320, 810, 615, 315},
        {{3120, 1680, 780, 285}, {3840, 1680, 780, 285}, {4560, 1680, 1020, 285}});
    m_itemFontColor = colorSetting(
        m_frame2, QStringLiteral("MenuItemFontColor"), QStringLiteral("cmdBrowseMenuItemFontColor"),
        {1320, 1180, 615, 255}, {2040, 1180, 375, 255}, {2400, 1180, 150, 285});
    label(m_frame2, QStringLiteral("lblMenuItemFontName"), QStringLiteral("Fontname:"),
          {240, 480, 855, 255}, m_itemFont.names);
    label(m_frame2, QStringLiteral("lblMenuItemFontSize"), QStringLiteral("Fontsize:"),
          {240, 830, 855, 255}, m_itemFont.sizes);
    label(m_frame2, QStringLiteral("lblMenuItemFontColor"), QStringLiteral("Fontcolor:"),
          {240, 1180, 855, 255}, m_itemFontColor.button);
}

void SettingsPage::buildBackgroundFrame()
{
    m_frame4 = place<QGroupBox>(this, QStringLiteral("Frame4"), {2880, 2280, 3015, 1095});
    m_frame4->setTitle(QStringLiteral("Background"));
    // Both radio buttons share m_frame4 as their parent, which makes Qt treat them as one
    // exclusive pair.
    m_colorOption =
        place<QRadioButton>(m_frame4, QStringLiteral("Option1(0)"), {120, 360, 735, 255});
    m_colorOption->setText(QStringLiteral("Color:"));
    m_imageOption =
        place<QRadioButton>(m_frame4, QStringLiteral("Option1(1)"), {120, 650, 975, 255});
    m_imageOption->setText(QStringLiteral("Image:"));
    m_picBackground = new PictureBox(QStringLiteral("picBackground"), m_frame4);
    platform::placeInTwips(*m_picBackground, {1080, 360, 1095, 495});
    m_txtBackgroundcolor =
        place<QLineEdit>(m_picBackground, QStringLiteral("txtBackgroundcolor"), {480, 0, 660, 285});
    m_txtBackgroundcolor->hide();
    m_cmdChoose = place<QPushButton>(m_frame4, QStringLiteral("cmdChoose"), {2280, 360, 615, 495});
    m_cmdChoose->setText(QStringLiteral("..."));

    // setChecked() does not emit clicked, so code that selects an option has to call the matching
    // handler itself, as showSelection() does.
    connect(m_colorOption, &QRadioButton::clicked, this, &SettingsPage::colorOptionSelected);
    connect(m_imageOption, &QRadioButton::clicked, this, &SettingsPage::imageOptionSelected);
    connect(m_cmdChoose, &QPushButton::clicked, this, &SettingsPage::chooseBackground);
    connect(m_txtBackgroundcolor, &QLineEdit::textChanged, this, &SettingsPage::markChanged);
}

// The presence of a background picture alone decides which option is selected; the control's
// background colour is read in both cases.
void SettingsPage::showSelection()
{
    m_localBackgroundImage = readPicture(kBackgroundImage);
    const uint32_t backColor = uint32_t(readInt(kBackColor));
    m_txtBackgroundcolor->setText(decimal(backColor));
    if (!m_localBackgroundImage) {
        m_picBackground->setBackColor(backColor);
        m_colorOption->setChecked(true);
        colorOptionSelected();
    } else {
        m_picBackground->setPicture(m_localBackgroundImage);
        m_imageOption->setChecked(true);
        imageOptionSelected();
    }
    showColor(m_groupColor);
    showColor(m_groupHoverColor);
    fillFontNames();
    showFont(m_groupFont);
    showColor(m_groupFontColor);
    showFont(m_itemFont);
    showColor(m_itemFontColor);
    // This must stay last: the option handlers and the text changes above have raised the changed
    // flag, although the page now only mirrors the control.
    setChanged(false);
}

// Sets the hidden text and the swatch from one read, so what is displayed is also what
// applyChanges() would write.
void SettingsPage::showColor(const ColorSetting& setting)
{
    const uint32_t color = uint32_t(readInt(setting.property));
    setting.text->setText(decimal(color));
    setting.swatch->setBackColor(color);
}

// Both name lists hold the same fonts; each selects the control's font, or
// its first entry when the control's font is not among them.
void SettingsPage::fillFontNames()
{
    const QStringList names = PrinterFonts::names();
    for (const FontSetting* setting : {&m_groupFont, &m_itemFont}) {
        setting->names->clear();
        setting->names->addItems(names);
        // The match is exact and case-sensitive. If no fonts are listed at all, the combo box
        // stays at index -1 and applyFont() skips the name.
        const int found = int(names.lastIndexOf(readText(setting->nameProperty)));
        setting->names->setCurrentIndex(found >= 0 ? found : 0);
    }
}

// Selects the list entry for the control's size and ticks the style boxes; a value that cannot be
// read counts as size 0 or as an unticked box.
void SettingsPage::showFont(const FontSetting& setting)
{
    setting.sizes->clear();
    for (int size = kSmallestSize; size <= kLargestSize; ++size)
        setting.sizes->addItem(QString::number(size));
    const float points = control().value(setting.sizeProperty).toFloat().value_or(0);
    // Only whole sizes within the range have an entry: 8 selects index 7, while 8.25, 14 or the 0
    // of a failed read select index 0, the entry "1". The range is tested first, so the conversion
    // to int only sees values that fit.
    const bool listed =
        points >= kSmallestSize && points <= kLargestSize && points == float(int(points));
    setting.sizes->setCurrentIndex(listed ? int(points) - kSmallestSize : 0);
    for (const auto& [property, box] : setting.styles)
        box->setChecked(control().value(property).toBool().value_or(false));
}

// Makes up to sixteen writes: the background colour and picture, two group colours, then six for
// each of the two fonts. The page's widgets are left as they are.
void SettingsPage::applyChanges()
{
    // Each step on its own: one the control refuses is skipped. Colours go as
    // the text of their boxes; an empty text is no number, and the control
    // keeps its colour.
    write(kBackColor, m_txtBackgroundcolor->text());
    // The reference is null while the page shows a plain colour, so the control is then handed no
    // picture.
    writeReference(kBackgroundImage, m_localBackgroundImage);
    applyColor(m_groupColor);
    applyColor(m_groupHoverColor);
    applyFont(m_groupFont, m_groupFontColor);
    applyFont(m_itemFont, m_itemFontColor);
}

void SettingsPage::applyColor(const ColorSetting& setting)
{
    write(setting.property, setting.text->text());
}

// Name, size, colour, then bold, italic and underline.
void SettingsPage::applyFont(const FontSetting& setting, const ColorSetting& color)
{
    if (setting.names->currentIndex() >= 0)
        write(setting.nameProperty, setting.names->currentText());
    // The entries are the whole numbers that showFont() added, so toInt() succeeds; the value goes
    // out as a float, the type in which showFont() reads it. An index of -1 means that nothing is
    // selected and the size is left alone.
    if (setting.sizes->currentIndex() >= 0)
        write(setting.sizeProperty, float(setting.sizes->currentText().toInt()));
    applyColor(color);
    for (const auto& [property, box] : setting.styles)
        write(property, box->isChecked());
}

// Without a chosen colour it returns before anything is touched, so the old text, swatch and
// changed flag remain.
void SettingsPage::chooseColor(const ColorSetting& setting)
{
    const std::optional<uint32_t> color = platform::CommonDialog::chooseColor(this);
    if (!color)
        return;
    setting.text->setText(decimal(*color));
    setting.swatch->setBackColor(*color);
    // Needed besides the textChanged connection, which stays silent when the chosen colour equals
    // the one already in the box.
    markChanged();
}

// Drops the held picture at once, so going back to the image option does not bring it back; it has
// to be chosen again. The swatch's colour and the hidden text keep their values.
void SettingsPage::colorOptionSelected()
{
    m_picBackground->setPicture(nullptr);
    m_localBackgroundImage = nullptr;
    markChanged();
}

// Puts the button shadow colour in both swatch and text and leaves the held picture alone.
// Choosing a picture afterwards empties the text again.
void SettingsPage::imageOptionSelected()
{
    m_picBackground->setBackColor(OleColor::kButtonShadow);
    m_txtBackgroundcolor->setText(decimal(OleColor::kButtonShadow));
    markChanged();
}

// One button serves both options, and the checked option decides whether a file or a colour is
// asked for. Each path changes the held picture, the hidden text and the swatch together, and only
// once a usable choice exists.
void SettingsPage::chooseBackground()
{
    if (m_imageOption->isChecked()) {
        const QString fileName = platform::CommonDialog::openFileName(this);
        if (fileName.isEmpty())
            return;
        const platform::com::PictureRef picture = platform::PictureLoader::fromFile(fileName);
        // Returning here leaves the previous background in place, both on the page and for the
        // next apply.
        if (!picture) {
            platform::CommonDialog::message(this, kMessageTitle, QStringLiteral("Invalid image !"));
            return;
        }
        // An empty text makes the next apply leave the control's colour as it is, so only the
        // picture changes.
        m_txtBackgroundcolor->clear();
        m_localBackgroundImage = picture;
        // The face colour replaces the shadow colour of the image option; it shows wherever the
        // picture does not fill the box.
        m_picBackground->setBackColor(OleColor::kButtonFace);
        m_picBackground->setPicture(picture);
        markChanged();
        return;
    }
    const std::optional<uint32_t> color = platform::CommonDialog::chooseColor(this);
    if (!color)
        return;
    // Both references have to go: the member is what gets applied, while the box holds its own
    // reference for painting.
    m_localBackgroundImage = nullptr;
    m_txtBackgroundcolor->setText(decimal(*color));
    m_picBackground->setPicture(nullptr);
    m_picBackground->setBackColor(*color);
    markChanged();
}

// Takes no parameters so that it can be connected to signals carrying a bool, an int or a text; Qt
// drops the surplus arguments.
void SettingsPage::markChanged()
{
    setChanged(true);
}

} // namespace lanebar
