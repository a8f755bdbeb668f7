/*
 * Connects the cell layout to Qt by turning fonts, colours and pictures into Qt objects.
 * QtTextMeasurer measures text through cached font metrics and cached widths. QPainterCanvas
 * paints cells through a QPainter and measures with that same measurer, so drawn text matches the
 * widths its lines were broken by. A reference returned by Metrics stays valid only until a 513th
 * distinct font clears the cache.
 */
#include "output/tableprinter/QtCanvas.h"

#include "common/core/ResourceStrings.h"
#include "common/core/Rounding.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <functional>

namespace fluvora {

namespace {
// Faces larger than any page still measure and reject cleanly; beyond this the font engine is not asked.
constexpr int kMaxPixelSize = 16384;

QRect ToQRect(const PixelRect& r) {
    return QRect(r.left, r.top, r.width(), r.height());
}
} // namespace

QString ResolveFontFamily(const std::string& name) {
    struct Face {
        const char* name;
        const char* family;
    };
    static constexpr Face kFaces[] = {
        {"Arial", "Liberation Sans"},       {"Arial Narrow", "Liberation Sans Narrow"},
        {"Helvetica", "Liberation Sans"},   {"Times New Roman", "Liberation Serif"},
        {"Courier New", "Liberation Mono"},
    };
    // Names are compared ignoring ASCII case; a name not in the table is passed on as written for
    // Qt to match.
    for (const Face& f : kFaces)
        if (EqualsIgnoreAsciiCase(name, f.name))
            return QString::fromLatin1(f.family);
    return QString::fromStdString(name);
}

QFont ToQFont(const CellFont& font) {
    QFont q(ResolveFontFamily(font.name));
    q.setPixelSize(std::min(font.PixelSize(), kMaxPixelSize));
    q.setBold(font.bold);
    q.setItalic(font.italic);
    q.setUnderline(font.underline);
    q.setStrikeOut(font.strikeout);
    q.setHintingPreference(QFont::PreferNoHinting);
    return q;
}

QColor ToQColor(CellColor color) {
    return QColor(CellColorRed(color), CellColorGreen(color), CellColorBlue(color));
}

QtCellPicture::QtCellPicture(QImage image, int layoutWidth, int layoutHeight)
    : image_(std::move(image)), width_(layoutWidth), height_(layoutHeight) {}

const QImage& QtCellPicture::KeyedImage(CellColor key) const {
    // The result is cached by colour and one key is held at a time; only a change of key repeats
    // the conversion and the scan.
    if (keyedColor_ == key)
        return keyed_;
    // Premultiplied, as the painter blends: a keyed picture is then drawn without a conversion each time.
    keyed_ = image_.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QRgb match = ToQColor(key).rgb();
    for (int y = 0; y < keyed_.height(); ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(keyed_.scanLine(y));
        for (int x = 0; x < keyed_.width(); ++x)
            if ((line[x] | 0xFF000000u) == match)
                line[x] = 0;
    }
    keyedColor_ = key;
    return keyed_;
}

std::shared_ptr<QtCellPicture> MakeCellPicture(const QImage& image, int pictureDpi, int layoutDpi) {
    // A null image yields a zero-sized picture, which DrawPicture then skips.
    if (image.isNull())
        return std::make_shared<QtCellPicture>(QImage(), 0, 0);
    // Painting onto a white RGB32 image flattens any transparency, so only KeyedImage makes pixels
    // transparent.
    QImage backed(image.size(), QImage::Format_RGB32);
    backed.fill(Qt::white);
    {
        QPainter p(&backed);
        p.drawImage(0, 0, image);
    }
    // Equal resolutions keep the pixel size unrounded; sizes below zero are clamped to zero.
    const int w = pictureDpi == layoutDpi ? image.width() : MulDivRound(image.width(), pictureDpi, layoutDpi);
    const int h =
        pictureDpi == layoutDpi ? image.height() : MulDivRound(image.height(), pictureDpi, layoutDpi);
    return std::make_shared<QtCellPicture>(std::move(backed), std::max(w, 0), std::max(h, 0));
}

std::size_t QtTextMeasurer::FontHash::operator()(const CellFont& f) const {
    std::size_t h = std::hash<std::string>()(f.name);
    // Each field is mixed into h in turn; the four style flags go in as one value built from bits
    // 1, 2, 4 and 8.
    const auto mix = [&h](std::size_t v) { h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); };
    mix(static_cast<std::size_t>(f.size));
    mix(static_cast<std::size_t>(f.dpi));
    mix(f.color);
    mix((f.bold ? 1u : 0u) | (f.italic ? 2u : 0u) | (f.underline ? 4u : 0u) | (f.strikeout ? 8u : 0u));
    return h;
}

QtTextMeasurer::Face& QtTextMeasurer::FaceOf(const CellFont& font) {
    auto it = faces_.find(font);
    // When a new font would be the 513th, every face and every width is dropped first. This also
    // voids references already handed out by Metrics, and the width count restarts.
    if (it == faces_.end() && faces_.size() >= 512) {
        faces_.clear(); // a document has a handful of fonts; this only bounds a pathological one
        widthCount_ = 0;
    }
    if (it == faces_.end())
        it = faces_.emplace(font, Face{std::make_unique<QFontMetricsF>(ToQFont(font)), {}}).first;
    return it->second;
}

const QFontMetricsF& QtTextMeasurer::Metrics(const CellFont& font) {
    return *FaceOf(font).metrics;
}

int QtTextMeasurer::TextWidth(const CellFont& font, std::string_view utf8) {
    // Bounds the texts kept (a few megabytes); a longer document only measures again what was dropped.
    constexpr std::size_t kMaxWidths = 1 << 16;
    Face& face = FaceOf(font);
    std::string key(utf8);
    if (const auto found = face.widths.find(key); found != face.widths.end())
        return found->second;
    const qreal w =
        face.metrics->horizontalAdvance(QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())));
    // Rounds up while ignoring float noise: 12.0000001 gives 12 and 12.3 gives 13.
    const int width = static_cast<int>(std::ceil(w - 1e-6));
    // Once 65536 widths are kept over all fonts, every font's widths are dropped together and the
    // metrics stay. The new width is stored after that.
    if (widthCount_ >= kMaxWidths) {
        for (auto& [f, other] : faces_)
            other.widths.clear();
        widthCount_ = 0;
    }
    face.widths.emplace(std::move(key), width);
    ++widthCount_;
    return width;
}

int QtTextMeasurer::LineHeight(const CellFont& font) {
    return static_cast<int>(std::ceil(Metrics(font).height() - 1e-6));
}

QPainterCanvas::QPainterCanvas(QPainter& painter) : painter_(painter) {
    painter_.setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter_.setRenderHint(QPainter::TextAntialiasing, true);
    // Without antialiasing for shapes, filled rectangles cover whole pixels, while text and scaled
    // pictures are still drawn smooth.
    painter_.setRenderHint(QPainter::Antialiasing, false);
}

int QPainterCanvas::TextWidth(const CellFont& font, std::string_view utf8) {
    return measurer_.TextWidth(font, utf8);
}

int QPainterCanvas::LineHeight(const CellFont& font) {
    return measurer_.LineHeight(font);
}

void QPainterCanvas::FillRect(const PixelRect& rect, CellColor color) {
    painter_.fillRect(ToQRect(rect), ToQColor(color));
}

void QPainterCanvas::DrawPicture(const CellPicture& picture, const PixelRect& src, const PixelRect& dst,
                                 std::optional<CellColor> transparent) {
    // Only a QtCellPicture is drawn. Any other picture type, or one with no image or an empty
    // layout size, draws nothing.
    const auto* qt = dynamic_cast<const QtCellPicture*>(&picture);
    if (qt == nullptr || qt->Image().isNull() || qt->Width() <= 0 || qt->Height() <= 0)
        return;
    const QImage& image = transparent ? qt->KeyedImage(*transparent) : qt->Image();
    // src is in layout pixels of the picture; the image may hold more or fewer pixels.
    const double fx = static_cast<double>(image.width()) / qt->Width();
    const double fy = static_cast<double>(image.height()) / qt->Height();
    // For example, an image of 600 pixels laid out 300 wide gives an fx of 2, so a source starting
    // at layout x 10 reads from image x 20.
    const QRectF source(src.left * fx, src.top * fy, src.width() * fx, src.height() * fy);
    painter_.drawImage(QRectF(ToQRect(dst)), image, source);
}

void QPainterCanvas::DrawText(const CellFont& font, const TextPlacement& at, std::string_view utf8,
                              const PixelRect& clip) {
    // The comparison is negated so that a NaN scale is refused as well.
    if (!(at.scale > 0))
        return;
    const QFontMetricsF& metrics = measurer_.Metrics(font);
    // save and restore keep this text's clip, transform, font and pen away from later drawing.
    painter_.save();
    painter_.setClipRect(ToQRect(clip), Qt::IntersectClip);
    // The font at its own resolution, scaled onto the canvas: a font made for the canvas's resolution
    // would have its own rounded pixel size and so its own widths, up to a few per cent off the measure
    // the line was broken by.
    painter_.translate(at.x, at.y);
    painter_.scale(at.scale, at.scale);
    painter_.setFont(ToQFont(font));
    painter_.setPen(ToQColor(font.color));
    // The baseline lies one ascent below the origin, so at.y is the top of the line.
    painter_.drawText(QPointF(0, metrics.ascent()),
                      QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())));
    painter_.restore();
}

} // namespace fluvora
