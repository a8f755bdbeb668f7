/*
 * Holds a JPEG picture and prints it through the shared image code. Each print gets a randomly
 * numbered image name unless a shared name applies.
 */
#include "pdf/RptJpegImage.h"

namespace fluvora::pdf {

TRptJpegImage::TRptJpegImage(std::string name) : TRptImage(std::move(name)) {}

void TRptJpegImage::SetPicture(const TPdfPicture* picture) {
    if (!picture || picture->IsEmpty()) {
        picture_.reset();
        return;
    }
    if (!dynamic_cast<const TPdfJpegPicture*>(picture))
        throw EPdfError("only jpeg image is allowed.");
    // Clone makes a copy, so the caller keeps its own picture.
    picture_ = picture->Clone();
}

void TRptJpegImage::SetPicture(std::unique_ptr<TPdfJpegPicture> picture) {
    if (picture && picture->IsEmpty())
        picture.reset();
    picture_ = std::move(picture);
}

void TRptJpegImage::Print(TRptCanvas& canvas, const TRptBounds& rect) {
    if (!Printable || !picture_ || picture_->IsEmpty())
        return;
    PrintPicture(canvas, rect, "Pdf-Jpeg", false);
}

} // namespace fluvora::pdf
