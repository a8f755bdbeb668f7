/*
 * Turns a KEMENY request text into an ALKATRESZLISTA answer. Respond parses the XML, ReadRequest
 * and ReadFlue copy the trimmed element values into a ChimneyRequest, PartList runs
 * PartListBuilder over the embedded catalogue, and WriteAnswer writes out the result.
 * PartListBuilder runs every check before it adds any part, and it lists the whole-chimney parts
 * (flue 0) before those of flue 1 and flue 2. Each refusal is a RequestError with an English and a
 * Hungarian text. Respond catches it and picks the text by the request's country code, so no
 * exception leaves Respond.
 */
#include "calculator/Rules.h"

#include <charconv>
#include <cstdint>
#include <new>

namespace fluvora::calc {
namespace {

// Strips only space, tab, CR and LF from both ends. Inner blanks are kept, and an all-blank value
// gives an empty string.
std::string Trim(std::string_view s) {
    std::size_t b = 0;
    std::size_t e = s.size();
    while (b < e && (s[b] == ' ' || s[b] == '\t' || s[b] == '\r' || s[b] == '\n')) {
        ++b;
    }
    // The e > b bound keeps this loop from passing the first one, so on an all-blank input b
    // equals e and the result is empty.
    while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t' || s[e - 1] == '\r' || s[e - 1] == '\n')) {
        --e;
    }
    return std::string(s.substr(b, e - b));
}

// A value quoted for a message: printable ASCII only and at most 40 characters, so that hostile input
// can neither blow up the answer nor put bytes into it that would make it ill-formed.
std::string Shown(const std::string& v) {
    std::string out = "\"";
    for (std::size_t i = 0; i < v.size() && i < 40; ++i) {
        const unsigned char c = static_cast<unsigned char>(v[i]);
        out.push_back(c >= 0x20 && c < 0x7F ? static_cast<char>(c) : '?');
    }
    // A 45-byte value shows its first 40 bytes and then ...". Each byte of a multibyte UTF-8
    // character becomes its own '?'.
    out += v.size() > 40 ? "...\"" : "\"";
    return out;
}

// Looks only at the first child with that name. A missing child and a blank child both give "",
// and callers treat the two alike.
std::string Value(const XmlElement& parent, const char* name) {
    const XmlElement* e = parent.child(name);
    return e == nullptr ? std::string() : Trim(e->text);
}

// Absent, empty, F and f all read as false, and T or t as true. Any other value, such as "1" or
// "yes", is refused and the message names the element.
bool Flag(const XmlElement& parent, const char* name) {
    const std::string v = Value(parent, name);
    if (v.empty() || v == "F" || v == "f") {
        return false;
    }
    if (v == "T" || v == "t") {
        return true;
    }
    throw RequestError(std::string(name) + " must be T or F, not " + Shown(v) + ".",
                       std::string("A(z) ") + name + " értéke T vagy F lehet, nem " + Shown(v) + ".");
}

// A null parent (for example a missing FUSTCSOn element) and an empty value both count as 0. The
// label only names the value in the message, so nested values show as a path.
int Count(const XmlElement* parent, const char* name, const char* label) {
    const std::string v = parent == nullptr ? std::string() : Value(*parent, name);
    if (v.empty()) {
        return 0;
    }
    int n = -1;
    auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
    // from_chars must take the whole string. "+3" and "3x" fail to parse, "-3" parses but fails n
    // < 0, "100" fails the upper bound, and a number too large for int reports an error code.
    if (ec != std::errc() || p != v.data() + v.size() || n < 0 || n > 99) {
        throw RequestError(std::string(label) + " must be a whole number from 0 to 99, not " + Shown(v) + ".",
                           std::string("A(z) ") + label + " értéke 0 és 99 közötti egész szám lehet, nem " +
                               Shown(v) + ".");
    }
    return n;
}

// Height text with ',' or '.' as decimal separator, snapped to thirds of a metre.
int HeightThirds(const std::string& text) {
    // An absent MAGASSAG element arrives here as an empty string, so this check also covers a
    // request with no height.
    if (text.empty()) {
        throw RequestError("The request gives no height (MAGASSAG).",
                           "A kérés nem ad meg magasságot (MAGASSAG).");
    }
    std::int64_t whole = 0;
    std::int64_t frac = 0;
    std::int64_t scale = 1;
    bool seenSep = false;
    int digits = 0;
    for (char c : text) {
        if (c == ',' || c == '.') {
            if (seenSep) {
                throw RequestError("The height " + Shown(text) + " is not a number.",
                                   "A(z) " + Shown(text) + " magasság nem szám.");
            }
            seenSep = true;
        } else if (c >= '0' && c <= '9') {
            // With at most 9 digits, whole * scale + frac stays below 10^18 and three times it
            // still fits in int64_t, so the arithmetic below cannot overflow.
            if (++digits > 9) {
                throw RequestError("The height " + Shown(text) + " is out of range.",
                                   "A(z) " + Shown(text) + " magasság kívül esik a tartományon.");
            }
            if (seenSep) {
                frac = frac * 10 + (c - '0');
                scale *= 10;
            } else {
                whole = whole * 10 + (c - '0');
            }
        } else {
            // Signs, inner blanks, exponents and any other character are refused. Only digits and
            // a single ',' or '.' pass.
            throw RequestError("The height " + Shown(text) + " is not a number.",
                               "A(z) " + Shown(text) + " magasság nem szám.");
        }
    }
    // A lone separator such as "." has no digits. "5." is taken as 5, and ".5" parses as 0.5
    // before it fails the thirds test.
    if (digits == 0) {
        throw RequestError("The height " + Shown(text) + " is not a number.",
                           "A(z) " + Shown(text) + " magasság nem szám.");
    }
    // 3h in units of 1/scale; the nearest whole third must lie within 0.05 of it.
    const std::int64_t threeH = 3 * (whole * scale + frac);
    // Rounds half up to the nearest whole third. Example "10,33": whole 10, frac 33, scale 100,
    // threeH 3099, thirds (3099 + 50) / 100 = 31, diff 1. 1 * 20 <= 100, so it is accepted as 31
    // thirds.
    const std::int64_t thirds = (threeH + scale / 2) / scale;
    const std::int64_t diff = threeH > thirds * scale ? threeH - thirds * scale : thirds * scale - threeH;
    // Example "10,2": threeH 306, scale 10, thirds 31, diff |306 - 310| = 4. 4 * 20 = 80 > 10, so
    // it is refused.
    if (diff * 20 > scale) {
        throw RequestError("The height " + Shown(text) + " is not a whole metre or a third of a metre.",
                           "A(z) " + Shown(text) + " magasság nem egész méter és nem is harmadméter.");
    }
    // 6 and 90 thirds are the 2 m and 30 m limits, so every height that is returned lies in that
    // range.
    if (thirds < kMinHeightThirds || thirds > kMaxHeightThirds) {
        throw RequestError("The height " + Shown(text) +
                               " is out of range: the calculator serves 2 m to 30 m.",
                           "A(z) " + Shown(text) +
                               " magasság kívül esik a tartományon: a kalkulátor 2 m és 30 m között számol.");
    }
    return static_cast<int>(thirds);
}

// Builds a chimney name for messages only. For example, QV 16 plus QV 18 with ventilation "S"
// gives "QV 16 / QV 18, ventilated" in English.
std::string ChimneyText(const ChimneyRequest& r, bool hungarian) {
    std::string t = r.flue[0].type + " " + r.flue[0].size;
    if (!r.flue[1].type.empty()) {
        t += " / " + r.flue[1].type + " " + r.flue[1].size;
    }
    if (r.ventilation == "S") {
        t += hungarian ? ", szellőzős" : ", ventilated";
    }
    return t;
}

// A noun of a refusal in both languages.
struct Words {
    const char* english;
    const char* hungarian;
};

// Holds references to the request and the catalogue, so both must outlive it. PartList keeps it as
// a temporary within one full expression.
class PartListBuilder {
public:
    PartListBuilder(const ChimneyRequest& r, const Catalogue& c) : r_(r), c_(c) {}

    // CheckChimney throws before anything is added, so a refused chimney yields no parts. parts_
    // is moved out, so each builder gives its list once.
    std::vector<AnswerPart> Build() {
        CheckChimney();
        ChimneyParts();
        for (int n = 0; n < 2; ++n) {
            if (!r_.flue[n].type.empty()) {
                FlueParts(n);
            }
        }
        return std::move(parts_);
    }

private:
    // The checks run in this order, and the first one that fails is the one reported: country,
    // flue presence, each flue's type, country and size, the whole combination, cover, moulder
    // ring, then the per-flue details.
    void CheckChimney() {
        if (r_.country.empty()) {
            throw RequestError("The request gives no country code (ORSZAGKOD).",
                               "A kérés nem ad meg országkódot (ORSZAGKOD).");
        }
        // A country counts as known when any catalogue type lists it. Whether the chosen types are
        // sold there is checked per flue below.
        bool knownCountry = false;
        for (const auto& [code, type] : c_.types) {
            knownCountry = knownCountry || type.countries.count(r_.country) > 0;
        }
        if (!knownCountry) {
            throw RequestError("Unknown country code " + Shown(r_.country) + ".",
                               "Ismeretlen országkód: " + Shown(r_.country) + ".");
        }
        const FlueRequest& f1 = r_.flue[0];
        const FlueRequest& f2 = r_.flue[1];
        if (f1.type.empty()) {
            throw RequestError("The first flue has no chimney type (KEMENYTIPUSKOD1).",
                               "Az első kürtőnek nincs kéménytípusa (KEMENYTIPUSKOD1).");
        }
        // The first flue's size is not checked for emptiness here. An empty size reaches HasSize
        // below like any other size.
        if (f2.type.empty() != f2.size.empty()) {
            throw RequestError("The second flue needs both a type and a size, or neither.",
                               "A második kürtőhöz típus és méret is kell, vagy egyik sem.");
        }
        for (int n = 0; n < 2; ++n) {
            const FlueRequest& f = r_.flue[n];
            if (f.type.empty()) {
                continue;
            }
            auto it = c_.types.find(f.type);
            if (it == c_.types.end()) {
                throw RequestError("Unknown chimney type " + Shown(f.type) + ".",
                                   "Ismeretlen kéménytípus: " + Shown(f.type) + ".");
            }
            if (it->second.countries.count(r_.country) == 0) {
                throw RequestError(
                    "Chimney type " + Shown(f.type) + " is not sold in country " + Shown(r_.country) + ".",
                    "A(z) " + Shown(f.type) +
                        " kéménytípus nem kapható ebben az országban: " + Shown(r_.country) + ".");
            }
            if (!c_.HasSize(f.type, f.size)) {
                throw RequestError("Chimney type " + f.type + " has no size " + Shown(f.size) + ".",
                                   "A(z) " + f.type + " kéménytípusnak nincs " + Shown(f.size) + " mérete.");
            }
        }
        if (!c_.HasChimney({f1.type, f1.size, f2.type, f2.size, r_.ventilation})) {
            throw RequestError("There is no such chimney in the catalogue: " + ChimneyText(r_, false) + ".",
                               "Ilyen kémény nincs a katalógusban: " + ChimneyText(r_, true) + ".");
        }
        // The brickset cover (2) needs three cover items for the type pair. Pairs for which
        // CoverItemCount gives 2 are refused.
        if (r_.cover == 2 && CoverItemCount(f1.type, f2.type) < 3) {
            throw RequestError("The brickset cover is not made for " + ChimneyText(r_, false) + ".",
                               "Téglaburkolatú fedlap ehhez nem készül: " + ChimneyText(r_, true) + ".");
        }
        if (r_.moulderRing && !MoulderRingAllowed()) {
            throw RequestError("A moulder ring is not made for " + ChimneyText(r_, false) + ".",
                               "Zsaluzógyűrű ehhez nem készül: " + ChimneyText(r_, true) + ".");
        }
        // Runs for both flues even when the second is absent. CheckFlue copes with an empty type.
        for (int n = 0; n < 2; ++n) {
            CheckFlue(n);
        }
    }

    // A moulder ring is allowed only on a single-flue chimney whose type is neither NVQ nor NVQF1.
    bool MoulderRingAllowed() const {
        const std::string& t1 = r_.flue[0].type;
        return r_.flue[1].type.empty() && t1 != "NVQ" && t1 != "NVQF1";
    }

    // A count of 0 always passes, even for an absent flue. Otherwise the type must offer the item
    // and the catalogue's set for (type, size, kind) must hold that exact count. For example, a
    // set of {1, 2} refuses 3.
    void CheckCount(int n, const char* kind, bool offered, int count, Words what) const {
        const FlueRequest& f = r_.flue[n];
        if (count == 0) {
            return;
        }
        const std::string flue = "flue " + std::to_string(n + 1);
        const std::string number = std::to_string(count);
        // CheckChimney has already required the first flue's type, so an empty type here can only
        // be the second flue.
        if (f.type.empty()) {
            throw RequestError("There is no second flue for " + number + " " + what.english + ".",
                               "Nincs második kürtő, amelyhez " + number + " db " + what.hungarian +
                                   " tartozhatna.");
        }
        auto it = c_.connectionCounts.find({f.type, f.size, kind});
        if (!offered || it == c_.connectionCounts.end()) {
            throw RequestError("Chimney type " + f.type + " takes no " + what.english + " (" + flue + ").",
                               "A(z) " + f.type + " kéménytípushoz nem adható " + what.hungarian + " (" +
                                   std::to_string(n + 1) + ". kürtő).");
        }
        if (it->second.count(count) == 0) {
            throw RequestError("The " + flue + " (" + f.type + " " + f.size + ") takes no " + number + " " +
                                   what.english + ".",
                               "A(z) " + std::to_string(n + 1) + ". kürtőhöz (" + f.type + " " + f.size +
                                   ") nem adható " + number + " db " + what.hungarian + ".");
        }
    }

    void CheckFlue(int n) {
        const FlueRequest& f = r_.flue[n];
        // NVQF1 expects door type T and every other type expects G. An empty door type is accepted
        // for every type.
        const std::string expectedDoor = f.type == "NVQF1" ? "T" : "G";
        if (!f.doorType.empty() && f.doorType != expectedDoor) {
            throw RequestError("The cleaner-door type of flue " + std::to_string(n + 1) + " must be " +
                                   expectedDoor + ", not " + Shown(f.doorType) + ".",
                               "A(z) " + std::to_string(n + 1) + ". kürtő tisztítóajtó-típusa " +
                                   expectedDoor + " lehet, nem " + Shown(f.doorType) + ".");
        }
        // A default ChimneyType stands in for an absent second flue, so CheckCount sees its
        // default flags. at() finds every present type because CheckChimney looked each one up
        // already.
        static const Catalogue::ChimneyType none;
        const Catalogue::ChimneyType& t = f.type.empty() ? none : c_.types.at(f.type);
        CheckCount(n, "CS90", t.adapter90, f.adapter90, {"uptake adapters 90°", "90°-os csatlakozó"});
        CheckCount(n, "CS45", t.adapter45, f.adapter45, {"uptake adapters 45°", "45°-os csatlakozó"});
        CheckCount(n, "CSK", t.cockle, f.cockle, {"cockle adapters", "kagylós csatlakozó"});
        CheckCount(n, "BEK", t.connections, f.connections, {"connections", "bekötés"});
        CheckCount(n, "BLAS", t.lasConnections, f.lasConnections, {"LAS connections", "LAS bekötés"});
        if (f.rainProtector.empty()) {
            return;
        }
        if (f.rainProtector != "EV" && f.rainProtector != "EVU" && f.rainProtector != "EVUSZ") {
            throw RequestError("Unknown rain protector " + Shown(f.rainProtector) + ".",
                               "Ismeretlen esővédő: " + Shown(f.rainProtector) + ".");
        }
        // After the name check, a rain protector given for an absent second flue is refused.
        if (f.type.empty()) {
            throw RequestError("There is no second flue for rain protector " + f.rainProtector + ".",
                               "Nincs második kürtő a(z) " + f.rainProtector + " esővédőhöz.");
        }
        const bool twoFlues = !r_.flue[1].type.empty();
        // Besides the catalogue's (protector, type, size) list, two combinations are refused
        // outright: EV on a single QV flue of size 16, 18 or 20, and EVU on a QV flue of a
        // two-flue chimney.
        const bool refused = c_.rainProtectors.count({f.rainProtector, f.type, f.size}) == 0 ||
                             (!twoFlues && f.type == "QV" && f.rainProtector == "EV" &&
                              (f.size == "16" || f.size == "18" || f.size == "20")) ||
                             (twoFlues && f.type == "QV" && f.rainProtector == "EVU");
        if (refused) {
            throw RequestError("Rain protector " + f.rainProtector + " does not fit flue " +
                                   std::to_string(n + 1) + " (" + f.type + " " + f.size + ").",
                               "A(z) " + f.rainProtector + " esővédő nem illik a(z) " +
                                   std::to_string(n + 1) + ". kürtőre (" + f.type + " " + f.size + ").");
        }
    }

    // A quantity of 0 or less adds nothing, so zero counts drop their part without a message. The
    // part key (keyType, partType, sizes) must exist, or the whole request is refused.
    void Add(int flue, const std::string& partType, const std::string& keyType, const std::string& sizes,
             int qty) {
        if (qty <= 0) {
            return;
        }
        auto key = c_.partKeys.find({keyType, partType, sizes});
        if (key == c_.partKeys.end()) {
            throw RequestError("The catalogue has no size code of part type " + partType + " for " + keyType +
                                   " " + sizes + ".",
                               "A katalógusban nincs méretkódja a(z) " + partType +
                                   " alkatrésztípusnak ehhez: " + keyType + " " + sizes + ".");
        }
        AnswerPart p;
        p.partType = partType;
        p.sizeCode = key->second;
        p.quantity = qty;
        p.flue = flue;
        auto priced = c_.priceRequired.find(partType);
        // A part type missing from priceRequired counts as priced.
        p.priced = priced == c_.priceRequired.end() || priced->second;
        auto article = c_.articles.find({r_.country, partType, p.sizeCode});
        // The article number depends on the country. Without one, the code falls back to
        // partType/sizeCode, for example "FS/16S".
        p.code = article != c_.articles.end() ? article->second : partType + "/" + p.sizeCode;
        parts_.push_back(std::move(p));
    }

    void ChimneyParts() {
        const FlueRequest& f1 = r_.flue[0];
        const FlueRequest& f2 = r_.flue[1];
        // For one QV 16 flue with ventilation, keyType is "QV" and sizes is "16S". For QV 16 with
        // QV 18 and no ventilation, they are "QV/QV" and "16/18".
        const std::string keyType = f2.type.empty() ? f1.type : f1.type + "/" + f2.type;
        const std::string sizes = f1.size + (f2.type.empty() ? "" : "/" + f2.size) + r_.ventilation;
        const int h = r_.heightThirds;
        Add(0, "BKU", keyType, sizes, h); // one trunk element per 33 cm
        Add(0, "FS", keyType, sizes, 1);
        if (r_.cover == 1) {
            Add(0, "FL", keyType, sizes, 1);
        } else if (r_.cover == 2) {
            // The brickset cover uses the same FL part type, and its key only adds kBricksetSuffix
            // to the sizes.
            Add(0, "FL", keyType, sizes + kBricksetSuffix, 1);
        }
        if (r_.cover > 0) {
            // ÉK goes with either kind of cover, and it is added once.
            Add(0, "ÉK", keyType, sizes, 1);
        }
        if (r_.moulderRing) {
            Add(0, "ZSGY", keyType, sizes, 1);
        }
        if (r_.braceSet) {
            // h 18 (6 m) gives 1 + 17 / 18 = 1, h 19 gives 2, and h 90 gives 1 + 89 / 18 = 5.
            Add(0, "EL", keyType, sizes, 1 + (h - 1) / 18); // one more set above every 6 m
        }
        if (r_.ventilation == "S") {
            Add(0, "SZR", keyType, sizes, 2);
        }
    }

    void FlueParts(int n) {
        // QWZ flues take a separate set of parts, and none of the parts below.
        if (r_.flue[n].type == "QWZ") {
            WzoFlueParts(n);
            return;
        }
        const FlueRequest& f = r_.flue[n];
        const int flue = n + 1;
        const int h = r_.heightThirds;
        const std::string& kt = f.type;
        const std::string& s = f.size;
        Add(flue, "SB", kt, s, 1);
        Add(flue, "KL", kt, s, 1);
        // h 30 (10 m) gives 27. The else branch only matters for heights under 5 thirds, which
        // HeightThirds never returns.
        Add(flue, "FI", kt, s, h > 4 ? h - 3 : 1); // spigot bend, condensate drain and door take 1 m
        Add(flue, "KD", kt, s, 1);
        if (f.upperDoor) {
            Add(flue, "KE", kt, s, 1);
        }
        UptakeParts(flue, f);
        // The Duxbo flue takes a straight connection suit, the NV flues a connection piece of their own.
        Add(flue, f.type == "QD" ? "BGS" : "NVFCC", kt, s, f.connections);
        Add(flue, "NVFCCL", kt, s, f.lasConnections);
        // Types that match none of these branches get no part from this chain.
        if (f.type == "QV") {
            Add(flue, "ECQV", kt, s, 1);
        } else if (f.type == "QRV" || f.type == "QRVB" || f.type == "RN") {
            Add(flue, "ECQRV", kt, s, 1);
        } else if (f.type == "QD") {
            Add(flue, "TTK", kt, s, 1);
        }
        SealingGlueAndRainProtector(flue, f);
    }

    // Uses the same Add keys as FlueParts, with the flue's own type and size, but different part
    // types.
    void WzoFlueParts(int n) {
        const FlueRequest& f = r_.flue[n];
        const int flue = n + 1;
        const int h = r_.heightThirds;
        const std::string& kt = f.type;
        const std::string& s = f.size;
        Add(flue, "EBL", kt, s, 1);
        Add(flue, "ESB", kt, s, 1);
        // (h + 1) / 2 rounds up: h 30 gives 15 and h 31 gives 16.
        Add(flue, "ELG", kt, s, (h + 1) / 2); // 0.66 m per actuating suit
        Add(flue, "ETA", kt, s, f.upperDoor ? 2 : 1);
        UptakeParts(flue, f);
        // The part type itself carries the size, for example "EBGF16" for size 16.
        Add(flue, "EBGF" + s, kt, s, 1);
        Add(flue, "ETK", kt, s, 1);
        SealingGlueAndRainProtector(flue, f);
    }

    // The uptake adapters under the codes the price offer counts them by.
    void UptakeParts(int flue, const FlueRequest& f) {
        // Each count is passed as the quantity, so an adapter kind with a count of 0 is left out.
        Add(flue, "FCD", f.type, f.size, f.adapter90);
        Add(flue, "FCC", f.type, f.size, f.adapter45);
        Add(flue, "CSK", f.type, f.size, f.cockle);
    }

    void SealingGlueAndRainProtector(int flue, const FlueRequest& f) {
        Add(flue, "TK", f.type, f.size, 1);
        // 1 + h / 12: h 11 gives 1, h 12 gives 2, and h 30 gives 3.
        Add(flue, "BR", f.type, f.size, 1 + r_.heightThirds / 12);
        if (!f.rainProtector.empty()) {
            // The rain protector's name (EV, EVU or EVUSZ) is used as the part type itself.
            Add(flue, f.rainProtector, f.type, f.size, 1);
        }
    }

    // References only. They are not copied, so they point into the caller's request and catalogue.
    const ChimneyRequest& r_;
    const Catalogue& c_;
    std::vector<AnswerPart> parts_;
};

// n 0 reads the elements ending in 1 and n 1 those ending in 2. The labels spell out the nested
// path, so a bad adapter count names FUSTCSOn/... in the message.
void ReadFlue(const XmlElement& root, int n, FlueRequest& f) {
    const std::string i = std::to_string(n + 1);
    f.type = Value(root, n == 0 ? "KEMENYTIPUSKOD1" : "KEMENYTIPUSKOD2");
    f.size = Value(root, n == 0 ? "MERET1" : "MERET2");
    f.doorType = Value(root, n == 0 ? "TISZTITOAJTOTIPUS1" : "TISZTITOAJTOTIPUS2");
    f.upperDoor = Flag(root, n == 0 ? "TISZTITOAJTO1" : "TISZTITOAJTO2");
    // The three adapter counts sit inside FUSTCSOn. When that element is absent, Count gets a null
    // parent and gives 0 for each.
    const XmlElement* adapters = root.child(n == 0 ? "FUSTCSO1" : "FUSTCSO2");
    f.adapter90 = Count(adapters, "CSATLAKOZO90", n == 0 ? "FUSTCSO1/CSATLAKOZO90" : "FUSTCSO2/CSATLAKOZO90");
    f.adapter45 = Count(adapters, "CSATLAKOZO45", n == 0 ? "FUSTCSO1/CSATLAKOZO45" : "FUSTCSO2/CSATLAKOZO45");
    f.cockle = Count(adapters, "CSATLAKOZOCSK", n == 0 ? "FUSTCSO1/CSATLAKOZOCSK" : "FUSTCSO2/CSATLAKOZOCSK");
    f.connections = Count(&root, n == 0 ? "BEKOTESEK1" : "BEKOTESEK2", n == 0 ? "BEKOTESEK1" : "BEKOTESEK2");
    f.lasConnections =
        Count(&root, n == 0 ? "NVQBEKOTESEK1" : "NVQBEKOTESEK2", n == 0 ? "NVQBEKOTESEK1" : "NVQBEKOTESEK2");
    f.rainProtector = Value(root, n == 0 ? "ESOVEDO1" : "ESOVEDO2");
}

} // namespace

// Gives 2 when either type is NVQ, NVQF1 or QV, when the first type is RN, or when both types come
// from {QRV, NV}. Otherwise it gives 3. For example, a single QRV flue (second type "") gives 3.
int CoverItemCount(const std::string& t1, const std::string& t2) {
    auto twoItems = [](const std::string& t) { return t == "NVQ" || t == "NVQF1" || t == "QV"; };
    if (twoItems(t1) || twoItems(t2) || t1 == "RN") {
        return 2;
    }
    if ((t1 == "QRV" && t2 == "QRV") || (t1 == "NV" && t2 == "NV") || (t1 == "QRV" && t2 == "NV") ||
        (t1 == "NV" && t2 == "QRV")) {
        return 2;
    }
    return 3;
}

// Reads both flues whether or not a second one is given. The reading order decides which fault is
// reported, so a bad TISZTITOAJTO1 is refused before a missing MAGASSAG.
ChimneyRequest ReadRequest(const XmlElement& root) {
    if (root.name != "KEMENY") {
        throw RequestError("The request's root element must be KEMENY, not " + Shown(root.name) + ".",
                           "A kérés gyökéreleme KEMENY kell legyen, nem " + Shown(root.name) + ".");
    }
    ChimneyRequest r;
    ReadFlue(root, 0, r.flue[0]);
    ReadFlue(root, 1, r.flue[1]);
    r.ventilation = Value(root, "SZELLOZO");
    // A lowercase s is accepted and stored as S, so later code only compares against "S".
    if (r.ventilation == "s") {
        r.ventilation = "S";
    }
    if (!r.ventilation.empty() && r.ventilation != "S") {
        throw RequestError("SZELLOZO must be S or empty, not " + Shown(r.ventilation) + ".",
                           "A SZELLOZO értéke S vagy üres lehet, nem " + Shown(r.ventilation) + ".");
    }
    r.heightText = Value(root, "MAGASSAG");
    r.heightThirds = HeightThirds(r.heightText);
    // Count already limits the value to 0–99, and this narrows it to 0, 1 or 2.
    r.cover = Count(&root, "BETONFEDLAP", "BETONFEDLAP");
    if (r.cover > 2) {
        throw RequestError("BETONFEDLAP must be 0, 1 or 2, not " + std::to_string(r.cover) + ".",
                           "A BETONFEDLAP értéke 0, 1 vagy 2 lehet, nem " + std::to_string(r.cover) + ".");
    }
    r.moulderRing = Flag(root, "ZSALUZOGYURU");
    r.braceSet = Flag(root, "MEREVITOSZETT");
    // The country is only read here. Whether it is known is checked later in CheckChimney.
    r.country = Value(root, "ORSZAGKOD");
    return r;
}

std::vector<AnswerPart> PartList(const ChimneyRequest& request, const Catalogue& catalogue) {
    return PartListBuilder(request, catalogue).Build();
}

// Uses CRLF line ends and two-space indentation. ERROR is always written and is empty on success.
// Text fields are escaped, numbers are not, and ARAKELL is T or F.
std::string WriteAnswer(std::string_view error, const std::vector<AnswerPart>& parts) {
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<ALKATRESZLISTA>\r\n  <ERROR>";
    out += EscapeXml(error);
    out += "</ERROR>\r\n";
    for (const auto& p : parts) {
        out += "  <ALKATRESZEK>\r\n    <KOD>" + EscapeXml(p.code) + "</KOD>\r\n    <MENNYISEG>" +
               std::to_string(p.quantity) + "</MENNYISEG>\r\n    <KURTO>" + std::to_string(p.flue) +
               "</KURTO>\r\n    <ALKATRESZTIPUSKOD>" + EscapeXml(p.partType) +
               "</ALKATRESZTIPUSKOD>\r\n    <MERETKOD>" + EscapeXml(p.sizeCode) +
               "</MERETKOD>\r\n    <ARAKELL>" + (p.priced ? "T" : "F") + "</ARAKELL>\r\n  </ALKATRESZEK>\r\n";
    }
    out += "</ALKATRESZLISTA>\r\n";
    return out;
}

std::string Respond(std::string_view request) noexcept {
    try {
        std::string country; // the request's, once it is read
        // The inner try turns each failure into an answer in the request's language. The outer try
        // catches failures while that answer is built.
        try {
            // Until ORSZAGKOD is read, country stays empty, so the size, zero-byte and parse
            // refusals go to TextFor with an empty country.
            if (request.size() > kMaxRequestBytes) {
                throw RequestError("The request is too large (" + std::to_string(request.size()) +
                                   " bytes).");
            }
            if (request.find('\0') != std::string_view::npos) {
                throw RequestError("The request holds a zero byte.");
            }
            // Allows at most 8 levels of open elements, counting KEMENY itself.
            const XmlElement root = ParseXmlDocument(request, 8);
            // Known before anything else is read, so every later refusal reads in the country's language.
            country = Value(root, "ORSZAGKOD");
            const ChimneyRequest chimney = ReadRequest(root);
            return WriteAnswer("", PartList(chimney, EmbeddedCatalogue()));
        } catch (const RequestError& e) {
            return WriteAnswer(e.TextFor(country), {});
        } catch (const std::bad_alloc&) {
            return WriteAnswer(
                RequestError("The calculator ran out of memory.", "A kalkulátor memóriája elfogyott.")
                    .TextFor(country),
                {});
        } catch (const std::exception& e) {
            return WriteAnswer(RequestError(std::string("The calculator failed: ") + e.what(),
                                            std::string("A kalkulátor hibája: ") + e.what())
                                   .TextFor(country),
                               {});
        } catch (...) {
            return WriteAnswer(
                RequestError("The calculator failed.", "A kalkulátor hibát jelzett.").TextFor(country), {});
        }
    } catch (...) {
        // Even the error answer could not be built: a fixed text needs no allocation beyond this one.
        try {
            return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><ALKATRESZLISTA><ERROR>The calculator failed."
                   "</ERROR></ALKATRESZLISTA>";
        } catch (...) {
            // A default-constructed string allocates nothing, so this last fallback returns an
            // empty answer instead of breaking noexcept.
            return std::string();
        }
    }
}

} // namespace fluvora::calc
