#pragma once
#include "output/tablecell/CellCanvas.h"

#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QString>

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

class QPainter;

namespace fluvora {

// The installed face that stands in for a font name of the documents: Arial and Arial Narrow resolve to
// their metric-compatible faces, so line and page breaks match what the documents were designed for.
QString ResolveFontFamily(const std::string& name);

// The Qt font of a cell font: set by pixel size (from point size and resolution), never by point size on
// a device, and without hinting so widths grow in proportion to the resolution.
QFont ToQFont(const CellFont& font);

// A picture backed by a QImage (flattened onto white), shown at a layout size that may differ from its
// pixel size: a picture meant at 300 dpi is laid out at the layout resolution without being resampled.
class QtCellPicture : public CellPicture {
public:
    QtCellPicture(QImage image, int layoutWidth, int layoutHeight);
    int Width() const override { return width_; }
    int Height() const override { return height_; }
    const QImage& Image() const { return image_; }
    // The image with the pixels of one colour made transparent (kept for the next call).
    const QImage& KeyedImage(CellColor key) const;

private:
    QImage image_;
    int width_ = 0;
    int height_ = 0;
    mutable std::optional<CellColor> keyedColor_;
    mutable QImage keyed_;
};

// Makes a picture of an image meant at pictureDpi for a layout at layoutDpi (new size
// MulDivRound(size, pictureDpi, layoutDpi)); the image is backed with white.
std::shared_ptr<QtCellPicture> MakeCellPicture(const QImage& image, int pictureDpi, int layoutDpi);

// Text measurement through QFontMetricsF, one metrics object per font kept for speed. Widths are kept per
// font and text too: line breaking measures the same prefixes again and again (every row of a part list
// starts alike), and shaping a text costs far more than looking it up.
class QtTextMeasurer : public TextMeasurer {
public:
    int TextWidth(const CellFont& font, std::string_view utf8) override;
    int LineHeight(const CellFont& font) override;
    const QFontMetricsF& Metrics(const CellFont& font);

private:
    struct FontHash {
        std::size_t operator()(const CellFont& f) const;
    };
    struct Face {
        std::unique_ptr<QFontMetricsF> metrics;
        std::unordered_map<std::string, int> widths;
    };
    Face& FaceOf(const CellFont& font);
    std::unordered_map<CellFont, Face, FontHash> faces_;
    std::size_t widthCount_ = 0; // widths kept over all fonts
};

// Paints on any QPainter: a QImage, a PDF writer or a printer.
class QPainterCanvas : public CellCanvas {
public:
    explicit QPainterCanvas(QPainter& painter);
    int TextWidth(const CellFont& font, std::string_view utf8) override;
    int LineHeight(const CellFont& font) override;
    void FillRect(const PixelRect& rect, CellColor color) override;
    void DrawPicture(const CellPicture& picture, const PixelRect& src, const PixelRect& dst,
                     std::optional<CellColor> transparent) override;
    void DrawText(const CellFont& font, const TextPlacement& at, std::string_view utf8,
                  const PixelRect& clip) override;

private:
    QPainter& painter_;
    QtTextMeasurer measurer_;
};

QColor ToQColor(CellColor color);

} // namespace fluvora
