/*
 * Tests the conversion of pictures into PDF image XObjects through CreatePdfImage, which chooses a
 * converter by alias and throws EPdfClassNotFound for an unknown alias. JPEG pictures are embedded
 * byte for byte under DCTDecode, and only three-component data is accepted. Bitmaps become raw RGB
 * rows or one byte per pixel with an indexed palette colour space. Tests that need the external
 * cjpeg or djpeg tools are guarded by REQUIRE_TOOL and exchange files through a temporary
 * directory.
 */
#include "pdf/PdfImages.h"
#include "PdfTestSupport.h"
#include "pdf/PdfDoc.h"
#include "pdf/PdfJpegImage.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace fluvora::pdf {
namespace {

// Writes only the image's attribute dictionary, without the stream data.
std::string Attributes(TPdfImage& image) {
    TPdfOutput out;
    image.Attributes->WriteValue(out);
    return out.ToString();
}

TEST(PdfImages, JpegImageCarriesTheFileBytesUnchanged) {
    TPdfJpegPicture picture = test::TestJpeg(124, 175);
    auto image = CreatePdfImage(picture, "Pdf-Jpeg");
    // The JPEG bytes are carried over unchanged rather than re-encoded.
    EXPECT_EQ(image->Bytes(), picture.Bytes());
    EXPECT_EQ(Attributes(*image),
              "<<\r\n/Length 0\r\n/Filter [/DCTDecode ]\r\n/Type /XObject\r\n/Subtype /Image\r\n"
              "/ColorSpace /DeviceRGB\r\n/Width 124\r\n/Height 175\r\n/BitsPerComponent 8\r\n>>");
    // The image stays a direct object until a document adds it to its xref and gives it a number.
    EXPECT_EQ(image->ObjectType(), TPdfObjectType::otDirectObject) << "the document numbers it";
}

TEST(PdfImages, JpegCreatorRefusesOtherPicturesAndNonRgbData) {
    // A bitmap is refused by the JPEG converter even though it is a valid picture.
    TPdfBitmap bitmap(2, 1, 24);
    try {
        CreatePdfImage(bitmap, "Pdf-Jpeg");
        FAIL();
    } catch (const EPdfInvalidValue& e) {
        EXPECT_STREQ(e.what(), "only jpeg image is allowed.");
    }
    REQUIRE_TOOL("cjpeg");
    // A grey JPEG made by an independent encoder is refused rather than mislabelled as RGB.
    fluvora::test::TempDir dir;
    // Writes a 4x4 binary greyscale PGM (P5, maximum 255) made of 16 identical bytes.
    test::WriteFile(dir.file("grey.pgm"), std::string("P5\n4 4\n255\n") + std::string(16, '\x80'));
    test::ToolResult r = test::RunTool(
        {"cjpeg", "-grayscale", "-outfile", dir.file("grey.jpg").string(), dir.file("grey.pgm").string()});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    TPdfJpegPicture grey = TPdfJpegPicture::FromBytes(test::ReadFile(dir.file("grey.jpg")));
    // The file has one component, so CreatePdfImage throws EPdfInvalidImageFormat instead of
    // labelling it DeviceRGB.
    EXPECT_EQ(grey.Components(), 1);
    EXPECT_THROW(CreatePdfImage(grey, "Pdf-Jpeg"), EPdfInvalidImageFormat);
    // Bytes that do not parse as a JPEG are rejected by FromBytes itself.
    EXPECT_THROW(TPdfJpegPicture::FromBytes("not a jpeg"), EPdfInvalidImageFormat);
}

TEST(PdfImages, EncodedJpegDecodesToTheSourcePixels) {
    REQUIRE_TOOL("djpeg");
    fluvora::test::TempDir dir;
    TPdfJpegPicture picture = test::TestJpeg(64, 48, 95);
    test::WriteFile(dir.file("p.jpg"), picture.Bytes());
    test::ToolResult r =
        test::RunTool({"djpeg", "-pnm", "-outfile", dir.file("p.ppm").string(), dir.file("p.jpg").string()});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    test::Ppm ppm = test::ReadPpm(dir.file("p.ppm"));
    ASSERT_EQ(ppm.width, 64);
    ASSERT_EQ(ppm.height, 48);
    auto source = test::TestPixels(64, 48);
    // Five sample points are compared per channel within 12 to allow for lossy coding. The source
    // index is (y*64+x)*3+c; for example, point (58,5) starts at byte (5*64+58)*3 = 1134.
    for (auto [x, y] : {std::pair{5, 5}, {58, 5}, {32, 24}, {5, 42}, {58, 42}}) {
        auto got = ppm.At(x, y);
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(got[static_cast<std::size_t>(c)],
                        source[(static_cast<std::size_t>(y) * 64 + static_cast<std::size_t>(x)) * 3 +
                               static_cast<std::size_t>(c)],
                        12)
                << x << "," << y;
    }
}

TEST(PdfImages, ThirtyTwoBitPixelsEncodeLikeTheirRgb) {
    const int w = 64, h = 48;
    const std::vector<std::uint8_t> rgb = test::TestPixels(w, h);
    // Blue, green, red and an unused byte per pixel, rows padded beyond the pixels.
    const std::size_t stride = static_cast<std::size_t>(w) * 4 + 12;
    std::vector<std::uint8_t> bgrx(stride * h, 0xAB);
    for (std::size_t y = 0; y < static_cast<std::size_t>(h); ++y)
        for (std::size_t x = 0; x < static_cast<std::size_t>(w); ++x) {
            // Copies each RGB pixel into blue, green, red order and leaves the fourth byte at
            // 0xAB.
            const std::uint8_t* from = &rgb[(y * w + x) * 3];
            std::uint8_t* to = &bgrx[y * stride + x * 4];
            to[0] = from[2];
            to[1] = from[1];
            to[2] = from[0];
        }
    const TPdfJpegPicture fromRgb =
        TPdfJpegPicture::Encode(rgb.data(), w, h, static_cast<std::size_t>(w) * 3, 90);
    const TPdfJpegPicture fromBgrx =
        TPdfJpegPicture::Encode(bgrx.data(), w, h, stride, 90, TPdfJpegPicture::TPixelLayout::plBgrx);
    EXPECT_EQ(fromBgrx.Components(), 3);
    // Identical output bytes show that the BGRX path feeds the encoder the same samples as the RGB
    // path.
    EXPECT_EQ(fromBgrx.Bytes(), fromRgb.Bytes());
    // Rows shorter than four bytes a pixel are refused.
    EXPECT_THROW(TPdfJpegPicture::Encode(bgrx.data(), w, h, static_cast<std::size_t>(w) * 3, 90,
                                         TPdfJpegPicture::TPixelLayout::plBgrx),
                 EPdfInvalidImageFormat);
}

TEST(PdfImages, TrueColourBitmapGivesRgbRows) {
    TPdfBitmap bitmap(2, 1, 24);
    // The value 0x0000FF comes out as bytes FF 00 00 and 0xFF0000 as 00 00 FF, so the low byte of
    // a colour value becomes the first sample.
    bitmap.SetPixelColor(0, 0, 0x0000FF);
    bitmap.SetPixelColor(1, 0, 0xFF0000);
    auto image = CreatePdfImage(bitmap, "Pdf-Bitmap");
    EXPECT_EQ(image->Data, std::string("\xFF\x00\x00\x00\x00\xFF", 6));
    EXPECT_EQ(Attributes(*image),
              "<<\r\n/Length 0\r\n/Filter []\r\n/Type /XObject\r\n/Subtype /Image\r\n"
              "/ColorSpace /DeviceRGB\r\n/Width 2\r\n/Height 1\r\n/BitsPerComponent 8\r\n>>");
}

TEST(PdfImages, PalettedBitmapBecomesEightBitIndexed) {
    // This is a 3x2 bitmap at 4 bits per pixel with three palette entries; pixels that are not set
    // stay at index 0.
    TPdfBitmap bitmap(3, 2, 4);
    bitmap.Palette = {0x000000, 0x000080, 0xFFFFFF};
    bitmap.SetPixelIndex(1, 0, 1);
    bitmap.SetPixelIndex(2, 1, 2);
    auto image = CreatePdfImage(bitmap, "Pdf-Bitmap");
    // Output is one byte per pixel, row by row: index 1 at (1,0) is byte 1 and index 2 at (2,1) is
    // byte 3+2 = 5.
    EXPECT_EQ(image->Data, std::string("\x00\x01\x00\x00\x00\x02", 6));
    TPdfOutput out;
    image->Attributes->Find("ColorSpace")->WriteToStream(out);
    const std::string cs = out.ToString();
    // Palette entries are written as six-digit hex with the same byte order as pixel colours, so
    // 0x000080 appears as 800000. The highest index is always 255.
    EXPECT_EQ(cs.rfind("[/Indexed /DeviceRGB 255 <000000 800000 FFFFFF 000000 ", 0), 0u) << cs.substr(0, 60);
    // The palette is padded to 256 entries of seven characters each, for example "000000 ", so the
    // total is 26 + 1792 + 3 = 1821 characters.
    EXPECT_EQ(cs.size(),
              std::string("[/Indexed /DeviceRGB 255 <").size() + 256 * 7 + std::string("> ]").size());
    EXPECT_EQ(cs.substr(cs.size() - 10), "000000 > ]");

    // An 8-bit bitmap without a palette, and a 24-bit bitmap, both fail with their own messages.
    TPdfBitmap noPalette(1, 1, 8);
    try {
        CreateIndexedColorSpace(noPalette);
        FAIL();
    } catch (const EPdfInvalidImageFormat& e) {
        EXPECT_STREQ(e.what(), "failed to get Palette..");
    }
    try {
        CreateIndexedColorSpace(TPdfBitmap(1, 1, 24));
        FAIL();
    } catch (const EPdfInvalidImageFormat& e) {
        EXPECT_STREQ(e.what(), "only 8 bit color image is allowed.");
    }
    // "Pdf-Gif" has no registered converter, so the lookup throws EPdfClassNotFound.
    EXPECT_THROW(CreatePdfImage(bitmap, "Pdf-Gif"), EPdfClassNotFound);
}

} // namespace
} // namespace fluvora::pdf
