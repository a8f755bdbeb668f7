#pragma once
// The pages of a laid-out document as a PDF file: each page painted at the chosen resolution, compressed
// to a JPEG picture and put on a PDF page of the paper's size in points, stretched to fill it.
#include <functional>

namespace fluvora {

class TTablePrinter;
namespace pdf {
class TRptReport;
}

// Opens the report's document, adds one page per document page and closes it, which writes report.FileName.
// The report spools (SpoolToFile): each page's picture goes into a temporary file beside the target when the
// page is added and is let go, so memory stays flat in the number of pages; the file is put in place at the
// end, and on any failure the temporary file goes and an existing file keeps its bytes. A page is the sheet
// of the document's printer in points (A4: 595 x 842 at every resolution); its picture has the sheet's size
// at `dpi` in pixels and the JPEG `quality` (brought into 10..100). `progress` gets the per cent done after
// each page (100 after the last). Raises what painting, encoding or writing raises.
void WritePdfPages(TTablePrinter& document, pdf::TRptReport& report, int dpi, int quality,
                   const std::function<void(int percent)>& progress);

} // namespace fluvora
