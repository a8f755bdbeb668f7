// Two sessions of the program's units on one database file, as two copies in an office. This session's
// save is refused because the other session deleted what it points at; the other session then makes a new
// record of that table, which takes the key the table gives next, and this session repeats the save. It is
// refused again: nothing is filed into the new record (a chimney into another customer's offer, a part row
// onto another chimney, an offer for another customer or vendor, a chimney on another pallet, a part row of
// another copy deleted).
#include "PricingDb.h"

#include "common/db/KeySequence.h"
#include "common/db/OfferRecord.h"
#include "common/db/RecordExistence.h"
#include "configurator/pricing/ChimneySave.h"
#include "configurator/pricing/PartRowStatements.h"
#include "configurator/quick/rules/QuickOfferCreation.h"

#include <gtest/gtest.h>

#include <functional>

namespace fluvora::test {
namespace {

ChimneyRecord Qrv14(const std::string& height, std::int32_t pallet) {
    ChimneyRecord r = OneFlue("QRV", height);
    r.Quantity = "1";
    r.PaletteId = pallet;
    r.PaletteQuantity = "1";
    return r;
}

PartRowInput HandRow(const char* quantity) {
    PartRowInput input;
    input.Quantity = quantity;
    input.UnitPrice = input.NetTotal = "5";
    input.FlueNumber = "1";
    return input;
}

// This session (the PricingDb's datasets, working chimney -1) and the other one (datasets of its own on
// the same file, working chimney -2). The fixture's highest pallet is 3 and its highest vendor 2; this
// session has made the highest customer, offer, chimney and part row: every record the other session
// deletes below is its table's newest, whose key the engine would give to the next new row.
struct TwoSessions {
    PricingDb db;
    Datasets other;
    CannedCalculator calculator{CannedAnswer("", {{"TSTA", "14", "2"}})};
    std::int32_t customer = 0;
    std::int32_t chimney = 0;
    std::int32_t handRow = 0;

    TwoSessions() {
        other.SetFileName(db.file().string());
        db.AddPart("TSTA", "14", 100, 100);
        customer = NewCustomer(db.ds().dsCom, "Kovács Bt.");
        const OfferFields offer{"Offer", 1, customer, "2026.12.12.", "", ""};
        db.offerId = SaveOffer(db.ds().dsCom, offer, true, 0, {}).key;
        chimney = SaveNewChimney(db.ctx(), Qrv14("6", 2), calculator, nullptr).ChimneyId;
        handRow = SaveNewPartRow(db.ctx(), chimney, HandRow("2"), ChimneyRecord{}).InsertedRowId;
    }
    PricingContext OtherCtx(std::int32_t offer) {
        return PricingContext{other, db.info, db.locale, false, offer, -2};
    }
    static std::int32_t NewCustomer(Dataset& ds, const std::string& name) {
        return InsertRecord(ds, dtCustomers, [&](std::int32_t key) {
            return "INSERT INTO vevok (azon, nev) VALUES (" + std::to_string(key) + ", '" + name + "')";
        });
    }
    std::int32_t QuickOk(std::int32_t customerId, std::int32_t vendorId) {
        return SaveNewChimney(db.ctx(), Qrv14("8", 2), calculator, nullptr,
                              [&](Dataset& ds) {
                                  return CreateQuickOffer(ds, ds, customerId, vendorId, "QRV14 - 8 m.",
                                                          "2026.12.13.", {0, "HUF", 1});
                              })
            .OfferId;
    }
    std::string Count(const std::string& tableAndWhere) const {
        return db.Scalar("SELECT count(*) FROM " + tableAndWhere);
    }
};

struct Case {
    const char* what;
    // The record the other session deletes (this session's save points at it) and the delete, as the
    // program runs it (%k: the record's key).
    std::function<std::int32_t(TwoSessions&)> record;
    const char* deletion;
    TDataTable kind;
    // This session's save, pointing at the deleted record.
    std::function<void(TwoSessions&, std::int32_t deleted)> save;
    // The other session's new record of the deleted record's table; its key.
    std::function<std::int32_t(TwoSessions&)> newRecord;
    // What the new record holds of anything this session's save files.
    std::function<std::string(TwoSessions&, std::int32_t made)> held;
};

std::string With(std::string sql, std::int32_t key) {
    for (std::size_t at; (at = sql.find("%k")) != std::string::npos;)
        sql.replace(at, 2, std::to_string(key));
    return sql;
}

const char* const kOfferDelete = "DELETE FROM kemenyalkatreszei WHERE ajanlatazon=%k AND "
                                 "ajanlatkemenyeazon>=0; DELETE FROM ajanlatkemenyei "
                                 "WHERE ajanlatazon=%k AND azon>=0; DELETE FROM ajanlatok WHERE azon=%k";
const char* const kChimneyDelete =
    "DELETE FROM kemenyalkatreszei WHERE ajanlatkemenyeazon=%k; DELETE FROM ajanlatkemenyei WHERE azon=%k";

std::int32_t OthersChimney(TwoSessions& s) {
    return SaveNewChimney(s.OtherCtx(s.db.offerId), Qrv14("7", 2), s.calculator, nullptr).ChimneyId;
}

std::string Of(TwoSessions& s, const std::string& what, const std::string& tableAndWhere, std::int32_t key) {
    return s.Count(tableAndWhere + std::to_string(key)) + " " + what;
}

std::vector<Case> Cases() {
    return {
        {"a new chimney into the offer", [](TwoSessions& s) { return s.db.offerId; }, kOfferDelete, dtOffers,
         [](TwoSessions& s, std::int32_t) {
             SaveNewChimney(s.db.ctx(), Qrv14("8", 2), s.calculator, nullptr);
         },
         [](TwoSessions& s) {
             const std::int32_t customer = TwoSessions::NewCustomer(s.other.dsCom, "Another customer");
             const OfferFields offer{"Another customer's offer", 1, customer, "2026.12.13.", "", ""};
             return SaveOffer(s.other.dsCom, offer, true, 0, {}).key;
         },
         [](TwoSessions& s, std::int32_t made) {
             return Of(s, "chimneys", "ajanlatkemenyei WHERE ajanlatazon=", made) + ", " +
                    Of(s, "part rows", "kemenyalkatreszei WHERE ajanlatazon=", made);
         }},
        {"a hand-edited part row onto the chimney", [](TwoSessions& s) { return s.chimney; }, kChimneyDelete,
         dtOffersChimneys,
         [](TwoSessions& s, std::int32_t deleted) {
             SaveNewPartRow(s.db.ctx(), deleted, HandRow("2"), ChimneyRecord{});
         },
         OthersChimney,
         [](TwoSessions& s, std::int32_t made) {
             return Of(s, "hand-edited rows",
                       "kemenyalkatreszei WHERE modositva='T' AND ajanlatkemenyeazon=", made);
         }},
        {"the edited chimney", [](TwoSessions& s) { return s.chimney; }, kChimneyDelete, dtOffersChimneys,
         [](TwoSessions& s, std::int32_t deleted) {
             SaveEditedChimney(s.db.ctx(), deleted, Qrv14("9", 2), s.calculator, nullptr);
         },
         OthersChimney,
         [](TwoSessions& s, std::int32_t made) {
             return s.db.Scalar("SELECT magassag FROM ajanlatkemenyei WHERE azon=" + std::to_string(made)) +
                    " m";
         }},
        {"a quick offer for the customer",
         [](TwoSessions& s) { return TwoSessions::NewCustomer(s.db.ds().dsCom, "Szabó Kft."); },
         "DELETE FROM vevok WHERE azon=%k", dtCustomers,
         [](TwoSessions& s, std::int32_t deleted) { s.QuickOk(deleted, 1); },
         [](TwoSessions& s) { return TwoSessions::NewCustomer(s.other.dsCom, "Another customer"); },
         [](TwoSessions& s, std::int32_t made) {
             return Of(s, "offers", "ajanlatok WHERE vevoazon=", made);
         }},
        {"a quick offer for the vendor", [](TwoSessions&) { return 2; }, "DELETE FROM eladok WHERE azon=%k",
         dtVendors, [](TwoSessions& s, std::int32_t deleted) { s.QuickOk(s.customer, deleted); },
         [](TwoSessions& s) {
             return InsertRecord(s.other.dsCom, dtVendors, [](std::int32_t k) {
                 return "INSERT INTO eladok (azon, nev, alapert) VALUES (" + std::to_string(k) +
                        ", 'Other', 'F')";
             });
         },
         [](TwoSessions& s, std::int32_t made) {
             return Of(s, "offers", "ajanlatok WHERE eladoazon=", made);
         }},
        {"a new chimney on the pallet", [](TwoSessions&) { return 3; }, "DELETE FROM palettak WHERE azon=%k",
         dtPalettes,
         [](TwoSessions& s, std::int32_t deleted) {
             SaveNewChimney(s.db.ctx(), Qrv14("8", deleted), s.calculator, nullptr);
         },
         [](TwoSessions& s) {
             return InsertRecord(s.other.dsCom, dtPalettes, [](std::int32_t k) {
                 return "INSERT INTO palettak (azon, nev, ar, penznem, tizedesjegyek, alapert) VALUES (" +
                        std::to_string(k) + ", 'Other pallet', 10, 'HUF', 0, 'F')";
             });
         },
         [](TwoSessions& s, std::int32_t made) {
             return Of(s, "chimneys", "ajanlatkemenyei WHERE palettaazon=", made);
         }},
        {"the delete of a hand-edited part row", [](TwoSessions& s) { return s.handRow; },
         "DELETE FROM kemenyalkatreszei WHERE azon=%k AND  modositva ='T' ", dtChimneysParts,
         [](TwoSessions& s, std::int32_t deleted) {
             DeletePartRow(s.db.ctx(), s.chimney, deleted, ChimneyRecord{});
         },
         [](TwoSessions& s) {
             return SaveNewPartRow(s.OtherCtx(s.db.offerId), s.chimney, HandRow("7"), ChimneyRecord{})
                 .InsertedRowId;
         },
         [](TwoSessions& s, std::int32_t made) {
             return s.db.Scalar("SELECT coalesce(max(mennyiseg), 'no') FROM kemenyalkatreszei WHERE azon=" +
                                std::to_string(made)) +
                    " pieces";
         }},
    };
}

TEST(RefusedSaveRepeated, NeverFilesIntoARecordAnotherSessionMadeAfterTheDeletion) {
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.what);
        TwoSessions s;
        const std::int32_t deleted = c.record(s);
        s.db.Exec(With(c.deletion, deleted));
        EXPECT_THROW(c.save(s, deleted), RecordDeletedError) << "the first save";
        const std::int32_t made = c.newRecord(s);
        ASSERT_GT(made, 0);
        const std::string held = c.held(s, made);
        const std::string rows = s.db.UserRows();
        try {
            c.save(s, deleted);
            ADD_FAILURE() << "the repeated save was filed";
        } catch (const RecordDeletedError& e) {
            EXPECT_EQ(e.Kind(), c.kind);
            EXPECT_EQ(e.Id(), deleted);
        }
        EXPECT_EQ(c.held(s, made), held) << "filed into the other session's new record " << made;
        EXPECT_EQ(s.db.UserRows(), rows) << "written";
    }
}

} // namespace
} // namespace fluvora::test
