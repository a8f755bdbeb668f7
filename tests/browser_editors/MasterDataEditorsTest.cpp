// The customer, vendor, pallet and discount pages driven as a user drives them: fields typed, OK pressed,
// what reached the database read back from outside.
#include "EditorsDb.h"
#include "FakeHost.h"
#include "browser/editors/CustomerEditor.h"
#include "browser/editors/DiscountEditor.h"
#include "browser/editors/PalletEditor.h"
#include "browser/editors/VendorEditor.h"
#include "common/core/ResourceStrings.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace fluvora {
namespace {

using test::EditorsDb;
using test::FakeHost;

// One field of a page, the column it is stored in, and a value to type into it.
struct FieldCase {
    // The lambda reads the page member at each call instead of holding a pointer taken once.
    std::function<QLineEdit*()> edit;
    const char* column;
    QString value;
};

// The row of `table` with key `id`: each column as text.
std::string Column(EditorsDb& db, const char* table, const char* column, std::int32_t id) {
    // Built by concatenation, and returns Scalar's text for the first row.
    return db.Scalar(std::string("SELECT ") + column + " FROM " + table +
                     " WHERE azon=" + std::to_string(id));
}

// Types every value, presses OK, and checks each column; first as a new record, then again as an edit of it.
void SaveRoundTrip(EditorsDb& db, FakeHost& host, TRecordEditor& editor, const char* table,
                   const std::vector<FieldCase>& fields) {
    // Add first, so the row is inserted and its new key comes from the host.
    host.Add(editor);
    for (const FieldCase& f : fields)
        f.edit()->setText(f.value);
    // Typing alone must have enabled OK before anything is saved.
    ASSERT_TRUE(editor.OkButton()->isEnabled());
    host.OKClick();
    ASSERT_TRUE(host.Done(editor.Kind()));
    // Set by OKClick from the save's result; 0 would mean no insert took place.
    const std::int32_t id = host.Inserted(editor.Kind());
    ASSERT_GT(id, 0);
    for (const FieldCase& f : fields)
        EXPECT_EQ(Column(db, table, f.column, id), f.value.toStdString()) << f.column;

    // The same page is loaded again from the stored row, so every field must show exactly what was
    // saved.
    host.Edit(editor, id);
    EXPECT_FALSE(editor.OkButton()->isEnabled()); // loading is no change
    for (const FieldCase& f : fields) {
        EXPECT_EQ(f.edit()->text(), f.value) << f.column;
        // The appended text contains quotes and an accented letter, so the update path gets the
        // same awkward input as the insert did.
        f.edit()->setText(f.value + " 'két'");
    }
    host.OKClick();
    ASSERT_TRUE(host.Done(editor.Kind()));
    for (const FieldCase& f : fields)
        EXPECT_EQ(Column(db, table, f.column, id), (f.value + " 'két'").toStdString()) << f.column;
}

// A required field left blank: the message names the field, nothing is written.
void RequiredFieldRefuses(EditorsDb& db, FakeHost& host, TRecordEditor& editor, const char* table,
                          QLineEdit* required, const QString& otherValue, QLineEdit* other,
                          const char* caption) {
    // Counted first, so an unchanged count afterwards shows no row was inserted.
    const std::string before = db.Scalar(std::string("SELECT count(*) FROM ") + table);
    host.Add(editor);
    other->setText(otherValue);
    // Blanks only: the required check counts whitespace as empty.
    required->setText("   ");
    host.OKClick();
    EXPECT_FALSE(host.Done(editor.Kind()));
    ASSERT_EQ(host.ui.messages.size(), 1u);
    EXPECT_EQ(host.ui.messages[0].kind, MessageKind::Error);
    EXPECT_EQ(host.ui.messages[0].text, QString("Field \"%1\" has to be filled.").arg(caption));
    EXPECT_EQ(db.Scalar(std::string("SELECT count(*) FROM ") + table), before);
    EXPECT_EQ(other->text(), otherValue); // the input stays
}

// The values carry quotes, a percent sign, accented letters and text shaped like SQL, and each
// must come back unchanged. After one add and one edit the table has 4 rows, so the edit wrote
// over the added row instead of inserting another.
TEST(CustomerEditor, SavesEveryField) {
    EditorsDb db;
    FakeHost host(db);
    TpCustomers page(nullptr);
    TCustomerEditor editor(page, host);
    SaveRoundTrip(db, host, editor, "vevok",
                  {{[&] { return page.eCName; }, "nev", "O'Brien & Fia Kft."},
                   {[&] { return page.eCTelephone; }, "telefon", "+36 1 '234'"},
                   {[&] { return page.eCEMail; }, "email", "o'brien@példa.hu"},
                   {[&] { return page.eCPostcode; }, "iranyitoszam", "6720"},
                   {[&] { return page.eCCity; }, "telepules", "Hódmezővásárhely"},
                   {[&] { return page.eCStreet; }, "utca", "Tűzoltó u. 4. 100%"},
                   {[&] { return page.eCNote; }, "megjegyzes", "x'); DELETE FROM vevok; --"}});
    EXPECT_EQ(db.Scalar("SELECT count(*) FROM vevok"), "4");
}

TEST(CustomerEditor, NameIsRequired) {
    EditorsDb db;
    FakeHost host(db);
    TpCustomers page(nullptr);
    TCustomerEditor editor(page, host);
    RequiredFieldRefuses(db, host, editor, "vevok", page.eCName, "Szeged", page.eCCity, "Name");
}

// Customer 2's name field is locked and focus goes to the telephone instead. Customer 3 has no
// offers, so its name stays open, and Add clears the name and opens it again.
TEST(CustomerEditor, NameLockedOnceTheCustomerHasOffers) {
    EditorsDb db;
    FakeHost host(db);
    TpCustomers page(nullptr);
    TCustomerEditor editor(page, host);
    host.Edit(editor, 2); // O'Brien Kft. has an offer
    EXPECT_EQ(page.eCName->text(), "O'Brien Kft.");
    EXPECT_FALSE(page.eCName->isEnabled());
    EXPECT_EQ(editor.FocusAfterEdit(), page.eCTelephone);
    // The rest can still be changed and saved; the name stays.
    page.eCTelephone->setText("+36 30 999 0000");
    host.OKClick();
    // Both columns are read in one query joined by '|', so one comparison checks that the name
    // stayed and the telephone changed.
    EXPECT_EQ(db.Scalar("SELECT nev || '|' || telefon FROM vevok WHERE azon=2"),
              "O'Brien Kft.|+36 30 999 0000");

    host.Edit(editor, 3); // no offers
    EXPECT_TRUE(page.eCName->isEnabled());
    EXPECT_EQ(editor.FocusAfterEdit(), page.eCName);
    host.Add(editor); // a new customer's name is open again
    EXPECT_TRUE(page.eCName->isEnabled());
    EXPECT_TRUE(page.eCName->text().isEmpty());
}

TEST(VendorEditor, SavesEveryField) {
    EditorsDb db;
    FakeHost host(db);
    TpVendors page(nullptr);
    TVendorEditor editor(page, host);
    SaveRoundTrip(db, host, editor, "eladok",
                  {{[&] { return page.eVName1; }, "nev", "Kémény 'Centrum' Kft."},
                   {[&] { return page.eVName2; }, "nev2", "Győri telep"},
                   {[&] { return page.eVAddress; }, "cim", "9027 Győr, Tűzoltó u. 4."},
                   {[&] { return page.eVTelFax; }, "telefonfax", "+36 96 '418' 220"},
                   {[&] { return page.eVEMail; }, "email", "gyor@kaven.hu"},
                   {[&] { return page.eVHomepage; }, "honlap", "www.kaven.hu/%s"},
                   {[&] { return page.eVOrderValid; }, "ajanlat_erv", "Az ajánlat 30 napig érvényes."}});
}

TEST(VendorEditor, NameIsRequired) {
    EditorsDb db;
    FakeHost host(db);
    TpVendors page(nullptr);
    TVendorEditor editor(page, host);
    RequiredFieldRefuses(db, host, editor, "eladok", page.eVName1, "Debrecen", page.eVAddress, "Name");
}

// defaults lists the keys of every vendor marked 'T', joined by commas, so a single key in the
// result means exactly one default.
TEST(VendorEditor, OneDefaultVendorAfterSaves) {
    EditorsDb db;
    FakeHost host(db);
    TpVendors page(nullptr);
    TVendorEditor editor(page, host);
    const auto defaults = [&] {
        return db.Scalar("SELECT group_concat(azon) FROM eladok WHERE alapert='T'");
    };
    ASSERT_EQ(defaults(), "1");

    // Viewing the default vendor leaves the box ticked; a vendor added next becomes the default.
    host.Edit(editor, 1);
    EXPECT_TRUE(page.cbVDefaultVendor->isChecked());
    host.Add(editor);
    EXPECT_TRUE(page.cbVDefaultVendor->isChecked());
    page.eVName1->setText("Új eladó");
    host.OKClick();
    const std::int32_t added = host.Inserted(dtVendors);
    // Saving the new vendor with the box ticked took the mark away from vendor 1.
    EXPECT_EQ(defaults(), std::to_string(added));

    // Saving another vendor without the box changes no other vendor.
    host.Edit(editor, 2);
    EXPECT_FALSE(page.cbVDefaultVendor->isChecked());
    page.eVName2->setText("Győr");
    host.OKClick();
    EXPECT_EQ(defaults(), std::to_string(added));

    // Ticking the box on vendor 2 moves the mark.
    host.Edit(editor, 2);
    page.cbVDefaultVendor->setChecked(true);
    // Ticking the box alone enables OK.
    EXPECT_TRUE(page.bVOK->isEnabled());
    host.OKClick();
    EXPECT_EQ(defaults(), "2");
}

// Members are built in declaration order: db, then host on it, then the page, then the editor,
// which takes both by reference.
class PalletEditorTest : public ::testing::Test {
protected:
    EditorsDb db;
    FakeHost host{db};
    TpPalettes page{nullptr};
    TPalletEditor editor{page, host};

    // The stored info row and the copy's own settings are set alike to EUR and 2 decimals, the
    // values a new pallet is expected to show.
    void SetUp() override {
        page.cbPCurrencyCode->addItems(QString("EUR,HRK,HUF,RON,RSD,UAH").split(','));
        // The price settings as stored, and as this copy holds them.
        db.Exec("UPDATE info SET penznem='EUR', tizedesjegyek=2, valutaertek=392.45");
        host.app.info.CurrencyCode = "EUR";
        host.app.info.CurrencyDecimals = 2;
    }
    // The user types into a field and leaves it.
    static void TypeAndLeave(QLineEdit* e, const QString& text) {
        e->setText(text);
        // Emitting editingFinished runs the handlers connected to the field, as leaving it would.
        emit e->editingFinished();
    }
};

TEST_F(PalletEditorTest, PresetsOfANewPallet) {
    host.Add(editor);
    EXPECT_TRUE(page.ePName->text().isEmpty());
    EXPECT_EQ(page.ePPrice->text(), "0");
    EXPECT_EQ(page.epPackingUnitPrice->text(), "0");
    EXPECT_EQ(page.epPaletteWeight->text(), "0");
    EXPECT_EQ(page.cbPCurrencyCode->currentText(), "EUR");
    EXPECT_EQ(page.ePDecimals->text(), "2");
    EXPECT_TRUE(page.cbPCurrencyCode->isEnabled());
    EXPECT_TRUE(page.ePDecimals->isEnabled());
    EXPECT_FALSE(page.bPOK->isEnabled());
}

// Each step types into one field, leaves it, then checks all four fields. Some traced steps:
// decimals 1 turns price 12,35 into 12,4 and weight 25,76 into 25,8; "5" is held to 2 and nothing
// is rounded again; 0 gives 7, 1235 and 3; "abc" gives 0 decimals and the amounts stay as they
// were.
TEST_F(PalletEditorTest, ExitTable) {
    host.Add(editor);
    struct Step {
        QLineEdit* field;
        const char* typed;
        const char *price, *packing, *weight, *decimals; // every field afterwards
    };
    const Step steps[] = {
        {page.ePPrice, "12,345", "12,35", "0", "0", "2"},
        {page.epPackingUnitPrice, "1 234,5", "12,35", "1234,5", "0", "2"},
        {page.epPaletteWeight, "25,756", "12,35", "1234,5", "25,76", "2"},
        {page.ePDecimals, "1", "12,4", "1234,5", "25,8", "1"}, // every amount rounded again, the weight too
        {page.ePPrice, "7,25", "7,3", "1234,5", "25,8", "1"},  // the price follows the new decimals
        {page.epPaletteWeight, "3,333", "7,3", "1234,5", "3,33", "1"}, // the weight keeps two on its own exit
        {page.ePDecimals, "5", "7,3", "1234,5", "3,33", "2"},          // at most 2
        {page.ePDecimals, "0", "7", "1235", "3", "0"},
        {page.ePPrice, "-4", "0", "1235", "3", "0"},
        {page.ePDecimals, "abc", "0", "1235", "3", "0"},
    };
    for (const Step& s : steps) {
        TypeAndLeave(s.field, s.typed);
        EXPECT_EQ(page.ePPrice->text(), s.price) << s.typed;
        EXPECT_EQ(page.epPackingUnitPrice->text(), s.packing) << s.typed;
        EXPECT_EQ(page.epPaletteWeight->text(), s.weight) << s.typed;
        EXPECT_EQ(page.ePDecimals->text(), s.decimals) << s.typed;
    }
}

// Stored amounts use '.' whatever the locale. The currency is picked by emitting activated, as a
// user's choice would, and once the pallet is saved its currency and decimals can no longer be
// changed.
TEST_F(PalletEditorTest, SavesWithPointAndLocksCurrencyAndDecimals) {
    host.Add(editor);
    page.ePName->setText("Fél'raklap");
    TypeAndLeave(page.ePPrice, "55,378");
    page.epPackingUnitPrice->setText("14,774"); // OK without leaving the field: rounded all the same
    page.epPaletteWeight->setText("12,5");
    page.cbPCurrencyCode->setCurrentIndex(page.cbPCurrencyCode->findText("RON"));
    emit page.cbPCurrencyCode->activated(page.cbPCurrencyCode->currentIndex());
    page.cbPDefault->setChecked(true);
    host.OKClick();
    ASSERT_TRUE(host.Done(dtPalettes));
    const std::int32_t id = host.Inserted(dtPalettes);
    const std::string row =
        "SELECT nev || '|' || ar || '|' || CSOMAGOLAS_AR || '|' || SULY || '|' || penznem || '|' || "
        "tizedesjegyek || '|' || ALAPERT FROM palettak WHERE azon=" +
        std::to_string(id);
    EXPECT_EQ(db.Scalar(row), "Fél'raklap|55.38|14.77|12.5|RON|2|T");
    // The fixture's pallet already marked as default keeps its mark beside the new one.
    EXPECT_EQ(db.Scalar("SELECT count(*) FROM palettak WHERE ALAPERT='T'"), "2"); // several may be marked

    host.Edit(editor, id);
    EXPECT_EQ(page.ePPrice->text(), "55,38");
    EXPECT_EQ(page.cbPCurrencyCode->currentText(), "RON");
    EXPECT_FALSE(page.cbPCurrencyCode->isEnabled());
    EXPECT_FALSE(page.ePDecimals->isEnabled());
    EXPECT_TRUE(page.cbPDefault->isChecked());
    page.ePName->setText("Félraklap");
    page.cbPDefault->setChecked(false);
    host.OKClick();
    // With the box cleared the row stores 'F', and the amounts, currency and decimals are
    // unchanged.
    EXPECT_EQ(db.Scalar(row), "Félraklap|55.38|14.77|12.5|RON|2|F");

    host.Add(editor); // a new pallet opens both again
    EXPECT_TRUE(page.cbPCurrencyCode->isEnabled());
    EXPECT_TRUE(page.ePDecimals->isEnabled());
    EXPECT_FALSE(page.cbPDefault->isChecked()); // the box keeps its last state
}

TEST_F(PalletEditorTest, SavesEveryTextField) {
    SaveRoundTrip(db, host, editor, "palettak",
                  {{[&] { return page.ePName; }, "nev", "Ládás 'csomagolás' 100%"}});
}

TEST_F(PalletEditorTest, NameIsRequired) {
    RequiredFieldRefuses(db, host, editor, "palettak", page.ePName, "100", page.ePPrice, "Name");
}

// firstFlueType is declared before editor, whose lambda reads it at each Add, so changing it
// changes the type the next Add presets.
class DiscountEditorTest : public ::testing::Test {
protected:
    EditorsDb db;
    FakeHost host{db};
    TpDiscounts page{nullptr};
    QString firstFlueType = "RNOXD";
    TDiscountEditor editor{page, host, [this] { return firstFlueType; }};
    // A reference to the host's list, which SetUp fills before any Add opens the editor.
    ChimneyCodeNamePairs& pairs = host.app.ChimneyCodeNamePairs;

    void SetUp() override {
        pairs.addType("RN", "RNOXD");
        pairs.addType("QD", "DUXBO");
    }
    // Resources is one process-wide table, and the double-item test changes this caption, so it is
    // put back for the tests that follow.
    void TearDown() override { Resources().set("common.scapdoublename", "DOUBLE"); }

    void Choose(const QString& text) {
        page.cbDChimneyCode->setCurrentIndex(page.cbDChimneyCode->findText(text));
        emit page.cbDChimneyCode->activated(page.cbDChimneyCode->currentIndex());
    }
};

TEST_F(DiscountEditorTest, PresetsAndTheTypeList) {
    host.Add(editor);
    QStringList items;
    for (int i = 0; i < page.cbDChimneyCode->count(); ++i)
        items << page.cbDChimneyCode->itemText(i);
    // The names are in alphabetical order, and the double item always comes last.
    EXPECT_EQ(items,
              QStringList({"DUXBO", "NV", "NVQ", "NVQF1", "QRV", "QRVB", "QV", "QWZ", "RNOXD", "DOUBLE"}));
    EXPECT_EQ(page.cbDChimneyCode->currentText(), "RNOXD"); // the chimney editor's first type
    EXPECT_TRUE(page.eDDiscountName->text().isEmpty());
    EXPECT_EQ(page.eDPercent->text(), "0");
    // OK and Cancel stay enabled; changes never mark the page modified.
    page.bPOK1->setEnabled(true);
    host.Add(editor);
    EXPECT_TRUE(page.bPOK1->isEnabled());
    page.eDDiscountName->setText("x");
    EXPECT_FALSE(host.Modified(dtDiscounts));

    firstFlueType = "nincs ilyen";
    host.Add(editor);
    EXPECT_EQ(page.cbDChimneyCode->currentIndex(), 0); // no match: the first item
}

TEST_F(DiscountEditorTest, SavesEveryField) {
    host.Add(editor);
    Choose("RNOXD");
    page.eDDiscountName->setText("Kivitelezői 'extra' kedvezmény");
    // "150,555" rounds half up to 150,56; it is stored with a point and shown with a comma when
    // reloaded.
    page.eDPercent->setText("150,555"); // no upper limit on this page; rounded to 2 decimals
    host.OKClick();
    ASSERT_TRUE(host.Done(dtDiscounts));
    const std::int32_t id = host.Inserted(dtDiscounts);
    const std::string row =
        "SELECT kemenykod || '|' || nev || '|' || szazalek FROM engedmenyek WHERE azon=" + std::to_string(id);
    // The combo shows the name RNOXD, but the row stores the code RN from the pairs added in
    // SetUp.
    EXPECT_EQ(db.Scalar(row), "RN|Kivitelezői 'extra' kedvezmény|150.56");

    host.Edit(editor, id);
    EXPECT_EQ(page.cbDChimneyCode->currentText(), "RNOXD");
    EXPECT_EQ(page.eDPercent->text(), "150,56");
    Choose("QV");
    page.eDDiscountName->setText("Törzsvásárlói");
    host.OKClick();
    // QV has no pair in SetUp, and it is stored as it is shown.
    EXPECT_EQ(db.Scalar(row), "QV|Törzsvásárlói|150.56");
}

// Whatever caption the double item has in the current language, it is stored as DUPLA. Fixture row
// 12 loads back as the double item under the same caption.
TEST_F(DiscountEditorTest, DoubleItemStoredUnderOneCodeInEveryLanguage) {
    for (const char* caption : {"DOUBLE", "KÉTJÁRATÚ"}) {
        Resources().set("common.scapdoublename", caption);
        host.Add(editor);
        EXPECT_EQ(page.cbDChimneyCode->itemText(page.cbDChimneyCode->count() - 1), caption);
        Choose(caption);
        page.eDDiscountName->setText("Dupla");
        host.OKClick();
        const std::int32_t id = host.Inserted(dtDiscounts);
        EXPECT_EQ(db.Scalar("SELECT kemenykod FROM engedmenyek WHERE azon=" + std::to_string(id)), "DUPLA");
        // The catalogue's own double discounts show as the double item too.
        host.Edit(editor, 12);
        EXPECT_EQ(page.cbDChimneyCode->currentText(), caption);
        EXPECT_EQ(page.eDDiscountName->text(), "Dupla kémény kedvezmény");
    }
}

// Each OK stops at the first empty required field, in order: type, name, then percent. Three
// presses give three messages, and nothing is written.
TEST_F(DiscountEditorTest, RequiredFieldsInOrder) {
    const std::string before = db.Scalar("SELECT count(*) FROM engedmenyek");
    host.Add(editor);
    // Index -1 leaves no type chosen, so the first press stops at the type.
    page.cbDChimneyCode->setCurrentIndex(-1);
    page.eDDiscountName->clear();
    page.eDPercent->clear();
    host.OKClick();
    Choose("QV");
    host.OKClick();
    page.eDDiscountName->setText("Név");
    host.OKClick();
    ASSERT_EQ(host.ui.messages.size(), 3u);
    EXPECT_EQ(host.ui.messages[0].text, "Field \"Chimney type\" has to be filled.");
    EXPECT_EQ(host.ui.messages[1].text, "Field \"Discount name\" has to be filled.");
    EXPECT_EQ(host.ui.messages[2].text, "Field \"Percent\" has to be filled.");
    EXPECT_FALSE(host.Done(dtDiscounts));
    EXPECT_EQ(db.Scalar("SELECT count(*) FROM engedmenyek"), before);
}

} // namespace
} // namespace fluvora
