// Generation against the real calculator library for every chimney of the demo catalogue, with the
// connection counts the editor preselects and each rain protector it offers: no calculator error, and every
// part found in the catalogue except the one left out on purpose (EVUSZ of size 20).
#include "PricingDb.h"

#include "configurator/pricing/PartsGeneration.h"

#include <gtest/gtest.h>

namespace fluvora::test {
namespace {

// Rows are ordered by bekotestipus and then szam, and each row overwrites the field for its kind.
// So with two default rows of one kind, the later one in szam order is kept. Fields whose kind has
// no row keep their current value.
void SetDefaultCounts(const PricingDb& db, FlueRecord& f) {
    // As the editor fills the lists: the last row marked default of each kind; "0" for a kind without one.
    for (const SqlRow& r : db.Rows("SELECT bekotestipus, szam FROM bekotesek WHERE kemenytipuskod='" +
                                   f.TypeCode + "' AND meret='" + f.Size +
                                   "' AND alapertelmezett NOT IN ('F','f') ORDER BY bekotestipus, szam")) {
        const std::string& kind = *r[0];
        const std::string& count = *r[1];
        // Kinds other than these five are read but change nothing.
        if (kind == "BEK") {
            f.Connections = count;
        } else if (kind == "BLAS") {
            f.LasConnections = count;
        } else if (kind == "CS90") {
            f.Adapter90 = count;
        } else if (kind == "CS45") {
            f.Adapter45 = count;
        } else if (kind == "CSK") {
            f.AdapterCockle = count;
        }
    }
}

// Returns the rain protector keys to try for a flue. A key holding one blank comes first, then
// each esovedok code for the flue's type and size. EV is skipped on a single-flue QV of size 16,
// 18 or 20, and EVU on a two-flue QV.
std::vector<std::string> RainProtectors(const PricingDb& db, const FlueRecord& f, bool twoFlues) {
    std::vector<std::string> keys{" "};
    for (const SqlRow& r : db.Rows("SELECT esovedo FROM esovedok WHERE kemenytipuskod='" + f.TypeCode +
                                   "' AND meret='" + f.Size + "'")) {
        const std::string& code = *r[0];
        const bool noEv =
            !twoFlues && f.TypeCode == "QV" && (f.Size == "16" || f.Size == "18" || f.Size == "20");
        if ((noEv && code == "EV") || (twoFlues && f.TypeCode == "QV" && code == "EVU")) {
            continue;
        }
        keys.push_back(code);
    }
    return keys;
}

void CheckEveryChimney(const std::string& fixture) {
    PricingDb db(fixture);
    db.info.DatabaseCountry = db.Scalar("SELECT ORSZAGKOD FROM info");
    // stoi throws if TIZEDESJEGYEK is not an integer, which ends the test.
    db.info.CurrencyDecimals = std::stoi(db.Scalar("SELECT TIZEDESJEGYEK FROM info"));
    ZentropeCalculator calculator;
    int generations = 0;
    int missingOnPurpose = 0;
    // Through coalesce, a single-flue chimney gets an empty second type and size, which makes
    // `two` false below.
    for (const SqlRow& c : db.Rows("SELECT kemenytipuskod1, meret1, coalesce(kemenytipuskod2,''), "
                                   "coalesce(meret2,''), szellozo FROM v_kemenyek")) {
        ChimneyRecord record;
        record.Flue[0].TypeName = record.Flue[0].TypeCode = *c[0];
        record.Flue[0].Size = *c[1];
        record.Flue[1].TypeName = record.Flue[1].TypeCode = *c[2];
        record.Flue[1].Size = *c[3];
        record.Ventilated = c[4].value_or("") == "S";
        // Every chimney uses the same height, written with a decimal comma.
        record.Height = "8,33";
        const bool two = !record.Flue[1].TypeCode.empty();
        SetDefaultCounts(db, record.Flue[0]);
        if (two) {
            SetDefaultCounts(db, record.Flue[1]);
        }
        // Each chimney is generated once per rain protector key into working chimney -1, so
        // generations counts chimney and key pairs.
        for (const std::string& rain : RainProtectors(db, record.Flue[0], two)) {
            record.Flue[0].RainProtector = rain;
            const std::string what = *c[0] + " " + *c[1] + " / " + *c[2] + " " + *c[3] + " " +
                                     c[4].value_or("") + " rain '" + rain + "'";
            std::vector<std::string> reported;
            // Any text the generation reports is collected, and a single report fails the case
            // just as a calculator error does.
            const GenerationResult r =
                GenerateChimneysParts(db.ctx(), -1, record, calculator,
                                      [&reported](const std::string& t) { reported.push_back(t); });
            ++generations;
            ASSERT_EQ(r.CalculatorError, "") << what;
            ASSERT_TRUE(reported.empty()) << what;
            ASSERT_FALSE(r.Rows.empty()) << what;
            // Each row must match a catalogue part, with PartId above 0. The one exception is an
            // EVUSZ row with PartId -1, which is counted instead.
            for (const GeneratedPartRow& row : r.Rows) {
                if (row.Kod == "EVUSZ" && row.PartId == -1) {
                    ++missingOnPurpose;
                    continue;
                }
                EXPECT_GT(row.PartId, 0) << what << ": " << row.Kod;
            }
            // The stored rows of chimney -1 must equal the returned rows in number, so each
            // generation must replace the previous one's rows rather than add to them.
            EXPECT_EQ(db.Scalar("SELECT count(*) FROM kemenyalkatreszei WHERE ajanlatkemenyeazon=-1"),
                      std::to_string(r.Rows.size()))
                << what;
        }
    }
    // More than 40 generations are required, so a fixture whose view returns only a few chimneys
    // fails.
    EXPECT_GT(generations, 40) << fixture;
    // Only the Hungarian catalogue must show the EVUSZ row; in the Romanian one it is not
    // required.
    if (fixture == "installed_hu") {
        EXPECT_GT(missingOnPurpose, 0);
    }
}

TEST(CatalogueGeneration, EveryHungarianChimneyGetsItsPartsFromTheCatalogue) {
    CheckEveryChimney("installed_hu");
}

TEST(CatalogueGeneration, EveryRomanianChimneyGetsItsPartsFromTheCatalogue) {
    CheckEveryChimney("installed_ro");
}

} // namespace
} // namespace fluvora::test
