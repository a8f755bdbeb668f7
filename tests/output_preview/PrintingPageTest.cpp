// The printing page as designed: its panels, the four panel buttons with their places, colours, captions
// and pictures, and the back button.
#include "output/pages/TpPrinting.h"

#include "common/qt/Pictures.h"
#include "resources/RegisterResources.h"

#include <gtest/gtest.h>

namespace fluvora {
namespace {

TEST(PrintingPage, PanelsAndButtonsAsDesigned) {
    TpPrinting page(nullptr);
    page.resize(1000, 640);
    EXPECT_EQ(page.objectName(), "pPrinting");
    EXPECT_EQ(page.pPRCaption->height(), 36);
    EXPECT_EQ(page.pPRCaption->font().pixelSize(), 20);
    EXPECT_EQ(page.pPRButton->height(), 36);
    EXPECT_EQ(page.bPRCancel->objectName(), "bPRCancel");
    EXPECT_EQ(page.bPRCancel->text(), "Back");
    EXPECT_EQ(page.bPRCancel->geometry(), QRect(441, 6, 91, 25));
    // Tops step by 120 (64, 184, 304, 424), so each 95-pixel-high button leaves a 25-pixel gap
    // above the next.
    const struct {
        TPanelAsButton* button;
        PrintingPageButton kind;
        const char* name;
        int top;
        const char* caption;
        QColor colour;
    } buttons[] = {
        {page.bPROffer, PrintingPageButton::Offer, "bPROffer", 64, "Printing offer",
         QColor(0xC0, 0xDC, 0xC0)},
        {page.bPROfferWODiscount, PrintingPageButton::OfferWithoutDiscount, "bPROfferWODiscount", 184,
         "Printing offer without discount", QColor(0xFF, 0xAC, 0x62)},
        {page.bPRPartlist, PrintingPageButton::Partlist, "bPRPartlist", 304, "Printing partlist",
         QColor(0xA6, 0xCA, 0xF0)},
        {page.bPRPartlistWPrices, PrintingPageButton::PartlistWithPrices, "bPRPartlistWPrices", 424,
         "Printing partlist with prices", QColor(0xE8, 0xB5, 0xE7)},
    };
    for (const auto& b : buttons) {
        EXPECT_EQ(b.button->objectName(), b.name);
        EXPECT_EQ(b.button->parentWidget(), page.pPRInput) << b.name;
        EXPECT_EQ(b.button->geometry(), QRect(180, b.top, 640, 95)) << b.name;
        EXPECT_EQ(b.button->caption(), b.caption);
        EXPECT_EQ(b.button->palette().color(QPalette::Window), b.colour) << b.name;
        EXPECT_TRUE(b.button->font().bold());
        EXPECT_EQ(b.button->font().pixelSize(), 18);
        // Button and ButtonOf must be inverse mappings for every kind.
        EXPECT_EQ(page.Button(b.kind), b.button);
        EXPECT_EQ(page.ButtonOf(b.button), b.kind);
        const TpPrinting::ButtonPicture& picture = page.Picture(b.kind);
        // Each button's picture panel sits inside the button at 15,19, and its 48 by 48 image lies
        // 4 pixels inside the panel.
        EXPECT_EQ(picture.panel->parentWidget(), b.button);
        EXPECT_EQ(picture.panel->geometry(), QRect(15, 19, 58, 56)) << b.name;
        EXPECT_EQ(picture.image->geometry(), QRect(4, 4, 48, 48)) << b.name;
    }
    // Only the four panel buttons map to a kind; the back button and null give no value.
    EXPECT_EQ(page.ButtonOf(page.bPRCancel), std::nullopt);
    EXPECT_EQ(page.ButtonOf(nullptr), std::nullopt);
}

TEST(PrintingPage, ButtonPicturesAreTheDrawnOnes) {
    PictureResources pictures;
    RegisterMainResources(pictures);
    TpPrinting page(nullptr);
    page.LoadPictures(pictures);
    QImage seen[4];
    // Casting 0 to 3 to the enum assumes the four kinds have those values, and kPictureNames is
    // indexed the same way to name the failing picture.
    for (int i = 0; i < 4; ++i) {
        const QLabel* image = page.Picture(static_cast<PrintingPageButton>(i)).image;
        ASSERT_FALSE(image->pixmap().isNull()) << TpPrinting::kPictureNames[static_cast<std::size_t>(i)];
        EXPECT_EQ(image->pixmap().size(), QSize(48, 48));
        seen[i] = image->pixmap().toImage();
        // Compares each picture with every earlier one, six comparisons for four pictures.
        for (int j = 0; j < i; ++j)
            EXPECT_NE(seen[i], seen[j]) << "each button has its own picture";
    }
    // Without the registered pictures the places stay empty.
    TpPrinting bare(nullptr);
    // An empty set of resources leaves the pixmaps null instead of failing.
    bare.LoadPictures(PictureResources());
    EXPECT_TRUE(bare.Picture(PrintingPageButton::Offer).image->pixmap().isNull());
}

} // namespace
} // namespace fluvora
