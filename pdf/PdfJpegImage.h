#pragma once
#include "pdf/PdfImages.h"

namespace fluvora::pdf {

// "Pdf-Jpeg": the JPEG file's bytes unchanged, labelled /DeviceRGB. Only three-channel (RGB) JPEG data
// is taken; grey or four-channel data would be mislabelled, so it is refused.
class TPdfJpegImage final : public TPdfImageCreator {
public:
    std::unique_ptr<TPdfImage> CreateImage(const TPdfPicture& picture) override;
};

} // namespace fluvora::pdf
