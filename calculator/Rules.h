#pragma once
#include "calculator/Catalogue.h"
#include "calculator/XmlLite.h"

#include <string>
#include <string_view>
#include <vector>

namespace fluvora::calc {

struct FlueRequest {
    std::string type;     // KEMENYTIPUSKODn, "" for no second flue
    std::string size;     // MERETn
    std::string doorType; // TISZTITOAJTOTIPUSn
    bool upperDoor = false;
    int adapter90 = 0, adapter45 = 0, cockle = 0; // FUSTCSOn: CSATLAKOZO90, CSATLAKOZO45, CSATLAKOZOCSK
    int connections = 0, lasConnections = 0;      // BEKOTESEKn, NVQBEKOTESEKn
    std::string rainProtector;                    // ESOVEDOn: EV, EVU, EVUSZ or ""
};

struct ChimneyRequest {
    FlueRequest flue[2];
    std::string ventilation; // "S" or ""
    std::string heightText;
    int heightThirds = 0; // height in thirds of a metre
    int cover = 0;        // BETONFEDLAP: 0 none, 1 faced, 2 brickset
    bool moulderRing = false;
    bool braceSet = false;
    std::string country;
};

// One line of the answer (an ALKATRESZEK element).
struct AnswerPart {
    std::string code; // the part's article number, or type/size when the catalogue lacks the part
    int quantity = 0;
    int flue = 0; // 0 for the whole chimney, else 1 or 2
    std::string partType;
    std::string sizeCode;
    bool priced = true;
};

// Heights the calculator serves, in thirds of a metre (2 m to 30 m).
inline constexpr int kMinHeightThirds = 6;
inline constexpr int kMaxHeightThirds = 90;
// The part keys of the brickset cover (part type FL, like the faced one) name the chimney's sizes followed
// by this mark; the faced cover's keys name the sizes alone.
inline constexpr const char* kBricksetSuffix = "T";
// Larger requests are refused before they are read.
inline constexpr std::size_t kMaxRequestBytes = 64 * 1024;

// Reads the KEMENY request; every value is trimmed. Throws RequestError for what it cannot read.
ChimneyRequest ReadRequest(const XmlElement& root);

// Checks the request against the catalogue and lists the chimney's parts: the whole chimney's parts
// (flue 0) first, then flue 1 and flue 2. Throws RequestError for a chimney it cannot serve.
std::vector<AnswerPart> PartList(const ChimneyRequest& request, const Catalogue& catalogue);

// Number of cover items the editor offers for the pair of types (2: none and faced; 3: also brickset).
int CoverItemCount(const std::string& type1, const std::string& type2);

// The answer document: an ERROR element (empty on success) and one ALKATRESZEK element per part.
std::string WriteAnswer(std::string_view error, const std::vector<AnswerPart>& parts);

// The whole exchange: request text in, answer text out. Never throws.
std::string Respond(std::string_view request) noexcept;

} // namespace fluvora::calc
