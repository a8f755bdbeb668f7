/*
 * Builds the SQL text the grid runs for each table kind. Small builders produce subquery columns
 * that look up a name by key, map a code or index to a caption from a resource list, or map an
 * 'F'/'T' flag to captions. GridStatement fills these into per-kind templates through FormatSQL,
 * and GridHeaderListId names the header caption list for the same fifteen kinds. Captions are read
 * from the common resources each time a statement is built.
 */
#include "browser/GridSql.h"
#include "common/core/CodeLists.h"
#include "common/core/Format.h"
#include "common/core/Quoting.h"
#include "common/core/ResourceStrings.h"

#include <vector>

namespace fluvora {

namespace {

// Caption texts are passed through QuoteWith with a single quote before they are spliced into a
// statement.
std::string Q(std::string_view text) {
    return QuoteWith(text, "'");
}

std::string Common(const char* id) {
    return ResStr("common", id);
}

// "(" part " UNION " part ... ")" + tail; a list without parts reads NULL.
std::string UnionOf(const std::vector<std::string>& parts, std::string_view tail) {
    // Example: parts {"SELECT 'a' WHERE x=0", "SELECT 'b' WHERE x=1"} and tail " v_x" give
    // "(SELECT 'a' WHERE x=0 UNION SELECT 'b' WHERE x=1) v_x"; no parts give "(SELECT NULL) v_x".
    // A row whose value matches no part gets NULL from the subquery.
    std::string out = "(";
    if (parts.empty())
        out += "SELECT NULL";
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i > 0)
            out += " UNION ";
        out += parts[i];
    }
    out += ")";
    out += tail;
    return out;
}

} // namespace

std::string SqlLookupNameColumn(std::string_view keyColumn, std::string_view table) {
    // Example: ("eladoazon", "eladok") gives "(SELECT nev FROM eladok WHERE eladoazon=eladok.azon)
    // l_eladoazon"; the alias is built from the key column.
    return FormatSQL("(SELECT nev FROM %s WHERE %s=%s.azon) l_%s", {table, keyColumn, table, keyColumn});
}

std::string SqlLookupColumn(std::string_view keyColumn, std::string_view table, std::string_view field) {
    // The alias comes from the looked-up field, not the key: ("kemenyazon", "v_kemenyek",
    // "szellozo") ends in "s_szellozo".
    return FormatSQL("(SELECT %s FROM %s WHERE %s=%s.azon) s_%s", {field, table, keyColumn, table, field});
}

std::string SqlTwoTableLookupColumn(std::string_view field, std::string_view targetTable,
                                    std::string_view linkView, std::string_view linkKey,
                                    std::string_view outerColumn, std::string_view targetKey,
                                    std::string_view linkColumn, std::string_view alias) {
    // The result ends with a space after the alias. Example: ("NEV", "KEMENYTIPUSOK",
    // "V_KEMENYEK", "AZON", "KEMENYAZON", "KOD", "KEMENYTIPUSKOD1", "KEMENYTIPUSKOD1") gives
    // "(SELECT SS.NEV FROM KEMENYTIPUSOK SS, V_KEMENYEK KK WHERE KK.AZON=KEMENYAZON AND
    // SS.KOD=KK.KEMENYTIPUSKOD1) KEMENYTIPUSKOD1 ".
    return FormatSQL("(SELECT SS.%s FROM %s SS, %s KK WHERE KK.%s=%s AND SS.%s=KK.%s) %s ",
                     {field, targetTable, linkView, linkKey, outerColumn, targetKey, linkColumn, alias});
}

std::string SqlChimneyTypeNameColumn(std::string_view codeColumn) {
    // Example: "kemenytipuskod1" gives "(SELECT nev from KEMENYTIPUSOK KK WHERE
    // KK.KOD=kemenytipuskod1) S_kemenytipuskod1".
    return FormatSQL("(SELECT nev from KEMENYTIPUSOK KK WHERE KK.KOD=%s) S_%s", {codeColumn, codeColumn});
}

std::string SqlEnumColumn(std::string_view column, std::string_view captionList, int count) {
    const std::vector<std::string> items = ReadCaptionList(captionList);
    std::vector<std::string> parts;
    // The loop stops at count or at the end of the list, whichever comes first. With count 3 and a
    // two-item list only values 0 and 1 get captions, and 2 reads NULL.
    for (int i = 0; i < count && static_cast<std::size_t>(i) < items.size(); ++i)
        parts.push_back("SELECT " + Q(items[static_cast<std::size_t>(i)]) + " WHERE " + std::string(column) +
                        "=" + std::to_string(i));
    return UnionOf(parts, " v_" + std::string(column));
}

std::string SqlNameValueEnumColumn(std::string_view column, std::string_view codeCaptionList, int count) {
    const std::vector<std::string> items = ReadCaptionList(codeCaptionList);
    std::vector<std::string> parts;
    for (int i = 0; i < count && static_cast<std::size_t>(i) < items.size(); ++i) {
        const std::string& item = items[static_cast<std::size_t>(i)];
        // The item splits at its first '='. An item without one becomes a code equal to the whole
        // item, with an empty caption. Example: "1=Foo" gives "SELECT 'Foo' WHERE <column>='1'", a
        // comparison with quoted text.
        const std::size_t eq = item.find('=');
        const std::string code = item.substr(0, eq);
        const std::string caption = eq == std::string::npos ? std::string() : item.substr(eq + 1);
        parts.push_back("SELECT " + Q(caption) + " WHERE " + std::string(column) + "=" + Q(code));
    }
    return UnionOf(parts, " v_" + std::string(column));
}

std::string SqlBooleanColumn(std::string_view column, std::string_view booleanCaptions) {
    const std::vector<std::string> items = ReadCaptionList(booleanCaptions);
    // Missing captions become empty quoted strings, not NULL, so a short list still gives '' for
    // 'F' or 'T'; any other flag value matches neither part and reads NULL.
    const std::string no = items.size() > 0 ? items[0] : std::string();
    const std::string yes = items.size() > 1 ? items[1] : std::string();
    return FormatSQL("(SELECT %s WHERE %s='F' UNION SELECT %s WHERE %s='T') b_%s",
                     {Q(no), column, Q(yes), column, column});
}

std::string SqlBooleanColumn(std::string_view column) {
    return SqlBooleanColumn(column, Common("scapboolean"));
}

namespace {

std::string OffersChimneysStatement(std::int32_t offerId) {
    // The template holds sixteen %s and one %d, filled in argument order. The plain names
    // TISZTITOAJTOTIPUS1 and TISZTITOAJTOTIPUS2 are passed as text and fill their slots like the
    // built columns. Moving a column in the template means moving its argument too.
    const std::string tmpl =
        "SELECT azon, nev, %s, magassag, engedmeny, mennyiseg, egysegar, nettoertek, %s, "
        "palettamennyiseg,palettaegysegar, %s, %s, %s, %s, %s, fustcso190, fustcso145, fustcso1csk, "
        "bekotesek1, nvqbekotesek1, fustcsogumi1, %s, %s, %s, %s, fustcso290, fustcso245, fustcso2csk, "
        "bekotesek2, nvqbekotesek2, fustcsogumi2, %s, %s, %s, %s, %s FROM ajanlatkemenyei WHERE "
        "ajanlatazon=%d ORDER BY azon DESC";
    // The rain-protector list is read once and feeds both esovedo columns.
    const std::string rain = Common("scaprainprotectortypenames");
    return FormatSQL(
        tmpl,
        {SqlLookupNameColumn("ajanlatazon", "ajanlatok"), SqlLookupNameColumn("palettaazon", "palettak"),
         SqlLookupColumn("kemenyazon", "v_kemenyek", "szellozo"),
         SqlTwoTableLookupColumn("NEV", "KEMENYTIPUSOK", "V_KEMENYEK", "AZON", "KEMENYAZON", "KOD",
                                 "KEMENYTIPUSKOD1", "KEMENYTIPUSKOD1"),
         SqlLookupColumn("kemenyazon", "v_kemenyek", "meret1"), SqlBooleanColumn("tisztitoajto1"),
         "TISZTITOAJTOTIPUS1",
         SqlTwoTableLookupColumn("NEV", "KEMENYTIPUSOK", "V_KEMENYEK", "AZON", "KEMENYAZON", "KOD",
                                 "KEMENYTIPUSKOD2", "KEMENYTIPUSKOD2"),
         SqlLookupColumn("kemenyazon", "v_kemenyek", "meret2"), SqlBooleanColumn("tisztitoajto2"),
         "TISZTITOAJTOTIPUS2", SqlEnumColumn("betonfedlap", Common("scaplascoveritems"), 3),
         SqlBooleanColumn("zsaluzogyuru"), SqlNameValueEnumColumn("esovedo1", rain, 3),
         SqlNameValueEnumColumn("esovedo2", rain, 3), SqlBooleanColumn("merevitoszett"), offerId});
}

std::string ChimneysPartsStatement(const GridStatementInput& in) {
    const char* all =
        "SELECT k.azon, at.lnev, %s, %s, k.mennyiseg, k.egysegar, k.nettoertek, k.kurto, %s FROM "
        "kemenyalkatreszei k , alkatreszek a ,alkatresztipusok at WHERE k.ajanlatkemenyeazon=%d AND "
        "k.alkatreszazon=a.azon AND a.alkatresztipuskod=at.kod ORDER BY at.listasorrend, a.cikkszam";
    // The same statement as all, narrowed to rows with modositva='T'.
    const char* manual =
        "SELECT k.azon, at.lnev, %s, %s, k.mennyiseg, k.egysegar, k.nettoertek, k.kurto, %s FROM "
        "kemenyalkatreszei k , alkatreszek a ,alkatresztipusok at WHERE k.ajanlatkemenyeazon=%d and "
        "modositva='T' AND k.alkatreszazon=a.azon AND a.alkatresztipuskod=at.kod ORDER BY at.listasorrend, "
        "a.cikkszam";
    // A chimney without a row of its own is named as the part list names it, in the same column.
    const std::string chimneyName = in.ChimneyName
                                        ? QuoteWith(*in.ChimneyName, "'") + " l_ajanlatkemenyeazon"
                                        : SqlLookupNameColumn("ajanlatkemenyeazon", "ajanlatkemenyei");
    // Both templates take three %s and one %d in the same order, so one argument list serves
    // either.
    return FormatSQL(in.ManualOnly ? manual : all,
                     {chimneyName, SqlLookupNameColumn("alkatreszazon", "alkatreszek"),
                      SqlBooleanColumn("modositva"), in.ChimneyId});
}

} // namespace

std::string GridStatement(TDataTable kind, const GridStatementInput& in) {
    switch (kind) {
    case dtCustomers:
        // ORDER BY LOWER(nev) sorts by name with letter case folded by SQLite's lower().
        return "SELECT azon, nev, telefon, email, iranyitoszam, telepules, utca, megjegyzes FROM vevok ORDER "
               "BY LOWER(nev)";
    case dtVendors:
        return FormatSQL(
            "SELECT azon, nev, nev2, cim, telefonfax, email, honlap, ajanlat_erv, %s FROM eladok "
            "ORDER BY LOWER(nev)",
            {SqlBooleanColumn("ALAPERT")});
    case dtPalettes:
        return FormatSQL(
            "SELECT azon, nev, ar, CSOMAGOLAS_AR, SULY, penznem, tizedesjegyek, %s FROM palettak "
            "ORDER BY LOWER(nev)",
            {SqlBooleanColumn("ALAPERT")});
    case dtChimneyTypes:
        return FormatSQL("SELECT kod, nev tipusnev, %s, %s, %s, %s, %s, %s FROM kemenytipusok ORDER BY kod",
                         {SqlCodeCaptionColumn(Common("scapchimneytypenames")), SqlBooleanColumn("bekotes"),
                          SqlBooleanColumn("lasbekotes"), SqlBooleanColumn("fustcso"),
                          SqlBooleanColumn("fustcso45"), SqlBooleanColumn("fustcsocsk")});
    case dtChimneys:
        // Both type codes of a chimney row are shown as names through the same lookup, aliased
        // S_kemenytipuskod1 and S_kemenytipuskod2.
        return FormatSQL(
            "SELECT %s, meret1, %s, meret2, szellozo FROM v_kemenyek",
            {SqlChimneyTypeNameColumn("kemenytipuskod1"), SqlChimneyTypeNameColumn("kemenytipuskod2")});
    case dtConnections:
        return FormatSQL("SELECT %s, meret, szam, %s, %s, %s FROM bekotesek",
                         {SqlChimneyTypeNameColumn("kemenytipuskod"),
                          SqlCodeCaptionColumnAs(Common("scapconnectiontypenames"), "bekotestipus"),
                          SqlBooleanColumn("egyutt"), SqlBooleanColumn("alapertelmezett")});
    case dtPartTypes:
        return FormatSQL("SELECT kod, %s, sorrend, %s, %s, %s FROM alkatresztipusok ORDER BY kod",
                         {SqlCodeCaptionColumn(Common("scapparttypenames")),
                          SqlEnumColumn("meretkod", Common("scapsizecodeitems"), 4),
                          SqlBooleanColumn("csakegyszer"), SqlBooleanColumn("arakell")});
    case dtParts:
        return "SELECT nev, alkatresztipuskod, meretkod, egysegarhuf, egysegar, suly, cikkszam, dimenziok, "
               "bovitettkod FROM alkatreszek ORDER BY nev";
    case dtPartKeys:
        return "SELECT meretkod, meretek, kemenytipuskod, alkatresztipuskod FROM alkatreszkulcsok ORDER BY "
               "meretkod, meretek, kemenytipuskod, alkatresztipuskod";
    case dtGlueKeys:
        return FormatSQL("SELECT meret, mennyiseg, %s FROM ragasztok ORDER BY normatipus,meret",
                         {SqlCodeCaptionColumnAs(Common("scapglueneedednames"), "normatipus")});
    case dtDuxboVentbars:
        return "SELECT meret, darab FROM duxboszellozoracsok ORDER BY meret";
    case dtOffers: {
        const std::string vendor = SqlLookupNameColumn("eladoazon", "eladok");
        const std::string customer = SqlLookupNameColumn("vevoazon", "vevok");
        // The filtered list needs both ids set: QuickMode with vendor 5 and customer -1 falls
        // through to every offer.
        if (in.QuickMode && in.QuickVendorId != -1 && in.QuickCustomerId != -1)
            return FormatSQL(
                "SELECT azon, nev, %s, %s, kelt, ervenyes, penznem, tizedesjegyek FROM ajanlatok "
                "WHERE ELADOAZON= %d AND VEVOAZON = %d ORDER BY azon DESC",
                {vendor, customer, in.QuickVendorId, in.QuickCustomerId});
        return FormatSQL(
            "SELECT azon, nev, %s, %s, kelt, ervenyes, penznem, tizedesjegyek FROM ajanlatok ORDER "
            "BY azon DESC",
            {vendor, customer});
    }
    case dtOffersChimneys:
        // Kinds 13 and 14 depend on the selected offer or chimney, which the input carries.
        return OffersChimneysStatement(in.OfferId);
    case dtChimneysParts:
        return ChimneysPartsStatement(in);
    case dtDiscounts:
        return "SELECT azon, kemenykod, nev, szazalek FROM engedmenyek ORDER BY kemenykod,LOWER(nev)";
    // Kinds without a statement give the empty text, matching the nullptr of GridHeaderListId.
    default:
        return {};
    }
}

const char* GridHeaderListId(TDataTable kind) {
    // The cases match GridStatement's fifteen kinds one for one, so each kind with a statement
    // also has a header list.
    switch (kind) {
    case dtCustomers:
        return "scapcustomersfields";
    case dtVendors:
        return "scapvendorsfields";
    case dtPalettes:
        return "scappalettesfields";
    case dtChimneyTypes:
        return "scapchimneytypesfields";
    case dtChimneys:
        return "scapchimneysfields";
    case dtConnections:
        return "scapconnectionsfields";
    case dtPartTypes:
        return "scapparttypesfields";
    case dtParts:
        return "scappartsfields";
    case dtPartKeys:
        return "scappartkeysfields";
    case dtGlueKeys:
        return "scapgluekeysfields";
    case dtDuxboVentbars:
        return "scapduxboventbarsfields";
    case dtOffers:
        return "scapoffersfields";
    case dtOffersChimneys:
        return "scapofferschimneysfields";
    case dtChimneysParts:
        return "scapchimneyspartsfields";
    case dtDiscounts:
        return "scapdiscountfields";
    default:
        return nullptr;
    }
}

} // namespace fluvora
