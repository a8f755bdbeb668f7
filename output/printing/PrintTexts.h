#pragma once
// Texts around a printout: the footer lines, the text after the page number, and the preview's own
// translatable texts (unit "printpv": the save dialog's title, the overwrite question and the note on a
// default printer whose paper the document does not fit).
#include "common/core/NumberLocale.h"

#include <string>
#include <string_view>
#include <vector>

namespace fluvora {

// Registers the "printpv" texts with their English defaults (repeated calls are harmless).
void RegisterPrintPreviewResources();

// "Save file as".
std::string SaveFileAsTitle();
// "The file "<name>" already exists. Overwrite ?" with the name.
std::string OverwriteQuestion(std::string_view fileName, const NumberLocale& locale);

// The default printer's paper cannot hold the document, which is laid out on A4 instead: names the
// printer and its paper.
std::string DefaultPaperTooSmallText(std::string_view printer, std::string_view paper,
                                     const NumberLocale& locale);

// The footer lines of a text: one line per line break (CR LF, LF or CR); a break at the very end opens no
// further line, so the empty text gives no line at all.
std::vector<std::string> TextLines(std::string_view text);

// What follows the page number of the quick chimney's printouts: Format(caption + ": %s ", order text),
// ending with a blank.
std::string QuickChimneyPageNoText(std::string_view caption, std::string_view quickOrderIdText,
                                   const NumberLocale& locale);

// Margins (whole millimetres) that leave no printable area on the paper: common.serrmarginstoolarge, which
// names them and where they are changed.
std::string MarginsTooLargeText(int left, int top, int right, int bottom);

// The clause that finds a printed record by its key: Format(" WHERE azon=%d", id).
std::string RecordWhereClause(int id);

} // namespace fluvora
