#pragma once
// The maintainer's basic-chimney batch as the main menu runs it: the height range asked in
// TfReadSizeLimits, the program state of the batch, the batch itself and its closing message.
#include "configurator/dialogs/DialogHooks.h"
#include "configurator/prices/BasicChimneyBatch.h"

#include <optional>

namespace fluvora {

struct Session;
class ChimneyCalculator;

// Refuses (with a message) stored price settings whose decimals are out of range. Asks for the height range;
// anything but OK ends here and changes nothing. Otherwise runs the batch on dsCpy
// in one transaction with every chimney's parts generated as a quick chimney's of offer 0 through
// `calculator` (a refusal is counted), calling `progress` after each chimney. Once the batch is committed
// each refusal's text is shown (with a beep), then the count of refused chimneys, or success with the count
// done. Any other failure rolls the whole batch back and passes on. Returns the batch's counts and the info
// row it priced in (for the copy to take over), nullopt when it did not run.
std::optional<BasicChimneyBatchResult> GenerateBasicChimneyPriceList(Session& session,
                                                                     const DialogHooks& hooks,
                                                                     ChimneyCalculator& calculator,
                                                                     const BatchProgress& progress);

} // namespace fluvora
