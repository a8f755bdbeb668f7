#pragma once
// SQL column fragments that turn keys, flags and codes into readable text inside the grid statements,
// and the grid statement of every table kind. Every text from a caption list is quoted; an empty or short
// list still gives valid SQL (the column then reads NULL, shown as an empty cell).
#include "common/core/ValueDomains.h"
#include "common/db/SqlCaptionColumns.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace fluvora {

// "(SELECT nev FROM <table> WHERE <key>=<table>.azon) l_<key>"
std::string SqlLookupNameColumn(std::string_view keyColumn, std::string_view table);
// "(SELECT <field> FROM <table> WHERE <key>=<table>.azon) s_<field>"
std::string SqlLookupColumn(std::string_view keyColumn, std::string_view table, std::string_view field);
// "(SELECT SS.<field> FROM <target> SS, <link> KK WHERE KK.<linkKey>=<outer> AND
// SS.<targetKey>=KK.<linkColumn>) <alias> "
std::string SqlTwoTableLookupColumn(std::string_view field, std::string_view targetTable,
                                    std::string_view linkView, std::string_view linkKey,
                                    std::string_view outerColumn, std::string_view targetKey,
                                    std::string_view linkColumn, std::string_view alias);
// "(SELECT nev from KEMENYTIPUSOK KK WHERE KK.KOD=<col>) S_<col>"
std::string SqlChimneyTypeNameColumn(std::string_view codeColumn);
// Index-to-caption: item i of the caption list where column = i, for i below count; alias v_<column>.
std::string SqlEnumColumn(std::string_view column, std::string_view captionList, int count);
// Code-to-caption over the first count items of a code=caption list; alias v_<column>.
std::string SqlNameValueEnumColumn(std::string_view column, std::string_view codeCaptionList, int count);
// The 'F'/'T' flag as the first/second caption of the boolean captions; alias b_<column>.
std::string SqlBooleanColumn(std::string_view column, std::string_view booleanCaptions);
// The same with common.scapboolean.
std::string SqlBooleanColumn(std::string_view column);

// What the kind-dependent statements take from the program state.
struct GridStatementInput {
    bool QuickMode = false;
    std::int32_t QuickVendorId = -1;
    std::int32_t QuickCustomerId = -1;
    std::int32_t OfferId = 0;   // kind 13: the offer of the tree's selected node
    std::int32_t ChimneyId = 0; // kind 14: the working chimney in quick mode, else the tree's chimney node
    bool ManualOnly = false;    // kind 14: only hand-edited rows
    // kind 14: the chimney's name where it has no row to be named by (PartListChimney::Name)
    std::optional<std::string> ChimneyName;
};

// The grid statement of a kind 1..15; the empty text for any other kind. Captions come from the current
// resource strings.
std::string GridStatement(TDataTable kind, const GridStatementInput& input);

// The resource identifier (unit common) of a kind's header list; nullptr for no kind.
const char* GridHeaderListId(TDataTable kind);

} // namespace fluvora
