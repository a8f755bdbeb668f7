#include "configurator/pricing/ChimneyCalculator.h"

#include "calculator/Zentrope.h"

#include <memory>

namespace fluvora {

ZentropeCalculator::ZentropeCalculator() : ZentropeCalculator(&::Collect, &::CollectCleanup) {}

ZentropeCalculator::ZentropeCalculator(CollectFunction collect, CleanupFunction cleanup)
    : collect_(collect), cleanup_(cleanup) {}

std::string ZentropeCalculator::Collect(const std::string& request) {
    // The answer belongs to the library until it is handed back; the owner hands it back once, however
    // the copy below ends.
    const auto release = [this](const char* answer) { cleanup_(answer); };
    const std::unique_ptr<const char, decltype(release)> answer(collect_(request.c_str()), release);
    if (!answer) {
        return std::string();
    }
    return std::string(answer.get());
}

} // namespace fluvora
