/*
 * Thin wrappers that each build a fresh ChimneyQueries for one answer, so the statement is
 * prepared anew on every call, plus the edit that drops the kDepth text from a dimensions string.
 */
#include "output/documents/ChimneyMeasures.h"

#include "common/core/TextCut.h"
#include "common/core/TextSearch.h"
#include "output/documents/ChimneyQueries.h"

namespace fluvora {

double GetChimneyTotalWeight(Datasets& ds, std::int32_t chimneyId) {
    return ChimneyQueries(ds).TotalWeight(chimneyId);
}

std::string GetChimneyDimensions(Datasets& ds, std::int32_t chimneyId) {
    return ChimneyQueries(ds).Dimensions(chimneyId);
}

std::string PrintedOuterSize(std::string_view dimensions) {
    constexpr std::string_view kDepth = " x 33";
    const std::size_t at = PosText(kDepth, dimensions);
    // A result of 0 from PosText means kDepth was not found, and the dimensions come back
    // unchanged.
    if (at == 0)
        return std::string(dimensions);
    return DeleteRange(dimensions, static_cast<std::ptrdiff_t>(at),
                       static_cast<std::ptrdiff_t>(kDepth.size()));
}

} // namespace fluvora
