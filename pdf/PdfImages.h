#pragma once
#include "pdf/PdfPicture.h"
#include "pdf/PdfTypes.h"

#include <memory>
#include <string>

namespace fluvora::pdf {

// Turns a picture into an unnumbered image external object.
class TPdfImageCreator {
public:
    virtual ~TPdfImageCreator() = default;
    virtual std::unique_ptr<TPdfImage> CreateImage(const TPdfPicture& picture);
};

// "Pdf-Bitmap": paletted bitmaps as 8-bit indexed data, others as RGB bytes.
class TPdfBitmapImage final : public TPdfImageCreator {
public:
    std::unique_ptr<TPdfImage> CreateImage(const TPdfPicture& picture) override;
};

// Finds the creator by alias, makes it, and returns its image for the picture.
std::unique_ptr<TPdfImage> CreatePdfImage(const TPdfPicture& picture, const std::string& creatorAlias);

// [/Indexed /DeviceRGB 255 <rrggbb ...>] of an 8-bit bitmap's palette.
std::unique_ptr<TPdfArray> CreateIndexedColorSpace(const TPdfBitmap& bitmap);

} // namespace fluvora::pdf
