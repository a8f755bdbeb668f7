#pragma once
// The maintainer's basic-chimney batch: every offer, offer chimney and chimney part is deleted, the basic
// chimneys of V_ALAPKEMENYEK are inserted once for every height of a range in steps of a third of a metre,
// and each inserted chimney gets its part list, its part rows priced from the catalogue; the chimney rows
// keep the view's values (the chimneys themselves are not priced). The whole batch is one transaction: it is
// applied whole or not at all.
#include "common/state/InfoSettings.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace fluvora {

class Dataset;

// Heights count in whole thirds of a metre, so a loop over them never skips or repeats a height through
// floating-point drift. A height within half a centimetre of a third counts as that third.
// The first third at or above `metres`.
std::int64_t ThirdsAtOrAbove(double metres);
// The last third at or below `metres`.
std::int64_t ThirdsAtOrBelow(double metres);
// The height of a number of thirds in metres, with 2 decimals (16 -> 5.33, 17 -> 5.67).
double ThirdsToHeight(std::int64_t thirds);
// Every height of the batch from `from` to `till`, both ends included when they lie on a third.
std::vector<double> BatchHeights(double from, double till);

// Why a height range is refused before the batch deletes anything: a bound not above 0, or a bound above
// the highest chimney the editor takes (kMaxChimneyHeight). A lower bound above the upper one is a range
// of no height, which the batch runs.
enum class BatchRangeRefusal { None, NotAboveZero, TooHigh };
BatchRangeRefusal CheckBatchRange(double from, double till);

// "insert into AJANLATKEMENYEI SELECT ..." of the basic chimneys at one height, the height bound to ?1
// (prepared once for every height of the batch). The rows are numbered from ?2 + 1 on, so every inserted
// chimney gets a new key above every key issued (?2: the highest), whatever the view delivers in it.
std::string BasicChimneysInsertSql();
// The same rows for another height (?1), copied from those inserted for the first height, whose keys run
// up to ?2. The view's rows do not depend on the height, and nothing the batch writes changes them, so
// every height gets the rows the view describes. The key column is written as NULL: the engine gives the
// largest key plus one, which lies above the first height's keys and so above every key issued.
std::string BasicChimneysCopySql();

// Generates the part list of one saved chimney. Implementations write through the dataset they are given and
// start no transaction of their own: the batch holds one around all its chimneys.
class BatchChimneyGenerator {
public:
    virtual ~BatchChimneyGenerator() = default;
    // The price settings the batch read stored inside its transaction, before the first chimney: every row
    // is priced in them, whatever the copy holds.
    virtual void PriceIn(const InfoSettings& stored) = 0;
    // Builds the part rows of chimney `chimneyId` of ajanlatkemenyei. False when the
    // calculator refused the chimney (the generator reports the calculator's message); a database failure
    // raises and ends the batch.
    virtual bool GenerateParts(Dataset& ds, std::int32_t chimneyId) = 0;
};

struct BasicChimneyBatchResult {
    std::size_t heights = 0; // heights inserted
    std::size_t done = 0;    // chimneys whose part list was generated
    std::size_t failed = 0;  // chimneys the calculator refused
    InfoSettings stored;     // the info row as the batch read it, whose price settings priced its rows
};

// Called after each chimney with the number handled so far and the number inserted.
using BatchProgress = std::function<void(std::size_t handled, std::size_t total)>;

// Runs the batch on `ds` in one transaction. A range CheckBatchRange refuses raises std::invalid_argument
// before anything is deleted, and so do stored price decimals no price carries
// (PriceDecimalsOutOfRangeError). Any exception (a database failure, or one raised by the generator or the
// progress callback) rolls everything back and passes on.
BasicChimneyBatchResult RunBasicChimneyBatch(Dataset& ds, double from, double till,
                                             BatchChimneyGenerator& generator,
                                             const BatchProgress& progress = {});

} // namespace fluvora
