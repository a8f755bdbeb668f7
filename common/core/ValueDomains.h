#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace fluvora {

// Value domains stored as their ordinals in the database; captions come from the caption lists of the
// "common" texts (CodeLists.h).

// Table kind shown in the grid; 1..15 are the tables, caption item i-1 of common.scaptablenames.
enum TDataTable : int {
    dtNone = 0,
    dtCustomers = 1,
    dtVendors = 2,
    dtPalettes = 3,
    dtChimneyTypes = 4,
    dtChimneys = 5,
    dtConnections = 6,
    dtPartTypes = 7,
    dtParts = 8,
    dtPartKeys = 9,
    dtGlueKeys = 10,
    dtDuxboVentbars = 11,
    dtOffers = 12,
    dtOffersChimneys = 13,
    dtChimneysParts = 14,
    dtDiscounts = 15,
};
constexpr int kDataTableCount = 16;

enum TProgramMode : int { pmBrowse = 0, pmAdd = 1, pmDelete = 2, pmEdit = 3 };

// alkatresztipusok.meretkod; captions common.scapsizecodeitems.
enum TSizeCode : int { scNoSize = 0, scConcreteSize = 1, scSearchApart = 2, scSearchTogether = 3 };

// ajanlatok.qwzatmero; captions common.scapqwzdiameteritems.
enum TQWZDiameter : int {
    ldByTheDesigner = 0,
    ldByTheCustomer = 1,
    ldKAVENReferentialData = 2,
    ldSizedByKAVEN = 3,
};

// ajanlatkemenyei.FUVARTIPUS; captions common.scaptransportpayitems (which has one caption more).
enum TTransportPay : int { tpInThePalette = 0 };

// captions common.scapuptakeadapteritems.
enum TUptakeAdapter : int { uaUptakeAdapter90Degrees = 0, uaUptakeAdapter45Degrees = 1, uaCockleAdapter = 2 };

// ajanlatkemenyei.BETONFEDLAP and the calculator's cover index; captions common.scaplascoveritems.
enum TCover : int { cNone = 0, cFaced = 1, cBrickset = 2 };

// Stored as the codes EV, EVU, EVUSZ; captions common.scaprainprotectortypenames.
enum TRainProtector : int { rpBase = 0, rpUniversal = 1, rpUnivSparkArrester = 2 };

// The stored code of a rain protector kind.
std::string RainProtectorCode(TRainProtector rp);

// A text that keeps at most N characters (UTF-8 code points): a longer text keeps its first N.
template <std::size_t N>
class BoundedText {
public:
    BoundedText() = default;
    BoundedText(std::string_view s) : value_(cut(s)) {}
    BoundedText(const char* s) : value_(cut(s ? std::string_view(s) : std::string_view())) {}
    BoundedText(const std::string& s) : value_(cut(s)) {}
    const std::string& str() const { return value_; }
    operator const std::string&() const { return value_; }
    bool empty() const { return value_.empty(); }
    friend bool operator==(const BoundedText&, const BoundedText&) = default;
    static constexpr std::size_t capacity = N;

private:
    static std::string cut(std::string_view s) {
        std::size_t seen = 0;
        for (std::size_t i = 0; i < s.size(); ++i) {
            if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) {
                if (seen == N)
                    return std::string(s.substr(0, i));
                ++seen;
            }
        }
        return std::string(s);
    }
    std::string value_;
};

using TChimneyType = BoundedText<10>;   // kemenytipusok.KOD, such as QV or QWZ
using TChimneySize = BoundedText<10>;   // a flue size code
using TChimneyAerator = BoundedText<1>; // 'S' or empty

// The natural key of a v_kemenyek row: type and size of each flue plus the ventilation mark.
struct TChimney {
    TChimneyType type1;
    TChimneySize size1;
    TChimneyType type2; // empty for a single-flue chimney
    TChimneySize size2;
    TChimneyAerator aerator;
    friend bool operator==(const TChimney&, const TChimney&) = default;
};

TChimney MakeChimney(std::string_view type1, std::string_view size1, std::string_view type2,
                     std::string_view size2, std::string_view aerator);

// Boolean flag columns hold 'T'/'F'; everything but 'F'/'f' reads as true.
bool FlagIsTrue(std::string_view text);
std::string BoolToFlag(bool b);
// The ventilation mark: 'S' (either case) or empty.
bool IsVentilatedFlag(std::string_view text);
std::string VentilatedFlag(bool b);

// False when the caption stands at the very start of the boolean captions ("No,Yes": "No", "N", ...),
// true otherwise, the empty caption included. The first form reads common.scapboolean.
bool BoolCaptionIsTrue(std::string_view caption);
bool BoolCaptionIsTrue(std::string_view caption, std::string_view booleanCaptions);

} // namespace fluvora
