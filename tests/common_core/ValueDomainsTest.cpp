/*
 * Checks the fixed value domains and code lists. It covers the stored numbers of the enumerations,
 * the text forms of flags, and the capacities of chimney fields, which are counted in characters.
 * It also covers reading "code=caption" lists and translating chimney type codes to names and
 * back.
 */
#include "common/core/ValueDomains.h"
#include "common/core/CodeLists.h"

#include <gtest/gtest.h>

using namespace fluvora;

// The enumerator numbers are compared with literals, so reordering an enumeration fails here; the
// rain protector codes are checked as their exact text.
TEST(ValueDomains, OrdinalsAsStored) {
    EXPECT_EQ(dtCustomers, 1);
    EXPECT_EQ(dtDuxboVentbars, 11);
    EXPECT_EQ(dtDiscounts, 15);
    EXPECT_EQ(pmEdit, 3);
    EXPECT_EQ(scSearchTogether, 3);
    EXPECT_EQ(ldSizedByKAVEN, 3);
    EXPECT_EQ(uaCockleAdapter, 2);
    EXPECT_EQ(cBrickset, 2);
    EXPECT_EQ(RainProtectorCode(rpBase), "EV");
    EXPECT_EQ(RainProtectorCode(rpUniversal), "EVU");
    EXPECT_EQ(RainProtectorCode(rpUnivSparkArrester), "EVUSZ");
}

TEST(ValueDomains, Flags) {
    // Only "F" and "f" read as false; empty text, other letters and even "NULL" read as true.
    for (const char* t : {"", "T", "t", "x", "NULL"})
        EXPECT_TRUE(FlagIsTrue(t)) << t;
    for (const char* f : {"F", "f"})
        EXPECT_FALSE(FlagIsTrue(f)) << f;
    EXPECT_EQ(BoolToFlag(true), "T");
    EXPECT_EQ(BoolToFlag(false), "F");
    EXPECT_TRUE(IsVentilatedFlag("S"));
    EXPECT_TRUE(IsVentilatedFlag("s"));
    EXPECT_FALSE(IsVentilatedFlag(""));
    EXPECT_FALSE(IsVentilatedFlag("N"));
    EXPECT_EQ(VentilatedFlag(true), "S");
    EXPECT_EQ(VentilatedFlag(false), "");
    // With the list "No,Yes", the empty caption and variants of the second item count as true,
    // while "N" and "No,Y" count as false.
    for (const char* caption : {"Yes", "", "Ye", "yes"})
        EXPECT_TRUE(BoolCaptionIsTrue(caption, "No,Yes")) << caption;
    for (const char* caption : {"No", "N", "No,Y"})
        EXPECT_FALSE(BoolCaptionIsTrue(caption, "No,Yes")) << caption;
    EXPECT_FALSE(BoolCaptionIsTrue("Nem", "Nem,Igen"));
}

TEST(ValueDomains, MakeChimneyCutsToCapacity) {
    // Each piece is cut to its field's capacity: the eleven-letter type keeps ten letters and "SN"
    // keeps one.
    const TChimney c = MakeChimney("ABCDEFGHIJK", "14", "QV", "18", "SN");
    EXPECT_EQ(c.type1.str(), "ABCDEFGHIJ");
    EXPECT_EQ(c.aerator.str(), "S");
    EXPECT_EQ(c.size2.str(), "18");
    // Capacity counts characters: ten accented letters fit, the eleventh goes.
    const std::string tenA = [] {
        std::string s;
        for (int i = 0; i < 11; ++i)
            s += "\xC3\xA1";
        return s;
    }();
    // tenA holds eleven two-byte characters, which is 22 bytes; the size keeps the first 20 bytes,
    // so the cut falls on a character boundary.
    EXPECT_EQ(TChimneySize(tenA).str(), tenA.substr(0, 20));
}

TEST(CodeLists, ReadAndLookUp) {
    const std::string list =
        "BR=Bend,\"ETA=WZO Complete, Cleaner Door\",noequals,\xC3\x89K=Corner Piece,EV=Rain Cover";
    // Five comma-separated items, one of them quoted so that its commas stay inside; the item
    // without '=' is dropped, which leaves four.
    const auto items = ReadCodeList(list);
    ASSERT_EQ(items.size(), 4u);
    EXPECT_EQ(items[1].code, "ETA");
    EXPECT_EQ(items[1].caption, "WZO Complete, Cleaner Door");
    EXPECT_EQ(CaptionOfCode(list, "eta"), "WZO Complete, Cleaner Door");
    EXPECT_EQ(CaptionOfCode(list, "\xC3\xA9k"), "Corner Piece"); // case ignored beyond ASCII too
    EXPECT_EQ(CaptionOfCode(list, "noequals"), "");
    EXPECT_EQ(CaptionOfCode(list, "XX"), "");
    EXPECT_EQ(CaptionOfCode("A=1,a=2", "A"), "1"); // the first match wins
    EXPECT_EQ(CaptionAt("None,Faced,Brickset", cFaced), "Faced");
    // Index 7 lies past the three items, so the lookup yields empty text instead of failing.
    EXPECT_EQ(CaptionAt("None,Faced,Brickset", 7), "");
}

TEST(ChimneyCodeNamePairs, TranslatesBothWays) {
    ChimneyCodeNamePairs pairs;
    pairs.addLine("QV=Splined");
    pairs.addLine("Splined=QV");
    pairs.addType("QWZ", " Kaven WZO ");
    pairs.addType("QD", "QD"); // code equal to name: no line
    // The count of four comes after two addLine calls and two addType calls, one of which adds
    // nothing.
    EXPECT_EQ(pairs.size(), 4u);
    EXPECT_EQ(ChimneyTypeName(pairs, "QV"), "Splined");
    EXPECT_EQ(ChimneyTypeName(pairs, "qv"), "Splined");
    EXPECT_EQ(ChimneyTypeCode(pairs, "Splined"), "QV");
    // The name stored by addType comes back without its surrounding spaces.
    EXPECT_EQ(ChimneyTypeName(pairs, "QWZ"), "Kaven WZO");
    EXPECT_EQ(ChimneyTypeName(pairs, " QV "), "QV"); // the lookup compares the untrimmed text
    // A code with no pair comes back unchanged.
    EXPECT_EQ(ChimneyTypeName(pairs, "QRV"), "QRV");

    // The designation joins the first type's name, its size, the second type's name, its size and
    // the aerator, with nothing between them.
    EXPECT_EQ(ChimneyDesignationText(pairs, MakeChimney("QV", "14", "QV", "18", "")), "Splined1418");
    EXPECT_EQ(ChimneyDesignationText(pairs, MakeChimney("QV", "14", "QWZ", "18", "S")),
              "Splined14Kaven WZO18S");
    // An empty second type and size add nothing to the text.
    EXPECT_EQ(ChimneyDesignationText(pairs, MakeChimney("QV", "14", "", "", "")), "Splined14");
}
