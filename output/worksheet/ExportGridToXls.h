#pragma once
// The worksheet writer: a grid's columns and records as a single-sheet BIFF4 file.
#include "output/worksheet/WorksheetGrid.h"
#include "output/worksheet/WorksheetRows.h"

#include <cstddef>
#include <stdexcept>
#include <string>

namespace fluvora {

// The limits of the format: rows 0..16383 (row 0 holds the titles) and columns 0..255.
inline constexpr std::size_t kWorksheetMaxRows = 16384;
inline constexpr std::size_t kWorksheetMaxColumns = 256;
// The longest cell text written, in characters; a longer one is cut there. A cell of this format holds 255
// characters; some readers take more, others refuse long records, so 255 is what every reader shows whole.
inline constexpr std::size_t kWorksheetMaxTextCharacters = 255;

// More records or columns than a worksheet holds. Nothing is written then.
class WorksheetTooLarge : public std::runtime_error {
public:
    WorksheetTooLarge();
};

struct WorksheetBytesResult {
    std::string bytes;
    std::size_t dataRows = 0;
    std::size_t cutTexts = 0;           // cells and titles whose text was cut
    std::size_t replacedCharacters = 0; // characters written as '?'
};

// The whole file in memory: the header records (BOF, CODEPAGE, GUTS, PALETTE, the fonts, formats and XFs,
// one COLINFO per column, DIMENSIONS), the title row, one row per record of `rows` from the first, and
// EOF. Raises WorksheetTooLarge before anything is returned when the data do not fit.
WorksheetBytesResult WorksheetBytes(const WorksheetGrid& grid, WorksheetRows& rows);

// What an export wrote beyond its cells: the counts of WorksheetBytes, for the closing message.
struct WorksheetExportResult {
    std::size_t dataRows = 0;
    std::size_t cutTexts = 0;
    std::size_t replacedCharacters = 0;
};

// Writes WorksheetBytes to the file through a temporary file and a rename: a failure (AtomicFileError,
// WorksheetTooLarge, a failing row source) leaves a file that was there as it was.
WorksheetExportResult ExportGridToXls(const WorksheetGrid& grid, WorksheetRows& rows,
                                      const std::string& fileName);

} // namespace fluvora
