// The offer page: the automatic name, the frozen price settings, the vendor that can be cleared, and the
// required fields.
#include "browser/editors/OfferEditor.h"
#include "EditorsDb.h"
#include "FakeHost.h"
#include "common/qt/DateTexts.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLocale>
#include <gtest/gtest.h>

namespace fluvora {
namespace {

using test::EditorsDb;
using test::FakeHost;

class OfferEditorTest : public ::testing::Test {
protected:
    EditorsDb db;
    FakeHost host{db};
    TpOffers page{nullptr};
    TOfferEditor editor{page, host};
    QString today;

    void SetUp() override {
        // The host clock is fixed at 2024-03-15 09:45, so "today" and every expected date and
        // automatic name are the same on every run.
        host.ui.clock = QDateTime(QDate(2024, 3, 15), QTime(9, 45, 0));
        today = ShortDateText(QDate(2024, 3, 15));
        // The price settings as stored, and as this copy holds them.
        db.Exec("UPDATE info SET penznem='EUR', tizedesjegyek=2, valutaertek=392.45");
        // The stored info row and the host's in-memory copy both get EUR, 2 decimals and 392.45,
        // so a later test can tell which of the two a save reads.
        host.app.info.CurrencyCode = "EUR";
        host.app.info.CurrencyDecimals = 2;
        host.app.info.CurrencyRate = 392.45;
    }
    // The user picks an item of a list.
    static void Pick(QComboBox* list, const QString& text) {
        // Setting the index does not emit activated, so the signal is emitted by hand and the
        // editor reacts as it would to a user's choice; an unknown text gives index -1, which
        // empties the list's selection.
        list->setCurrentIndex(list->findText(text));
        emit list->activated(list->currentIndex());
    }
    // The columns may be an SQL expression joining several fields with '|', so one string
    // comparison can check several stored values of one offer.
    std::string Row(std::int32_t id, const char* columns) {
        return db.Scalar(std::string("SELECT ") + columns +
                         " FROM ajanlatok WHERE azon=" + std::to_string(id));
    }
};

TEST_F(OfferEditorTest, AutomaticNameUntilTheUserTypesOne) {
    host.Add(editor);
    struct Step {
        const char* what;
        std::function<void()> act;
        QString name;
    };
    // The automatic name is "customer - date" and follows each pick and date edit, for example
    // "O'Brien Kft. - " + today. Once "Saját név" is typed, no later customer or date change
    // writes the name.
    const Step steps[] = {
        {"opened", [] {}, today},
        {"customer picked", [&] { Pick(page.cbOCustomer, "O'Brien Kft."); }, "O'Brien Kft. - " + today},
        {"date changed", [&] { page.eOGiven->setText("2024.04.01."); }, "O'Brien Kft. - 2024.04.01."},
        {"other customer", [&] { Pick(page.cbOCustomer, "Ion Popescu"); }, "Ion Popescu - 2024.04.01."},
        {"name typed", [&] { page.eOName->setText("Saját név"); }, "Saját név"},
        {"customer changed", [&] { Pick(page.cbOCustomer, "O'Brien Kft."); }, "Saját név"},
        {"date changed again", [&] { page.eOGiven->setText("2024.05.01."); }, "Saját név"},
    };
    for (const Step& s : steps) {
        s.act();
        EXPECT_EQ(page.eOName->text(), s.name) << s.what;
    }
    // A typed name, a customer and a date are enough to enable OK.
    EXPECT_TRUE(page.bOOK->isEnabled());

    // A new add starts naming again.
    host.Add(editor);
    EXPECT_EQ(page.eOName->text(), today);
    Pick(page.cbOCustomer, "Ion Popescu");
    EXPECT_EQ(page.eOName->text(), "Ion Popescu - " + today);
}

TEST_F(OfferEditorTest, PresetsOfANewOffer) {
    // The notes are filled before Add so the test can see whether Add keeps them.
    page.mONotes->setPlainText("az előző ajánlat jegyzete");
    host.Add(editor);
    EXPECT_EQ(page.cbOVendor->currentIndex(), -1);
    EXPECT_EQ(page.cbOCustomer->currentIndex(), -1);
    EXPECT_EQ(page.cbOCustomer->count(), 3);
    EXPECT_EQ(page.eOGiven->text(), today);
    EXPECT_EQ(page.eOValid->text(), "For 30 days");
    EXPECT_EQ(page.mONotes->toPlainText(), "az előző ajánlat jegyzete"); // kept outside stock-order mode
    // OK stays disabled on a fresh add, before any required field is filled.
    EXPECT_FALSE(page.bOOK->isEnabled());
    EXPECT_TRUE(page.bOCancel->isEnabled());
    EXPECT_EQ(editor.FocusAfterAdd(), page.cbOVendor);

    // In stock-order mode, Add replaces the earlier notes with a non-empty text. Only its presence
    // is checked, not its wording.
    host.app.settings.StorageOrderMode = true;
    host.Add(editor);
    EXPECT_NE(page.mONotes->toPlainText(), "az előző ajánlat jegyzete");
    EXPECT_FALSE(page.mONotes->toPlainText().isEmpty());
}

TEST_F(OfferEditorTest, QuickModePresetsTheChosenPartners) {
    host.state.QuickMode = true;
    host.state.QuickVendorId = 2;
    host.state.QuickCustomerId = 3;
    // Quick mode presets vendor 2 and customer 3 from host.state.
    host.Add(editor);
    EXPECT_EQ(page.cbOVendor->currentText().toStdString(), db.Scalar("SELECT nev FROM eladok WHERE azon=2"));
    EXPECT_EQ(page.cbOCustomer->currentText(), "Ion Popescu");
    EXPECT_EQ(page.eOName->text(), "Ion Popescu - " + today);
    EXPECT_FALSE(page.cbOVendor->isEnabled());
    EXPECT_FALSE(page.cbOCustomer->isEnabled());
    // OK is enabled at once because the customer, and with it the automatic name, are already
    // filled. Focus goes to the name because both partner lists are locked.
    EXPECT_TRUE(page.bOOK->isEnabled());
    EXPECT_EQ(editor.FocusAfterAdd(), page.eOName);
}

TEST_F(OfferEditorTest, NewOfferFreezesPriceSettingsWithAPointRate) {
    // The locale uses a comma, so the stored "392.45" below shows that the rate is written with a
    // point regardless of the locale.
    ASSERT_EQ(host.Context().locale.decimal, ",");
    host.Add(editor);
    Pick(page.cbOVendor, page.cbOVendor->itemText(0));
    Pick(page.cbOCustomer, "O'Brien Kft.");
    // The quotes in the validity text and the newline and percent sign in the notes check that
    // these texts reach the row unchanged.
    page.eOValid->setText("15 'nap'");
    page.mONotes->setPlainText("Első sor\nMásodik sor 100%");
    host.OKClick();
    ASSERT_TRUE(host.Done(dtOffers));
    const std::int32_t id = host.Inserted(dtOffers);
    EXPECT_EQ(Row(id, "nev"), ("O'Brien Kft. - " + today).toStdString());
    EXPECT_EQ(Row(id, "vevoazon || '|' || kelt || '|' || ervenyes"),
              "2|" + today.toStdString() + "|15 'nap'");
    EXPECT_EQ(Row(id, "megjegyzesek"), "Első sor\nMásodik sor 100%");
    EXPECT_EQ(Row(id, "penznem || '|' || tizedesjegyek || '|' || VALUTAERTEK"), "EUR|2|392.45");
    // The settings the new offer took are handed to the copy to take over where they differ.
    ASSERT_EQ(host.storedSettings.size(), 1u);
    EXPECT_EQ(host.storedSettings[0].CurrencyCode, "EUR");

    // Editing keeps the name and the price settings, whatever the settings are now.
    db.Exec("UPDATE info SET penznem='HUF', valutaertek=1");
    host.app.info.CurrencyCode = "HUF";
    host.app.info.CurrencyRate = 1.0;
    host.Edit(editor, id);
    EXPECT_EQ(editor.FocusAfterEdit(), page.cbOVendor);
    Pick(page.cbOCustomer, "Ion Popescu");
    // In edit mode the automatic name never applies, even after a customer change.
    EXPECT_EQ(page.eOName->text(), "O'Brien Kft. - " + today); // never renamed automatically
    host.OKClick();
    EXPECT_EQ(Row(id, "vevoazon || '|' || nev"), ("3|O'Brien Kft. - " + today).toStdString());
    EXPECT_EQ(Row(id, "penznem || '|' || tizedesjegyek || '|' || VALUTAERTEK"), "EUR|2|392.45");
    // The edit adds no second settings record.
    EXPECT_EQ(host.storedSettings.size(), 1u);
}

TEST_F(OfferEditorTest, BackspaceClearsTheVendor) {
    // Offer 1 is loaded with a vendor, and OK stays disabled while nothing has changed.
    host.Edit(editor, 1);
    ASSERT_NE(page.cbOVendor->currentIndex(), -1);
    EXPECT_FALSE(page.bOOK->isEnabled());
    QKeyEvent backspace(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
    // Backspace on the vendor list clears its selection, and this counts as a change that enables
    // OK.
    QCoreApplication::sendEvent(page.cbOVendor, &backspace);
    EXPECT_EQ(page.cbOVendor->currentIndex(), -1);
    EXPECT_TRUE(page.bOOK->isEnabled());
    host.OKClick();
    // The cleared vendor is stored as 0, and customer 2 is kept.
    EXPECT_EQ(Row(1, "eladoazon || '|' || vevoazon"), "0|2");
}

TEST_F(OfferEditorTest, NotesAloneCountAsAChange) {
    host.Edit(editor, 2);
    EXPECT_FALSE(page.bOOK->isEnabled());
    // A change to the notes alone marks the offers table modified and enables OK.
    page.mONotes->setPlainText("új jegyzet");
    EXPECT_TRUE(host.Modified(dtOffers));
    EXPECT_TRUE(page.bOOK->isEnabled());
}

TEST_F(OfferEditorTest, NotesKeepAtMost2000Characters) {
    host.Add(editor);
    // 2500 accented characters are cut to 2000. The cut counts characters, not bytes.
    page.mONotes->setPlainText(QString(2500, QChar(u'é')));
    EXPECT_EQ(page.mONotes->toPlainText(), QString(2000, QChar(u'é')));
}

TEST_F(OfferEditorTest, NameAndCustomerAreRequired) {
    const std::string before = db.Scalar("SELECT count(*) FROM ajanlatok");
    host.Add(editor);
    page.eOName->clear();
    // The first OK fails on the empty name; the second, with a name but no customer, fails on the
    // customer. Each failed OK adds one message, and the name is checked first.
    host.OKClick();
    page.eOName->setText("Ajánlat");
    host.OKClick();
    ASSERT_EQ(host.ui.messages.size(), 2u);
    EXPECT_EQ(host.ui.messages[0].text, "Field \"Name\" has to be filled.");
    EXPECT_EQ(host.ui.messages[1].text, "Field \"Customer\" has to be filled.");
    EXPECT_FALSE(host.Done(dtOffers));
    // Neither failed OK wrote a row.
    EXPECT_EQ(db.Scalar("SELECT count(*) FROM ajanlatok"), before);
}

} // namespace
} // namespace fluvora
