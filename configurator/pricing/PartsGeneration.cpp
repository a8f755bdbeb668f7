#include "configurator/pricing/PartsGeneration.h"

#include "common/core/NumberText.h"
#include "common/core/RecordKeys.h"
#include "common/core/ValueDomains.h"
#include "common/db/Transactions.h"
#include "configurator/pricing/CollectRequest.h"
#include "configurator/pricing/OfferCurrencyPrice.h"
#include "xml/XmlErrors.h"

#include <charconv>
#include <cmath>

namespace fluvora {

// One statement of each kind for every part, its values bound: compiling a formatted text per catalogue
// lookup and per inserted row cost more than the rest of the Price button's own work.
PartsGenerator::PartsGenerator(const PricingContext& ctx, Dataset& partRows, Dataset& catalogue)
    : ctx_(ctx), catalogue_(catalogue),
      deleteGenerated_(partRows,
                       "DELETE FROM kemenyalkatreszei WHERE ajanlatkemenyeazon=?1 AND  modositva ='F' "),
      lookup_(
          catalogue,
          "SELECT azon, egysegar, EGYSEGARHUF FROM alkatreszek WHERE alkatresztipuskod=?1 AND meretkod=?2"),
      insert_(partRows,
              "INSERT INTO kemenyalkatreszei (azon, kod, ajanlatazon, ajanlatkemenyeazon, alkatreszazon, "
              "mennyiseg, egysegar, nettoertek, kurto, modositva) VALUES (?9, ?1, ?2, ?3, ?4, ?5, ?6, ?7, "
              "?8, 'F')"),
      keys_(partRows, dtChimneysParts) {}

PartsGenerator::~PartsGenerator() = default;

const PartsGenerator::CataloguePart& PartsGenerator::Lookup(const std::string& typeCode,
                                                            const std::string& sizeCode) {
    // The type code's length first keeps every pair of codes apart; the buffer is reused, so a part met
    // before is found without building a key.
    char length[24];
    const auto written = std::to_chars(length, length + sizeof length, typeCode.size());
    keyScratch_.assign(length, written.ptr).append(1, ':').append(typeCode).append(sizeCode);
    const auto known = known_.find(keyScratch_);
    if (known != known_.end())
        return known->second;
    CataloguePart part;
    {
        const StatementReset reset(lookup_);
        lookup_.Bind(1, typeCode);
        lookup_.Bind(2, sizeCode);
        // A catalogue part whose key the program cannot hold counts as missing: cut to 32 bits, its key
        // would name another part.
        const std::optional<std::int32_t> id =
            lookup_.Step() ? HeldKey(lookup_.ColumnInteger(0)) : std::nullopt;
        if (id) {
            part.found = true;
            part.id = *id;
            part.price = lookup_.ColumnFloat(1);
            part.hufPrice = lookup_.ColumnFloat(2);
        }
    }
    return known_.emplace(keyScratch_, part).first->second;
}

GeneratedPartRow PartsGenerator::PriceAnswerPart(const AnswerPart& part) {
    GeneratedPartRow row;
    row.Kod = part.TypeCode;
    row.Quantity = part.Quantity;
    row.Flue = part.Flue;
    if (part.TypeCode.empty()) {
        return row;
    }
    const CataloguePart& catalogue = Lookup(part.TypeCode, part.SizeCode);
    if (!catalogue.found) {
        return row;
    }
    row.PartId = catalogue.id;
    if (part.TypeCode == "BG" && ctx_.info.ItemisedDetail) {
        row.UnitPrice = 0;
    } else if (ctx_.QuickMode) {
        row.UnitPrice = catalogue.price;
    } else {
        row.UnitPrice =
            OfferCurrencyPrice(catalogue_, ctx_.info, ctx_.OfferId, catalogue.hufPrice, catalogue.price);
    }
    if (FlagIsTrue(part.Priced)) {
        row.Net =
            RoundToDecimals(static_cast<double>(row.Quantity) * row.UnitPrice, ctx_.info.CurrencyDecimals);
    }
    return row;
}

namespace {

// A part the calculator cannot have meant: pieces taken away, or a price that is no amount (a catalogue
// price out of range, a conversion by a rate that gives none, a product beyond every amount). One such
// part makes the whole answer unusable.
bool PartCannotBeRight(const GeneratedPartRow& row) {
    return row.Quantity < 0 || !std::isfinite(row.UnitPrice) || !std::isfinite(row.Net);
}

CalculatorAnswer ReadAnswer(const std::string& text) {
    try {
        return ReadCalculatorAnswer(text);
    } catch (const xml::EXmlError& e) {
        throw UnreadableAnswerError(e.what());
    }
}

} // namespace

GenerationResult PartsGenerator::Generate(std::int32_t chimneyId, const ChimneyRecord& record,
                                          ChimneyCalculator& calculator) {
    GenerationResult result;
    deleteGenerated_.Bind(1, chimneyId);
    deleteGenerated_.Execute();
    const std::string answerText =
        calculator.Collect(BuildCollectRequest(record, ctx_.info.DatabaseCountry, ctx_.locale));
    const CalculatorAnswer answer = ReadAnswer(answerText);
    if (!answer.Error.empty()) {
        result.CalculatorError = answer.Error;
        return result;
    }
    // Every part is priced and judged before the first row goes in: an answer is taken whole or not at all.
    result.Rows.reserve(answer.Parts.size());
    for (const AnswerPart& part : answer.Parts) {
        result.Rows.push_back(PriceAnswerPart(part));
        if (PartCannotBeRight(result.Rows.back()))
            throw UnusableAnswerError(part.TypeCode, part.SizeCode);
    }
    if (result.Rows.empty())
        return result;
    std::int32_t key = keys_.Issue(static_cast<std::int32_t>(result.Rows.size()));
    for (const GeneratedPartRow& row : result.Rows) {
        insert_.Bind(9, key++);
        insert_.Bind(1, row.Kod);
        insert_.Bind(2, ctx_.OfferId);
        insert_.Bind(3, chimneyId);
        insert_.Bind(4, row.PartId);
        insert_.Bind(5, row.Quantity);
        insert_.Bind(6, row.UnitPrice);
        insert_.Bind(7, row.Net);
        insert_.Bind(8, row.Flue);
        insert_.Execute();
    }
    return result;
}

GenerationResult GenerateChimneysParts(const PricingContext& ctx, std::int32_t chimneyId,
                                       const ChimneyRecord& record, ChimneyCalculator& calculator,
                                       const CalculatorErrorReport& report) {
    Dataset& dsTrs = ctx.datasets.dsTrs;
    TransactionGuard transaction(dsTrs);
    GenerationResult result =
        PartsGenerator(ctx, dsTrs, ctx.datasets.dsWrk).Generate(chimneyId, record, calculator);
    transaction.Commit();
    // Reported after the commit, so no dialog waits while the database is locked for writing.
    if (!result.CalculatorError.empty() && report) {
        report(result.CalculatorError);
    }
    return result;
}

} // namespace fluvora
