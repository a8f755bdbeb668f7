// Texts longer than the fields that edit them (from older data or an import) survive a save of a record
// whose other fields were changed, in every record editor; what the user types into a field is still
// limited by it.
#include "EditorsDb.h"
#include "FakeHost.h"
#include "browser/editors/CustomerEditor.h"
#include "browser/editors/DiscountEditor.h"
#include "browser/editors/OfferEditor.h"
#include "browser/editors/PalletEditor.h"
#include "browser/editors/VendorEditor.h"
#include "common/core/Quoting.h"

#include <QTest>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace fluvora {
namespace {

using test::EditorsDb;
using test::FakeHost;

// `count` characters of two bytes each, with a quote, numbered so that any cut shows.
std::string LongText(int count) {
    std::string text = "O'";
    for (int i = 2; i < count; ++i)
        text += i % 10 == 0 ? "\xC5\x91" : "\xC3\xA1"; // ő every tenth, else á
    return text;
}

std::string Literal(const std::string& text) {
    return QuoteWith(text, "'");
}

struct StoredTextCase {
    const char* what;
    TDataTable kind;
    const char* table;
    std::int32_t id;
    std::vector<std::pair<const char*, int>> longColumns; // column, characters (more than its field holds)
    const char* changedColumn;
    QString typed;
    const char* stored; // the changed column afterwards
};

// Every page, built once per case.
struct Pages {
    TpCustomers customers{nullptr};
    TpVendors vendors{nullptr};
    TpPalettes pallets{nullptr};
    TpDiscounts discounts{nullptr};
    TpOffers offers{nullptr};
};

TEST(StoredTexts, EveryEditorSavesLongerStoredTextsWholeWhenOtherFieldsChange) {
    const StoredTextCase cases[] = {
        {"customer",
         dtCustomers,
         "vevok",
         3,
         {{"nev", 150},
          {"telefon", 30},
          {"email", 150},
          {"iranyitoszam", 15},
          {"telepules", 150},
          {"utca", 150}},
         "megjegyzes",
         "új megjegyzés",
         "új megjegyzés"},
        {"customer's note",
         dtCustomers,
         "vevok",
         3,
         {{"megjegyzes", 150}},
         "telefon",
         "+36 30 111 2222",
         "+36 30 111 2222"},
        {"vendor",
         dtVendors,
         "eladok",
         2,
         {{"nev", 150}, {"nev2", 150}, {"cim", 150}, {"telefonfax", 150}, {"email", 150}, {"honlap", 150}},
         "ajanlat_erv",
         "60 napig",
         "60 napig"},
        {"pallet", dtPalettes, "palettak", 1, {{"nev", 150}}, "suly", "30,5", "30.5"},
        {"discount", dtDiscounts, "engedmenyek", 12, {{"nev", 150}}, "szazalek", "7,5", "7.5"},
        {"offer",
         dtOffers,
         "ajanlatok",
         1,
         {{"nev", 150}, {"kelt", 60}, {"ervenyes", 60}},
         "megjegyzesek",
         "Új jegyzet",
         "Új jegyzet"},
        {"offer's notes",
         dtOffers,
         "ajanlatok",
         1,
         {{"megjegyzesek", 2500}},
         "ervenyes",
         "45 napig",
         "45 napig"},
    };
    for (const StoredTextCase& c : cases) {
        SCOPED_TRACE(c.what);
        EditorsDb db;
        FakeHost host(db);
        Pages p;
        TCustomerEditor customers(p.customers, host);
        TVendorEditor vendors(p.vendors, host);
        TPalletEditor pallets(p.pallets, host);
        TDiscountEditor discounts(p.discounts, host, [] { return QString("QRV"); });
        TOfferEditor offers(p.offers, host);
        host.app.ChimneyCodeNamePairs.addType("QRV", "QRV");
        const std::map<TDataTable, TRecordEditor*> editors = {{dtCustomers, &customers},
                                                              {dtVendors, &vendors},
                                                              {dtPalettes, &pallets},
                                                              {dtDiscounts, &discounts},
                                                              {dtOffers, &offers}};
        // The field of each changed column, as the user reaches it.
        const std::map<std::string, QWidget*> fields = {
            {"vevok.megjegyzes", p.customers.eCNote},        {"vevok.telefon", p.customers.eCTelephone},
            {"eladok.ajanlat_erv", p.vendors.eVOrderValid},  {"palettak.suly", p.pallets.epPaletteWeight},
            {"engedmenyek.szazalek", p.discounts.eDPercent}, {"ajanlatok.megjegyzesek", p.offers.mONotes},
            {"ajanlatok.ervenyes", p.offers.eOValid}};
        const std::string where = " FROM " + std::string(c.table) + " WHERE azon=" + std::to_string(c.id);
        for (const auto& [column, count] : c.longColumns)
            db.Exec("UPDATE " + std::string(c.table) + " SET " + column + "=" + Literal(LongText(count)) +
                    " WHERE azon=" + std::to_string(c.id));

        TRecordEditor& editor = *editors.at(c.kind);
        host.Edit(editor, c.id);
        QWidget* field = fields.at(std::string(c.table) + "." + c.changedColumn);
        if (auto* memo = qobject_cast<QPlainTextEdit*>(field))
            memo->setPlainText(c.typed);
        else
            static_cast<QLineEdit*>(field)->setText(c.typed);
        host.OKClick();
        ASSERT_TRUE(host.Done(c.kind));
        for (const auto& [column, count] : c.longColumns)
            EXPECT_EQ(db.Scalar(std::string("SELECT ") + column + where), LongText(count)) << column;
        EXPECT_EQ(db.Scalar(std::string("SELECT ") + c.changedColumn + where), c.stored);
    }
}

// What the user types into an over-long stored name adds nothing; a name within the limit is limited as
// before.
TEST(StoredTexts, TypingNeverLengthensANameBeyondTheField) {
    EditorsDb db;
    FakeHost host(db);
    TpOffers page(nullptr);
    TOfferEditor editor(page, host);
    db.Exec("UPDATE ajanlatok SET nev=" + Literal(LongText(150)) + " WHERE azon=1");
    host.Edit(editor, 1);
    ASSERT_EQ(page.eOName->text().toStdString(), LongText(150));
    page.eOName->end(false);
    QTest::keyClicks(page.eOName, " plus");
    EXPECT_EQ(page.eOName->text().toStdString(), LongText(150));
    host.Edit(editor, 2);
    page.eOName->end(false);
    QTest::keyClicks(page.eOName, QString(120, 'x'));
    EXPECT_EQ(page.eOName->text().size(), 100);
}

} // namespace
} // namespace fluvora
