// Every chimney of the catalogue with every option the editor offers gets a part list, and every part it
// names exists in the installed catalogue, except the one left out on purpose (EVUSZ of size 20).
#include "Answer.h"
#include "RequestText.h"
#include "data/Sqlite.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>

namespace fluvora::test {
namespace {

// Only an explicit F or f turns an option off; an absent value (NULL) or any other text counts as
// offered.
bool Flag(const std::optional<std::string>& v) {
    return !(v && (*v == "F" || *v == "f"));
}

// What the editor offers on one flue, read from the installed database as the editor reads it.
struct FlueChoices {
    std::vector<int> counts[5]; // CS90, CS45, CSK, BEK, BLAS; {0} for a kind not offered
    // Starts with the empty code for no rain protector, followed by each code the catalogue lists
    // for the type and size.
    std::vector<std::string> rainProtectors;
};

// Reads one country's installed database. Every (type, size) pair of alkatreszek is loaded once
// into parts_ for HasPart, and the country code from info is put into every request.
class Catalogue {
public:
    explicit Catalogue(const std::string& fixture) : db_(DbFixture(fixture)) {
        for (const auto& r : db_.Rows("select ALKATRESZTIPUSKOD, MERETKOD from alkatreszek")) {
            parts_.insert({*r[0], *r[1]});
        }
        country_ = db_.Scalar("select ORSZAGKOD from info");
    }

    // For each of the five kinds, a flag column of kemenytipusok decides whether counts are
    // offered. If they are, the nonzero counts of bekotesek are added after 0 in SZAM order; for
    // example, rows 0, 1 and 2 give {0, 1, 2}. An unknown type leaves every kind at {0}.
    FlueChoices Flue(const std::string& type, const std::string& size, bool twoFlues) const {
        FlueChoices c;
        const auto t = db_.Rows(
            "SELECT fustcso, fustcso45, fustcsocsk, bekotes, lasbekotes FROM kemenytipusok WHERE kod='" +
            type + "'");
        const char* kinds[5] = {"CS90", "CS45", "CSK", "BEK", "BLAS"};
        for (int k = 0; k < 5; ++k) {
            c.counts[k] = {0};
            if (t.empty() || !Flag(t[0][static_cast<std::size_t>(k)])) {
                continue;
            }
            for (const auto& r :
                 db_.Rows("SELECT szam FROM bekotesek WHERE kemenytipuskod='" + type + "' AND meret='" +
                          size + "' AND bekotestipus = '" + kinds[k] + "' ORDER BY SZAM")) {
                if (*r[0] != "0") {
                    c.counts[k].push_back(std::stoi(*r[0]));
                }
            }
        }
        c.rainProtectors = {""};
        for (const auto& r : db_.Rows("select esovedo from esovedok WHERE kemenytipuskod='" + type +
                                      "' AND meret='" + size + "' ")) {
            const std::string& code = *r[0];
            // These skips mirror refusals the calculator makes: EV on a single QV of size 16, 18
            // or 20, and EVU on a QV that is one of two flues.
            if (!twoFlues && type == "QV" && (size == "16" || size == "18" || size == "20") && code == "EV") {
                continue;
            }
            if (twoFlues && type == "QV" && code == "EVU") {
                continue;
            }
            c.rainProtectors.push_back(code);
        }
        return c;
    }

    std::vector<SqlRow> Chimneys() const {
        return db_.Rows("select kemenytipuskod1, meret1, kemenytipuskod2, meret2, szellozo from v_kemenyek");
    }
    bool HasPart(const std::string& type, const std::string& size) const {
        return parts_.count({type, size}) > 0;
    }
    const std::string& country() const { return country_; }

private:
    SqliteDb db_;
    std::set<std::pair<std::string, std::string>> parts_;
    std::string country_;
};

// Returns how many cover indices to try, from 0 up to one less than the result. It returns 2 where
// either flue is NVQ, NVQF1 or QV, where the first flue is RN, or where the pair is one of the
// four QRV/NV pairs, and 3 otherwise. A QV given index 2 is refused as a brickset cover.
int CoverItems(const std::string& t1, const std::string& t2) {
    const std::set<std::string> two{"NVQ", "NVQF1", "QV"};
    const std::set<std::pair<std::string, std::string>> pairs{
        {"QRV", "QRV"}, {"NV", "NV"}, {"QRV", "NV"}, {"NV", "QRV"}};
    return two.count(t1) || two.count(t2) || t1 == "RN" || pairs.count({t1, t2}) ? 2 : 3;
}

// Every combination of one flue's options (the other flue and the chimney at their defaults).
void ForEachFlueOption(const FlueChoices& c, FlueOptions base,
                       const std::function<void(const FlueOptions&)>& f) {
    // The number of requests is the product of the list sizes times two door states. For example,
    // counts {0,1}, {0}, {0}, {0,1,2}, {0} with rain protectors {"", EV} give 2·3·2·2 = 24.
    for (int a90 : c.counts[0])
        for (int a45 : c.counts[1])
            for (int csk : c.counts[2])
                for (int bek : c.counts[3])
                    for (int las : c.counts[4])
                        for (const auto& rain : c.rainProtectors)
                            for (bool door : {false, true}) {
                                FlueOptions o = base;
                                o.adapter90 = a90;
                                o.adapter45 = a45;
                                o.cockle = csk;
                                o.connections = bek;
                                o.lasConnections = las;
                                o.rainProtector = rain;
                                o.upperDoor = door;
                                f(o);
                            }
}

void CheckCountry(const std::string& fixture) {
    const Catalogue cat(fixture);
    int requests = 0;
    int missingPartLines = 0;
    // Each request must be accepted with a non-empty list of positive quantities, and flue 2 may
    // appear only when there is a second flue. A failed ASSERT returns from this lambda alone, so
    // the remaining requests still run.
    auto check = [&](const ChimneyOptions& o) {
        ++requests;
        const ParsedAnswer a = Ask(RequestText(o));
        const std::string what = o.flue[0].type + " " + o.flue[0].size + " / " + o.flue[1].type + " " +
                                 o.flue[1].size + " " + o.ventilation + " h=" + o.height;
        ASSERT_EQ(a.error, "") << what << "\n" << RequestText(o);
        ASSERT_FALSE(a.parts.empty()) << what;
        for (const auto& p : a.parts) {
            EXPECT_GT(p.quantity, 0) << what;
            EXPECT_TRUE(p.flue == 0 || p.flue == 1 || (p.flue == 2 && !o.flue[1].type.empty())) << what;
            // EVUSZ of size 20 is counted and must be absent from the catalogue; every other part
            // must be present.
            if (p.type == "EVUSZ" && p.size == "20") {
                ++missingPartLines;
                EXPECT_FALSE(cat.HasPart(p.type, p.size));
                continue;
            }
            ASSERT_TRUE(cat.HasPart(p.type, p.size)) << what << ": " << p.type << " " << p.size;
        }
    };
    for (const auto& row : cat.Chimneys()) {
        ChimneyOptions base;
        base.country = cat.country();
        base.flue[0].type = *row[0];
        base.flue[0].size = *row[1];
        base.flue[1].type = *row[2];
        base.flue[1].size = *row[3];
        base.ventilation = *row[4];
        const bool two = !base.flue[1].type.empty();
        // The options of each flue are varied in turn, while the other flue is kept as the chimney
        // row gives it.
        for (int n = 0; n < (two ? 2 : 1); ++n) {
            const FlueChoices choices = cat.Flue(base.flue[n].type, base.flue[n].size, two);
            ForEachFlueOption(choices, base.flue[n], [&](const FlueOptions& f) {
                ChimneyOptions o = base;
                o.flue[n] = f;
                check(o);
            });
        }
        const int covers = CoverItems(base.flue[0].type, base.flue[1].type);
        // A moulder ring is tried only with cover 0 on a single flue that is not NVQ or NVQF1.
        const bool ringPossible = !two && base.flue[0].type != "NVQ" && base.flue[0].type != "NVQF1";
        // The heights reach both ends of the range and include thirds written with a comma as well
        // as a point separator.
        for (const char* height : {"2", "5", "8,33", "10,67", "30", "12.33"}) {
            for (int cover = 0; cover < covers; ++cover) {
                for (bool ring : {false, true}) {
                    if (ring && !(ringPossible && cover == 0)) {
                        continue;
                    }
                    for (bool brace : {false, true}) {
                        ChimneyOptions o = base;
                        o.height = height;
                        o.cover = cover;
                        o.moulderRing = ring;
                        o.braceSet = brace;
                        check(o);
                    }
                }
            }
        }
    }
    // A lower bound on the number of requests, so an empty chimney view cannot pass the test
    // vacuously.
    EXPECT_GT(requests, 1000);
    // The part left out of the catalogue is reachable from the editor.
    EXPECT_GT(missingPartLines, 0) << fixture;
}

TEST(CalculatorCoverage, EveryHungarianChimneyAndOption) {
    CheckCountry("installed_hu");
}

TEST(CalculatorCoverage, EveryRomanianChimneyAndOption) {
    CheckCountry("installed_ro");
}

// Each basic chimney of the price list is asked for with its own adapter and connection counts at
// height 5,33, and it must not be refused.
TEST(CalculatorCoverage, BasicChimneysOfThePriceListAreServed) {
    SqliteDb db(DbFixture("installed_hu"));
    for (const auto& r :
         db.Rows("select v.KEMENYAZON, k.kemenytipuskod1, k.meret1, k.kemenytipuskod2, k.meret2, "
                 "k.szellozo, v.FUSTCSO190, v.BEKOTESEK1, v.FUSTCSO290, v.BEKOTESEK2 from V_ALAPKEMENYEK v "
                 "join v_kemenyek k on k.azon = v.KEMENYAZON")) {
        ChimneyOptions o;
        o.flue[0].type = *r[1];
        o.flue[0].size = *r[2];
        o.flue[1].type = *r[3];
        o.flue[1].size = *r[4];
        o.ventilation = *r[5];
        o.flue[0].adapter90 = std::stoi(*r[6]);
        o.flue[0].connections = std::stoi(*r[7]);
        o.flue[1].adapter90 = std::stoi(*r[8]);
        o.flue[1].connections = std::stoi(*r[9]);
        o.height = "5,33";
        EXPECT_EQ(Ask(RequestText(o)).error, "") << *r[1] << *r[2];
    }
}

} // namespace
} // namespace fluvora::test
