// The describing texts of a chimney on the price offer, its weight and its outer size.
#include "DocumentsDb.h"

#include "common/core/ResourceStrings.h"
#include "output/documents/ChimneyMeasures.h"
#include "output/documents/ChimneyTexts.h"

#include <gtest/gtest.h>

#include <map>

namespace fluvora {
namespace {

using test::DocumentsDb;

// Part sums by the code list asked for ("FCD", "BGB,BGS,NVFCC,NVFCCL", ...); 0 for a list not given.
struct FakePartSums {
    // Keyed by the requested codes joined with commas; a key that is not in the map sums to 0.
    std::map<std::string, std::int64_t> sums;
    // Every key requested, in call order, so a test can check which code lists the text asked for.
    std::vector<std::string> asked;
    // The returned callable holds this, so the FakePartSums must outlive every use of it.
    FluePartSum fn() {
        return [this](const std::vector<std::string>& codes) {
            // The codes {"BGB", "BGS", "NVFCC", "NVFCCL"} become the key "BGB,BGS,NVFCC,NVFCCL",
            // the same text as kConnections.
            std::string key;
            for (const std::string& c : codes)
                key += (key.empty() ? "" : ",") + c;
            asked.push_back(key);
            const auto it = sums.find(key);
            return it == sums.end() ? std::int64_t{0} : it->second;
        };
    }
};

// The key the fake builds for the four connection codes, used as a key in the cases' sums.
constexpr const char* kConnections = "BGB,BGS,NVFCC,NVFCCL";

TEST(FlueOptionsText, ListsWhatTheFlueComesWith) {
    test::DefaultTexts texts;
    // The cases use all where the type must offer every option and none where it must offer none
    // of them.
    const ChimneyTypeOffers all{true, true, true, true, true};
    const ChimneyTypeOffers none{};
    struct Case {
        const char* name;
        FlueFields flue;
        ChimneyTypeOffers type;
        std::map<std::string, std::int64_t> sums;
        std::string text;
    };
    // An option is printed only when the flue counts it, the type offers it and its part sum is
    // not 0: with adapters90 = 1 but only FCC rows, FCD sums to 0 and the 90° adapter is left out.
    // For LAS connections, a count of 1 prints the NVFCCL sum, and any other count prints the BGB
    // sum (5 in the last case).
    const std::vector<Case> cases = {
        {"bare flue", {}, none, {}, "1 Cleaner Door, Estuarine Taper"},
        {"two doors, pressure-proof",
         {.cleanerDoorType = "T", .cleanerDoor = true},
         none,
         {},
         "2 Pressure Cleaner Door, Estuarine Taper"},
        {"door type compared exactly", {.cleanerDoorType = "t"}, none, {}, "1 Cleaner Door, Estuarine Taper"},
        {"rain protector, code trimmed",
         {.rainProtector = " EVU "},
         none,
         {},
         "1 Cleaner Door, Estuarine Taper, Universal"},
        {"rain protector not in the list",
         {.rainProtector = "EVX"},
         none,
         {},
         "1 Cleaner Door, Estuarine Taper"},
        {"adapters and connections in order",
         {.adapters90 = 2, .adapters45 = 1, .cockleAdapters = 1, .connections = 3},
         all,
         {{"FCD", 2}, {"FCC", 1}, {"CSK", 1}, {kConnections, 3}},
         "1 Cleaner Door, Estuarine Taper, 2 Uptake Adapter 90°, 1 Uptake Adapter 45°, 1 Cockle Adapter, "
         "3 Connection(s)"},
        {"count set but no such part row",
         {.adapters90 = 1, .connections = 2},
         all,
         {{"FCC", 4}},
         "1 Cleaner Door, Estuarine Taper"},
        {"part rows but the type does not offer it",
         {.adapters90 = 1},
         none,
         {{"FCD", 1}},
         "1 Cleaner Door, Estuarine Taper"},
        {"part rows but a count of 0",
         {.adapters45 = 0},
         all,
         {{"FCC", 1}},
         "1 Cleaner Door, Estuarine Taper"},
        {"one LAS connection",
         {.lasConnections = 1},
         all,
         {{"NVFCCL", 1}, {"BGB", 5}},
         "1 Cleaner Door, Estuarine Taper, 1 LAS Connection(s)"},
        {"one LAS connection without its part",
         {.lasConnections = 1},
         all,
         {{"BGB", 5}},
         "1 Cleaner Door, Estuarine Taper"},
        {"other LAS counts print the bent suits' sum",
         {.lasConnections = 2},
         all,
         {{"BGB", 5}},
         "1 Cleaner Door, Estuarine Taper, 5 LAS Connection(s)"},
    };
    // A fresh fake and fresh labels for each case, so neither sums nor asked keys carry over
    // between cases.
    for (const Case& c : cases) {
        FakePartSums sums{c.sums, {}};
        DocumentLabels labels;
        EXPECT_EQ(FlueOptionsText(c.flue, c.type, sums.fn(), labels, NumberLocale::english()), c.text)
            << c.name;
    }
}

// The flue counts 90° and cockle adapters and the type offers 90° and 45° ones; only the 90°
// adapter is in both, so FCD is the one list asked for.
TEST(FlueOptionsText, AsksThePartSumsOnlyForWhatTheTypeOffersAndTheFlueCounts) {
    test::DefaultTexts texts;
    FakePartSums sums;
    DocumentLabels labels;
    FlueOptionsText({.adapters90 = 1, .cockleAdapters = 2}, {.adapters90 = true, .adapters45 = true},
                    sums.fn(), labels, NumberLocale::english());
    EXPECT_EQ(sums.asked, (std::vector<std::string>{"FCD"}));
}

TEST(FlueOptionsText, ATranslatedTemplateWithAWrongPlaceholderDoesNotCrash) {
    test::DefaultTexts texts;
    // Directives that do not fit the arguments passed; DefaultTexts resets this text when the test
    // ends.
    Resources().set("common.stxtuptakeadapter90degrees", "%s darab %d %g %.2n %10.4f csatlakozó");
    FakePartSums sums{{{"FCD", 1}}, {}};
    DocumentLabels labels;
    const std::string text = FlueOptionsText({.adapters90 = 3}, {.adapters90 = true}, sums.fn(), labels,
                                             NumberLocale::hungarian());
    // rfind with position 0 checks that the text starts with the given prefix.
    EXPECT_EQ(text.rfind("1 Cleaner Door, Estuarine Taper, ", 0), 0u) << text;
    EXPECT_NE(text.find("csatlakozó"), std::string::npos) << text;
}

// The arguments run aerator, cover, moulder ring, brace set, but the text puts the brace set
// before the moulder ring.
TEST(ChimneyTopText, JoinsThePresentFeaturesInOrder) {
    test::DefaultTexts texts;
    DocumentLabels labels;
    EXPECT_EQ(ChimneyTopText(false, cNone, false, false, labels), "");
    EXPECT_EQ(ChimneyTopText(true, cFaced, true, true, labels),
              "Aeratorflue, Faced Cover, Brace Set, Moulder Ring");
    EXPECT_EQ(ChimneyTopText(false, cBrickset, true, false, labels), "Brickset Cover, Moulder Ring");
    EXPECT_EQ(ChimneyTopText(false, cNone, false, true, labels), "Brace Set");
}

// Chimney 5, flue 1, FCD adds the generated 2 and the hand-edited 1 to give 3. The 7 on flue 2 and
// the 9 of chimney 6 stay outside that sum.
TEST(SumPartQuantity, SumsTheFluesRowsOfTheListedCodes) {
    DocumentsDb db;
    db.InsertPart(5, "FCD", 180, 2, 100, 1);
    db.InsertPart(5, "FCD", 180, 1, 100, 1, true);
    db.InsertPart(5, "FCD", 180, 7, 100, 2);
    db.InsertPart(5, "BGS", 180, 4, 100, 1);
    db.InsertPart(6, "FCD", 180, 9, 100, 1);
    db.InsertPart(5, "O'X", 180, 8, 100, 1);
    EXPECT_EQ(SumPartQuantity(db.ds(), 5, 1, {"FCD"}), 3);
    EXPECT_EQ(SumPartQuantity(db.ds(), 5, 2, {"FCD"}), 7);
    EXPECT_EQ(SumPartQuantity(db.ds(), 5, 1, {"BGB", "BGS", "NVFCC", "NVFCCL"}), 4);
    // No CSK rows exist, and SQL SUM over no rows gives NULL.
    EXPECT_EQ(SumPartQuantity(db.ds(), 5, 1, {"CSK"}), 0) << "a null sum counts as 0";
    // A code holding a quote is quoted into the statement, not pasted in.
    EXPECT_EQ(SumPartQuantity(db.ds(), 5, 1, {"O'X"}), 8);
    // The whole text is compared as one code, matches no row and sums to 0.
    EXPECT_EQ(SumPartQuantity(db.ds(), 5, 1, {"x') OR 1=1 --"}), 0);
}

// Flags come from the fixture's type rows: NVQ offers connections and LAS connections but no 90°
// adapters, and QRV offers the adapters but no connections.
TEST(ChimneyTypeOffers, ReadsTheTypesFlags) {
    DocumentsDb db;
    const ChimneyTypeOffers nvq = ReadChimneyTypeOffers(db.ds(), "NVQ");
    EXPECT_TRUE(nvq.connections);
    EXPECT_TRUE(nvq.lasConnections);
    EXPECT_FALSE(nvq.adapters90);
    const ChimneyTypeOffers qrv = ReadChimneyTypeOffers(db.ds(), "QRV");
    EXPECT_FALSE(qrv.connections);
    EXPECT_TRUE(qrv.adapters90);
    EXPECT_TRUE(qrv.adapters45);
    EXPECT_TRUE(qrv.cockleAdapters);
    // A type without row reads its flags leniently, as true; a quote in the code is quoted, not pasted in.
    ChimneyTypeOffers missing;
    EXPECT_NO_THROW(missing = ReadChimneyTypeOffers(db.ds(), "Q'V"));
    EXPECT_TRUE(missing.adapters45);
}

// 24 × 77.5 = 1860, plus two FCD rows of 1 × 0.4 = 0.8, gives 1860.8, which rounds to 1861.
TEST(ChimneyMeasures, WeightIsTheRoundedSumOfTheLinesWeights) {
    DocumentsDb db;
    db.Exec("UPDATE alkatreszek SET suly=0.4 WHERE azon=180");
    db.InsertPart(8, "BKU", 21, 24, 6500); // 77.5 kg each
    db.InsertPart(8, "FCD", 180, 1, 100);
    db.InsertPart(8, "FCD", 180, 1, 100, 0, true); // one line of two pieces with the generated row
    EXPECT_DOUBLE_EQ(GetChimneyTotalWeight(db.ds(), 8), 1861.0); // 1860 + 0.8, rounded
    EXPECT_DOUBLE_EQ(GetChimneyTotalWeight(db.ds(), 9), 0.0);
    // Part 144 without weight adds nothing, so its three doors weigh 0.
    db.Exec("UPDATE alkatreszek SET suly=NULL WHERE azon=144");
    db.InsertPart(10, "KD", 144, 3, 100);
    EXPECT_DOUBLE_EQ(GetChimneyTotalWeight(db.ds(), 10), 0.0) << "parts without weights weigh 0";
}

// The size comes from the BKU trunk row; the FL row of part 144 is ignored.
TEST(ChimneyMeasures, OuterSizeComesFromTheTrunkPart) {
    DocumentsDb db;
    db.Exec("UPDATE alkatreszek SET dimenziok='50 X 64 x 33 x 33' WHERE azon=21");
    db.InsertPart(8, "FL", 144, 1, 100);
    db.InsertPart(8, "BKU", 21, 24, 6500);
    EXPECT_EQ(GetChimneyDimensions(db.ds(), 8), "50 X 64 x 33 x 33");
    EXPECT_EQ(GetChimneyDimensions(db.ds(), 9), "");
    // The expected values drop the second separator and the number after it, with the separator
    // matched regardless of case. A size with no such second separator, like 50x64, comes back
    // unchanged.
    EXPECT_EQ(PrintedOuterSize("50 x 64 x 33"), "50 x 64");
    EXPECT_EQ(PrintedOuterSize("50 X 64 X 33 x 33"), "50 X 64 x 33") << "only the first, case ignored";
    EXPECT_EQ(PrintedOuterSize("50x64"), "50x64");
    EXPECT_EQ(PrintedOuterSize(""), "");
}

} // namespace
} // namespace fluvora
