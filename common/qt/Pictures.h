#pragma once
#include <QByteArray>
#include <QString>

#include <vector>

class QImage;
class QPixmap;

namespace fluvora {

// The picture classes a resource type can select.
enum class GraphicClass { None, Bitmap, Pixmap, Png, PortableAnymap, Icon };

// Compared without regard to ASCII case: "bmp" Bitmap, "xpm" Pixmap, "png" Png, "pbm"/"pgm"/"ppm"
// PortableAnymap, "ico" Icon; any other type None.
GraphicClass GraphicClassForResourceType(const QString& type);

// The program's pictures, registered by name at start-up and looked up by name (ignoring ASCII case)
// when a page or dialog loads one. Owned by the application context.
class PictureResources {
public:
    struct Entry {
        QString name;
        QString type; // "PNG", "BMP", ...
        QByteArray data;
    };

    // A later registration of the same name replaces the earlier one.
    void registerPicture(const QString& name, const QString& type, const QByteArray& data);
    const Entry* find(const QString& name) const;
    std::size_t size() const { return entries_.size(); }

private:
    std::vector<Entry> entries_;
};

// Loads the registered picture `name`. False, with the picture left as it was, when the name is not
// registered, the entry has no data or no type, its type selects no class, or the data cannot be read.
bool LoadGraphicFromResource(QImage& picture, const PictureResources& resources, const QString& name);
bool LoadGraphicFromResource(QPixmap& picture, const PictureResources& resources, const QString& name);

// Redraws a picture made for fromDpi at toDpi (nothing when they are equal): each side becomes
// MulDivRound(side, fromDpi, toDpi); the new picture is white, with white as its transparent colour, and
// the old one is copied stretched over it. A side that comes out below 1 gives an empty picture.
void RescaleBitmap(QImage& picture, int fromDpi, int toDpi);
void RescaleBitmap(QPixmap& picture, int fromDpi, int toDpi);

} // namespace fluvora
