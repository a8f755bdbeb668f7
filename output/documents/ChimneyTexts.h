#pragma once
// The describing texts of a chimney on the price offer: what each flue comes with, and the chimney's top.
#include "common/core/NumberLocale.h"
#include "common/core/ValueDomains.h"
#include "output/documents/DocumentBlocks.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace fluvora {

struct Datasets;

// What a chimney type offers on each of its flues (the flags of its kemenytipusok row).
struct ChimneyTypeOffers {
    bool connections = false;    // bekotes
    bool lasConnections = false; // lasbekotes
    bool adapters90 = false;     // fustcso
    bool adapters45 = false;     // fustcso45
    bool cockleAdapters = false; // fustcsocsk
};

// The fields of one flue in an ajanlatkemenyei row (suffix 1 or 2 in the column names).
struct FlueFields {
    std::string cleanerDoorType;     // tisztitoajtotipus
    bool cleanerDoor = false;        // tisztitoajto
    std::string rainProtector;       // esovedo
    std::int64_t adapters90 = 0;     // fustcso190 / fustcso290
    std::int64_t adapters45 = 0;     // fustcso145 / fustcso245
    std::int64_t cockleAdapters = 0; // fustcso1csk / fustcso2csk
    std::int64_t connections = 0;    // bekotesek
    std::int64_t lasConnections = 0; // nvqbekotesek
};

// The flags of type `code` in kemenytipusok (on dsWrk); flags of a missing row read as true.
ChimneyTypeOffers ReadChimneyTypeOffers(Datasets& ds, std::string_view code);

// Sum of the quantities of the chimney's part rows on that flue whose code is one of `codes` (on dsWrk2);
// 0 when there is none. The codes are bound to the statement, never pasted into its text.
std::int64_t SumPartQuantity(Datasets& ds, std::int32_t chimneyId, int flue,
                             const std::vector<std::string>& codes);

// SumPartQuantity of one chimney and flue, as FlueOptionsText asks it.
using FluePartSum = std::function<std::int64_t(const std::vector<std::string>& codes)>;

// What the flue comes with, joined by ", ": the cleaner door (1 or 2, pressure-proof for door type "T"),
// the estuarine taper, the rain protector's name, then the adapters and connections that the type offers,
// the flue is set to and its part rows hold.
std::string FlueOptionsText(const FlueFields& flue, const ChimneyTypeOffers& type, const FluePartSum& partSum,
                            DocumentLabels& labels, const NumberLocale& locale);

// The features of the chimney's top, joined by ", ": aerator flue, faced or brickset cover, brace set,
// moulder ring.
std::string ChimneyTopText(bool ventilated, TCover cover, bool moulderRing, bool braceSet,
                           DocumentLabels& labels);

} // namespace fluvora
