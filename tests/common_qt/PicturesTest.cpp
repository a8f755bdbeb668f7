/*
 * Covers the picture helpers: mapping a resource type name to a GraphicClass, loading a registered
 * picture into a QImage or QPixmap, and rescaling a bitmap between resolutions. encoded writes a
 * test image as file bytes of a format through an in-memory QBuffer. redSquare makes solid images
 * whose size and colour can be checked after loading. A load must succeed for a known name with a
 * matching type and decodable data, and otherwise return false and leave the target as it was.
 */
#include "common/qt/Pictures.h"

#include <QBuffer>
#include <QImage>
#include <QPixmap>
#include <gtest/gtest.h>

using namespace fluvora;

namespace {

QByteArray encoded(const QImage& image, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

QImage redSquare(int side) {
    QImage image(side, side, QImage::Format_ARGB32);
    image.fill(Qt::red);
    return image;
}

} // namespace

TEST(Pictures, GraphicClassForResourceTypeIgnoresAsciiCaseOnly) {
    struct Case {
        QString type;
        GraphicClass expected;
    };
    // Letter case is ignored for ASCII only. A trailing space, an unlisted type and the empty
    // string give None. A name starting with a non-ASCII capital does not fold to "ico".
    const Case cases[] = {
        {"bmp", GraphicClass::Bitmap},
        {"BMP", GraphicClass::Bitmap},
        {"Xpm", GraphicClass::Pixmap},
        {"png", GraphicClass::Png},
        {"PNG", GraphicClass::Png},
        {"pbm", GraphicClass::PortableAnymap},
        {"PGM", GraphicClass::PortableAnymap},
        {"ppm", GraphicClass::PortableAnymap},
        {"ICO", GraphicClass::Icon},
        {"jpg", GraphicClass::None},
        {"", GraphicClass::None},
        {"png ", GraphicClass::None},
        {QString::fromUtf8("\xC4\xB0"
                           "co"),
         GraphicClass::None}, // capital dotted I
    };
    for (const Case& c : cases)
        EXPECT_EQ(GraphicClassForResourceType(c.type), c.expected) << c.type.toStdString();
}

TEST(Pictures, LoadsRegisteredPicturesOfEveryClass) {
    PictureResources resources;
    const QImage source = redSquare(3);
    resources.registerPicture("QV", "PNG", encoded(source, "PNG"));
    resources.registerPicture("bitmap", "bmp", encoded(source, "BMP"));
    resources.registerPicture("anymap", "pbm", QByteArray("P1\n2 2\n1 0\n0 1\n")); // plain bitmap text
    resources.registerPicture("pixmap", "xpm", encoded(source, "XPM"));
    resources.registerPicture("icon", "ico", encoded(source, "ICO"));
    // "QV" and "qv" both load the same registration, so lookup by name ignores letter case.
    for (const char* name : {"QV", "qv", "bitmap", "anymap", "pixmap", "icon"}) {
        QImage image;
        EXPECT_TRUE(LoadGraphicFromResource(image, resources, name)) << name;
        EXPECT_FALSE(image.isNull()) << name;
    }
    QImage png;
    ASSERT_TRUE(LoadGraphicFromResource(png, resources, "QV"));
    EXPECT_EQ(png.size(), QSize(3, 3));
    // Checking a pixel's colour shows the stored picture was decoded, not merely some image
    // produced.
    EXPECT_EQ(png.pixelColor(1, 1), QColor(Qt::red));
    QPixmap pixmap;
    EXPECT_TRUE(LoadGraphicFromResource(pixmap, resources, "QV"));
    EXPECT_EQ(pixmap.size(), QSize(3, 3));
}

TEST(Pictures, FailedLoadsLeaveThePictureAsItWas) {
    PictureResources resources;
    const QByteArray png = encoded(redSquare(2), "PNG");
    resources.registerPicture("nodata", "PNG", QByteArray());
    resources.registerPicture("notype", "", png);
    resources.registerPicture("noclass", "jpg", png);
    resources.registerPicture("broken", "png", QByteArray("not a picture at all"));
    resources.registerPicture("mislabelled", "bmp", png);
    const QImage before = redSquare(5);
    // absent has no registration, nodata has empty bytes, notype an empty type, noclass a type
    // outside the classes, broken bytes no decoder accepts, and mislabelled PNG bytes under the
    // bmp type.
    for (const char* name : {"absent", "nodata", "notype", "noclass", "broken", "mislabelled"}) {
        QImage image = before;
        EXPECT_FALSE(LoadGraphicFromResource(image, resources, name)) << name;
        EXPECT_EQ(image, before) << name;
    }
    QPixmap pixmap = QPixmap::fromImage(before);
    EXPECT_FALSE(LoadGraphicFromResource(pixmap, resources, "broken"));
    EXPECT_EQ(pixmap.size(), QSize(5, 5));
}

TEST(Pictures, ALaterRegistrationReplacesTheEarlierOne) {
    PictureResources resources;
    resources.registerPicture("logo", "png", encoded(redSquare(2), "PNG"));
    resources.registerPicture("LOGO", "png", encoded(redSquare(4), "PNG"));
    // Registering "LOGO" after "logo" replaces it instead of adding, so one entry remains, and a
    // width of 4 shows it is the later picture.
    EXPECT_EQ(resources.size(), 1u);
    QImage image;
    ASSERT_TRUE(LoadGraphicFromResource(image, resources, "logo"));
    EXPECT_EQ(image.width(), 4);
}

TEST(RescaleBitmap, SizesFollowMulDivRound) {
    struct Case {
        QSize size;
        int from;
        int to;
        QSize expected;
    };
    // Each side becomes side × to / from, rounded to nearest with halves up. For example 100 × 600
    // / 96 = 625, 50 × 600 / 96 = 312.5 → 313, and 3 × 100 / 600 = 0.5 → 1.
    const Case cases[] = {
        {{100, 50}, 96, 600, {625, 313}}, // 312.5 rounds up
        {{300, 200}, 600, 96, {48, 32}},
        {{3, 3}, 600, 100, {1, 1}}, // 0.5 rounds up to one pixel
        {{7, 9}, 300, 300, {7, 9}}, // equal resolutions: untouched
    };
    for (const Case& c : cases) {
        QImage image(c.size, QImage::Format_RGB32);
        image.fill(Qt::blue);
        RescaleBitmap(image, c.from, c.to);
        EXPECT_EQ(image.size(), c.expected) << c.from << "->" << c.to;
    }
    QImage tiny(2, 2, QImage::Format_RGB32);
    RescaleBitmap(tiny, 600, 96); // 0.32 pixels: nothing left
    EXPECT_TRUE(tiny.isNull());
}

TEST(RescaleBitmap, WhiteBecomesTransparentAndOtherColoursStay) {
    QImage image(2, 1, QImage::Format_RGB32);
    image.setPixelColor(0, 0, Qt::white);
    image.setPixelColor(1, 0, QColor(250, 250, 250));
    // Doubling the resolution turns each source pixel into a 2×2 block. Columns 0–1 come from pure
    // white, now fully transparent, and columns 2–3 come from the 250 grey, kept opaque.
    RescaleBitmap(image, 100, 200);
    ASSERT_EQ(image.size(), QSize(4, 2));
    EXPECT_TRUE(image.hasAlphaChannel());
    for (int y = 0; y < 2; ++y) {
        EXPECT_EQ(qAlpha(image.pixel(0, y)), 0);
        EXPECT_EQ(qAlpha(image.pixel(1, y)), 0);
        EXPECT_EQ(image.pixelColor(2, y), QColor(250, 250, 250)); // near-white is kept, stretched
        EXPECT_EQ(image.pixelColor(3, y), QColor(250, 250, 250));
    }
}

TEST(RescaleBitmap, EqualResolutionsLeaveWhiteOpaque) {
    QImage image(1, 1, QImage::Format_RGB32);
    image.fill(Qt::white);
    // At equal resolutions the image is left as it is, so white is not made transparent and no
    // alpha channel appears.
    RescaleBitmap(image, 300, 300);
    EXPECT_FALSE(image.hasAlphaChannel());
    QPixmap pixmap = QPixmap::fromImage(image);
    RescaleBitmap(pixmap, 300, 150); // half a pixel rounds up to one
    ASSERT_EQ(pixmap.size(), QSize(1, 1));
    // Any real rescale makes white transparent, even one whose rounded size stays 1×1.
    EXPECT_EQ(qAlpha(pixmap.toImage().pixel(0, 0)), 0);
}
