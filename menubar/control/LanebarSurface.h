#pragma once

#include "platform/com/Picture.h"
#include "platform/OleColor.h"

#include <cstdint>
#include <QImage>
#include <QWidget>

namespace lanebar {

// picMenu, the drawing surface of the bar. It keeps a persistent image:
// what is drawn into it stays until the surface is cleared, and shows when
// the surface is refreshed. Clearing leaves the background colour with the
// background picture drawn at its own size from the top-left corner.
class LanebarSurface : public QWidget
{
    Q_OBJECT

public:
    static constexpr uint32_t kDesignBackColor = 0x00808080;
    static constexpr uint32_t kDesignForeColor = platform::OleColor::kWindowText;

    explicit LanebarSurface(QWidget* parent);

    void setBackColor(uint32_t oleColor);
    uint32_t backColor() const { return m_backColor; }
    // Takes the picture shown behind the drawing, or none. A picture without
    // an image cannot be shown: it is refused, and the surface keeps its own.
    bool setBackgroundPicture(platform::com::PictureRef picture);
    platform::com::PictureRef backgroundPicture() const { return m_backgroundPicture; }
    uint32_t foreColor() const { return m_foreColor; }
    void setForeColor(uint32_t oleColor) { m_foreColor = oleColor; }

    // Whether a text can name a font here. Names of fonts that are not
    // installed can: the nearest installed font stands in for them.
    static bool acceptsFontName(const QString& name);

    void clear();
    // The persistent image, in pixels, as large as the surface.
    QImage& canvas() { return m_canvas; }
    // Shows what was drawn into the persistent image.
    void refresh();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QImage m_canvas;
    uint32_t m_backColor = kDesignBackColor;
    uint32_t m_foreColor = kDesignForeColor;
    platform::com::PictureRef m_backgroundPicture;
};

} // namespace lanebar
