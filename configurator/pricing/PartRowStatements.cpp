#include "configurator/pricing/PartRowStatements.h"

#include "common/core/Format.h"
#include "common/core/NumberText.h"
#include "common/core/Quoting.h"
#include "common/core/ValueDomains.h"
#include "common/db/Lookups.h"
#include "common/db/Transactions.h"

#include <charconv>

namespace fluvora {

namespace {

[[noreturn]] void ThrowNotNumber(std::string_view text, const char* what) {
    throw NumberTextError(FormatSQL("'%s' is not a valid %s value", {text, what}));
}

// The chimney priced from its part rows inside the caller's transaction on ds, so the prices see the rows
// just written.
PartRowPricing PriceInUnit(const PricingContext& ctx, Dataset& ds, std::int32_t chimneyId,
                           const ChimneyRecord& editor, const RecordVersion& heldChimney) {
    PartRowPricing priced;
    priced.Chimney = FollowOwnChange(ds, heldChimney, [&] {
        ChimneyAppraiser appraiser(ctx, ds, ds);
        priced.Summary = appraiser.Appreciate(chimneyId, editor);
        // The editor of this chimney shows what its OK files, as its Price button did.
        if (heldChimney.Known())
            priced.Summary = appraiser.AppreciateAsFiled(chimneyId, editor);
    });
    return priced;
}

} // namespace

std::int32_t ReadIntegerText(std::string_view text, const NumberLocale& locale) {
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
        return StrToFloatDot(NormalizeNumberText(text, locale));
    } catch (const std::invalid_argument&) {
        ThrowNotNumber(text, "floating point");
    }
}

std::string PartRowInsertSql(std::string_view kod, std::int32_t offerId, std::int32_t chimneyId,
                             const PartRowInput& input, const NumberLocale& locale) {
    // The quantity goes into the statement only as a number read from the typed text.
    const std::int32_t quantity = ReadIntegerText(input.Quantity, locale);
    const double net = ReadFloatText(input.NetTotal, locale);
    const std::int32_t flue = ReadIntegerText(input.FlueNumber, locale);
    return FormatSQL(
        "INSERT INTO kemenyalkatreszei (kod, ajanlatazon, ajanlatkemenyeazon, alkatreszazon, mennyiseg, "
        "egysegar, nettoertek, kurto, modositva) VALUES (%s, %d, %d, %d, %d, %g, %g, %d, %s)",
        {QuoteWith(kod, "'"), offerId, chimneyId, input.PartId, quantity,
         StrToAmount(input.UnitPrice, locale), net, flue, QuoteWith(BoolToFlag(input.Modified), "'")});
}

std::string PartRowUpdateSql(std::int32_t rowId, std::int32_t quantity, double net) {
    return FormatSQL("UPDATE kemenyalkatreszei SET mennyiseg=%d, nettoertek=%g, modositva='T' WHERE azon=%d",
                     {quantity, net, rowId});
}

std::string PartRowDeleteSql(std::int32_t rowId) {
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
        row.PartId = static_cast<std::int32_t>(dsCom.FieldByName("alkatreszazon").AsInteger());
        row.Quantity = text("mennyiseg");
        row.UnitPrice = StoredNumberText(text("egysegar"), locale);
        row.NetTotal = StoredNumberText(text("nettoertek"), locale);
        row.FlueNumber = text("kurto");
        row.Modified = row.Found && FlagIsTrue(text("modositva"));
    }
    row.PartName = LookupText(dsWrk, "alkatreszek", "nev", FormatSQL("WHERE azon=%d", {row.PartId}));
    return row;
}

PartRowPricing SaveNewPartRow(const PricingContext& ctx, std::int32_t chimneyId, const PartRowInput& input,
                              const ChimneyRecord& editor, const RecordVersion& heldChimney) {
    const std::string kod = LookupText(ctx.datasets.dsWrk, "alkatreszek", "alkatresztipuskod",
                                       FormatSQL("WHERE azon=%d", {input.PartId}));
    const std::string insert = PartRowInsertSql(kod, ctx.OfferId, chimneyId, input, ctx.locale);
    Dataset& dsCom = ctx.datasets.dsCom;
    TransactionGuard transaction(dsCom);
    dsCom.SetSQL(insert);
    dsCom.Execute();
    const std::int32_t rowId = LastInsertId(dsCom);
    PartRowPricing priced = PriceInUnit(ctx, dsCom, chimneyId, editor, heldChimney);
    priced.InsertedRowId = rowId;
    transaction.Commit();
    return priced;
}

PartRowPricing SaveEditedPartRow(const PricingContext& ctx, std::int32_t chimneyId, std::int32_t rowId,
                                 std::string_view quantity, std::string_view unitPrice,
                                 const ChimneyRecord& editor, const RecordVersion& loaded,
                                 const RecordVersion& heldChimney) {
    const std::int32_t q = ReadIntegerText(quantity, ctx.locale);
    const double net = static_cast<double>(q) * StrToAmount(unitPrice, ctx.locale);
    Dataset& dsCom = ctx.datasets.dsCom;
    TransactionGuard transaction(dsCom);
    ExecuteRecordUpdate(dsCom, PartRowUpdateSql(rowId, q, net), loaded);
    PartRowPricing priced = PriceInUnit(ctx, dsCom, chimneyId, editor, heldChimney);
    transaction.Commit();
    return priced;
}

PartRowPricing DeletePartRow(const PricingContext& ctx, std::int32_t chimneyId, std::int32_t rowId,
                             const ChimneyRecord& editor, const RecordVersion& heldChimney) {
    Dataset& dsCom = ctx.datasets.dsCom;
    TransactionGuard transaction(dsCom);
    dsCom.SetSQL(PartRowDeleteSql(rowId));
    dsCom.Execute();
    PartRowPricing priced = PriceInUnit(ctx, dsCom, chimneyId, editor, heldChimney);
    transaction.Commit();
    return priced;
}

} // namespace fluvora
