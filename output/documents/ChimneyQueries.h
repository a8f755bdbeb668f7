#pragma once
// The small queries a document runs for every chimney, each prepared once per document and run with the
// chimney's values bound where the single statement would format them in, so a long offer does not compile
// the same statements forty times over.
#include "common/db/PreparedStatement.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace fluvora {

struct Datasets;

class ChimneyQueries {
public:
    explicit ChimneyQueries(Datasets& ds);
    ~ChimneyQueries();
    ChimneyQueries(const ChimneyQueries&) = delete;
    ChimneyQueries& operator=(const ChimneyQueries&) = delete;

    // Sum of quantity x weight over the chimney's part lines, rounded to whole kilograms; 0 without parts
    // (on dsWrk2).
    double TotalWeight(std::int32_t chimneyId);
    // dimenziok of the first part line of type BKU; "" when there is none (on dsWrk2).
    std::string Dimensions(std::int32_t chimneyId);
    // A part row of code ZSGY belongs to the chimney (on dsWrk).
    bool HasMoulderRing(std::int32_t chimneyId);
    // Sum of the quantities of the chimney's part rows on that flue whose code is one of `codes`; 0 when
    // there is none (on dsWrk2).
    std::int64_t SumPartQuantity(std::int32_t chimneyId, int flue, const std::vector<std::string>& codes);

private:
    Datasets& ds_;
    std::unique_ptr<PreparedStatement> weight_;
    std::unique_ptr<PreparedStatement> dimensions_;
    std::unique_ptr<PreparedStatement> moulderRing_;
    // By the number of codes in the list.
    std::map<std::size_t, std::unique_ptr<PreparedStatement>> partSums_;
};

} // namespace fluvora
