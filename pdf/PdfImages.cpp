/*
 * Turns pictures into image external objects. CreatePdfImage looks up a creator entry by alias,
 * builds the creator and asks it for the image. The bitmap creator writes either one palette index
 * per pixel with an indexed color space, or three bytes per pixel with DeviceRGB. The JPEG creator
 * hands over the compressed bytes and marks them DCTDecode. ImageCreatorClasses supplies the two
 * registry entries.
 */
#include "pdf/PdfImages.h"

#include "pdf/PdfClassRegistry.h"
#include "pdf/PdfJpegImage.h"

namespace fluvora::pdf {

// The base creator makes nothing, so a creator that does not override this makes CreatePdfImage
// return null.
std::unique_ptr<TPdfImage> TPdfImageCreator::CreateImage(const TPdfPicture&) {
    return nullptr;
}

// An entry found under the alias that has no image-creator factory raises EPdfClassNotFound.
std::unique_ptr<TPdfImage> CreatePdfImage(const TPdfPicture& picture, const std::string& creatorAlias) {
    const TPdfClassEntry& entry = FindPdfClass(creatorAlias);
    if (!entry.CreateImageCreator)
        throw EPdfClassNotFound("No class was found");
    std::unique_ptr<TPdfImageCreator> creator = entry.CreateImageCreator();
    return creator->CreateImage(picture);
}

// Always writes 256 entries, whatever the palette size; entries past the palette are written as
// 000000. Each entry is 6 hex digits plus a space, which is where 256 * 7 in the reserve comes
// from.
std::unique_ptr<TPdfArray> CreateIndexedColorSpace(const TPdfBitmap& bitmap) {
    if (bitmap.BitsPerPixel() != 8)
        throw EPdfInvalidImageFormat("only 8 bit color image is allowed.");
    if (bitmap.Palette.empty())
        throw EPdfInvalidImageFormat("failed to get Palette..");
    std::string palette = "<";
    palette.reserve(1 + 256 * 7 + 1);
    constexpr char hex[] = "0123456789ABCDEF";
    for (std::size_t i = 0; i < 256; ++i) {
        TPdfColor c = i < bitmap.Palette.size() ? bitmap.Palette[i] : 0;
        // The lowest byte is written first, so it becomes the red component. For example, the
        // color 0x00FF8000 gives bytes 00, 80, FF and the text "0080FF".
        for (int shift : {0, 8, 16}) {
            auto b = static_cast<unsigned>((c >> shift) & 0xFF);
            palette += hex[b >> 4];
            palette += hex[b & 15];
        }
        palette += ' ';
    }
    palette += '>';
    auto array = std::make_unique<TPdfArray>();
    array->Add(std::make_unique<TPdfName>("Indexed"));
    array->Add(std::make_unique<TPdfName>("DeviceRGB"));
    // 255 is the highest index, matching the 256 palette entries written above.
    array->Add(std::make_unique<TPdfNumber>(255));
    array->Add(std::make_unique<TPdfBinary>(std::move(palette)));
    return array;
}

std::unique_ptr<TPdfImage> TPdfBitmapImage::CreateImage(const TPdfPicture& picture) {
    const auto* source = dynamic_cast<const TPdfBitmap*>(&picture);
    if (!source)
        throw EPdfInvalidValue("only bitmap image is allowed.");
    auto image = std::make_unique<TPdfImage>();
    image->Attributes->PutName("Type", "XObject");
    image->Attributes->PutName("Subtype", "Image");
    const int w = source->Width(), h = source->Height();
    // Indices go through an 8-bit work bitmap so that sources of 8 bits or fewer per pixel come
    // out as one byte per pixel. The color space is built from that work bitmap, so it passes the
    // 8-bit check, but an empty palette still throws.
    if (source->BitsPerPixel() <= 8) {
        TPdfBitmap work(w, h, 8);
        work.Palette = source->Palette;
        image->Data.reserve(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                work.SetPixelIndex(x, y, source->PixelIndex(x, y));
                image->Data += static_cast<char>(work.PixelIndex(x, y));
            }
        }
        image->Attributes->Put("ColorSpace", CreateIndexedColorSpace(work));
    } else {
        // Copies width * 3 bytes of each row with no padding; for example, a width of 10 gives 30
        // bytes per row.
        image->Data.reserve(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 3);
        for (int y = 0; y < h; ++y)
            image->Data.append(reinterpret_cast<const char*>(source->Row(y)),
                               static_cast<std::size_t>(w) * 3);
        image->Attributes->PutName("ColorSpace", "DeviceRGB");
    }
    image->Attributes->PutNumber("Width", w);
    image->Attributes->PutNumber("Height", h);
    image->Attributes->PutNumber("BitsPerComponent", 8);
    return image;
}

// Only non-empty JPEGs with three components are accepted.
std::unique_ptr<TPdfImage> TPdfJpegImage::CreateImage(const TPdfPicture& picture) {
    const auto* jpeg = dynamic_cast<const TPdfJpegPicture*>(&picture);
    if (!jpeg)
        throw EPdfInvalidValue("only jpeg image is allowed.");
    if (jpeg->IsEmpty() || jpeg->Components() != 3)
        throw EPdfInvalidImageFormat("only RGB jpeg image is allowed.");
    auto image = std::make_unique<TPdfImage>();
    image->SharedData = jpeg->SharedBytes(); // unchanged bytes, not copied
    image->Attributes->PutName("Type", "XObject");
    image->Attributes->PutName("Subtype", "Image");
    image->Attributes->PutName("ColorSpace", "DeviceRGB");
    image->Attributes->PutNumber("Width", jpeg->Width());
    image->Attributes->PutNumber("Height", jpeg->Height());
    image->Attributes->PutNumber("BitsPerComponent", 8);
    // Relies on the Attributes of a new TPdfImage already holding a /Filter array, because the
    // result of FindArray is used without a check.
    image->Attributes->FindArray("Filter")->Add(std::make_unique<TPdfName>("DCTDecode"));
    return image;
}

// "Pdf-Bitmap" and "Pdf-Jpeg" are the creatorAlias values that reach these two creators.
std::vector<TPdfClassEntry> ImageCreatorClasses() {
    TPdfClassEntry bitmap;
    bitmap.ClassName = "TPdfBitmapImage";
    bitmap.Alias = "Pdf-Bitmap";
    bitmap.CreateImageCreator = [] {
        return std::unique_ptr<TPdfImageCreator>(std::make_unique<TPdfBitmapImage>());
    };
    TPdfClassEntry jpeg;
    jpeg.ClassName = "TPdfJpegImage";
    jpeg.Alias = "Pdf-Jpeg";
    jpeg.CreateImageCreator = [] {
        return std::unique_ptr<TPdfImageCreator>(std::make_unique<TPdfJpegImage>());
    };
    return {std::move(bitmap), std::move(jpeg)};
}

} // namespace fluvora::pdf
