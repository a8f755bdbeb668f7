#pragma once
// The basic-chimney batch's work on one chimney, through the pricing engine and the real calculator: the
// saved chimney read as the editor would hold it, its part list generated with its rows priced from the
// catalogue, all on the batch's own dataset inside the batch's one transaction.
#include "common/core/CodeLists.h"
#include "configurator/prices/BasicChimneyBatch.h"
#include "configurator/pricing/PartsGeneration.h"
#include "configurator/pricing/PricingContext.h"

#include <cstdint>
#include <memory>

namespace fluvora {

// One generator serves one batch: it keeps the catalogue rows it has read.
class BasicChimneyGenerator final : public BatchChimneyGenerator {
public:
    // `ctx` is the program's pricing context with the batch's program state (quick mode, offer 0); its price
    // settings serve until the batch hands those it read stored (PriceIn). `pairs` turn the stored type codes
    // into the names the editor shows. `report` shows a calculator's refusal to the user.
    BasicChimneyGenerator(const PricingContext& ctx, const ChimneyCodeNamePairs& pairs,
                          ChimneyCalculator& calculator, CalculatorErrorReport report);
    ~BasicChimneyGenerator() override;

    // Reads chimney `chimneyId` on `ds`, replaces its generated part rows with the calculator's list priced
    // from the catalogue; the chimney row itself is not priced. False when the calculator refused the chimney
    // (its text was reported; the chimney is left without generated rows). A database failure or an answer
    // that cannot be read raises.
    bool GenerateParts(Dataset& ds, std::int32_t chimneyId) override;
    void PriceIn(const InfoSettings& stored) override;

private:
    InfoSettings settings_; // what ctx_ prices with
    PricingContext ctx_;
    const ChimneyCodeNamePairs& pairs_;
    ChimneyCalculator& calculator_;
    CalculatorErrorReport report_;
    // The engine's statements, prepared once on the batch's dataset and kept for every chimney.
    struct Statements;
    Dataset* preparedOn_ = nullptr;
    std::unique_ptr<Statements> statements_;
};

} // namespace fluvora
