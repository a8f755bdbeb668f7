// Two copies of the program on one database: a record the other copy changed after this one loaded it is
// not saved over (the other copy's change would be lost without a word); the user is told and keeps the
// input. Without such a change the save goes through as before.
#include "EditorsDb.h"
#include "FakeHost.h"
#include "browser/editors/CustomerEditor.h"
#include "browser/editors/DiscountEditor.h"
#include "browser/editors/OfferEditor.h"
#include "browser/editors/PalletEditor.h"
#include "browser/editors/VendorEditor.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace fluvora {
namespace {

using test::EditorsDb;
using test::FakeHost;

// One editor kind under test: the table and row key the test edits, and the column and value that
// the other copy writes between the load and OK. The other column is always a different one from
// the field that make returns, so the refusal does not come from two writes to the same field.
struct KindCase {
    const char* name;
    const char* table;
    std::int32_t id;
    // Builds the page and the editor on the host; returns the field the user changes.
    std::function<QLineEdit*(FakeHost&, std::vector<std::unique_ptr<QObject>>&,
                             std::unique_ptr<TRecordEditor>&)>
        make;
    const char* otherColumn; // what the other copy changes meanwhile
    const char* otherValue;
};

template <typename Page, typename Editor>
Page& Build(FakeHost& host, std::vector<std::unique_ptr<QObject>>& keep,
            std::unique_ptr<TRecordEditor>& editor) {
    auto page = std::make_unique<Page>(nullptr);
    Page& p = *page;
    editor = std::make_unique<Editor>(p, host);
    // Moving the unique_ptr into keep does not move the page itself, so p and the editor's
    // reference to it stay valid for as long as keep lives.
    keep.push_back(std::move(page));
    return p;
}

std::vector<KindCase> Cases() {
    return {
        {"customer", "vevok", 3,
         [](FakeHost& h, auto& keep, auto& e) {
             return Build<TpCustomers, TCustomerEditor>(h, keep, e).eCTelephone;
         },
         "email", "other@example.hu"},
        {"vendor", "eladok", 2,
         [](FakeHost& h, auto& keep, auto& e) {
             return Build<TpVendors, TVendorEditor>(h, keep, e).eVTelFax;
         },
         "cim", "Máshol 1."},
        {"pallet", "palettak", 1,
         [](FakeHost& h, auto& keep, auto& e) {
             TpPalettes& p = Build<TpPalettes, TPalletEditor>(h, keep, e);
             // Fills the currency box with the same list the pallet fixture uses, before the
             // editor is opened on the page.
             p.cbPCurrencyCode->addItems(QString("EUR,HRK,HUF,RON,RSD,UAH").split(','));
             return p.ePName;
         },
         "suly", "99.5"},
        {"offer", "ajanlatok", 1,
         [](FakeHost& h, auto& keep, auto& e) { return Build<TpOffers, TOfferEditor>(h, keep, e).eOValid; },
         "megjegyzesek", "note of the other copy"},
        {"discount", "engedmenyek", 1,
         [](FakeHost& h, auto& keep, auto& e) {
             // Built by hand rather than through Build because this editor's constructor takes a
             // third argument, a function for the first chimney type; here that function returns
             // an empty QString.
             auto page = std::make_unique<TpDiscounts>(nullptr);
             TpDiscounts& p = *page;
             e = std::make_unique<TDiscountEditor>(p, h, [] { return QString(); });
             keep.push_back(std::move(page));
             return p.eDDiscountName;
         },
         "szazalek", "33.5"},
    };
}

// Each kind runs twice, once with the other copy's write and once without. Each run gets its own
// database copy, host and page, so one run's writes never reach the next.
TEST(ConcurrentSave, ARecordChangedByAnotherCopyIsNotSavedOver) {
    for (const bool otherCopyChanged : {true, false}) {
        for (const KindCase& c : Cases()) {
            const std::string what = std::string(c.name) + (otherCopyChanged ? ", changed meanwhile" : "");
            EditorsDb db;
            FakeHost host{db};
            std::vector<std::unique_ptr<QObject>> keep;
            std::unique_ptr<TRecordEditor> editor;
            QLineEdit* field = c.make(host, keep, editor);
            host.Edit(*editor, c.id);
            // Typed after Edit, so the typed text is the user's change on top of the row as it was
            // loaded.
            field->setText("typed here");
            const std::string key = " WHERE azon=" + std::to_string(c.id);
            // Read before the other copy's write, so in the unchanged run this is the value the
            // save must leave in place.
            const std::string before =
                db.Scalar(std::string("SELECT ") + c.otherColumn + " FROM " + c.table + key);
            // Writes through raw SQLite on the same file, outside the datasets the editor loaded
            // from, as a second copy of the program would. None of the otherValue strings contains
            // a quote, so splicing them inline gives valid SQL.
            if (otherCopyChanged)
                db.Exec(std::string("UPDATE ") + c.table + " SET " + c.otherColumn + "='" + c.otherValue +
                        "'" + key);
            host.OKClick();
            const std::string other =
                db.Scalar(std::string("SELECT ") + c.otherColumn + " FROM " + c.table + key);
            if (otherCopyChanged) {
                // Refused: no done flag, exactly one warning, the other copy's value still stored,
                // and the typed text left in the field for the user.
                EXPECT_FALSE(host.Done(editor->Kind())) << what;
                ASSERT_EQ(host.ui.messages.size(), 1u) << what;
                EXPECT_EQ(host.ui.messages[0].kind, MessageKind::Warning) << what;
                EXPECT_EQ(other, c.otherValue) << what << ": the other copy's change is kept";
                EXPECT_EQ(field->text(), "typed here") << what << ": the input stays";
            } else {
                // Accepted: the save leaves the untouched column at its loaded value and shows no
                // message.
                EXPECT_TRUE(host.Done(editor->Kind())) << what;
                EXPECT_TRUE(host.ui.messages.empty()) << what;
                EXPECT_EQ(other, before) << what;
            }
        }
    }
}

// The vendor's save also clears the other vendors' default mark; a refused save leaves that as it was.
TEST(ConcurrentSave, ARefusedVendorSaveKeepsTheOtherVendorsDefault) {
    EditorsDb db;
    FakeHost host{db};
    TpVendors page{nullptr};
    TVendorEditor editor{page, host};
    // Vendor 1 carries the default mark before vendor 2 is loaded, so a save of vendor 2 with the
    // box ticked would take it away.
    db.Exec("UPDATE eladok SET alapert='T' WHERE azon=1");
    host.Edit(editor, 2);
    page.cbVDefaultVendor->setChecked(true);
    // The change to vendor 2's own row after the load is what makes the save refused. The default
    // mark checked below shows that clearing other vendors' marks happens only when the save goes
    // through.
    db.Exec("UPDATE eladok SET nev='Renamed elsewhere' WHERE azon=2");
    host.OKClick();
    EXPECT_FALSE(host.Done(dtVendors));
    EXPECT_EQ(db.Scalar("SELECT alapert FROM eladok WHERE azon=1"), "T");
    EXPECT_EQ(db.Scalar("SELECT nev FROM eladok WHERE azon=2"), "Renamed elsewhere");
}

} // namespace
} // namespace fluvora
