/*
 * Builds the SQL texts the chimney editor and the choice page run. Each function fills a FormatSQL
 * template from its arguments and returns the statement. The flue-2 statements filter on flue 1's
 * chosen type and size, so flue 1's choice has to be made before flue 2's lists can be filled.
 */
#include "configurator/options/OptionStatements.h"

#include "common/core/Format.h"
#include "common/core/Quoting.h"

namespace fluvora {

namespace {

// Every text parameter goes through Q before reaching FormatSQL, so each %s slot gets a
// single-quoted literal. captionColumn is the exception: it is placed unquoted as a column
// expression.
std::string Q(std::string_view text) {
    return QuoteWith(text, "'");
}

std::string Flag(bool ventilated) {
    return Q(VentilatedFlag(ventilated));
}

} // namespace

// captionColumn appears once in each branch of the union. The DUPLA row is built as a one-row
// derived table, so the same caption expression can be applied to it. Its order of 1000 puts it
// after every type row whose disp_sorrend is below 1000.
std::string ChooseButtonsSql(std::string_view doubleName, std::string_view captionColumn) {
    return FormatSQL("SELECT kod, nev tipusnev, disp_sorrend, %s FROM kemenytipusok union all select kod, "
                     "tipusnev, disp_sorrend, %s FROM  (select 'DUPLA' as kod, %s as tipusnev, 1000 as "
                     "disp_sorrend) ORDER BY disp_sorrend",
                     {captionColumn, captionColumn, Q(doubleName)});
}

// Any flue number other than 1 takes the flue-2 statement.
std::string FlueTypesSql(int flue, std::string_view type1Code, std::string_view size1, bool ventilated) {
    if (flue == 1)
        return FormatSQL("SELECT DISTINCT kemenytipuskod1 FROM V_kemenyek WHERE szellozo=%s ORDER BY "
                         "disp_sorrend1",
                         {Flag(ventilated)});
    // Flue 2's types depend on flue 1's chosen type and size as well as the ventilation.
    return FormatSQL("SELECT DISTINCT kemenytipuskod2 FROM V_kemenyek WHERE kemenytipuskod1=%s AND meret1=%s "
                     "AND szellozo=%s ORDER BY disp_sorrend2",
                     {Q(type1Code), Q(size1), Flag(ventilated)});
}

std::string FlueSizesSql(int flue, std::string_view type1Code, std::string_view size1,
                         std::string_view type2Code, bool ventilated) {
    // For flue 1, size1 and type2Code are ignored.
    if (flue == 1)
        return FormatSQL("SELECT DISTINCT meret1 AS meret FROM V_kemenyek WHERE kemenytipuskod1=%s AND "
                         "szellozo=%s",
                         {Q(type1Code), Flag(ventilated)});
    return FormatSQL("SELECT DISTINCT meret2 AS meret FROM V_kemenyek WHERE kemenytipuskod1=%s AND meret1=%s "
                     "AND kemenytipuskod2=%s AND szellozo=%s",
                     {Q(type1Code), Q(size1), Q(type2Code), Flag(ventilated)});
}

std::string ConnectionKindsSql(std::string_view typeCode, std::string_view size) {
    return FormatSQL("SELECT DISTINCT BEKOTESTIPUS FROM bekotesek WHERE kemenytipuskod=%s AND meret=%s",
                     {Q(typeCode), Q(size)});
}

std::string FlueConnectionKindsSql(std::string_view typeCode) {
    return FormatSQL("SELECT DISTINCT BEKOTESTIPUS FROM bekotesek WHERE kemenytipuskod=%s ", {Q(typeCode)});
}

std::string ConnectionCountsSql(std::string_view typeCode, std::string_view size, std::string_view kind) {
    // The default flag comes with each count, so the caller can preselect one; rows are ordered by
    // count.
    return FormatSQL("SELECT szam, alapertelmezett FROM bekotesek WHERE kemenytipuskod=%s AND meret=%s AND "
                     "bekotestipus = %s ORDER BY SZAM",
                     {Q(typeCode), Q(size), Q(kind)});
}

std::string ConnectionPairCountSql(std::string_view typeCode, std::string_view size, std::string_view kind1,
                                   std::int64_t count1, std::string_view kind2, std::int64_t count2) {
    // Both counts are passed as long long to fill the %d slots.
    return FormatSQL("select count(*) as DB from V_BEKOTESEK_EGYUTT where kemenytipuskod1 = %s and meret1 = "
                     "%s and bekotestipus1 = %s  and szam1 = %d and bekotestipus2=%s and szam2 = %d ",
                     {Q(typeCode), Q(size), Q(kind1), static_cast<long long>(count1), Q(kind2),
                      static_cast<long long>(count2)});
}

std::string RainProtectorsSql(std::string_view typeCode, std::string_view size,
                              std::string_view captionColumn) {
    // The caption comes from captionColumn, so its alias is whatever that expression gives.
    return FormatSQL("select esovedo as kod, %s from esovedok WHERE kemenytipuskod=%s AND meret=%s ",
                     {captionColumn, Q(typeCode), Q(size)});
}

std::string CapabilitiesSql(std::string_view typeCode) {
    return FormatSQL("SELECT * FROM kemenytipusok WHERE kod=%s", {Q(typeCode)});
}

std::string VentilationFlagsSql(std::string_view type1Code, std::string_view type2Code) {
    // The stored second code is trimmed in SQL, so padding in the column does not block a match.
    // The type2Code argument itself is used as given.
    return FormatSQL("select distinct szellozo as SZELLOZO from v_kemenyek where kemenytipuskod1 = %s  and "
                     "(trim(kemenytipuskod2) = %s) ",
                     {Q(type1Code), Q(type2Code)});
}

std::string DiscountNamesSql(std::string_view key) {
    return FormatSQL("SELECT NEV FROM engedmenyek WHERE kemenykod = %s ORDER BY LOWER(nev)", {Q(key)});
}

std::string DiscountPercentSql(std::string_view key, std::string_view name) {
    return FormatSQL("SELECT szazalek FROM engedmenyek WHERE kemenykod = %s and NEV=%s", {Q(key), Q(name)});
}

std::string DiscountNamesOfPercentSql(std::string_view key, double percent) {
    // Both sides are rounded to 2 decimals, so a stored 12.5 matches a percent of 12.499, because
    // round(12.499, 2) is 12.5.
    return FormatSQL("SELECT NEV FROM engedmenyek WHERE kemenykod = %s AND round(szazalek, 2) = round(%g, 2) "
                     "ORDER BY LOWER(nev)",
                     {Q(key), percent});
}

} // namespace fluvora
