/*
 * Keeps named picture resources and loads them into images or pixmaps. A resource's type text
 * picks a GraphicClass, which picks the Qt reader format; any failure along the way returns false
 * and leaves the target untouched. RescaleBitmap resizes by the ratio of two DPI values onto a
 * white background, then turns pure white into transparency.
 */
#include "common/qt/Pictures.h"

#include "common/core/Rounding.h"

#include <QImage>
#include <QPainter>
#include <QPixmap>

namespace fluvora {

namespace {

// The reader for each class. The portable anymap reader takes every P1..P6 variant whatever its name.
const char* qtFormatFor(GraphicClass c) {
    // GraphicClass::None has no reader, which makes LoadGraphicFromResource fail.
    switch (c) {
    case GraphicClass::Bitmap:
        return "BMP";
    case GraphicClass::Pixmap:
        return "XPM";
    case GraphicClass::Png:
        return "PNG";
    case GraphicClass::PortableAnymap:
        return "PPM";
    case GraphicClass::Icon:
        return "ICO";
    case GraphicClass::None:
        break;
    }
    return nullptr;
}

// Every pure white pixel becomes fully transparent; everything else stays as it is.
void makeWhiteTransparent(QImage& image) {
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // The alpha byte is ignored, so a white pixel of any opacity becomes transparent black
            // (0).
            if ((line[x] & 0x00FFFFFFu) == 0x00FFFFFFu)
                line[x] = 0;
        }
    }
}

} // namespace

GraphicClass GraphicClassForResourceType(const QString& type) {
    // ASCII case only: "İCO" must not pass for "ico" through Unicode folding.
    for (QChar ch : type) {
        if (ch.unicode() > 0x7F)
            return GraphicClass::None;
    }
    const QString t = type.toLower();
    if (t == QLatin1String("bmp"))
        return GraphicClass::Bitmap;
    if (t == QLatin1String("xpm"))
        return GraphicClass::Pixmap;
    if (t == QLatin1String("png"))
        return GraphicClass::Png;
    // The three anymap names share one class; "PGM" also matches after lowering.
    if (t == QLatin1String("pbm") || t == QLatin1String("pgm") || t == QLatin1String("ppm"))
        return GraphicClass::PortableAnymap;
    if (t == QLatin1String("ico"))
        return GraphicClass::Icon;
    return GraphicClass::None;
}

// Names match case-insensitively; a repeat replaces the entry in place, taking the new spelling of
// the name along with the new type and data.
void PictureResources::registerPicture(const QString& name, const QString& type, const QByteArray& data) {
    for (Entry& e : entries_) {
        if (e.name.compare(name, Qt::CaseInsensitive) == 0) {
            e = Entry{name, type, data};
            return;
        }
    }
    entries_.push_back(Entry{name, type, data});
}

const PictureResources::Entry* PictureResources::find(const QString& name) const {
    for (const Entry& e : entries_) {
        if (e.name.compare(name, Qt::CaseInsensitive) == 0)
            return &e;
    }
    return nullptr;
}

bool LoadGraphicFromResource(QImage& picture, const PictureResources& resources, const QString& name) {
    const PictureResources::Entry* entry = resources.find(name);
    // A missing entry, empty data or empty type fails before any reader runs.
    if (entry == nullptr || entry->data.isEmpty() || entry->type.isEmpty())
        return false;
    const char* format = qtFormatFor(GraphicClassForResourceType(entry->type));
    if (format == nullptr)
        return false;
    QImage loaded;
    if (!loaded.loadFromData(entry->data, format) || loaded.isNull())
        return false;
    picture = std::move(loaded);
    return true;
}

bool LoadGraphicFromResource(QPixmap& picture, const PictureResources& resources, const QString& name) {
    QImage image;
    if (!LoadGraphicFromResource(image, resources, name))
        return false;
    QPixmap converted = QPixmap::fromImage(image);
    if (converted.isNull())
        return false;
    picture = std::move(converted);
    return true;
}

void RescaleBitmap(QImage& picture, int fromDpi, int toDpi) {
    if (fromDpi == toDpi)
        return;
    // Sizes are scaled by fromDpi/toDpi: a picture 100 pixels wide, going from 96 to 120, becomes
    // 80 wide.
    const int width = MulDivRound(picture.width(), fromDpi, toDpi);
    const int height = MulDivRound(picture.height(), fromDpi, toDpi);
    // A size that rounds below one pixel yields a null image.
    if (width < 1 || height < 1) {
        picture = QImage();
        return;
    }
    QImage scaled(width, height, QImage::Format_ARGB32);
    scaled.fill(Qt::white);
    if (!picture.isNull()) {
        QPainter painter(&scaled);
        // Source mode replaces the white fill, so transparent pixels of the picture stay
        // transparent instead of blending over it.
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        // No smoothing: pixels are copied, so white stays exactly white and turns transparent below.
        painter.drawImage(QRect(0, 0, width, height), picture);
    }
    makeWhiteTransparent(scaled);
    picture = std::move(scaled);
}

void RescaleBitmap(QPixmap& picture, int fromDpi, int toDpi) {
    if (fromDpi == toDpi)
        return;
    QImage image = picture.toImage();
    RescaleBitmap(image, fromDpi, toDpi);
    // A null result, as from a size below one pixel, gives a null pixmap.
    picture = image.isNull() ? QPixmap() : QPixmap::fromImage(image);
}

} // namespace fluvora
