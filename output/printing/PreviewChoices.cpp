/*
 * Keeps the JPEG quality within 10..100, turns pages done into the progress bar's percent and
 * builds the save filter from the PDF extension.
 */
#include "output/printing/PreviewChoices.h"

#include "common/core/Format.h"
#include "common/core/Rounding.h"
#include "common/core/TextCase.h"

#include <algorithm>

namespace fluvora {

int ClampJpegQuality(int quality) {
    return std::clamp(quality, kMinJpegQuality, kMaxJpegQuality);
}

int ProgressPercent(int page, int count) {
    // No pages shows the bar full instead of dividing by zero.
    if (count <= 0)
        return 100;
    // Page 1 of 8 gives 12.5, which rounds up to 13.
    return RoundHalfUp(static_cast<long double>(page) / count * 100.0L);
}

std::string PdfSaveFilter() {
    const std::string dotted = std::string(".") + kPdfExtension;
    return Format("%s (*%s)|*%s", {UpperText(kPdfExtension), dotted, dotted}, NumberLocale::sql());
}

} // namespace fluvora
