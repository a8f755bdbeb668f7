#pragma once
// What the worksheet writer takes from the grid it exports: the columns (title, pixel width, alignment and
// how their values are written), the data and title fonts and the six palette colours. No grid widget is
// involved: the export builds this description for the query it runs.
#include "common/db/Dataset.h"

#include <cstdint>
#include <string>
#include <vector>

namespace fluvora {

// How the values of a column are written. Label: the text (LABEL); Integer: RK while the value fits,
// Number: an IEEE double (NUMBER); Date: a day number since 1899-12-30 (NUMBER with the date format).
enum class WorksheetCellKind { Label, Integer, Number, Date };

enum class WorksheetAlignment { Left, Right, Centre };

// Font style flags as the FONT record stores them.
enum WorksheetFontStyle : std::uint8_t {
    wfsBold = 0x01,
    wfsItalic = 0x02,
    wfsUnderline = 0x04,
    wfsStrikeOut = 0x08,
};

struct WorksheetFont {
    std::string name = "Arial";
    int pointSize = 10;
    std::uint8_t style = 0; // WorksheetFontStyle flags
};

struct WorksheetRgb {
    std::uint8_t red = 0, green = 0, blue = 0;
};

struct WorksheetColumn {
    std::string title; // UTF-8
    int widthPixels = 64;
    WorksheetAlignment alignment = WorksheetAlignment::Left;
    WorksheetCellKind kind = WorksheetCellKind::Label;
};

struct WorksheetGrid {
    std::vector<WorksheetColumn> columns;
    WorksheetFont dataFont;
    WorksheetFont titleFont;
    // Palette indices 8 to 13, in this order. The defaults are the desktop's usual system colours: black
    // text, light grey fixed cells, a white background, a dark grey window frame and a white window.
    WorksheetRgb titleFontColour{0, 0, 0};
    WorksheetRgb fixedColour{0xF0, 0xF0, 0xF0};
    WorksheetRgb dataFontColour{0, 0, 0};
    WorksheetRgb backgroundColour{0xFF, 0xFF, 0xFF};
    WorksheetRgb windowFrameColour{0x64, 0x64, 0x64};
    WorksheetRgb windowColour{0xFF, 0xFF, 0xFF};
};

// The cell kind of a dataset field: integer, word and auto-increment fields as integers; float, currency,
// date, time and date-time fields as numbers (the date kinds as dates); strings, texts, booleans and
// large integers as labels.
WorksheetCellKind WorksheetCellKindOf(FieldKind kind);

// The grid's columns for an open dataset: one per field in order, titled by the field's name; number
// fields right-aligned, everything else left-aligned; text columns 300 pixels wide, the others 100.
WorksheetGrid WorksheetGridOf(const Dataset& ds);

} // namespace fluvora
