// Another copy of the program on the same database file acts between this copy's reading and its writing:
// it deletes a record a unit's rows point at, changes the price settings or the VAT, or changes the
// catalogue's prices. Every unit of work that prices a chimney or a part row reads what it depends on
// inside its own transaction, and refuses, writing nothing, where the other copy changed it.
#include "PricingDb.h"

#include "common/db/RecordExistence.h"
#include "common/db/StoredInfo.h"
#include "configurator/pricing/ChimneySave.h"
#include "configurator/pricing/PartRowStatements.h"
#include "configurator/pricing/PriceSettingsCheck.h"
#include "configurator/quick/rules/QuickOfferCreation.h"

#include <gtest/gtest.h>

#include <functional>

namespace fluvora::test {
namespace {

// On pallet 2.
ChimneyRecord Qrv14(const std::string& height) {
    ChimneyRecord r = OneFlue("QRV", height);
    r.Quantity = "1";
    r.PaletteId = 2;
    r.PaletteQuantity = "1";
    return r;
}

// This copy's world: an offer with a saved chimney (on pallet 2) holding a generated and a hand-edited row,
// and the working chimney -1 of a new chimney of the same offer, priced.
struct World {
    PricingDb db;
    std::int32_t customer = 0;
    std::int32_t chimney = 0;
    std::int32_t handRow = 0;
    CannedCalculator calculator{CannedAnswer("", {{"TSTA", "14", "2"}})};

    World() {
        db.Exec("INSERT INTO vevok (azon, nev) VALUES (31, 'Kovács Bt.')");
        customer = 31;
        db.offerId = db.AddOffer("Offer", "HUF", 0, 1);
        db.Exec("UPDATE ajanlatok SET vevoazon=31, eladoazon=1");
        db.AddPart("TSTA", "14", 100, 100);
        chimney = SaveNewChimney(db.ctx(), Qrv14("6"), calculator, nullptr).ChimneyId;
        db.AddPartRow(chimney, "HAND", 1, 5, 5, "T", db.offerId);
        handRow = std::stoi(db.Scalar("SELECT max(azon) FROM kemenyalkatreszei"));
        PriceChimney(db.ctx(), -1, Qrv14("8"), calculator, nullptr);
    }
    PartRowInput Row() const {
        PartRowInput input;
        input.Quantity = "1";
        input.UnitPrice = input.NetTotal = "5";
        input.FlueNumber = "1";
        return input;
    }
    void NewQuickOffer(Dataset& ds, std::int32_t& made) const {
        made = CreateQuickOffer(ds, ds, customer, 1, "QRV14 - 8 m.", "2026.12.13.", {0, "HUF", 1});
    }
};

struct Unit {
    const char* name;
    std::function<void(World&)> run;
};

// Every unit of work of the chimney editor, its part list and a saved chimney's part rows.
std::vector<Unit> Units() {
    return {
        {"Price", [](World& w) { PriceChimney(w.db.ctx(), -1, Qrv14("9"), w.calculator, nullptr); }},
        {"Price of an edited chimney",
         [](World& w) { PriceChimney(w.db.ctx(), -1, Qrv14("9"), w.calculator, nullptr, w.chimney); }},
        {"OK of a new chimney",
         [](World& w) { SaveNewChimney(w.db.ctx(), Qrv14("8"), w.calculator, nullptr); }},
        {"OK of a quick chimney into a new offer",
         [](World& w) {
             std::int32_t made = 0;
             SaveNewChimney(w.db.ctx(), Qrv14("8"), w.calculator, nullptr, [&](Dataset& ds) {
                 w.NewQuickOffer(ds, made);
                 return made;
             });
         }},
        {"OK of an edited chimney",
         [](World& w) { SaveEditedChimney(w.db.ctx(), w.chimney, Qrv14("9"), w.calculator, nullptr); }},
        {"a part row added to the part list",
         [](World& w) { SaveNewPartRow(w.db.ctx(), -1, w.Row(), Qrv14("8")); }},
        {"a part row added to a saved chimney",
         [](World& w) { SaveNewPartRow(w.db.ctx(), w.chimney, w.Row(), ChimneyRecord{}); }},
        {"a part row of a saved chimney changed",
         [](World& w) { SaveEditedPartRow(w.db.ctx(), w.chimney, w.handRow, "3", "5", ChimneyRecord{}); }},
        {"a part row of a saved chimney deleted",
         [](World& w) { DeletePartRow(w.db.ctx(), w.chimney, w.handRow, ChimneyRecord{}); }},
    };
}

// What the other copy deletes, as the program's deletes do it (a chimney and an offer with their rows).
struct Deletion {
    const char* name;
    const char* sql;
    TDataTable kind;
};

const Deletion kDeletions[] = {
    {"the offer",
     "DELETE FROM kemenyalkatreszei WHERE ajanlatazon=%o AND ajanlatkemenyeazon>=0; DELETE FROM "
     "ajanlatkemenyei WHERE ajanlatazon=%o AND azon>=0; DELETE FROM ajanlatok WHERE azon=%o",
     dtOffers},
    {"the chimney",
     "DELETE FROM kemenyalkatreszei WHERE ajanlatkemenyeazon=%c; DELETE FROM ajanlatkemenyei "
     "WHERE azon=%c",
     dtOffersChimneys},
    {"the pallet", "UPDATE ajanlatkemenyei SET palettaazon=1; DELETE FROM palettak WHERE azon=2", dtPalettes},
    {"the customer", "DELETE FROM vevok WHERE azon=31", dtCustomers},
};

std::string With(std::string sql, const World& w) {
    for (const auto& [mark, value] : {std::pair{"%o", w.db.offerId}, std::pair{"%c", w.chimney}})
        for (std::size_t at; (at = sql.find(mark)) != std::string::npos;)
            sql.replace(at, 2, std::to_string(value));
    return sql;
}

// Which record a unit names when the other copy deleted one it depends on; none where it depends on none
// of them (a part row of the working chimney does not point at a saved chimney, a saved chimney's part row
// takes no pallet from the editor, only the quick OK creates an offer for a customer). Every unit that
// prices the editor's chimney charges its pallet: Price, OK and a row of the editor's part list.
std::optional<TDataTable> Refusal(const std::string& unit, TDataTable deleted) {
    const bool quick = unit == "OK of a quick chimney into a new offer";
    const bool savedChimney = unit.find("saved chimney") != std::string::npos ||
                              unit == "OK of an edited chimney" || unit == "Price of an edited chimney";
    const bool pallet = unit.rfind("OK", 0) == 0 || unit.rfind("Price", 0) == 0 ||
                        unit == "a part row added to the part list";
    switch (deleted) {
    case dtOffers:
        // The offer's delete takes its chimneys: a unit on a saved chimney names the chimney.
        if (quick)
            return std::nullopt;
        return savedChimney ? dtOffersChimneys : dtOffers;
    case dtOffersChimneys:
        return savedChimney ? std::optional(dtOffersChimneys) : std::nullopt;
    case dtPalettes:
        return pallet ? std::optional(dtPalettes) : std::nullopt;
    case dtCustomers:
        return quick ? std::optional(dtCustomers) : std::nullopt;
    default:
        return std::nullopt;
    }
}

TEST(OtherCopyUnits, NoUnitWritesARowThatPointsAtARecordAnotherCopyDeleted) {
    for (const Unit& unit : Units()) {
        for (const Deletion& deletion : kDeletions) {
            const std::optional<TDataTable> named = Refusal(unit.name, deletion.kind);
            if (!named)
                continue;
            SCOPED_TRACE(std::string(unit.name) + " after another copy deleted " + deletion.name);
            World w;
            w.db.Exec(With(deletion.sql, w));
            const std::string before = w.db.UserRows();
            try {
                unit.run(w);
                ADD_FAILURE() << "not refused";
            } catch (const RecordDeletedError& e) {
                EXPECT_EQ(e.Kind(), *named);
            }
            EXPECT_EQ(w.db.UserRows(), before);
            EXPECT_EQ(
                w.db.Scalar("SELECT count(*) FROM ajanlatkemenyei WHERE azon>=0 AND (ajanlatazon NOT IN "
                            "(SELECT azon FROM ajanlatok) OR palettaazon NOT IN (SELECT azon FROM "
                            "palettak))"),
                "0");
            EXPECT_EQ(w.db.Scalar("SELECT count(*) FROM kemenyalkatreszei WHERE ajanlatkemenyeazon>=0 AND "
                                  "ajanlatkemenyeazon NOT IN (SELECT azon FROM ajanlatkemenyei)"),
                      "0");
            EXPECT_EQ(
                w.db.Scalar("SELECT count(*) FROM ajanlatok WHERE vevoazon NOT IN (SELECT azon FROM vevok)"),
                deletion.kind == dtCustomers ? "1" : "0"); // the offer this copy had before
        }
    }
}

// A new offer that takes the key of the deleted one holds nothing of a chimney filed into the old one.
TEST(OtherCopyUnits, AKeyTakenAgainAdoptsNoRowsOfARefusedSave) {
    World w;
    const std::int32_t offer = w.db.offerId;
    w.db.Exec(With(kDeletions[0].sql, w));
    EXPECT_THROW(SaveNewChimney(w.db.ctx(), Qrv14("8"), w.calculator, nullptr), RecordDeletedError);
    const std::int32_t again = w.db.AddOffer("Another customer", "HUF", 0, 1);
    ASSERT_EQ(again, offer);
    EXPECT_EQ(w.db.Scalar("SELECT count(*) FROM ajanlatkemenyei WHERE ajanlatazon=" + std::to_string(again)),
              "0");
    EXPECT_EQ(
        w.db.Scalar("SELECT count(*) FROM kemenyalkatreszei WHERE ajanlatkemenyeazon>=0 AND ajanlatazon=" +
                    std::to_string(again)),
        "0");
}

TEST(OtherCopyUnits, AChangeOfThePriceSettingsRefusesEveryUnitWithTheStoredSettings) {
    for (const Unit& unit : Units()) {
        SCOPED_TRACE(unit.name);
        World w;
        w.db.Exec("UPDATE info SET penznem='EUR', tizedesjegyek=2, valutaertek=392.45");
        const std::string before = w.db.UserRows();
        try {
            unit.run(w);
            ADD_FAILURE() << "not refused";
        } catch (const PriceSettingsChangedError& e) {
            EXPECT_EQ(e.Stored().CurrencyCode, "EUR");
            EXPECT_EQ(e.Stored().CurrencyDecimals, 2);
            EXPECT_DOUBLE_EQ(e.Stored().CurrencyRate, 392.45);
        }
        EXPECT_EQ(w.db.UserRows(), before);
        // Taken over, the stored settings meet the offer of the settings of before.
        TakePriceSettings(w.db.info, ReadStoredInfo(w.db.ds().dsWrk));
        if (std::string(unit.name) != "OK of a quick chimney into a new offer") {
            EXPECT_THROW(unit.run(w), OfferPriceSettingsError);
            EXPECT_EQ(w.db.UserRows(), before);
        }
    }
}

// The save files the figures the editor's summary shows after this session's Price, or nothing: another
// copy's new catalogue prices or VAT between Price and OK refuse it with the figures it would file.
TEST(OtherCopyUnits, AnOkFilesTheFiguresItsPriceShowedOrNothing) {
    struct Change {
        const char* name;
        const char* sql;
    };
    const Change changes[] = {
        {"catalogue prices doubled", "UPDATE alkatreszek SET egysegar=2*egysegar, egysegarhuf=2*egysegarhuf"},
        {"VAT 25 %", "UPDATE info SET afa=25"},
    };
    for (const bool edited : {false, true}) {
        for (const Change& change : changes) {
            SCOPED_TRACE(std::string(edited ? "edited chimney, " : "new chimney, ") + change.name);
            World w;
            const ChimneyRecord record = Qrv14("9");
            const auto shown = PriceChimney(w.db.ctx(), -1, record, w.calculator, nullptr,
                                            edited ? std::optional(w.chimney) : std::nullopt);
            ASSERT_TRUE(shown);
            ChimneySession session{*shown, edited};
            const auto save = [&] {
                return edited ? SaveEditedChimney(w.db.ctx(), w.chimney, record, w.calculator, nullptr, {},
                                                  session)
                              : SaveNewChimney(w.db.ctx(), record, w.calculator, nullptr, {}, session);
            };
            w.db.Exec(change.sql);
            const std::string before = w.db.UserRows();
            PriceSummary filed;
            try {
                save();
                ADD_FAILURE() << "filed other figures than shown";
            } catch (const PricesChangedError& e) {
                filed = e.Filed();
            }
            EXPECT_EQ(w.db.UserRows(), before);
            EXPECT_NE(filed.texts.pOCFullBruttoSum, shown->texts.pOCFullBruttoSum);
            // Shown now, they are filed.
            session.shown = filed;
            const ChimneySaveResult r = save();
            EXPECT_TRUE(SameFigures(r.Summary, filed));
            EXPECT_EQ(std::stod(w.db.Scalar("SELECT nettoertek FROM ajanlatkemenyei WHERE azon=" +
                                            std::to_string(r.ChimneyId))),
                      filed.Net);
        }
    }
}

// Decimals stored beyond what prices carry (older data, whether this copy started with them or another
// copy stored them) refuse every unit that would price with them, writing nothing.
TEST(OtherCopyUnits, StoredDecimalsOutOfRangeRefuseEveryUnit) {
    for (const bool held : {true, false}) {
        for (const Unit& unit : Units()) {
            SCOPED_TRACE(std::string(unit.name) +
                         (held ? ", held by this copy" : ", stored by another copy"));
            World w;
            w.db.Exec("UPDATE info SET tizedesjegyek=3; UPDATE ajanlatok SET tizedesjegyek=3");
            if (held)
                w.db.info.CurrencyDecimals = 3;
            const std::string before = w.db.UserRows();
            try {
                unit.run(w);
                ADD_FAILURE() << "not refused";
            } catch (const PriceDecimalsOutOfRangeError& e) {
                EXPECT_EQ(e.Decimals(), 3);
            }
            EXPECT_EQ(w.db.UserRows(), before);
        }
    }
}

} // namespace
} // namespace fluvora::test
