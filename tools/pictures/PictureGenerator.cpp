/*
 * Draws the program's pictures with QPainter into ARGB images filled white. It makes a cut-away
 * drawing and a coloured card for each chimney model, word-mark logos in several sizes, a warning
 * picture and four print icons. ModelOf turns a model name into the flue count, liner material,
 * ventilation and band colour that both DrawChimney and DrawMarketingCard read. PaintSign draws
 * the chimney sign shared by both logo styles. Each Draw function returns its image and keeps no
 * state. WriteAll renders everything and saves it as PNG files, putting the language-dependent
 * logos in one subfolder per language.
 */
#include "tools/pictures/PictureGenerator.h"

#include <QDir>
#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace fluvora::pictures {

namespace {

const QColor kBrand(0xB0, 0x2A, 0x1E); // brick red
const QColor kDark(0x2E, 0x33, 0x3A);  // slate
const QColor kBlock(0xD9, 0xD4, 0xCB); // light concrete
const QColor kBlockEdge(0x9A, 0x93, 0x88);
const QColor kLiner(0xF2, 0xEE, 0xE6); // ceramic liner
const QColor kSteel(0xA8, 0xB2, 0xBC);

struct Model {
    QString name;
    int flues;       // 1 or 2
    bool ventilated; // a ventilation shaft beside the flue
    bool steel;      // stainless liner instead of ceramic
    QColor band;
};

// Any name other than the six single-flue codes gives the two-flue model, whose name becomes
// "double" whatever was passed in.
Model ModelOf(const QString& name) {
    if (name == "QV")
        return {name, 1, true, false, QColor(0x3B, 0x6E, 0xA5)};
    if (name == "QRV")
        return {name, 1, true, false, QColor(0x2F, 0x8F, 0x6B)};
    if (name == "RNOXD")
        return {name, 1, false, true, QColor(0x6B, 0x5B, 0x95)};
    if (name == "NV")
        return {name, 1, false, false, QColor(0xA5, 0x6A, 0x2F)};
    if (name == "NVQ")
        return {name, 1, true, false, QColor(0x8F, 0x3B, 0x5E)};
    if (name == "NVQF1")
        return {name, 1, true, false, QColor(0x2F, 0x7C, 0x8F)};
    return {"double", 2, true, false, QColor(0x55, 0x5F, 0x6B)};
}

// The image is filled with an opaque colour by default, so the saved PNGs have no transparent
// areas unless a caller passes one.
QImage Blank(int w, int h, const QColor& fill = Qt::white) {
    QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
    img.fill(fill);
    return img;
}

// Sizes are set in pixels rather than points, so text keeps the same size relative to the image
// whatever the screen resolution.
QFont Sans(int pixelSize, bool bold) {
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    return f;
}

// The chimney sign of the word mark: a tapered stack with three rising smoke strokes.
void PaintSign(QPainter& p, const QRectF& r) {
    // Every coordinate is a fraction of r, so the sign scales with the rectangle, and save and
    // restore keep the caller's pen and brush. The stack narrows from 40% of the width at the
    // bottom to 28% at 42% of the height, topped by a dark band.
    p.save();
    QPainterPath stack;
    stack.moveTo(r.left() + r.width() * 0.30, r.bottom());
    stack.lineTo(r.left() + r.width() * 0.36, r.top() + r.height() * 0.42);
    stack.lineTo(r.left() + r.width() * 0.64, r.top() + r.height() * 0.42);
    stack.lineTo(r.left() + r.width() * 0.70, r.bottom());
    stack.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(kBrand);
    p.drawPath(stack);
    p.setBrush(kDark);
    p.drawRect(QRectF(r.left() + r.width() * 0.30, r.top() + r.height() * 0.36, r.width() * 0.40,
                      r.height() * 0.08));
    QPen smoke(kDark, r.width() * 0.05, Qt::SolidLine, Qt::RoundCap);
    p.setPen(smoke);
    p.setBrush(Qt::NoBrush);
    // The three smoke curves start at 42%, 50% and 58% of the width. Each rises from just above
    // the stack to the top of r, bending left and then right by 8% of the width.
    for (int i = 0; i < 3; ++i) {
        double x = r.left() + r.width() * (0.42 + 0.08 * i);
        QPainterPath s;
        s.moveTo(x, r.top() + r.height() * 0.32);
        s.cubicTo(x - r.width() * 0.08, r.top() + r.height() * 0.22, x + r.width() * 0.08,
                  r.top() + r.height() * 0.12, x, r.top() + r.height() * 0.02);
        p.drawPath(s);
    }
    p.restore();
}

} // namespace

QStringList ChimneyModels() {
    return {"QV", "QRV", "RNOXD", "NV", "NVQ", "NVQF1", "double"};
}

QImage DrawChimney(const QString& modelName) {
    const Model m = ModelOf(modelName);
    const int w = 220, h = 320;
    QImage img = Blank(w, h);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);

    // Ground line and the stack's shell, built of blocks.
    const double shellW = m.flues == 2 ? 150 : 110;
    const double left = (w - shellW) / 2, top = 70, bottom = h - 40;
    p.setPen(QPen(kDark, 2));
    p.drawLine(QPointF(20, bottom), QPointF(w - 20, bottom));
    const double blockH = 30;
    // The half-pixel tolerance keeps the top row if repeated subtraction lands y just below top.
    for (double y = bottom - blockH, row = 0; y >= top - 0.5; y -= blockH, ++row) {
        p.setPen(QPen(kBlockEdge, 1.2));
        p.setBrush(kBlock);
        p.drawRect(QRectF(left, y, shellW, blockH));
    }
    // Flue liners (cut-away) and the ventilation shaft.
    const double linerW = 34;
    for (int f = 0; f < m.flues; ++f) {
        // Two flues sit at 30% and 70% of the shell width. A single flue moves left to 40% when
        // ventilated, leaving room for the shaft drawn at 68%.
        double cx = m.flues == 2 ? left + shellW * (f == 0 ? 0.30 : 0.70)
                                 : left + shellW * (m.ventilated ? 0.40 : 0.5);
        // The horizontal gradient darkens both edges of the liner and lightens its middle, shading
        // it like a tube.
        QLinearGradient g(cx - linerW / 2, 0, cx + linerW / 2, 0);
        QColor base = m.steel ? kSteel : kLiner;
        g.setColorAt(0, base.darker(125));
        g.setColorAt(0.5, base.lighter(110));
        g.setColorAt(1, base.darker(125));
        p.setPen(QPen(kBlockEdge, 1));
        p.setBrush(g);
        // The liner starts 24 px above the shell top, so it shows above the cover plate, and ends
        // 10 px above the ground line.
        p.drawRect(QRectF(cx - linerW / 2, top - 24, linerW, bottom - top + 14));
        // The appliance connection of each flue.
        p.setBrush(kDark);
        // The connection openings are staggered by 30 px per flue, so the two flues' openings sit
        // at different heights.
        p.drawEllipse(QPointF(cx, bottom - 60 - 30 * f), 9, 9);
    }
    // The dashed shaft is drawn only beside a single flue; the two-flue model counts as ventilated
    // but gets no shaft in this drawing.
    if (m.ventilated && m.flues == 1) {
        p.setPen(QPen(kBlockEdge, 1, Qt::DashLine));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(left + shellW * 0.68, top + 6, 16, bottom - top - 12));
    }
    // Cover plate and cap.
    p.setPen(Qt::NoPen);
    p.setBrush(kDark);
    // The cover plate overhangs the shell by 10 px on each side, and the cap sits above it over
    // the middle.
    p.drawRect(QRectF(left - 10, top - 8, shellW + 20, 10));
    p.setBrush(kBrand);
    p.drawRect(QRectF(left + shellW / 2 - 28, top - 44, 56, 6));
    // The type code below the ground line; the double chimney's two flues speak for themselves, since its
    // name is a word of the user's language and these pictures are compiled in once for every language.
    if (m.flues == 1) {
        p.setPen(kDark);
        p.setFont(Sans(22, true));
        p.drawText(QRectF(0, bottom + 4, w, 34), Qt::AlignCenter, m.name);
    }
    return img;
}

QImage DrawMarketingCard(const QString& modelName) {
    const Model m = ModelOf(modelName);
    const int w = 320, h = 160;
    QImage img = Blank(w, h);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // The band colour fades from left to right into a lighter shade of itself.
    QLinearGradient g(0, 0, w, 0);
    g.setColorAt(0, m.band);
    g.setColorAt(1, m.band.lighter(135));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawRoundedRect(QRectF(4, 4, w - 8, h - 8), 14, 14);
    // A small chimney silhouette on the left.
    p.setBrush(QColor(255, 255, 255, 220));
    p.drawRect(QRectF(30, 40, 40, 96));
    p.drawRect(QRectF(24, 34, 52, 8));
    p.setBrush(m.band.darker(130));
    p.drawRect(QRectF(44, 20, 12, 16));
    // The card carries no words (it is compiled in once for every language): the type code, then what the
    // system is made of as marks: a ring per flue (steel grey or ceramic) and a ventilation shaft's arrow.
    if (m.flues == 1) {
        p.setPen(Qt::white);
        p.setFont(Sans(30, true));
        p.drawText(QRectF(92, 22, w - 104, 44), Qt::AlignLeft | Qt::AlignVCenter, m.name);
    }
    // With no type code to print, the two-flue card moves its marks up into the space the code
    // would take.
    const double markTop = m.flues == 1 ? 82 : 52;
    double x = 96;
    // Rings are 46 px wide at a 58 px pitch, and x ends one pitch past the last ring: 154 for one
    // flue, 212 for two. The arrow is then centred 18 px beyond that.
    for (int f = 0; f < m.flues; ++f, x += 58) {
        p.setPen(QPen(Qt::white, 3));
        p.setBrush(m.steel ? kSteel : kLiner);
        p.drawEllipse(QRectF(x, markTop, 46, 46));
        p.setBrush(m.band.darker(120));
        p.drawEllipse(QRectF(x + 13, markTop + 13, 20, 20));
    }
    if (m.ventilated) {
        p.setPen(QPen(Qt::white, 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        const double cx = x + 18;
        // An upward arrow: a shaft from the bottom of the mark row to near its top, with two
        // strokes forming the head.
        p.drawLine(QPointF(cx, markTop + 46), QPointF(cx, markTop + 4));
        p.drawLine(QPointF(cx - 10, markTop + 14), QPointF(cx, markTop + 4));
        p.drawLine(QPointF(cx + 10, markTop + 14), QPointF(cx, markTop + 4));
    }
    return img;
}

QImage DrawLogo(int width, int height, const QString& tagline) {
    // Without a tagline, a larger word mark is centred vertically. With a tagline, the word mark
    // shrinks and sits on the upper 62% of the height, with the tagline below.
    const bool withTagline = !tagline.isEmpty();
    QImage img = Blank(width, height);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const double signSize = height * 0.8;
    PaintSign(p, QRectF(height * 0.1, height * 0.1, signSize, signSize));
    // The sign takes a square of 80% of the height with a 10% margin, so the text starts one image
    // height in. For a 360 x 96 logo, the name starts at x = 96 in a 40 px font (0.42 x 96,
    // truncated).
    const double textLeft = height * 0.1 + signSize + height * 0.1;
    p.setPen(kDark);
    p.setFont(Sans(static_cast<int>(height * (withTagline ? 0.42 : 0.55)), true));
    QRectF nameRect(textLeft, 0, width - textLeft, withTagline ? height * 0.62 : height);
    p.drawText(nameRect, Qt::AlignLeft | (withTagline ? Qt::AlignBottom : Qt::AlignVCenter), "KAVEN");
    if (withTagline) {
        p.setPen(kBrand);
        p.setFont(Sans(static_cast<int>(height * 0.18), false));
        p.drawText(QRectF(textLeft, height * 0.64, width - textLeft, height * 0.3),
                   Qt::AlignLeft | Qt::AlignTop, tagline);
    }
    return img;
}

QImage DrawLeftDocumentLogo(const QString& tagline) {
    // A fixed size for the document headers; the right-hand logo shares its 272 px height.
    return DrawLogo(1016, 272, tagline);
}

QImage DrawRightDocumentLogo(const QString& promise) {
    const int w = 660, h = 272;
    QImage img = Blank(w, h);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // A round seal at the right edge: brand ring, the chimney sign inside, a band across with the word mark.
    const double d = h * 0.9;
    const QRectF seal(w - d - h * 0.05, h * 0.05, d, d);
    p.setPen(QPen(kBrand, h * 0.035));
    p.setBrush(Qt::white);
    p.drawEllipse(seal);
    p.setPen(QPen(kDark, h * 0.012));
    // An inner ring, inset by 7% of the diameter on every side.
    p.drawEllipse(seal.adjusted(d * 0.07, d * 0.07, -d * 0.07, -d * 0.07));
    PaintSign(p, QRectF(seal.center().x() - d * 0.26, seal.top() + d * 0.12, d * 0.52, d * 0.52));
    // The band is 8% wider than the seal and starts 4% to its left, so it overhangs both sides
    // equally.
    const QRectF band(seal.left() - d * 0.04, seal.top() + d * 0.62, d * 1.08, d * 0.2);
    p.setPen(Qt::NoPen);
    p.setBrush(kBrand);
    p.drawRect(band);
    p.setPen(Qt::white);
    p.setFont(Sans(static_cast<int>(d * 0.13), true));
    p.drawText(band, Qt::AlignCenter, "KAVEN");
    // Left of the seal, the promise it stands for.
    p.setPen(kDark);
    p.setFont(Sans(static_cast<int>(h * 0.15), true));
    // The text box ends a little left of the seal and is right-aligned and word-wrapped, so both
    // explicit and wrapped lines stay clear of the seal.
    const QRectF text(0, h * 0.18, seal.left() - h * 0.08, h * 0.64);
    p.drawText(text, Qt::AlignRight | Qt::AlignVCenter | Qt::TextWordWrap, promise);
    return img;
}

QImage DrawWarningChimney() {
    // The 220 x 320 chimney scales to exactly 110 x 160, since both sides halve.
    QImage img = DrawChimney("NV").scaled(110, 160, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QImage out = Blank(200, 170);
    QPainter p(&out);
    p.setRenderHint(QPainter::Antialiasing);
    p.drawImage(QPointF(0, 5), img);
    QPainterPath tri;
    tri.moveTo(150, 40);
    tri.lineTo(195, 120);
    tri.lineTo(105, 120);
    tri.closeSubpath();
    p.setPen(QPen(kDark, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(QColor(0xF2, 0xC1, 0x2E));
    p.drawPath(tri);
    p.setFont(Sans(48, true));
    // The triangle's apex is at x = 150 and its base spans 105 to 195, so this box over the base
    // centres the mark horizontally.
    p.drawText(QRectF(105, 58, 90, 60), Qt::AlignCenter, "!");
    return out;
}

QImage DrawPrintingIcon(PrintingIcon icon) {
    QImage img = Blank(48, 48);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // The sheet standing out of the printer, with what the document holds.
    p.setPen(QPen(kDark, 1.5));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(12.5, 3.5, 23, 26));
    // Both part-list icons draw five ruled lines. With prices the lines stop at x = 26, so the
    // coin starting at x = 27 does not cover them.
    const bool list = icon == PrintingIcon::Partlist || icon == PrintingIcon::PartlistWithPrices;
    if (list) {
        p.setPen(QPen(kDark, 1.5));
        for (int i = 0; i < 5; ++i)
            p.drawLine(QPointF(16, 8.5 + i * 4),
                       QPointF(icon == PrintingIcon::PartlistWithPrices ? 26 : 32, 8.5 + i * 4));
    } else {
        p.setPen(QPen(kDark, 1.5));
        p.drawLine(QPointF(16, 8.5), QPointF(32, 8.5));
        p.drawLine(QPointF(16, 12.5), QPointF(28, 12.5));
    }
    // Printer body and paper slot.
    p.setPen(QPen(kDark, 1.5));
    p.setBrush(kSteel);
    p.drawRoundedRect(QRectF(3.5, 24.5, 41, 15), 3, 3);
    p.setBrush(kDark);
    p.drawRect(QRectF(10.5, 27.5, 27, 2));
    p.setBrush(kBrand);
    p.setPen(Qt::NoPen);
    p.drawEllipse(QRectF(37, 33, 4, 4));
    // Money on the documents with prices; the discount struck through on the offer without it.
    if (icon == PrintingIcon::Offer || icon == PrintingIcon::OfferWithoutDiscount ||
        icon == PrintingIcon::PartlistWithPrices) {
        // On the lists the coin is smaller and sits upper right beside the shortened lines; on
        // offers it sits larger in the middle of the sheet.
        const QRectF coin = list ? QRectF(27, 7, 9, 9) : QRectF(18, 15, 12, 12);
        p.setBrush(QColor(0xF2, 0xC1, 0x2E));
        p.setPen(QPen(kDark, 1));
        p.drawEllipse(coin);
        p.setFont(Sans(list ? 7 : 10, true));
        p.drawText(coin, Qt::AlignCenter, icon == PrintingIcon::OfferWithoutDiscount ? "%" : "€");
        // The strike line runs 2 px past the coin at both corners.
        if (icon == PrintingIcon::OfferWithoutDiscount) {
            p.setPen(QPen(kBrand, 2.5, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(coin.bottomLeft() + QPointF(-2, 2), coin.topRight() + QPointF(2, -2));
        }
    }
    return img;
}

int WriteAll(const QString& folder) {
    QDir dir(folder);
    // mkpath(".") creates the folder and any missing parents, and also succeeds when the folder
    // already exists.
    if (!dir.mkpath("."))
        return -1;
    int n = 0;
    // The lambda counts only successful saves. The && chains below stop at the first failure, so
    // no further file is attempted after one fails.
    auto save = [&](const QImage& img, const QString& name) {
        if (!img.save(dir.filePath(name), "PNG"))
            return false;
        ++n;
        return true;
    };
    bool ok = save(DrawLogo(96, 96, {}), "applogo.png") &&
              save(DrawLogo(360, 96, QStringLiteral("chimney systems")), "prnlogo.png") &&
              save(DrawWarningChimney(), "wrnchimney.png") && save(DrawLogo(240, 64, {}), "wrnlogo.png");
    for (const QString& model : ChimneyModels())
        ok = ok && save(DrawChimney(model), model + ".png") &&
             save(DrawMarketingCard(model), model + "_m.png");
    ok = ok && save(DrawPrintingIcon(PrintingIcon::Offer), "prnoffer.png") &&
         save(DrawPrintingIcon(PrintingIcon::OfferWithoutDiscount), "prnofferwod.png") &&
         save(DrawPrintingIcon(PrintingIcon::Partlist), "prnpartlist.png") &&
         save(DrawPrintingIcon(PrintingIcon::PartlistWithPrices), "prnpartlistwp.png");
    // The documents' pictures speak the language of their folder: Pics/hu is the Hungarian program's (and
    // the built-in texts'), Pics/en the English language file's.
    struct Folder {
        const char* name;
        QString tagline, promise;
    };
    const Folder folders[] = {
        {"Pics/hu", QString::fromUtf8("kéményrendszerek"),
         QString::fromUtf8("Bevizsgált\nminőség\n1992 óta")},
        {"Pics/en", QStringLiteral("chimney systems"), QStringLiteral("Tested\nquality\nsince 1992")},
    };
    for (const Folder& f : folders) {
        const QString name = QString::fromLatin1(f.name);
        // Subfolder paths are relative to dir, so the language folders go under the given folder.
        ok = ok && dir.mkpath(name) && save(DrawLogo(420, 80, f.tagline), name + "/HorizontalLogo.png") &&
             save(DrawLogo(760, 90, f.tagline), name + "/KavenWideLogo.png") &&
             save(DrawLeftDocumentLogo(f.tagline), name + "/LSLogo.png") &&
             save(DrawRightDocumentLogo(f.promise), name + "/RSLogo.png");
    }
    // On success n is 30: four general pictures, two for each of seven models, four icons, and
    // four logos for each of two language folders. Any failure gives -1 instead.
    return ok ? n : -1;
}

} // namespace fluvora::pictures
