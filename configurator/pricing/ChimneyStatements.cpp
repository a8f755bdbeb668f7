/*
 * Turns the chimney editor's record into the SQL that files it as an ajanlatkemenyei row, and
 * reads such a row back into a record. ChimneyValues converts the editor's texts once with the
 * locale, and ChimneyInsertSql and ChimneyUpdateSql both format from it, so an inserted row and an
 * updated row hold the same values. ChimneyCombinationId finds the v_kemenyek row a chimney refers
 * to. Reading uses the edit-mode SELECT, either opened on a dataset (ReadStoredChimney) or
 * prepared once (StoredChimneyReader); both pass a row of texts to StoredChimneyFromRow. The
 * uptake-rubber text is normalised both when it is written and when it is read.
 */
#include "configurator/pricing/ChimneyStatements.h"

#include "common/core/Delimited.h"
#include "common/core/Format.h"
#include "common/core/NumberText.h"
#include "common/core/Quoting.h"
#include "common/core/RecordKeys.h"
#include "common/db/FieldConversion.h"
#include "common/db/KeySequence.h"
#include "common/db/Lookups.h"
#include "common/db/PreparedStatement.h"
#include "configurator/pricing/CollectRequest.h"

#include <algorithm>
#include <array>

namespace fluvora {

namespace {

// Wraps the text in single quotes through QuoteWith; every text value placed in the statements
// below goes through here, while the fixed "'0'" values come already quoted.
std::string Quoted(std::string_view text) {
    return QuoteWith(text, "'");
}

// The values both statements write, converted as the columns want them.
struct ChimneyValues {
    // The height is snapped to thirds before it is parsed, just as BuildCollectRequest snaps it
    // for the request, so the stored height and the height in the request come from the same text.
    explicit ChimneyValues(const ChimneyRecord& r, const NumberLocale& loc)
        : name(Quoted(r.Name)), height(StrToAmount(SnapHeightToThirds(r.Height, loc), loc)),
          discount(StrToAmount(r.Discount, loc)), quantity(StrToIntNonNeg(r.Quantity, loc)),
          unitPrice(StrToAmount(r.UnitPrice, loc)), net(StrToAmount(r.NetSum, loc)),
          paletteQuantity(StrToIntNonNeg(r.PaletteQuantity, loc)),
          paletteUnitPrice(StrToAmount(r.PaletteUnitPrice, loc)),
          packingUnitPrice(StrToAmount(r.PackingUnitPrice, loc)) {
        // Index 0 is the first flue and 1 the second, matching column pairs such as
        // tisztitoajto1/tisztitoajto2 in both statements.
        for (std::size_t n = 0; n < 2; ++n) {
            const FlueRecord& f = r.Flue[n];
            door[n] = Quoted(BoolToFlag(f.UpperCleanerDoor));
            adapter90[n] = StrToIntNonNeg(f.Adapter90, loc);
            adapter45[n] = StrToIntNonNeg(f.Adapter45, loc);
            cockle[n] = StrToIntNonNeg(f.AdapterCockle, loc);
            connections[n] = StrToIntNonNeg(f.Connections, loc);
            lasConnections[n] = StrToIntNonNeg(f.LasConnections, loc);
            // The rubber text is normalised before it is quoted, so the stored text is in the form
            // NormalizedRubberText gives back.
            rubber[n] = Quoted(NormalizedRubberText(f.UptakeRubber, loc));
            rainProtector[n] = Quoted(f.RainProtector);
            // The door type is derived from the flue's type code, not taken from the record: "T"
            // for NVQF1 and "G" for anything else.
            doorType[n] = Quoted(CleanerDoorTypeCode(f.TypeCode));
        }
    }

    // Numbers are held already parsed and texts already quoted, so each statement only places
    // them.
    std::string name;
    double height, discount;
    std::int32_t quantity;
    double unitPrice, net;
    std::int32_t paletteQuantity;
    double paletteUnitPrice, packingUnitPrice;
    std::string door[2];
    std::int32_t adapter90[2], adapter45[2], cockle[2], connections[2], lasConnections[2];
    std::string rubber[2], rainProtector[2], doorType[2];
};

} // namespace

// The five key parts go in as quoted literals; the closer closes dsWrk when the function leaves,
// whether it returns or throws.
std::int32_t ChimneyCombinationId(Dataset& dsWrk, const TChimney& chimney) {
    const DatasetCloser closer(dsWrk);
    dsWrk.SetSQL(
        FormatSQL("SELECT azon FROM v_kemenyek WHERE kemenytipuskod1=%s AND meret1=%s AND "
                  "kemenytipuskod2=%s AND meret2=%s AND szellozo=%s",
                  {Quoted(chimney.type1.str()), Quoted(chimney.size1.str()), Quoted(chimney.type2.str()),
                   Quoted(chimney.size2.str()), Quoted(chimney.aerator.str())}));
    // Only the first row is read. An empty result gives 0, as does a key that HeldKey rejects.
    dsWrk.Open();
    // A key beyond what the program holds names no catalogue chimney it can store.
    return dsWrk.Eof() ? 0 : HeldKey(dsWrk.FieldByName("azon").AsInteger()).value_or(0);
}

// Builds the key from the first flue's type code and size, then the second flue's, then the
// ventilation flag.
TChimney EditorChimneyKey(const ChimneyRecord& record) {
    return MakeChimney(record.First().TypeCode, record.First().Size, record.Second().TypeCode,
                       record.Second().Size, VentilatedFlag(record.Ventilated));
}

namespace {

// A count as normalising writes it: "0", or up to nine digits without a leading zero (so within 32 bits).
bool IsNormalCount(std::string_view digits) {
    // For example, "0" and "12" pass, while "", "012" and the ten-digit "1000000000" fail. The
    // nine-digit cap keeps the value at or below 999999999, under the int32 limit of 2147483647.
    if (digits.empty() || digits.size() > 9 || (digits.front() == '0' && digits.size() > 1))
        return false;
    // Any non-digit, such as a sign, a blank or a decimal separator, makes the count abnormal and
    // sends the text through normalising.
    for (char c : digits)
        if (c < '0' || c > '9')
            return false;
    return true;
}

// Items "name=count" joined by ',', each name without '=', ',' or '"' and each count normal: what
// normalising gives back unchanged. Stored texts are written normalised, so reading them back mostly
// finds this and skips splitting and joining.
bool IsNormalRubberText(std::string_view text) {
    // Each pass checks the text up to the next ',' (or up to the end) and then drops that item and
    // its comma. For example, "A=2,B=10" checks "A=2", then "B=10", and returns true. "A=2,"
    // leaves an empty last item with no '=' and returns false, as do "A" and "A=02".
    while (true) {
        const std::size_t end = std::min(text.find(','), text.size());
        const std::string_view item = text.substr(0, end);
        const std::size_t eq = item.find('=');
        // The count is everything after the first '=', so a second '=' fails the digit check. A
        // '"' in the name also fails.
        if (eq == std::string_view::npos || item.substr(0, eq).find('"') != std::string_view::npos ||
            !IsNormalCount(item.substr(eq + 1)))
            return false;
        // Reaching the end here means every item passed. An empty text never gets this far,
        // because its only item has no '='.
        if (end == text.size())
            return true;
        text.remove_prefix(end + 1);
    }
}

} // namespace

// A normal text and the empty text come back unchanged without building a grid. Anything else is
// split on ',' into a name/value grid, its counts are normalised with the locale, and it is joined
// again with ','.
std::string NormalizedRubberText(const std::string& text, const NumberLocale& locale) {
    if (text.empty() || IsNormalRubberText(text)) {
        return text;
    }
    NameValueGrid grid;
    DelimitedToGrid(text, ',', grid);
    NormalizeGridCounts(grid, locale);
    return GridToDelimited(grid, ',');
}

std::string ChimneyInsertSql(const ChimneyRecord& record, std::int32_t key, std::int32_t offerId,
                             std::int32_t combinationId, const NumberLocale& locale) {
    // The values are converted once, and FormatSQL fills the placeholders in order, so each
    // argument must stay at the position of its column in the column list.
    const ChimneyValues v(record, locale);
    // hatasos, teljesitmeny, hatasos2, teljesitmeny2 and tengerszint are always written as 0 or
    // '0', whatever the record holds. ajanlatazon receives offerId, the one column
    // ChimneyUpdateSql does not set.
    return FormatSQL(
        "INSERT INTO ajanlatkemenyei (azon, nev, ajanlatazon, magassag, engedmeny, mennyiseg, egysegar, "
        "nettoertek, "
        "hatasos, teljesitmeny, hatasos2, teljesitmeny2, tengerszint, palettaazon, palettamennyiseg, "
        "palettaegysegar, CSOMAGOLAS_AR, kemenyazon, tisztitoajto1, tisztitoajto2, fustcso190, fustcso145, "
        "fustcso1csk, fustcso290, fustcso245, fustcso2csk, bekotesek1, NVQbekotesek1, bekotesek2, "
        "NVQbekotesek2, "
        "fustcsogumi1, fustcsogumi2, betonfedlap, zsaluzogyuru, esovedo1, esovedo2, merevitoszett, "
        "tisztitoajtotipus1, tisztitoajtotipus2 ) VALUES (%d, %s, %d, %g, %g, %d, %g, %g, %g, %s, %g, %s, "
        "%s, "
        "%d, %d, "
        "%g, %g, %d, %s, %s, %d, %d, %d, %d, %d, %d, %d, %d, %d, %d, %s, %s, %d, %s, %s, %s, %s, %s, %s )",
        {key,
         v.name,
         offerId,
         v.height,
         v.discount,
         v.quantity,
         v.unitPrice,
         v.net,
         0.0,
         "'0'",
         0.0,
         "'0'",
         "'0'",
         record.PaletteId,
         v.paletteQuantity,
         v.paletteUnitPrice,
         v.packingUnitPrice,
         combinationId,
         v.door[0],
         v.door[1],
         v.adapter90[0],
         v.adapter45[0],
         v.cockle[0],
         v.adapter90[1],
         v.adapter45[1],
         v.cockle[1],
         v.connections[0],
         v.lasConnections[0],
         v.connections[1],
         v.lasConnections[1],
         v.rubber[0],
         v.rubber[1],
         record.Cover,
         Quoted(BoolToFlag(record.MoulderRing)),
         v.rainProtector[0],
         v.rainProtector[1],
         Quoted(BoolToFlag(record.BraceSet)),
         v.doorType[0],
         v.doorType[1]});
}

std::int32_t InsertChimneyRow(Dataset& ds, const ChimneyRecord& record, std::int32_t offerId,
                              std::int32_t combinationId, const NumberLocale& locale) {
    // The key is issued on the same dataset that runs the INSERT, so it belongs to the caller's
    // transaction. It has to come first because the INSERT writes it into azon.
    const std::int32_t key = IssueKey(ds, dtOffersChimneys);
    ds.SetSQL(ChimneyInsertSql(record, key, offerId, combinationId, locale));
    ds.Execute();
    return key;
}

// Sets the same values as ChimneyInsertSql but in another column order; for example, the fustcso
// and NVQbekotesek columns come after the rain protectors here. A value moved in one list must be
// matched in the other by column name, not by position.
std::string ChimneyUpdateSql(const ChimneyRecord& record, std::int32_t chimneyId, std::int32_t combinationId,
                             const NumberLocale& locale) {
    const ChimneyValues v(record, locale);
    // ajanlatazon is not set, so an edited chimney stays in its offer. The WHERE takes chimneyId,
    // the last argument.
    return FormatSQL(
        "UPDATE ajanlatkemenyei SET nev=%s, magassag=%g, engedmeny=%g, mennyiseg=%d, egysegar=%g, "
        "nettoertek=%g, "
        "hatasos=%g, teljesitmeny=%s, hatasos2=%g, teljesitmeny2=%s, tengerszint=%s, palettaazon=%d, "
        "palettamennyiseg=%d, palettaegysegar=%g, csomagolas_ar=%g, kemenyazon=%d, tisztitoajto1=%s, "
        "tisztitoajto2=%s, bekotesek1=%d, bekotesek2=%d, fustcsogumi1=%s, fustcsogumi2=%s, betonfedlap=%d, "
        "zsaluzogyuru=%s, esovedo1=%s, esovedo2=%s, fustcso190=%d, fustcso145=%d, fustcso1csk=%d, "
        "fustcso290=%d, "
        "fustcso245=%d, fustcso2csk=%d, NVQbekotesek1=%d, NVQbekotesek2=%d, merevitoszett=%s, "
        "tisztitoajtotipus1=%s, tisztitoajtotipus2=%s WHERE azon=%d",
        {v.name,
         v.height,
         v.discount,
         v.quantity,
         v.unitPrice,
         v.net,
         0.0,
         "'0'",
         0.0,
         "'0'",
         "'0'",
         record.PaletteId,
         v.paletteQuantity,
         v.paletteUnitPrice,
         v.packingUnitPrice,
         combinationId,
         v.door[0],
         v.door[1],
         v.connections[0],
         v.connections[1],
         v.rubber[0],
         v.rubber[1],
         record.Cover,
         Quoted(BoolToFlag(record.MoulderRing)),
         v.rainProtector[0],
         v.rainProtector[1],
         v.adapter90[0],
         v.adapter45[0],
         v.cockle[0],
         v.adapter90[1],
         v.adapter45[1],
         v.cockle[1],
         v.lasConnections[0],
         v.lasConnections[1],
         Quoted(BoolToFlag(record.BraceSet)),
         v.doorType[0],
         v.doorType[1],
         chimneyId});
}

namespace {

// Edit mode's SELECT with `id` where the chimney's key goes: its number, or ?1 for a prepared statement.
std::string EditSelect(std::string_view id) {
    // Joins the chimney row to its v_kemenyek row through kemenyazon; the ventilation flag and
    // both flues' type codes and sizes come from that side. A chimney whose kemenyazon matches no
    // v_kemenyek row gives no result row.
    std::string sql =
        "SELECT ak.nev, ak.magassag, ak.engedmeny, ak.mennyiseg, ak.egysegar, ak.nettoertek, ak.hatasos, "
        "ak.teljesitmeny,ak.hatasos2, ak.teljesitmeny2, ak.tengerszint, ak.palettaazon, ak.palettamennyiseg, "
        "ak.palettaegysegar, ak.fuvartipus, ak.CSOMAGOLAS_AR, ak.fuvarfordulok, k.szellozo, "
        "k.kemenytipuskod1, "
        "k.meret1, ak.tisztitoajto1, ak.fustcso190,ak.fustcso145,ak.fustcso1csk, ak.bekotesek1, "
        "ak.nvqbekotesek1, "
        "ak.fustcsogumi1, k.kemenytipuskod2, k.meret2, ak.tisztitoajto2, "
        "ak.fustcso290,ak.fustcso245,ak.fustcso2csk, "
        "ak.bekotesek2, ak.nvqbekotesek2, ak.fustcsogumi2, ak.betonfedlap, ak.zsaluzogyuru, esovedo1, "
        "esovedo2, "
        "ak.merevitoszett, ak.tisztitoajtotipus1, ak.tisztitoajtotipus2 FROM ajanlatkemenyei ak, v_kemenyek "
        "k "
        "WHERE ak.azon=";
    // `id` is inserted as given: ChimneyEditSelectSql passes a formatted integer and
    // StoredChimneyReader passes the parameter ?1.
    sql.append(id).append(" AND ak.kemenyazon=k.azon");
    return sql;
}

// The fields a stored chimney is read from, by their names in the SELECT above: the chimney's own, then
// those of each flue (FlueField, from sfFirstFlue on), then the chimney top.
enum StoredField {
    // Each enumerator is the index of its name in kStoredFields, so the two lists must change
    // together and at the same position.
    sfName,
    sfHeight,
    sfDiscount,
    sfQuantity,
    sfUnitPrice,
    sfPaletteId,
    sfPaletteQuantity,
    sfPaletteUnitPrice,
    sfPackingUnitPrice,
    sfVentilation,
    sfFirstFlue
};
// The offsets of a flue's fields within its block. Flue n starts at sfFirstFlue + n * ffCount, so
// with both at 10 the second flue's rubber is at 10 + 10 + 8 = 28, which is "fustcsogumi2" in
// kStoredFields.
enum FlueField {
    ffType,
    ffSize,
    ffDoor,
    ffAdapter90,
    ffAdapter45,
    ffAdapterCockle,
    ffConnections,
    ffLasConnections,
    ffRubber,
    ffRainProtector,
    ffCount
};
// The chimney top follows both flue blocks: sfCover = 10 + 2 * 10 = 30, then 31 and 32, and
// sfCount is 33, the number of names in kStoredFields.
enum TopField { sfCover = sfFirstFlue + 2 * ffCount, sfMoulderRing, sfBraceSet, sfCount };

// The names passed to FieldByName and ColumnIndex, one per enumerator and in enumerator order;
// adding a field means adding its enumerator and its name at the same place.
constexpr std::array<const char*, sfCount> kStoredFields = {"nev",
                                                            "magassag",
                                                            "engedmeny",
                                                            "mennyiseg",
                                                            "egysegar",
                                                            "palettaazon",
                                                            "palettamennyiseg",
                                                            "palettaegysegar",
                                                            "CSOMAGOLAS_AR",
                                                            "szellozo",
                                                            "kemenytipuskod1",
                                                            "meret1",
                                                            "tisztitoajto1",
                                                            "fustcso190",
                                                            "fustcso145",
                                                            "fustcso1csk",
                                                            "bekotesek1",
                                                            "nvqbekotesek1",
                                                            "fustcsogumi1",
                                                            "esovedo1",
                                                            "kemenytipuskod2",
                                                            "meret2",
                                                            "tisztitoajto2",
                                                            "fustcso290",
                                                            "fustcso245",
                                                            "fustcso2csk",
                                                            "bekotesek2",
                                                            "nvqbekotesek2",
                                                            "fustcsogumi2",
                                                            "esovedo2",
                                                            "betonfedlap",
                                                            "zsaluzogyuru",
                                                            "merevitoszett"};

using StoredRow = std::array<std::string_view, sfCount>;

// The chimney of one row (every value its stored text; all empty when there is no row).
StoredChimney StoredChimneyFromRow(bool found, const StoredRow& row, const ChimneyCodeNamePairs& pairs,
                                   const NumberLocale& locale) {
    // Plain texts are copied as stored, while height, discount and the two prices go through
    // StoredNumberText into the locale's form. Flags count only when a row was found, so an empty
    // row yields false flags whatever FlagIsTrue makes of an empty text.
    StoredChimney stored;
    stored.Found = found;
    const auto view = [&row](int field) { return row[static_cast<std::size_t>(field)]; };
    const auto text = [&view](int field) { return std::string(view(field)); };
    const auto number = [&](int field) { return StoredNumberText(view(field), locale); };
    ChimneyRecord& r = stored.Record;
    r.Name = text(sfName);
    r.Height = number(sfHeight);
    r.Discount = number(sfDiscount);
    r.Quantity = text(sfQuantity);
    r.PaletteId = HeldKey(FieldTextAsInteger(row[sfPaletteId])).value_or(0); // beyond the keys: no pallet
    r.PaletteQuantity = text(sfPaletteQuantity);
    r.PaletteUnitPrice = number(sfPaletteUnitPrice);
    r.PackingUnitPrice = number(sfPackingUnitPrice);
    r.Ventilated = IsVentilatedFlag(view(sfVentilation));
    for (int n = 0; n < 2; ++n) {
        const int at = sfFirstFlue + n * ffCount;
        FlueRecord& f = r.Flue[static_cast<std::size_t>(n)];
        f.TypeCode = text(at + ffType);
        // Only the code is stored; the name is looked up from it through pairs.
        f.TypeName = ChimneyTypeName(pairs, f.TypeCode);
        f.Size = text(at + ffSize);
        f.UpperCleanerDoor = found && FlagIsTrue(view(at + ffDoor));
        f.Adapter90 = text(at + ffAdapter90);
        f.Adapter45 = text(at + ffAdapter45);
        f.AdapterCockle = text(at + ffAdapterCockle);
        f.Connections = text(at + ffConnections);
        f.LasConnections = text(at + ffLasConnections);
        // Normalised on reading as well, so the editor gets the same rubber form that a save
        // writes.
        f.UptakeRubber = NormalizedRubberText(text(at + ffRubber), locale);
        f.RainProtector = text(at + ffRainProtector);
    }
    // Cover is read as an integer, not as locale number text like the height and prices.
    r.Cover = static_cast<int>(FieldTextAsInteger(row[sfCover]));
    r.MoulderRing = found && FlagIsTrue(view(sfMoulderRing));
    r.BraceSet = found && FlagIsTrue(view(sfBraceSet));
    // Unit price and quantity are also kept as numbers, beside their texts in the record, for the
    // summary.
    stored.UnitPrice = FieldTextAsFloat(row[sfUnitPrice]);
    stored.Quantity = FieldTextAsInteger(row[sfQuantity]);
    return stored;
}

} // namespace

std::string ChimneyEditSelectSql(std::int32_t chimneyId) {
    return EditSelect(FormatSQL("%d", {chimneyId}));
}

StoredChimney ReadStoredChimney(Dataset& dsCom, std::int32_t chimneyId, const ChimneyCodeNamePairs& pairs,
                                const NumberLocale& locale) {
    // The closer closes dsCom when the function returns or throws. The row has already become a
    // StoredChimney by then, in the return expression.
    const DatasetCloser closer(dsCom);
    dsCom.SetSQL(ChimneyEditSelectSql(chimneyId));
    dsCom.Open();
    StoredRow row;
    // Field texts are taken even when the result is empty; the found flag from Eof tells
    // StoredChimneyFromRow whether they count.
    for (std::size_t i = 0; i < row.size(); ++i)
        row[i] = dsCom.FieldByName(kStoredFields[i]).TextView();
    return StoredChimneyFromRow(!dsCom.Eof(), row, pairs, locale);
}

// The SELECT is prepared once with ?1, and each field's column index is looked up once in
// kStoredFields order, so columns_[i] is the column of StoredField i and Read fetches by index.
StoredChimneyReader::StoredChimneyReader(Dataset& ds) : select_(ds, EditSelect("?1")) {
    columns_.reserve(kStoredFields.size());
    for (const char* field : kStoredFields)
        columns_.push_back(select_.ColumnIndex(field));
}

StoredChimneyReader::~StoredChimneyReader() = default;

StoredChimney StoredChimneyReader::Read(std::int32_t chimneyId, const ChimneyCodeNamePairs& pairs,
                                        const NumberLocale& locale) {
    // The reset runs when Read leaves, so the statement is ready for the next Bind even if reading
    // throws.
    const StatementReset reset(select_);
    select_.Bind(1, chimneyId);
    const bool found = select_.Step();
    StoredRow row;
    // Without a row, the texts stay empty and found is false.
    if (found)
        for (std::size_t i = 0; i < row.size(); ++i)
            row[i] = select_.ColumnText(columns_[i]);
    return StoredChimneyFromRow(found, row, pairs, locale);
}

} // namespace fluvora
