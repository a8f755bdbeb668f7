// The editor's checks, the completeness test, the designation at the head of the name, the next chimney
// name and the hand-edited rows of a chimney.
#include "PricingDb.h"

#include "configurator/pricing/ChimneyChecks.h"
#include "configurator/pricing/ChimneyNaming.h"
#include "configurator/pricing/ModifiedParts.h"

#include <gtest/gtest.h>

#include <functional>

namespace fluvora::test {
namespace {

ChimneyRecord Valid() {
    ChimneyRecord r;
    r.Flue[0].TypeName = r.Flue[0].TypeCode = "QRV";
    r.Flue[0].Size = "14";
    r.Name = "1. - Offer";
    r.Height = "8,33";
    r.Quantity = "1";
    r.PaletteId = 2;
    r.PaletteQuantity = "1";
    return r;
}

TEST(ChimneyChecks, SaveChecksInTheirOrder) {
    RegisterTexts();
    struct Case {
        const char* what;
        std::function<void(ChimneyRecord&)> change;
        ChimneySaveCheck expected;
    };
    const Case cases[] = {
        {"valid", [](ChimneyRecord&) {}, ChimneySaveCheck::Passed},
        {"blank name", [](ChimneyRecord& r) { r.Name = "  "; }, ChimneySaveCheck::NameMissing},
        {"blank name before low QWZ",
         [](ChimneyRecord& r) {
             r.Name = "";
             r.Flue[0].TypeCode = "QWZ";
             r.Height = "2";
         },
         ChimneySaveCheck::NameMissing},
        {"QWZ with door at 3,33",
         [](ChimneyRecord& r) {
             r.Flue[0].TypeCode = "QWZ";
             r.Flue[1].UpperCleanerDoor = true;
             r.Height = "3,33";
             r.Quantity = "0";
         },
         ChimneySaveCheck::HeightBelowMinimum},
        {"QWZ with door at 3,67",
         [](ChimneyRecord& r) {
             r.Flue[0].TypeCode = "QWZ";
             r.Flue[0].UpperCleanerDoor = true;
             r.Height = "3,67";
         },
         ChimneySaveCheck::Passed},
        {"second flue QWZ at 2,33",
         [](ChimneyRecord& r) {
             r.Flue[1].TypeCode = "QWZ";
             r.Height = "2,33";
         },
         ChimneySaveCheck::HeightBelowMinimum},
        {"QWZ without door at 2,67",
         [](ChimneyRecord& r) {
             r.Flue[0].TypeCode = "QWZ";
             r.Height = "2,67";
         },
         ChimneySaveCheck::Passed},
        {"QRV at 2", [](ChimneyRecord& r) { r.Height = "2"; }, ChimneySaveCheck::Passed},
        {"quantity 0", [](ChimneyRecord& r) { r.Quantity = "0"; }, ChimneySaveCheck::QuantityNotPositive},
        {"quantity abc", [](ChimneyRecord& r) { r.Quantity = "abc"; }, ChimneySaveCheck::QuantityNotPositive},
        {"quantity -2", [](ChimneyRecord& r) { r.Quantity = "-2"; }, ChimneySaveCheck::QuantityNotPositive},
        {"no pallet",
         [](ChimneyRecord& r) {
             r.PaletteId = 0;
             r.PaletteQuantity = "0";
         },
         ChimneySaveCheck::PaletteMissing},
        {"pallet quantity 0", [](ChimneyRecord& r) { r.PaletteQuantity = "0"; },
         ChimneySaveCheck::PaletteQuantityNotPositive},
        // The bounds themselves are taken, one beyond them refused.
        {"quantity 10000",
         [](ChimneyRecord& r) {
             r.Quantity = "10"
                          "\xC2\xA0"
                          "000";
         },
         ChimneySaveCheck::Passed},
        {"quantity 10001", [](ChimneyRecord& r) { r.Quantity = "10001"; },
         ChimneySaveCheck::QuantityOutOfRange},
        {"quantity beyond 64 bits", [](ChimneyRecord& r) { r.Quantity = "99999999999999999999"; },
         ChimneySaveCheck::QuantityOutOfRange},
        {"pallets 100", [](ChimneyRecord& r) { r.PaletteQuantity = "100"; }, ChimneySaveCheck::Passed},
        {"pallets 101", [](ChimneyRecord& r) { r.PaletteQuantity = "101"; },
         ChimneySaveCheck::PaletteQuantityOutOfRange},
        {"moulder ring", [](ChimneyRecord& r) { r.MoulderRing = true; },
         ChimneySaveCheck::MoulderRingToConfirm},
    };
    for (const Case& c : cases) {
        ChimneyRecord r = Valid();
        c.change(r);
        EXPECT_EQ(FirstFailingSaveCheck(r, NumberLocale::hungarian()), c.expected) << c.what;
    }
}

TEST(ChimneyChecks, MessagesCarryTheMinimumAndTheCaption) {
    RegisterTexts();
    ChimneyRecord r = Valid();
    r.Flue[0].TypeCode = "QWZ";
    EXPECT_EQ(MinimumChimneyHeight(r), 2.67);
    r.Flue[0].UpperCleanerDoor = true;
    EXPECT_EQ(MinimumChimneyHeight(r), 3.67);
    EXPECT_EQ(MinimumHeightMessage(3.67, NumberLocale::hungarian()),
              "Current settings need a minimal chimney height of 3,67.");
    EXPECT_EQ(MinimumHeightMessage(2.67, NumberLocale::english()),
              "Current settings need a minimal chimney height of 2.67.");
    EXPECT_EQ(NullQuantityMessage("Quantity", NumberLocale::hungarian()),
              "Field \"Quantity\" must be greater than 0.");
    EXPECT_TRUE(IsPositiveQuantity("1\xC2\xA0"
                                   "000",
                                   NumberLocale::hungarian()));
    EXPECT_FALSE(IsPositiveQuantity("1,5", NumberLocale::hungarian()));
}

TEST(ChimneyChecks, InputComplete) {
    struct Case {
        const char* what;
        std::function<void(ChimneyRecord&)> change;
        bool complete;
    };
    const Case cases[] = {
        {"single flue", [](ChimneyRecord&) {}, true},
        {"height 0", [](ChimneyRecord& r) { r.Height = "0"; }, false},
        {"height empty", [](ChimneyRecord& r) { r.Height = ""; }, false},
        {"quantity 0", [](ChimneyRecord& r) { r.Quantity = "0"; }, false},
        {"no first size", [](ChimneyRecord& r) { r.Flue[0].Size = ""; }, false},
        {"no first type", [](ChimneyRecord& r) { r.Flue[0].TypeName = ""; }, false},
        {"second flue, ventilated",
         [](ChimneyRecord& r) {
             r.Flue[1].TypeName = "QRV";
             r.Flue[1].Size = "14";
             r.Ventilated = true;
         },
         true},
        {"second flue, not ventilated",
         [](ChimneyRecord& r) {
             r.Flue[1].TypeName = "QRV";
             r.Flue[1].Size = "14";
         },
         false},
        {"second type without size",
         [](ChimneyRecord& r) {
             r.Flue[1].TypeName = "QRV";
             r.Ventilated = true;
         },
         false},
        {"blank second flue", [](ChimneyRecord& r) { r.Flue[1].TypeName = r.Flue[1].Size = " "; }, true},
    };
    for (const Case& c : cases) {
        ChimneyRecord r = Valid();
        c.change(r);
        EXPECT_EQ(ChimneyInputComplete(r), c.complete) << c.what;
    }
}

TEST(ChimneyNaming, DesignationAtTheHeadOfTheName) {
    RegisterTexts();
    ChimneyRecord r = Valid();
    r.Flue[1].TypeCode = "QRV";
    r.Flue[1].Size = "14";
    r.Ventilated = true;
    EXPECT_EQ(EditorChimneyDesignation(r), "QRV1414S - 8,33 m.");
    struct Case {
        std::string name;
        std::string designation;
        std::string result;
        NameOrigin origin = NameOrigin::User;
        bool told = false; // NotRenewed
    };
    // Names of the field's length and beyond: the designation goes in front whole where the whole fits,
    // else the name stays as the user left it.
    const std::string fits(100 - 12, 'x'); // "QV18 - 8 m. " + 88 = 100
    const std::string userName = "Kazan oldal " + std::string(76, 'x') + " VEGE-123456"; // 94
    const std::string imported = userName + " 1234567890 12"; // 108, from an import
    const std::string old = "QV16 - 8 m." + std::string(89, 'y');
    // The user's text of `n` characters after a designation: where the renewed one does not fit, the old
    // one goes, with its blank, and this text stays whole.
    const auto users = [](std::size_t n) { return "Kazan " + std::string(n - 6, 'u'); };
    const Case cases[] = {
        {"QV16 - 8 m. my chimney", "QV18 - 8 m.", "QV18 - 8 m. my chimney"},
        {"qv18 - 8 M. mine", "QV18 - 8 m.", "qv18 - 8 M. mine"},
        {"my chimney", "QV18 - 8 m.", "QV18 - 8 m. my chimney"},
        {"", "QV18 - 8 m.", "QV18 - 8 m. "},
        {"1. - Offer QV16 - 8 m. x m. y", "QV16 - 9 m.", "QV16 - 9 m. x m. y"},
        {fits, "QV18 - 8 m.", "QV18 - 8 m. " + fits},
        {fits + "z", "QV18 - 8 m.", fits + "z"},
        {userName, "QRV14 - 8 m.", userName},
        {imported, "QRV14 - 8 m.", imported},
        {old, "QV18 - 8 m.", "QV18 - 8 m." + std::string(89, 'y')},
        // Counted in characters as the field counts them, not in bytes: 12 + 88 fit.
        {"Kémény " + std::string(81, 'x'), "QV18 - 8 m.", "QV18 - 8 m. Kémény " + std::string(81, 'x')},
        // A new chimney's default name, untouched: the offer's name at its end is cut instead.
        {"1. - " + std::string(95, 'o'), "QV18 - 8 m.", "QV18 - 8 m. 1. - " + std::string(83, 'o'),
         NameOrigin::Built},
        {"1. - Offer", "QV18 - 8 m.", "QV18 - 8 m. 1. - Offer", NameOrigin::Built},
        // The height changed, 100 characters: one more for the renewed designation, so the old one goes.
        {"QRV12 - 9 m. " + users(87), "QRV12 - 10 m.", users(87)},
        {"QRV12 - 9 m. " + users(86), "QRV12 - 10 m.", "QRV12 - 10 m. " + users(86)},
        {"qrv12 - 9 m. " + users(87), "QRV12 - 10 m.", users(87)},
        // Every form of designation: two flues, ventilated, thirds of a metre with either separator, a type
        // code holding a digit; and a name that is only a designation.
        {"QRV1414S - 8,33 m. " + users(81), "QRV1414S - 10,67 m.", users(81)},
        {"QV14NV14S - 6.67 m. " + users(80), "QRV14NV14S - 6.67 m.", users(80)},
        {"NVQF114 - 3 m. " + users(85), "NVQF116 - 3,33 m.", users(85)},
        {"QRV12 - 9 m.", "QRV1414S - 10,67 m.", "QRV1414S - 10,67 m."},
        // From older data, longer than the field: the user's text stays whole however long it is.
        {"QRV12 - 9 m. " + users(107), "QRV12 - 10 m.", users(107)},
        {"QRV1414S - 8,33 m. " + users(89), "QV14 - 8 m.", users(89)},
        // Where the old one cannot go without the user's text, the name stays and its user is told: the
        // user's text starts like a designation, or holds the metre text, which a later Price would take
        // for the end of the designation's place; before the metre text stands no designation of the
        // program's, or user's text without a blank.
        {"QRV12 - 9 m. QV14 - 3 m. " + users(75), "QRV12 - 10 m.", "QRV12 - 9 m. QV14 - 3 m. " + users(75),
         NameOrigin::User, true},
        {"QRV12 - 9 m. Kazan 2 m. " + users(76), "QRV12 - 10 m.", "QRV12 - 9 m. Kazan 2 m. " + users(76),
         NameOrigin::User, true},
        {"Kazan 9 m. " + users(89), "QRV12 - 10 m.", "Kazan 9 m. " + users(89), NameOrigin::User, true},
        {"Kazan QRV12 - 9 m. " + users(81), "QRV1414S - 10,67 m.", "Kazan QRV12 - 9 m. " + users(81),
         NameOrigin::User, true},
        {old, "QRV1414S - 8,33 m.", old, NameOrigin::User, true},
    };
    for (const Case& c : cases) {
        const DesignatedName named = NameWithDesignation(c.name, c.designation, "m.", 100, c.origin);
        EXPECT_EQ(named.Name, c.result) << c.name;
        EXPECT_EQ(named.NotRenewed, c.told) << c.name;
    }
    // Nothing but the old designation, where not even the renewed one fits: the renewed one whole.
    EXPECT_EQ(NameWithDesignation("QRV12 - 9 m.", "QRV12 - 10 m.", "m.", 12, NameOrigin::User).Name,
              "QRV12 - 10 m.");
    // In the program's language, with its metre text.
    EXPECT_EQ(
        NameWithDesignation("QRV12 - 9 fm " + users(87), "QRV12 - 10 fm", "fm", 100, NameOrigin::User).Name,
        users(87));
    r.Name = "QRV14 - 5 m. left";
    EXPECT_EQ(UpdateChimneyNameDesignation(r, NameOrigin::User).Name, "QRV1414S - 8,33 m. left");
}

TEST(ChimneyNaming, NextChimneyNameOfAnOffer) {
    PricingDb db;
    const std::int32_t offer = db.AddOffer("Offer", "HUF", 0, 1);
    const std::int32_t empty = db.AddOffer("Empty", "HUF", 0, 1);
    // Its only chimney holds the number the count starts from: the next one is the one after it.
    const std::int32_t single = db.AddOffer("X", "HUF", 0, 1);
    db.Exec("INSERT INTO ajanlatkemenyei (nev, ajanlatazon) VALUES ('1. - X', " + std::to_string(single) +
            ")");
    for (const char* name : {"1. - Offer", "3. - Offer", "x. - Offer", "no dot", "-7. - Offer"}) {
        db.Exec("INSERT INTO ajanlatkemenyei (nev, ajanlatazon) VALUES ('" + std::string(name) + "', " +
                std::to_string(offer) + ")");
    }
    db.Exec("INSERT INTO ajanlatkemenyei (nev, ajanlatazon) VALUES ('40. - Other', 999)");
    EXPECT_EQ(NextChimneyName(db.ds().dsWrk, offer), "4. - Offer");
    EXPECT_EQ(NextChimneyName(db.ds().dsWrk, empty), "1. - Empty");
    EXPECT_EQ(NextChimneyName(db.ds().dsWrk, single), "2. - X");
}

TEST(ModifiedParts, NoticeMoveAndDeleteTheWorkingChimneysRows) {
    PricingDb db;
    Dataset& ds = db.ds().dsWrk;
    db.AddPartRow(-1, "GEN", 3, 1, 3, "F");
    EXPECT_FALSE(HasModifiedParts(ds, -1));
    EXPECT_EQ(MoveModifiedParts(ds, -1, 12, 4), ModifiedPartsMove::NothingToMove);
    // Hand-edited rows move whatever their quantities sum to: taking pieces away is a correction too.
    db.AddPartRow(-1, "LESS", -10, 1, -10, "T");
    db.AddPartRow(-1, "ZERO", 0, 1, 0, "T");
    db.AddPartRow(-1, "HAND", 2, 1, 2, "T");
    EXPECT_TRUE(HasModifiedParts(ds, -1));
    EXPECT_EQ(MoveModifiedParts(ds, -1, 12, 4), ModifiedPartsMove::Moved);
    EXPECT_EQ(db.Scalar("SELECT group_concat(kod || ':' || ajanlatazon, ' ') FROM kemenyalkatreszei WHERE "
                        "ajanlatkemenyeazon=12 ORDER BY azon"),
              "LESS:4 ZERO:4 HAND:4");
    EXPECT_FALSE(HasModifiedParts(ds, -1));
    EXPECT_EQ(db.Scalar("SELECT count(*) FROM kemenyalkatreszei WHERE ajanlatkemenyeazon=-1"), "1");
    // A failing update is answered, not raised.
    db.AddPartRow(-1, "HAND2", 1, 1, 1, "T");
    db.Exec("CREATE TRIGGER refuse BEFORE UPDATE ON kemenyalkatreszei BEGIN SELECT RAISE(ABORT, 'no'); END");
    EXPECT_EQ(MoveModifiedParts(ds, -1, 13, 4), ModifiedPartsMove::Lost);
    DeleteWorkingChimneyParts(ds, -1);
    EXPECT_EQ(db.Scalar("SELECT count(*) FROM kemenyalkatreszei WHERE ajanlatkemenyeazon=-1"), "0");
    EXPECT_EQ(db.Scalar("SELECT count(*) FROM kemenyalkatreszei WHERE ajanlatkemenyeazon=12"), "3");
}

} // namespace
} // namespace fluvora::test
