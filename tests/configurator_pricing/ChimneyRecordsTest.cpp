// The chimney row (kind 13) and the part row (kind 14): statements as written, saves read back, edit-mode
// reads, the price-settings check and the pallet list.
#include "PricingDb.h"

#include "common/db/DatabaseError.h"
#include "configurator/pricing/ChimneySave.h"
#include "configurator/pricing/ChimneyStatements.h"
#include "configurator/pricing/PaletteList.h"
#include "configurator/pricing/PartRowStatements.h"
#include "configurator/pricing/PriceSettingsCheck.h"

#include <gtest/gtest.h>

namespace fluvora::test {
namespace {

// Joins digit groups in the number texts below: the expected insert statement shows "1" + kNbsp +
// "234,50" read as 1234.5, and the pricing tests expect sums written back with it between groups.
const std::string kNbsp = "\xC2\xA0";

// Two flues of the same type and size, with comma decimals, a grouping separator, an apostrophe in
// the name and a rubber text that is not normal. One record therefore checks quoting, number
// conversion and rubber normalising in both statements and in the saves.
ChimneyRecord TwoFlues() {
    ChimneyRecord r;
    r.Name = "O'Brien 1.";
    r.Height = "8,33";
    r.Discount = "12,5";
    r.Quantity = "2";
    // Only the statements test sees this text as 1234.5; the saves overwrite the unit price from
    // pricing (264.0 in the new-chimney test).
    r.UnitPrice = "1" + kNbsp + "234,50";
    r.NetSum = "2469";
    r.PaletteId = 3;
    r.PaletteQuantity = "1";
    r.PaletteUnitPrice = "6800";
    r.PackingUnitPrice = "2500";
    // Ventilated gets no column of its own in either statement; the save test finds it in the
    // combination's szellozo='S', which reaches the row as kemenyazon.
    r.Ventilated = true;
    r.Cover = 1;
    r.BraceSet = true;
    FlueRecord& f1 = r.Flue[0];
    // Both flues carry QRV size 14, so the saved row's kemenyazon must be the v_kemenyek
    // combination matching these type codes and sizes in both places.
    f1.TypeName = f1.TypeCode = "QRV";
    f1.Size = "14";
    f1.UpperCleanerDoor = true;
    f1.Adapter90 = "1";
    // The "x" count reaches SQL as "EBGF10=0"; the same normalising is checked case by case in
    // RubberTextNormalised.
    f1.UptakeRubber = "EBGF8=1,EBGF10=x";
    f1.RainProtector = "EV";
    FlueRecord& f2 = r.Flue[1];
    f2.TypeName = f2.TypeCode = "QRV";
    f2.Size = "14";
    f2.Connections = "1";
    // Flue 2's AdapterCockle and Connections become fustcso2csk=1 and bekotesek2=1. Its empty
    // rubber text is written as '' and its empty rain protector as ' '.
    f2.AdapterCockle = "1";
    return r;
}

// The insert takes key 5, offer 7 and combination 42 from its arguments. Booleans become 'T'/'F'
// (tisztitoajto1 'T', zsaluzogyuru 'F' for the default MoulderRing). Cover 1 becomes
// betonfedlap=1, and numbers leave the locale's comma form (8,33 to 8.33).
TEST(ChimneyStatements, InsertAndUpdateTextsAsSpecified) {
    const ChimneyRecord r = TwoFlues();
    EXPECT_EQ(
        ChimneyInsertSql(r, 5, 7, 42, NumberLocale::hungarian()),
        "INSERT INTO ajanlatkemenyei (azon, nev, ajanlatazon, magassag, engedmeny, mennyiseg, egysegar, "
        "nettoertek, "
        "hatasos, teljesitmeny, hatasos2, teljesitmeny2, tengerszint, palettaazon, palettamennyiseg, "
        "palettaegysegar, CSOMAGOLAS_AR, kemenyazon, tisztitoajto1, tisztitoajto2, fustcso190, fustcso145, "
        "fustcso1csk, fustcso290, fustcso245, fustcso2csk, bekotesek1, NVQbekotesek1, bekotesek2, "
        "NVQbekotesek2, fustcsogumi1, fustcsogumi2, betonfedlap, zsaluzogyuru, esovedo1, esovedo2, "
        "merevitoszett, tisztitoajtotipus1, tisztitoajtotipus2 ) VALUES (5, 'O''Brien 1.', 7, 8.33, 12.5, 2, "
        "1234.5, 2469, 0, '0', 0, '0', '0', 3, 1, 6800, 2500, 42, 'T', 'F', 1, 0, 0, 0, 0, 1, 0, 0, 1, 0, "
        "'EBGF8=1,EBGF10=0', '', 1, 'F', 'EV', ' ', 'T', 'G', 'G' )");
    // The update has no ajanlatazon, so an edit cannot move a chimney to another offer. Its key 9
    // goes only into the WHERE clause, and it lists the flue columns in a different order from the
    // insert.
    EXPECT_EQ(
        ChimneyUpdateSql(r, 9, 42, NumberLocale::hungarian()),
        "UPDATE ajanlatkemenyei SET nev='O''Brien 1.', magassag=8.33, engedmeny=12.5, mennyiseg=2, "
        "egysegar=1234.5, nettoertek=2469, hatasos=0, teljesitmeny='0', hatasos2=0, teljesitmeny2='0', "
        "tengerszint='0', palettaazon=3, palettamennyiseg=1, palettaegysegar=6800, csomagolas_ar=2500, "
        "kemenyazon=42, tisztitoajto1='T', tisztitoajto2='F', bekotesek1=0, bekotesek2=1, "
        "fustcsogumi1='EBGF8=1,EBGF10=0', fustcsogumi2='', betonfedlap=1, zsaluzogyuru='F', esovedo1='EV', "
        "esovedo2=' ', fustcso190=1, fustcso145=0, fustcso1csk=0, fustcso290=0, fustcso245=0, "
        "fustcso2csk=1, NVQbekotesek1=0, NVQbekotesek2=0, merevitoszett='T', tisztitoajtotipus1='G', "
        "tisztitoajtotipus2='G' WHERE azon=9");
}

// Each test gets a fresh database with one offer and one catalogue part TSTA size 14. The part's
// key is kept because expected part rows name it.
class ChimneyRecords : public ::testing::Test {
protected:
    void SetUp() override {
        db.offerId = db.AddOffer("Offer", "HUF", 0, 1);
        part = db.AddPart("TSTA", "14", 100, 100);
    }
    // Reads one chimney row in the insert statement's column order, joined by '|' with NULL shown
    // as <null>. rows.at(0) throws when no row has the key, so a missing chimney fails the test
    // instead of comparing empty text.
    std::string Columns(std::int32_t id) {
        const auto rows = db.Rows(
            "SELECT nev, ajanlatazon, magassag, engedmeny, mennyiseg, egysegar, nettoertek, hatasos, "
            "teljesitmeny, "
            "hatasos2, teljesitmeny2, tengerszint, palettaazon, palettamennyiseg, palettaegysegar, "
            "CSOMAGOLAS_AR, "
            "kemenyazon, tisztitoajto1, tisztitoajto2, fustcso190, fustcso145, fustcso1csk, fustcso290, "
            "fustcso245, "
            "fustcso2csk, bekotesek1, NVQbekotesek1, bekotesek2, NVQbekotesek2, fustcsogumi1, fustcsogumi2, "
            "betonfedlap, zsaluzogyuru, esovedo1, esovedo2, merevitoszett, tisztitoajtotipus1, "
            "tisztitoajtotipus2 "
            "FROM ajanlatkemenyei WHERE azon=" +
            std::to_string(id));
        std::string s;
        for (const auto& v : rows.at(0)) {
            // The separator goes in front of every value but the first. A first value that is
            // itself empty would also get none, which the rows compared here never have.
            s += (s.empty() ? "" : "|") + v.value_or("<null>");
        }
        return s;
    }
    PricingDb db;
    std::int32_t part = 0;
};

// Texts already normal come back as they are; any other is split, its counts normalised and joined again.
TEST(ChimneyStatements, RubberTextNormalised) {
    // As the cases show, an item whose count is not a whole number in the 32-bit range becomes 0
    // (2147483648, -1, "1=2", "x"). An item with no '=' keeps nothing and becomes "=0", and an
    // empty item between commas becomes "=0" in place. A quoted item holding a comma stays one
    // item and is quoted again with its quotes doubled.
    const struct {
        std::string text, normal;
    } cases[] = {
        {"", ""},
        {"EBGF8=0,EBGF10=12,EBGF12=999999999", "EBGF8=0,EBGF10=12,EBGF12=999999999"},
        {"=5", "=5"},
        {"EBGF8=007,EBGF10=x", "EBGF8=7,EBGF10=0"},
        {"EBGF8= 1", "EBGF8=1"},
        {"EBGF8=-1", "EBGF8=0"},
        {"EBGF8=2147483647", "EBGF8=2147483647"},
        {"EBGF8=2147483648", "EBGF8=0"},
        {"EBGF8=1=2", "EBGF8=0"},
        {"EBGF8=1,", "EBGF8=1,=0"},
        {"EBGF8", "=0"},
        {"EBGF8=1,,EBGF10=2", "EBGF8=1,=0,EBGF10=2"},
        {"EBGF8=", "EBGF8=0"},
        {"\"EB,GF\"=1", "\"\"\"EB,GF\"\"=1\""},
    };
    // The input text is streamed into each failure so the failing case can be found among the
    // others.
    for (const auto& c : cases)
        EXPECT_EQ(NormalizedRubberText(c.text, NumberLocale::hungarian()), c.normal) << c.text;
}

TEST_F(ChimneyRecords, SavingANewChimneyWritesTheColumnsGeneratesAndPrices) {
    // The canned answer asks for 3 of TSTA size 14, the fixture's only part, so the generated part
    // list holds that one row.
    CannedCalculator calculator(CannedAnswer("", {{"TSTA", "14", "3"}}));
    const ChimneySaveResult r = SaveNewChimney(db.ctx(), TwoFlues(), calculator, nullptr);
    ASSERT_GT(r.ChimneyId, 0);
    const std::string combination = db.Scalar("SELECT azon FROM v_kemenyek WHERE kemenytipuskod1='QRV' AND "
                                              "meret1='14' AND kemenytipuskod2='QRV' AND "
                                              "meret2='14' AND szellozo='S'");
    // Unit price and net come from pricing: 3 x 100 at 12.5 % = 3 x 88 (0 decimals) = 264, two chimneys 528.
    EXPECT_EQ(Columns(r.ChimneyId), "O'Brien 1.|" + std::to_string(db.offerId) +
                                        "|8.33|12.5|2|264.0|528.0|0.0|0|0.0|0|0|3|1|6800.0|2500.0|" +
                                        combination +
                                        "|T|F|1|0|0|0|0|1|0|0|1|0|EBGF8=1,EBGF10=0||1|F|EV| |T|G|G");
    EXPECT_TRUE(r.Generated);
    // A part row reads "kod|part key|quantity|unit price|net|flue|modified". A generated row is
    // 'F', and 300.0 is the undiscounted 3 x 100; the discount shows only in the chimney's price.
    EXPECT_EQ(db.PartRows(r.ChimneyId),
              (std::vector<std::string>{"TSTA|" + std::to_string(part) + "|3|100.0|300.0|1|F"}));
    // The generated part row carries the same offer key as its chimney.
    EXPECT_EQ(db.Scalar("SELECT ajanlatazon FROM kemenyalkatreszei WHERE ajanlatkemenyeazon=" +
                        std::to_string(r.ChimneyId)),
              std::to_string(db.offerId));
    // The offer has 0 decimals, so the summary's net sum is written as a whole number; at 528 no
    // grouping separator is needed.
    EXPECT_EQ(r.Summary.texts.pOCNettoSum, "528");
}

// Height 0 skips generation entirely: the calculator gets no request and Generated stays false.
// The row still gets a price of 0.0 even though Quantity is 2.
TEST_F(ChimneyRecords, ANewChimneyOfHeightZeroIsSavedAndPricedWithoutParts) {
    CannedCalculator calculator(CannedAnswer("", {{"TSTA", "14", "3"}}));
    ChimneyRecord record = TwoFlues();
    record.Height = "0";
    const ChimneySaveResult r = SaveNewChimney(db.ctx(), record, calculator, nullptr);
    EXPECT_FALSE(r.Generated);
    EXPECT_TRUE(calculator.requests.empty());
    EXPECT_TRUE(db.PartRows(r.ChimneyId).empty());
    EXPECT_EQ(db.Scalar("SELECT egysegar || '/' || nettoertek FROM ajanlatkemenyei WHERE azon=" +
                        std::to_string(r.ChimneyId)),
              "0.0/0.0");
}

TEST_F(ChimneyRecords, QuickModeCarriesTheWorkingChimneysHandEditedRowsOver) {
    db.quickMode = true;
    // Rows under chimney -1 belong to the working chimney. HAND is hand-edited ('T') and GEN
    // generated ('F'), so only HAND should survive the move.
    db.AddPartRow(-1, "HAND", 2, 5, 10, "T");
    db.AddPartRow(-1, "GEN", 1, 5, 5, "F");
    CannedCalculator calculator(CannedAnswer("", {{"TSTA", "14", "1"}}));
    ChimneyRecord record = TwoFlues();
    record.Discount = "0";
    const ChimneySaveResult r = SaveNewChimney(db.ctx(), record, calculator, nullptr);
    // Moved means the working chimney's hand-edited rows were carried to the new chimney: HAND
    // arrives under the new key with part key 0 beside the newly generated TSTA row, and GEN is
    // dropped.
    EXPECT_EQ(r.ModifiedParts, ModifiedPartsMove::Moved);
    EXPECT_EQ(db.PartRows(r.ChimneyId),
              (std::vector<std::string>{"HAND|0|2|5.0|10.0|1|T",
                                        "TSTA|" + std::to_string(part) + "|1|100.0|100.0|1|F"}));
    // In quick mode the editor's quantity (2) and discount price the saved chimney: (2 x 5 + 100) x 2.
    EXPECT_EQ(db.Scalar("SELECT egysegar || '/' || nettoertek FROM ajanlatkemenyei WHERE azon=" +
                        std::to_string(r.ChimneyId)),
              "110.0/220.0");
}

// The hand-edited row added after the first save must survive the regeneration, while the
// generated row is replaced with the new answer's quantity 4.
TEST_F(ChimneyRecords, SavingAnEditedChimneyUpdatesAndRegenerates) {
    CannedCalculator calculator(CannedAnswer("", {{"TSTA", "14", "1"}}));
    const std::int32_t id = SaveNewChimney(db.ctx(), TwoFlues(), calculator, nullptr).ChimneyId;
    db.AddPartRow(id, "HAND", 1, 5, 5, "T", db.offerId);
    ChimneyRecord edited = TwoFlues();
    edited.Name = "renamed";
    edited.Quantity = "5";
    // Clearing flue 2 and ventilation changes the combination the edit must find:
    // kemenytipuskod2='' and szellozo=''.
    edited.Flue[1].TypeName = edited.Flue[1].TypeCode = "";
    edited.Flue[1].Size = "";
    edited.Ventilated = false;
    calculator.answer = CannedAnswer("", {{"TSTA", "14", "4"}});
    PricingContext ctx = db.ctx();
    ctx.OfferId = db.AddOffer("Other", "HUF", 0, 1); // an edit never changes the offer
    // Priced with the row's 12.5 %: R(5 x 0.875) x 1 + R(100 x 0.875) x 4 = 4 + 352, five chimneys 1780.
    const ChimneySaveResult r = SaveEditedChimney(ctx, id, edited, calculator, nullptr);
    EXPECT_TRUE(r.Generated);
    const std::string combination = db.Scalar("SELECT azon FROM v_kemenyek WHERE kemenytipuskod1='QRV' AND "
                                              "meret1='14' AND kemenytipuskod2='' AND szellozo=''");
    const std::string columns = Columns(id);
    // Only the head up to the first cleaner-door columns is compared. That part covers the name,
    // the offer key kept from the first save, the new quantity and price, and the new combination.
    EXPECT_EQ(columns.substr(0, columns.find("|T|F|")),
              "renamed|" + std::to_string(db.offerId) +
                  "|8.33|12.5|5|356.0|1780.0|0.0|0|0.0|0|0|3|1|6800.0|2500.0|" + combination);
    EXPECT_EQ(db.PartRows(id),
              (std::vector<std::string>{"HAND|0|1|5.0|5.0|1|T",
                                        "TSTA|" + std::to_string(part) + "|4|100.0|400.0|1|F"}));
}

// Another copy of the program changed the chimney or a part row after this copy read it: the save writes
// nothing (the other copy's change stays, no parts are regenerated) and says so.
TEST_F(ChimneyRecords, AChimneyOrPartRowChangedElsewhereIsNotSavedOver) {
    CannedCalculator calculator(CannedAnswer("", {{"TSTA", "14", "1"}}));
    const std::int32_t id = SaveNewChimney(db.ctx(), TwoFlues(), calculator, nullptr).ChimneyId;
    const std::string key = " WHERE azon=" + std::to_string(id);
    // The version is read before the other change, standing for what this copy loaded into its
    // editor.
    const RecordVersion loaded = RecordVersion::Read(db.ds().dsWrk, "ajanlatkemenyei", id);
    db.Exec("UPDATE ajanlatkemenyei SET nev='named elsewhere'" + key);
    const std::vector<std::string> rowsBefore = db.PartRows(id);
    calculator.answer = CannedAnswer("", {{"TSTA", "14", "9"}});
    ChimneyRecord edited = TwoFlues();
    edited.Quantity = "7";
    // The stale version makes the save throw RecordChangedError. The lines after it show that
    // neither the other change nor the part rows were touched.
    EXPECT_THROW(SaveEditedChimney(db.ctx(), id, edited, calculator, nullptr, loaded), RecordChangedError);
    EXPECT_EQ(db.Scalar("SELECT nev || '/' || mennyiseg FROM ajanlatkemenyei" + key),
              "named elsewhere/" + TwoFlues().Quantity);
    EXPECT_EQ(db.PartRows(id), rowsBefore);
    // Read again after the other change, the same save goes through.
    const RecordVersion again = RecordVersion::Read(db.ds().dsWrk, "ajanlatkemenyei", id);
    // A version read after the other change lets the same edit through, and its quantity 7 is
    // written.
    EXPECT_NO_THROW(SaveEditedChimney(db.ctx(), id, edited, calculator, nullptr, again));
    EXPECT_EQ(db.Scalar("SELECT mennyiseg FROM ajanlatkemenyei" + key), "7");

    db.AddPartRow(id, "HAND", 1, 5, 5, "T", db.offerId);
    const std::string row = db.Scalar("SELECT azon FROM kemenyalkatreszei WHERE kod='HAND'");
    const RecordVersion partLoaded = RecordVersion::Read(db.ds().dsWrk, "kemenyalkatreszei", std::stoi(row));
    db.Exec("UPDATE kemenyalkatreszei SET mennyiseg=2 WHERE azon=" + row);
    // The part-row edit is checked the same way. The other copy's quantity 2 stays, not this
    // copy's 6.
    EXPECT_THROW(SaveEditedPartRow(db.ctx(), id, std::stoi(row), "6", "5", ChimneyRecord{}, partLoaded),
                 RecordChangedError);
    EXPECT_EQ(db.Scalar("SELECT mennyiseg FROM kemenyalkatreszei WHERE azon=" + row), "2");
}

TEST_F(ChimneyRecords, EditModeReadsTheSavedRecordBack) {
    ChimneyCodeNamePairs pairs;
    // The pair maps QRV to the name the read fills into TypeName. Without it TypeName would have
    // no name to take.
    pairs.addType("QRV", "Quattro");
    CannedCalculator calculator(CannedAnswer("", {}));
    const std::int32_t id = SaveNewChimney(db.ctx(), TwoFlues(), calculator, nullptr).ChimneyId;
    const StoredChimney s = ReadStoredChimney(db.ds().dsCom, id, pairs, db.locale);
    ASSERT_TRUE(s.Found);
    const ChimneyRecord& r = s.Record;
    EXPECT_EQ(r.Name, "O'Brien 1.");
    // Numbers come back in the locale's comma form, matching what the record was saved from.
    EXPECT_EQ(r.Height, "8,33");
    EXPECT_EQ(r.Discount, "12,5");
    EXPECT_EQ(r.Quantity, "2");
    EXPECT_EQ(r.PaletteId, 3);
    EXPECT_EQ(r.PaletteUnitPrice, "6800");
    EXPECT_TRUE(r.Ventilated);
    EXPECT_EQ(r.Cover, 1);
    EXPECT_FALSE(r.MoulderRing);
    EXPECT_TRUE(r.BraceSet);
    const FlueRecord& f1 = r.First();
    EXPECT_EQ(f1.TypeCode, "QRV");
    EXPECT_EQ(f1.TypeName, "Quattro");
    EXPECT_EQ(f1.Size, "14");
    EXPECT_TRUE(f1.UpperCleanerDoor);
    // The concatenation follows the order Adapter90, Adapter45, AdapterCockle, Connections,
    // LasConnections, so "10000" and "00110" check each count against the flue it was saved for.
    EXPECT_EQ(f1.Adapter90 + f1.Adapter45 + f1.AdapterCockle + f1.Connections + f1.LasConnections, "10000");
    EXPECT_EQ(f1.UptakeRubber, "EBGF8=1,EBGF10=0");
    EXPECT_EQ(f1.RainProtector, "EV");
    const FlueRecord& f2 = r.Second();
    EXPECT_FALSE(f2.UpperCleanerDoor);
    EXPECT_EQ(f2.Adapter90 + f2.Adapter45 + f2.AdapterCockle + f2.Connections + f2.LasConnections, "00110");
    EXPECT_EQ(f2.RainProtector, " ");
    EXPECT_EQ(s.Quantity, 2);
    // A chimney whose combination is gone reads empty.
    db.Exec("UPDATE ajanlatkemenyei SET kemenyazon=0 WHERE azon=" + std::to_string(id));
    const StoredChimney gone = ReadStoredChimney(db.ds().dsCom, id, pairs, db.locale);
    EXPECT_FALSE(gone.Found);
    EXPECT_EQ(gone.Record.Name, "");
    EXPECT_EQ(gone.Record.First().TypeCode, "");
    EXPECT_FALSE(gone.Record.First().UpperCleanerDoor);
    EXPECT_EQ(gone.Quantity, 0);
}

TEST_F(ChimneyRecords, PriceSettingsOfTheOffer) {
    struct Case {
        const char* currency;
        int decimals;
        bool matches;
    };
    // Only an exact currency text and the same decimals match the settings: "huf" fails, so the
    // comparison is case-sensitive.
    const Case cases[] = {{"HUF", 0, true}, {"HUF", 2, false}, {"EUR", 0, false}, {"huf", 0, false}};
    for (const Case& c : cases) {
        const std::int32_t offer = db.AddOffer("o", c.currency, c.decimals, 1);
        EXPECT_EQ(OfferMatchesPriceSettings(db.ds().dsWrk, offer, db.info), c.matches)
            << c.currency << c.decimals;
    }
}

TEST_F(ChimneyRecords, PalletListOfTheCurrentCurrency) {
    // Three HUF pallets and one EUR pallet are added. The last HUF one marks its default with a
    // lower-case 't'.
    db.Exec(
        "INSERT INTO palettak (nev, ar, csomagolas_ar, penznem, tizedesjegyek, alapert) VALUES "
        "('zzz', 1.5, 2, 'HUF', 0, 'T'), ('aaa', 7, 8, 'HUF', 0, 'T'), ('EUR pallet', 1, 1, 'EUR', 0, 'T'),"
        "('lower t', 1, 1, 'HUF', 0, 't')");
    const PaletteList add = ReadPaletteList(db.ds().dsWrk, db.info, true, db.locale);
    std::string names;
    for (const PaletteItem& i : add.Items) {
        names += i.Name + ";";
    }
    // The list holds only the current currency's pallets, sorted by name. It includes the
    // database's own rows beside the ones inserted above, and the EUR pallet is left out.
    EXPECT_EQ(names, "aaa;Egyutas raklap;EUR raklap (visszaváltható);lower t;Ládás csomagolás;zzz;");
    // The last default in name order wins.
    EXPECT_EQ(add.DefaultIndex, 5);
    // zzz's price 1.5 comes back in the locale's comma form. Its packing price 2 carries no
    // decimals, as the currency has 0.
    EXPECT_EQ(add.DefaultUnitPrice, "1,5");
    EXPECT_EQ(add.DefaultPackingPrice, "2");
    // Passing false gives the same items without choosing a default, so DefaultIndex stays -1.
    const PaletteList edit = ReadPaletteList(db.ds().dsWrk, db.info, false, db.locale);
    EXPECT_EQ(edit.Items.size(), 6u);
    EXPECT_EQ(edit.DefaultIndex, -1);
    // With 2 currency decimals the chosen pallet's prices come back padded to two places, such as
    // "4500,00".
    db.info.CurrencyDecimals = 2;
    const PalettePrices prices = ChosenPalettePrices(db.ds().dsWrk, 1, db.info, db.locale);
    EXPECT_EQ(prices.UnitPrice, "4500,00");
    EXPECT_EQ(prices.PackingPrice, "1200,00");
}

// The chimney row is inserted by hand, with discount 0 and quantity 1, under an offer of 2
// decimals. Part-row prices are therefore read and written with two places.
TEST_F(ChimneyRecords, PartRowsAddedAndEdited) {
    db.info.CurrencyDecimals = 2;
    db.StorePriceSettings();
    db.offerId = db.AddOffer("Offer of 2 decimals", "HUF", 2, 1);
    const std::int32_t chimney = 31;
    db.Exec("INSERT INTO ajanlatkemenyei (azon, nev, ajanlatazon, ENGEDMENY, MENNYISEG) VALUES (31, 'c', " +
            std::to_string(db.offerId) + ", 0, 1)");
    const std::int32_t bku =
        std::stoi(db.Scalar("SELECT min(azon) FROM alkatreszek WHERE alkatresztipuskod='BKU'"));
    PartRowInput input;
    input.PartId = bku;
    // The quantity "1" + kNbsp + "000" is read as 1000 and the net "10 500,00" as 10500.0. A new
    // row is stored as hand-edited 'T' with the flue number 2.
    input.Quantity = "1" + kNbsp + "000";
    input.UnitPrice = "10,50";
    input.NetTotal = "10" + kNbsp + "500,00";
    input.FlueNumber = "2";
    ChimneyRecord editor;
    const PartRowPricing added = SaveNewPartRow(db.ctx(), chimney, input, editor);
    PriceSummary s = added.Summary;
    EXPECT_EQ(db.PartRows(chimney),
              (std::vector<std::string>{"BKU|" + std::to_string(bku) + "|1000|10.5|10500.0|2|T"}));
    // The save hands over the new row's key.
    EXPECT_EQ(std::to_string(added.InsertedRowId),
              db.Scalar("SELECT azon FROM kemenyalkatreszei WHERE ajanlatkemenyeazon=31"));
    EXPECT_EQ(s.texts.pOCNettoSum, "10" + kNbsp + "500,00");
    // A quantity that is no whole number never reaches SQL, and nothing is written.
    for (const char* bad : {"3); DELETE FROM ajanlatok; --", "2,5", "x", "1e3"}) {
        input.Quantity = bad;
        EXPECT_THROW(SaveNewPartRow(db.ctx(), chimney, input, editor), NumberTextError) << bad;
    }
    input.Quantity = "1";
    // The flue number is checked as a whole number too, and the part-row count staying 1 shows
    // none of these tries wrote a row.
    input.FlueNumber = "one";
    EXPECT_THROW(SaveNewPartRow(db.ctx(), chimney, input, editor), NumberTextError);
    EXPECT_EQ(db.PartRows(chimney).size(), 1u);
    // Two offers exist, the fixture's and the one added above, so the injected DELETE never ran.
    EXPECT_EQ(db.Scalar("SELECT count(*) FROM ajanlatok"), "2"); // nothing deleted

    const std::int32_t row =
        std::stoi(db.Scalar("SELECT azon FROM kemenyalkatreszei WHERE ajanlatkemenyeazon=31"));
    // The row is set back to 'F' so that the edit is seen to mark it hand-edited again.
    db.Exec("UPDATE kemenyalkatreszei SET modositva='F' WHERE azon=" + std::to_string(row));
    EXPECT_THROW(SaveEditedPartRow(db.ctx(), chimney, row, "4 OR 1=1", "10,5", editor), NumberTextError);
    // The net follows the given text rounded to the currency's 2 decimals: 0,335 becomes 0.34, and
    // 3 x 0.34 gives 1.02. The unit price stays 10.5, and the summary's 31.5 equals 3 x 10.5.
    s = SaveEditedPartRow(db.ctx(), chimney, row, "3", "0,335", editor).Summary;
    // Net = 3 x 0.34 unrounded; the row becomes hand-edited.
    EXPECT_EQ(db.PartRows(chimney),
              (std::vector<std::string>{"BKU|" + std::to_string(bku) + "|3|10.5|1.02|2|T"}));
    EXPECT_EQ(s.UnitPrice, 31.5);

    // The names come from the part type's lnev and the part's nev, and the numbers come back in
    // the locale's comma form.
    const StoredPartRow stored = ReadStoredPartRow(db.ds().dsCom, db.ds().dsWrk, row, db.locale);
    EXPECT_TRUE(stored.Found);
    EXPECT_EQ(stored.Name, db.Scalar("SELECT lnev FROM alkatresztipusok WHERE kod='BKU'"));
    EXPECT_EQ(stored.PartName, db.Scalar("SELECT nev FROM alkatreszek WHERE azon=" + std::to_string(bku)));
    EXPECT_EQ(stored.Quantity, "3");
    EXPECT_EQ(stored.UnitPrice, "10,5");
    EXPECT_EQ(stored.NetTotal, "1,02");
    EXPECT_EQ(stored.FlueNumber, "2");
    EXPECT_TRUE(stored.Modified);
}

// The part list's three units of work each carry the chimney's new price: a repricing that fails (the
// chimney's row refuses the update) leaves the row as it was too, and without the fault the row and the
// stored price change together. A delete takes only a hand-edited row.
TEST(PartRowUnits, TheRowsChangeAndTheChimneysNewPriceGoTogether) {
    // GeneratedRowKept tries to delete the generated GEN row, which the expected rows show is left
    // in place.
    enum class Unit { NewRow, EditedRow, DeletedRow, GeneratedRowKept };
    const struct {
        Unit unit;
        const char* rows; // the chimney's rows afterwards, "kod|mennyiseg|modositva" in key order
    } cases[] = {
        {Unit::NewRow, "GEN|4|F HAND|2|T NEW|3|T"},
        {Unit::EditedRow, "GEN|4|F HAND|-1|T"},
        {Unit::DeletedRow, "GEN|4|F"},
        {Unit::GeneratedRowKept, "GEN|4|F HAND|2|T"},
    };
    for (const auto& c : cases) {
        // Each case runs on its own fresh database, and the trace names the case by the enum's
        // number.
        SCOPED_TRACE(static_cast<int>(c.unit));
        PricingDb db;
        db.offerId = db.AddOffer("Offer", "HUF", 0, 1);
        db.Exec(
            "INSERT INTO ajanlatkemenyei (azon, nev, ajanlatazon, engedmeny, mennyiseg) VALUES (31, 'c', " +
            std::to_string(db.offerId) + ", 0, 2)");
        db.AddPartRow(31, "GEN", 4, 10, 40, "F", db.offerId);
        db.AddPartRow(31, "HAND", 2, 10, 20, "T", db.offerId);
        // Called before the snapshot, so the failing run below is compared against the state this
        // call leaves.
        AppreciateOffersChimney(db.ctx(), 31, ChimneyRecord{});
        const auto rowOf = [&db](const char* kod) {
            return std::stoi(
                db.Scalar(std::string("SELECT azon FROM kemenyalkatreszei WHERE kod='") + kod + "'"));
        };
        const auto run = [&] {
            switch (c.unit) {
            case Unit::NewRow: {
                PartRowInput input;
                input.Quantity = "3";
                input.UnitPrice = input.NetTotal = "10";
                input.FlueNumber = "1";
                // The first catalogue part's type code is renamed to NEW so that the added row can
                // be told apart by kod.
                db.Exec("UPDATE alkatreszek SET alkatresztipuskod='NEW' WHERE azon=(SELECT min(azon) FROM "
                        "alkatreszek)");
                input.PartId = std::stoi(db.Scalar("SELECT min(azon) FROM alkatreszek"));
                SaveNewPartRow(db.ctx(), 31, input, ChimneyRecord{});
                break;
            }
            case Unit::EditedRow:
                // A negative whole quantity is accepted and stored as -1.
                SaveEditedPartRow(db.ctx(), 31, rowOf("HAND"), "-1", "10", ChimneyRecord{});
                break;
            case Unit::DeletedRow:
                DeletePartRow(db.ctx(), 31, rowOf("HAND"), ChimneyRecord{});
                break;
            case Unit::GeneratedRowKept:
                DeletePartRow(db.ctx(), 31, rowOf("GEN"), ChimneyRecord{});
                break;
            }
        };
        const std::string before = db.UserRows();
        // The trigger aborts any update of the chimney's egysegar, so each unit fails at its
        // repricing step. The equal snapshot after the throw shows its part row change was undone
        // with it, and no transaction was left open.
        db.Exec("CREATE TRIGGER refuse BEFORE UPDATE OF egysegar ON ajanlatkemenyei BEGIN SELECT "
                "RAISE(ABORT, 'refused'); END");
        EXPECT_THROW(run(), DatabaseError);
        EXPECT_EQ(db.UserRows(), before);
        EXPECT_FALSE(db.ds().dsCom.InTransaction());
        db.Exec("DROP TRIGGER refuse");
        // With the trigger gone the same unit goes through, and its rows are checked in key order.
        run();
        std::string rows;
        for (const SqlRow& r :
             db.Rows("SELECT kod || '|' || mennyiseg || '|' || modositva FROM kemenyalkatreszei "
                     "WHERE ajanlatkemenyeazon=31 ORDER BY azon"))
            rows += (rows.empty() ? "" : " ") + r[0].value_or("");
        EXPECT_EQ(rows, c.rows);
        // An empty result means every chimney's stored price agrees with its part rows after the
        // unit.
        EXPECT_EQ(PriceDisagreementsOf(db.file()), "");
    }
}

} // namespace
} // namespace fluvora::test
