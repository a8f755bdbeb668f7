#pragma once
// The small queries a document runs for every chimney, each prepared once per document and run with the
// chimney's values bound where the single statement would format them in, so a long offer does not compile
// the same statements forty times over. What costs most in a long offer (the pass over the part lines
// behind the weight and the size, one statement per part sum) is read in one go where the answer stays
// exactly that of the single statement.
#include "common/db/PreparedStatement.h"
#include "output/documents/OfferPartRows.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace fluvora {

struct Datasets;

// A chimney's weight and the dimensions of its trunk part, as GetChimneyTotalWeight and GetChimneyDimensions
// give them.
struct ChimneyWeightAndSize {
    double weight = 0;
    std::string dimensions;
};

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
    // Both of the above in one pass over the chimney's part lines, which is what they cost (on dsWrk2). The
    // weight adds the same lines in the same order as TotalWeight; the dimensions are those of the trunk
    // line Dimensions reads first, the one of the lowest part id.
    ChimneyWeightAndSize WeightAndSize(std::int32_t chimneyId);
    // Reads the part rows of every chimney of the offer at once (on dsWrk2), so HasMoulderRing and
    // SumPartQuantity answer for its chimneys without a statement each.
    void ReadOfferParts(std::int32_t offerId);

    // A part row of code ZSGY belongs to the chimney (on dsWrk, or from the offer's rows read).
    bool HasMoulderRing(std::int32_t chimneyId);
    // Sum of the quantities of the chimney's part rows on that flue whose code is one of `codes`; 0 when
    // there is none (on dsWrk2, or from the offer's rows read).
    std::int64_t SumPartQuantity(std::int32_t chimneyId, int flue, const std::vector<std::string>& codes);

private:
    Datasets& ds_;
    std::unique_ptr<PreparedStatement> weight_;
    std::unique_ptr<PreparedStatement> dimensions_;
    std::unique_ptr<PreparedStatement> weightAndSize_;
    std::unique_ptr<PreparedStatement> moulderRing_;
    // By the number of codes in the list.
    std::map<std::size_t, std::unique_ptr<PreparedStatement>> partSums_;
    std::optional<OfferPartRows> offerParts_;
};

} // namespace fluvora
