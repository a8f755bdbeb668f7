#pragma once
#include "pdf/RptReport.h"

namespace fluvora::pdf {

// A JPEG picture item; its bytes go into the file unchanged.
class TRptJpegImage final : public TRptImage {
public:
    explicit TRptJpegImage(std::string name = "RptJpegImage");
    std::string ClassName() const override { return "TRptJpegImage"; }
    // Copies the picture: nullptr or an empty picture clears it; anything but a JPEG picture is refused.
    void SetPicture(const TPdfPicture* picture) override;
    // Takes the picture without copying it.
    void SetPicture(std::unique_ptr<TPdfJpegPicture> picture);
    void Print(TRptCanvas& canvas, const TRptBounds& rect) override;
};

} // namespace fluvora::pdf
