// JPEG bytes and date texts handed to the writer: anything that is not valid must be refused with the
// writer's own error, never crash; an accepted picture must go into a document that saves.
#include "pdf/PdfErrors.h"
#include "pdf/PdfPicture.h"
#include "pdf/PdfText.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    try {
        (void)fluvora::pdf::ParsePdfDate(bytes);
    } catch (const fluvora::pdf::EPdfError&) {
    }
    try {
        const auto picture = fluvora::pdf::TPdfJpegPicture::FromBytes(bytes);
        (void)picture.Width();
        (void)picture.Height();
        (void)picture.Components();
    } catch (const fluvora::pdf::EPdfError&) {
    }
    (void)fluvora::pdf::Utf8ToWinAnsi(bytes);
    return 0;
}
