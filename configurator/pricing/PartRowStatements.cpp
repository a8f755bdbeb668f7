/*
 * Reads the part page's texts as numbers, builds the SQL for a hand-edited part row, and runs its
 * insert, update or delete as one priced unit of work. SaveNewPartRow, SaveEditedPartRow and
 * DeletePartRow read their numbers before any transaction. They then hand a writer to
 * RunPartRowUnit, which checks what the row depends on, runs the writer, appraises the chimney and
 * commits. PriceKeptRowsAgain reprices a chimney's rows not flagged 'F' from the catalogue in its
 * own transaction. Writes go through ctx.datasets.dsCom, and catalogue lookups use dsWrk.
 */
#include "configurator/pricing/PartRowStatements.h"

#include "common/core/Format.h"
#include "common/core/NumberText.h"
#include "common/core/Quoting.h"
#include "common/core/RecordKeys.h"
#include "common/core/ValueDomains.h"
#include "common/db/KeySequence.h"
#include "common/db/Lookups.h"
#include "common/db/PreparedStatement.h"
#include "common/db/RecordExistence.h"
#include "common/db/Transactions.h"
#include "configurator/pricing/OfferCurrencyPrice.h"
#include "configurator/pricing/PaletteList.h"
#include "configurator/pricing/PriceSettingsCheck.h"

#include <charconv>
#include <vector>

namespace fluvora {

namespace {

[[noreturn]] void ThrowNotNumber(std::string_view text, const char* what) {
    // The message quotes the text as typed, not its normalised form.
    throw NumberTextError(FormatSQL("'%s' is not a valid %s value", {text, what}));
}

// A part row's unit of work on ds: its transaction, begun with what it depends on checked (a saved chimney;
// the row, when it exists already; today's price settings and the offer; for the chimney editor's part list,
// the pallet its summary charges); `work` writes the row, and the chimney is then priced with the settings
// stored now.
template <typename Work>
PartRowPricing RunPartRowUnit(const PricingContext& ctx, std::int32_t chimneyId, std::int32_t rowId,
                              const ChimneyRecord& editor, Work&& work) {
    Dataset& ds = ctx.datasets.dsCom;
    // Commit at the end is the only one. Any exception from a check, the writer or the appraisal
    // leaves the unit uncommitted.
    TransactionGuard transaction(ds);
    // A chimney's delete takes its rows along: the chimney is named first.
    if (chimneyId != ctx.WorkingChimneyId)
        RequireRecord(ds, dtOffersChimneys, chimneyId);
    // A rowId of 0 means a new row, so there is nothing to look for yet.
    if (rowId != 0)
        RequireRecord(ds, dtChimneysParts, rowId);
    // The settings returned here replace ctx.info in the context built below, so the summary is
    // priced with what is stored now.
    const InfoSettings stored = RequireTodaysPriceSettings(ds, ctx.info, ctx.OfferId);
    // Only the working chimney is priced from the editor's record, so only there is its pallet
    // checked.
    if (chimneyId == ctx.WorkingChimneyId)
        RequireChosenPallet(ds, editor);
    PartRowPricing priced;
    // The writer returns the new key for an insert and 0 for an update or delete.
    priced.InsertedRowId = work(ds);
    const PricingContext unit{ctx.datasets,  stored,      ctx.locale,
                              ctx.QuickMode, ctx.OfferId, ctx.WorkingChimneyId};
    priced.Summary = ChimneyAppraiser(unit, ds, ds).Appreciate(chimneyId, editor);
    transaction.Commit();
    return priced;
}

} // namespace

std::int32_t ReadIntegerText(std::string_view text, const NumberLocale& locale) {
    // Once normalised, a single leading '+' is dropped before std::from_chars reads the digits.
    // For example, "+12" gives 12. "++12" fails on the second '+', "12a" fails because the end
    // pointer stops short, and "3000000000" fails as out of range.
    std::string s = NormalizeNumberText(text, locale);
    std::string_view digits = s;
    if (!digits.empty() && digits.front() == '+') {
        digits.remove_prefix(1);
    }
    std::int32_t value = 0;
    const auto res = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (digits.empty() || digits.front() == '+' || res.ec != std::errc() ||
        res.ptr != digits.data() + digits.size()) {
        ThrowNotNumber(text, "integer");
    }
    return value;
}

double ReadFloatText(std::string_view text, const NumberLocale& locale) {
    try {
        // StrToFloatDot reports unreadable text with std::invalid_argument, which is turned into
        // NumberTextError here.
        return StrToFloatDot(NormalizeNumberText(text, locale));
    } catch (const std::invalid_argument&) {
        ThrowNotNumber(text, "floating point");
    }
}

PartRowNumbers ReadPartRowNumbers(const PartRowInput& input, const NumberLocale& locale) {
    // The quantity goes into the statement only as a number read from the typed text.
    PartRowNumbers n;
    n.Quantity = ReadIntegerText(input.Quantity, locale);
    n.Net = ReadFloatText(input.NetTotal, locale);
    n.Flue = ReadIntegerText(input.FlueNumber, locale);
    n.UnitPrice = StrToAmount(input.UnitPrice, locale);
    return n;
}

std::string PartRowInsertSql(std::int32_t key, std::string_view kod, std::int32_t offerId,
                             std::int32_t chimneyId, const PartRowInput& input,
                             const PartRowNumbers& numbers) {
    // The code and the modified flag are quoted as text. Every other value goes in as a number
    // read earlier, not as typed text.
    return FormatSQL(
        "INSERT INTO kemenyalkatreszei (azon, kod, ajanlatazon, ajanlatkemenyeazon, alkatreszazon, "
        "mennyiseg, "
        "egysegar, nettoertek, kurto, modositva) VALUES (%d, %s, %d, %d, %d, %d, %g, %g, %d, %s)",
        {key, QuoteWith(kod, "'"), offerId, chimneyId, input.PartId, numbers.Quantity, numbers.UnitPrice,
         numbers.Net, numbers.Flue, QuoteWith(BoolToFlag(input.Modified), "'")});
}

std::string PartRowUpdateSql(std::int32_t rowId, std::int32_t quantity, double net) {
    // An edit marks the row hand-edited whatever it was before, and leaves its unit price, part
    // and flue unchanged.
    return FormatSQL("UPDATE kemenyalkatreszei SET mennyiseg=%d, nettoertek=%g, modositva='T' WHERE azon=%d",
                     {quantity, net, rowId});
}

std::string PartRowDeleteSql(std::int32_t rowId) {
    // Only 'T' rows match, so for a generated row the statement deletes nothing.
    return FormatSQL("DELETE FROM kemenyalkatreszei WHERE azon=%d AND  modositva ='T' ", {rowId});
}

std::string PartRowEditSelectSql(std::int32_t rowId) {
    return FormatSQL(
        "SELECT at.lnev as nev, ka.alkatreszazon, ka.mennyiseg, ka.egysegar, ka.nettoertek, ka.kurto, "
        "ka.modositva FROM kemenyalkatreszei ka, alkatresztipusok at WHERE ka.kod = at.kod and azon=%d",
        {rowId});
}

StoredPartRow ReadStoredPartRow(Dataset& dsCom, Dataset& dsWrk, std::int32_t rowId,
                                const NumberLocale& locale) {
    StoredPartRow row;
    {
        const DatasetCloser closer(dsCom);
        dsCom.SetSQL(PartRowEditSelectSql(rowId));
        dsCom.Open();
        row.Found = !dsCom.Eof();
        const auto text = [&dsCom](const char* name) { return dsCom.FieldByName(name).AsText(); };
        row.Name = text("nev");
        // A number beyond the keys the program holds names no catalogue part (-1, as a part not in it).
        row.PartId = HeldKey(dsCom.FieldByName("alkatreszazon").AsInteger()).value_or(-1);
        row.Quantity = text("mennyiseg");
        row.UnitPrice = StoredNumberText(text("egysegar"), locale);
        row.NetTotal = StoredNumberText(text("nettoertek"), locale);
        row.FlueNumber = text("kurto");
        // When no row was found, Modified stays false whatever the field reads.
        row.Modified = row.Found && FlagIsTrue(text("modositva"));
    }
    // The part name is looked up on dsWrk after the block has closed dsCom.
    row.PartName = LookupText(dsWrk, "alkatreszek", "nev", FormatSQL("WHERE azon=%d", {row.PartId}));
    return row;
}

PartRowPricing SaveNewPartRow(const PricingContext& ctx, std::int32_t chimneyId, const PartRowInput& input,
                              const ChimneyRecord& editor) {
    const std::string kod = LookupText(ctx.datasets.dsWrk, "alkatreszek", "alkatresztipuskod",
                                       FormatSQL("WHERE azon=%d", {input.PartId}));
    // The numbers are read before the unit begins, so unreadable text raises NumberTextError
    // before any transaction is opened.
    const PartRowNumbers numbers = ReadPartRowNumbers(input, ctx.locale);
    return RunPartRowUnit(ctx, chimneyId, 0, editor, [&](Dataset& ds) {
        // The key is issued inside the transaction, on the dataset that writes the row.
        const std::int32_t key = IssueKey(ds, dtChimneysParts);
        ds.SetSQL(PartRowInsertSql(key, kod, ctx.OfferId, chimneyId, input, numbers));
        ds.Execute();
        return key;
    });
}

PartRowPricing SaveEditedPartRow(const PricingContext& ctx, std::int32_t chimneyId, std::int32_t rowId,
                                 std::string_view quantity, std::string_view unitPrice,
                                 const ChimneyRecord& editor, const RecordVersion& loaded) {
    const std::int32_t q = ReadIntegerText(quantity, ctx.locale);
    // The net is quantity times the typed unit price, not rounded here.
    const double net = static_cast<double>(q) * StrToAmount(unitPrice, ctx.locale);
    return RunPartRowUnit(ctx, chimneyId, rowId, editor, [&](Dataset& ds) {
        ExecuteRecordUpdate(ds, PartRowUpdateSql(rowId, q, net), loaded);
        return 0;
    });
}

PartRowPricing DeletePartRow(const PricingContext& ctx, std::int32_t chimneyId, std::int32_t rowId,
                             const ChimneyRecord& editor) {
    return RunPartRowUnit(ctx, chimneyId, rowId, editor, [&](Dataset& ds) {
        ds.SetSQL(PartRowDeleteSql(rowId));
        ds.Execute();
        return 0;
    });
}

void PriceKeptRowsAgain(const PricingContext& ctx, std::int32_t chimneyId) {
    Dataset& ds = ctx.datasets.dsCom;
    // The decimals come from ctx.info as passed in; the settings are not read again.
    const int d = ctx.info.CurrencyDecimals;
    TransactionGuard transaction(ds);
    struct Row {
        std::int64_t id;
        std::int64_t quantity;
        double price;
        double hufPrice;
    };
    std::vector<Row> rows;
    {
        PreparedStatement read(
            ds, "SELECT k.azon, k.mennyiseg, a.egysegar, a.egysegarhuf FROM kemenyalkatreszei k "
                "JOIN alkatreszek a ON a.azon = k.alkatreszazon WHERE k.ajanlatkemenyeazon=?1 "
                "AND k.modositva IS NOT 'F'");
        const StatementReset reset(read);
        read.Bind(1, chimneyId);
        while (read.Step())
            rows.push_back(
                {read.ColumnInteger(0), read.ColumnInteger(1), read.ColumnFloat(2), read.ColumnFloat(3)});
    }
    PreparedStatement update(ds, "UPDATE kemenyalkatreszei SET egysegar=?1, nettoertek=?2 WHERE azon=?3");
    for (const Row& row : rows) {
        // Quick mode takes the catalogue's egysegar as it is. Otherwise OfferCurrencyPrice may
        // convert egysegarhuf at the offer's rate, and its PricingError leaves the unit
        // uncommitted.
        const double price = ctx.QuickMode
                                 ? row.price
                                 : OfferCurrencyPrice(ds, ctx.info, ctx.OfferId, row.hufPrice, row.price);
        // The unit price is rounded before the net is computed from it. For example, with d = 0,
        // price 2.4 and quantity 5, the unit is 2 and the net 10, where 5 × 2.4 would give 12.
        const double unit = RoundToDecimals(price, d);
        update.Bind(1, unit);
        update.Bind(2, RoundToDecimals(static_cast<double>(row.quantity) * unit, d));
        update.Bind(3, row.id);
        update.Execute();
    }
    transaction.Commit();
}

} // namespace fluvora
