#include "configurator/pricing/PartsGeneration.h"

#include "common/core/Format.h"
#include "common/core/NumberText.h"
#include "common/core/Quoting.h"
#include "common/core/ValueDomains.h"
#include "common/db/Transactions.h"
#include "configurator/pricing/CollectRequest.h"
#include "configurator/pricing/OfferCurrencyPrice.h"

namespace fluvora {

std::string GeneratedPartInsertSql(const GeneratedPartRow& row, std::int32_t offerId,
                                   std::int32_t chimneyId) {
    return FormatSQL("INSERT INTO kemenyalkatreszei (kod, ajanlatazon, ajanlatkemenyeazon, alkatreszazon, "
                     "mennyiseg, egysegar, nettoertek, kurto, modositva) VALUES (%s, %d, %d, %d, %d, %g, %g, "
                     "%d, 'F')",
                     {QuoteWith(row.Kod, "'"), offerId, chimneyId, row.PartId, row.Quantity, row.UnitPrice,
                      row.Net, row.Flue});
}

GeneratedPartRow PriceAnswerPart(const PricingContext& ctx, const AnswerPart& part) {
    GeneratedPartRow row;
    row.Kod = part.TypeCode;
    row.Quantity = part.Quantity;
    row.Flue = part.Flue;
    if (part.TypeCode.empty()) {
        return row;
    }
    Dataset& dsWrk = ctx.datasets.dsWrk;
    double cataloguePrice = 0;
    double hufPrice = 0;
    {
        const DatasetCloser closer(dsWrk);
        dsWrk.SetSQL(
            FormatSQL("SELECT azon, egysegar, EGYSEGARHUF FROM alkatreszek WHERE alkatresztipuskod=%s AND "
                      "meretkod=%s",
                      {QuoteWith(part.TypeCode, "'"), QuoteWith(part.SizeCode, "'")}));
        dsWrk.Open();
        if (dsWrk.Eof()) {
            return row;
        }
        row.PartId = static_cast<std::int32_t>(dsWrk.FieldByName("azon").AsInteger());
        cataloguePrice = dsWrk.FieldByName("egysegar").AsFloat();
        hufPrice = dsWrk.FieldByName("EGYSEGARHUF").AsFloat();
    }
    if (part.TypeCode == "BG" && ctx.info.ItemisedDetail) {
        row.UnitPrice = 0;
    } else if (ctx.QuickMode) {
        row.UnitPrice = cataloguePrice;
    } else {
        row.UnitPrice = OfferCurrencyPrice(dsWrk, ctx.info, ctx.OfferId, hufPrice, cataloguePrice);
    }
    if (FlagIsTrue(part.Priced)) {
        row.Net =
            RoundToDecimals(static_cast<double>(row.Quantity) * row.UnitPrice, ctx.info.CurrencyDecimals);
    }
    return row;
}

GenerationResult GenerateChimneysParts(const PricingContext& ctx, std::int32_t chimneyId,
                                       const ChimneyRecord& record, ChimneyCalculator& calculator,
                                       const CalculatorErrorReport& report) {
    Dataset& dsTrs = ctx.datasets.dsTrs;
    GenerationResult result;
    TransactionGuard transaction(dsTrs);
    dsTrs.SetSQL(FormatSQL("DELETE FROM kemenyalkatreszei WHERE ajanlatkemenyeazon=%d AND  modositva ='F' ",
                           {chimneyId}));
    dsTrs.Execute();
    const std::string answerText =
        calculator.Collect(BuildCollectRequest(record, ctx.info.DatabaseCountry, ctx.locale));
    const CalculatorAnswer answer = ReadCalculatorAnswer(answerText);
    if (!answer.Error.empty()) {
        result.CalculatorError = answer.Error;
        transaction.Commit();
        // Reported after the commit, so no dialog waits while the database is locked for writing.
        if (report) {
            report(answer.Error);
        }
        return result;
    }
    result.Rows.reserve(answer.Parts.size());
    for (const AnswerPart& part : answer.Parts) {
        GeneratedPartRow row = PriceAnswerPart(ctx, part);
        dsTrs.SetSQL(GeneratedPartInsertSql(row, ctx.OfferId, chimneyId));
        dsTrs.Execute();
        result.Rows.push_back(std::move(row));
    }
    transaction.Commit();
    return result;
}

} // namespace fluvora
