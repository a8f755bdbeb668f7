/*
 * Converts the value domains to and from their stored codes and flags, and builds TChimney keys
 * whose parts BoundedText cuts to its capacity in code points.
 */
#include "common/core/ValueDomains.h"

#include "common/core/ResourceStrings.h"
#include "common/core/TextSearch.h"

namespace fluvora {

std::string RainProtectorCode(TRainProtector rp) {
    switch (rp) {
    case rpUniversal:
        return "EVU";
    case rpUnivSparkArrester:
        return "EVUSZ";
    case rpBase:
    // Any value other than the two named kinds, rpBase included, is stored as "EV".
    default:
        return "EV";
    }
}

TChimney MakeChimney(std::string_view type1, std::string_view size1, std::string_view type2,
                     std::string_view size2, std::string_view aerator) {
    return TChimney{TChimneyType(type1), TChimneySize(size1), TChimneyType(type2), TChimneySize(size2),
                    TChimneyAerator(aerator)};
}

bool FlagIsTrue(std::string_view text) {
    // Only "F" and "f" read as false, so "", "0" or "N" all read as true.
    return !(text == "F" || text == "f");
}

std::string BoolToFlag(bool b) {
    return b ? "T" : "F";
}

bool IsVentilatedFlag(std::string_view text) {
    // Only a single 'S' or 's' marks ventilation; "" and any longer text do not.
    return text == "S" || text == "s";
}

std::string VentilatedFlag(bool b) {
    return b ? "S" : "";
}

bool BoolCaptionIsTrue(std::string_view caption, std::string_view booleanCaptions) {
    // Example with "No,Yes": "No" is found at 1 and gives false, "Yes" at 4 gives true. An empty
    // caption makes PosDefault return 0 and so reads as true.
    return PosDefault(caption, booleanCaptions) != 1;
}

bool BoolCaptionIsTrue(std::string_view caption) {
    return BoolCaptionIsTrue(caption, ResStr("common", "scapboolean"));
}

} // namespace fluvora
