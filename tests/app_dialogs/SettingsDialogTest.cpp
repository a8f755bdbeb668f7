/*
 * Drives the settings dialog end to end through a WindowRig, which provides the main window, the
 * program state, a database queried with Scalar and Exec, the settings file text, and a scripted
 * UI that records messages and hands out queued answers and passwords. Each test goes through
 * OpenSettings, which installs a modal runner, opens the dialog from its menu action and lets a
 * lambda work the widgets. Afterwards the test checks the values in memory, the info row read back
 * with SQL, and the settings file. The tests cover the initial form, input filtering, refusals
 * that apply nothing, daily-rate price rewriting, language switches, a locked database and rows
 * changed by another copy.
 */
#include "WindowRig.h"

#include "app/dialogs/TfSettings.h"
#include "common/db/Datasets.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>
#include <stdexcept>

using namespace fluvora;

namespace {

// Opens the settings dialog through its menu item; `drive` works the shown dialog as a user would. The
// dialog's result and whether it was still open afterwards are recorded.
struct SettingsRun {
    // Starts at -1, which matches no QDialog result code (Rejected is 0, Accepted is 1), so a run
    // in which the runner never ran can be told apart.
    int result = -1;
    // Sampled before the runner hides the dialog, so it shows whether OK closed the dialog or left
    // it open after a refusal.
    bool stillOpen = false;
};

// The runner captures run and drive by reference, so it must be called while trigger() runs; the
// returned run is only filled in if trigger opens the dialog before it returns.
SettingsRun OpenSettings(test::WindowRig& rig, const std::function<void(TfSettings&)>& drive) {
    SettingsRun run;
    rig.w().SetModalRunner([&](QDialog& dialog) {
        // A reference dynamic_cast throws std::bad_cast when the modal dialog is not a TfSettings,
        // so a wrong dialog fails the test instead of being driven.
        auto& settings = dynamic_cast<TfSettings&>(dialog);
        dialog.show();
        drive(settings);
        // Read before hide(), so hiding does not hide whether OK already closed the dialog.
        run.result = dialog.result();
        run.stillOpen = dialog.isVisible();
        dialog.hide();
        // This becomes the result the main window sees from its modal call.
        return run.result;
    });
    rig.w().miSettings->trigger();
    return run;
}

void Ok(TfSettings& s) {
    s.bOK->click();
}

// ASSERT_EQ inside a void helper returns only from this helper on failure; the calling lambda goes
// on with whatever item was already current.
void SelectLanguage(TfSettings& s, const QString& name) {
    const auto found = s.lbLangs->findItems(name, Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1);
    s.lbLangs->setCurrentItem(found.front());
}

// setText skips the key filter, so these texts reach the password check exactly as given.
void EnterPasswords(TfSettings& s, const char* old, const char* fresh, const char* again) {
    s.eOldPass->setText(old);
    s.eNewPass->setText(fresh);
    s.eNewPassAgain->setText(again);
}

} // namespace

TEST(SettingsDialog, InitFormShowsTheStateOnTheLanguageTab) {
    // FontSize=25 lies above the offered sizes, so the combo is expected to show 20.
    test::WindowRig rig("installed_hu", "Language=English\nFontSize=25\n");
    rig.state().settings.CurrentLanguage = "magyar"; // selected without regard to case
    OpenSettings(rig, [&](TfSettings& s) {
        EXPECT_EQ(s.objectName(), "fSettings");
        EXPECT_EQ(s.tsSettings->currentWidget(), s.tsLang);
        // This install offers exactly two language files, with English sorted first.
        ASSERT_EQ(s.lbLangs->count(), 2);
        EXPECT_EQ(s.lbLangs->item(0)->text(), "English");
        EXPECT_EQ(s.SelectedLanguage(), "Magyar");
        // VAT 27, top 15 and left 20 are the info row values of this install; later tests compare
        // against them.
        EXPECT_EQ(s.eVAT->text(), "27");
        EXPECT_EQ(s.eTop->text(), "15");
        EXPECT_EQ(s.eLeft->text(), "20");
        // Outside maintenance mode and outside daily-rate mode.
        EXPECT_FALSE(s.lLogin->isHidden());
        // The password edits belong to maintenance mode and the currency fields to daily-rate
        // mode; outside both they, and cbTBGDetail, stay hidden.
        for (QWidget* hidden :
             std::initializer_list<QWidget*>{s.eOldPass, s.lNewPass, s.eNewPassAgain, s.lPassInfo,
                                             s.eCurrencyRate, s.lCurrency, s.eValidFrom, s.cbTBGDetail})
            EXPECT_TRUE(hidden->isHidden()) << hidden->objectName().toStdString();
        EXPECT_FALSE(s.cbTBGDetail->isEnabled());
        // 21 entries match the sizes 0 to 20 that FontSizeInRange keeps.
        EXPECT_EQ(s.cbFontSize->count(), 21);
        EXPECT_EQ(s.cbFontSize->currentText(), "20");
        EXPECT_FALSE(s.cbFontSize->isEnabled());
        EXPECT_EQ(s.eOldPass->echoMode(), QLineEdit::Password);
        // The 12-character limit is what cuts the 16 typed letters in the next test down to 12.
        EXPECT_EQ(s.eOldPass->maxLength(), 12);
    });
}

TEST(SettingsDialog, PasswordEditsKeepDigitsAndLettersInLowerCase) {
    test::WindowRig rig;
    // Maintenance mode swaps the login label for the password edits.
    rig.w().EnterMaintenanceMode();
    OpenSettings(rig, [&](TfSettings& s) {
        EXPECT_FALSE(s.eOldPass->isHidden());
        EXPECT_TRUE(s.lLogin->isHidden());
        s.eOldPass->setFocus();
        // Upper case is lowered and the space, hyphen and exclamation mark are dropped, so "Ab
        // -c!D9" becomes "abcd9".
        QTest::keyClicks(s.eOldPass, "Ab -c!D9");
        EXPECT_EQ(s.eOldPass->text(), "abcd9");
        // Sixteen letters are typed, but maxLength keeps only the first 12, lowered.
        QTest::keyClicks(s.eNewPass, "ABCDEFGHIJKLMNOP");
        EXPECT_EQ(s.eNewPass->text(), "abcdefghijkl");
        // Pasted or otherwise inserted text goes through the same filter.
        for (const char* refused : {"abc\xC3\xA9", "ab cd", "ab_d",
                                    "\xC4\xB0"
                                    "abc"}) {
            // PassEditKeyPress judges a whole text at once: each listed text is refused as a whole
            // rather than filtered down.
            QString text = QString::fromUtf8(refused);
            EXPECT_FALSE(TfSettings::PassEditKeyPress(text)) << refused;
        }
        QString mixed = "KaVeN2024";
        // An accepted text is lowered in place through the reference.
        EXPECT_TRUE(TfSettings::PassEditKeyPress(mixed));
        EXPECT_EQ(mixed, "kaven2024");
        // Leaving the VAT edit shows the rounded amount in the user's (comma) locale.
        s.eVAT->setText("27,456");
        // setText does not emit editingFinished, so the signal is raised by hand to run the leave
        // handler.
        emit s.eVAT->editingFinished();
        EXPECT_EQ(s.eVAT->text(), "27,46");
        s.eVAT->setText("-3");
        emit s.eVAT->editingFinished();
        EXPECT_EQ(s.eVAT->text(), "0");
    });
}

TEST(SettingsDialog, OkStoresValuesInMemoryInfoRowAndSettingsFile) {
    test::WindowRig rig("installed_hu", "Language=English\nFontSize=25\nCountry=HU\n");
    const SettingsRun run = OpenSettings(rig, [](TfSettings& s) {
        // Values are typed with decimal commas, as this install's locale reads them.
        s.eVAT->setText("25,5");
        s.eTop->setText("10");
        s.eLeft->setText("12,25");
        s.eRight->setText("12,5");
        Ok(s);
    });
    EXPECT_EQ(run.result, QDialog::Accepted);
    EXPECT_FALSE(run.stillOpen);
    EXPECT_TRUE(rig.ui.messages.empty()) << rig.LastMessage().toStdString();
    const InfoSettings& info = rig.state().info;
    EXPECT_DOUBLE_EQ(info.VatPercent, 25.5);
    EXPECT_DOUBLE_EQ(info.MarginLeft, 12.25);
    // Scalar returns SQLite's text for the REAL column, which is why whole numbers come back as
    // "10.0".
    EXPECT_EQ(rig.Scalar("SELECT afa FROM info"), "25.5");
    // The bottom margin was not edited and stays at the stored 15.
    EXPECT_EQ(
        rig.Scalar(
            "SELECT FELSO_MARGO || '/' || BAL_MARGO || '/' || JOBB_MARGO || '/' || ALSO_MARGO FROM info"),
        "10.0/12.25/12.5/15.0");
    // Outside daily-rate mode the rate stays, in memory and stored.
    EXPECT_DOUBLE_EQ(info.CurrencyRate, 1.0);
    EXPECT_EQ(rig.Scalar("SELECT VALUTAERTEK FROM info"), "1.0");
    // settings.cfg: the language, the font size brought into range, other keys kept.
    const std::string cfg = rig.SettingsFile();
    EXPECT_NE(cfg.find("Language=English"), std::string::npos) << cfg;
    // The out-of-range FontSize=25 is written back as 20, while unrelated keys such as Country
    // survive.
    EXPECT_NE(cfg.find("FontSize=20"), std::string::npos) << cfg;
    EXPECT_NE(cfg.find("Country=HU"), std::string::npos) << cfg;
}

// Each case runs on a fresh rig and first edits VAT, top and language, then adds one faulty step,
// so any partial apply would show in the checks below.
TEST(SettingsDialog, AFieldOrPasswordStepThatFailsAppliesNothing) {
    const struct {
        const char* what;
        bool maintenance;
        const char* extraSql;
        std::function<void(TfSettings&)> fill;
        QString message;
    } cases[] = {
        {"VAT no number", false, "", [](TfSettings& s) { s.eVAT->setText("2O"); },
         "Invalid value in the field \"VAT (%)\": \"2O\"."},
        {"negative margin", false, "", [](TfSettings& s) { s.eBottom->setText("-1"); },
         "Invalid value in the field \"Bottom\": \"-1\"."},
        // Beyond what a printout or an offer can take: one typo once stopped every printout.
        {"VAT above 100", false, "", [](TfSettings& s) { s.eVAT->setText("101"); },
         "Invalid value in the field \"VAT (%)\": \"101\". It must be from 0 to 100."},
        {"VAT of a million", false, "", [](TfSettings& s) { s.eVAT->setText("1000000"); },
         "Invalid value in the field \"VAT (%)\": \"1000000\". It must be from 0 to 100."},
        {"right margin wider than the sheet", false, "", [](TfSettings& s) { s.eRight->setText("5000"); },
         "Invalid value in the field \"Right\": \"5000\". It must be from 0 to 50."},
        {"top margin just above the bound", false, "", [](TfSettings& s) { s.eTop->setText("50,01"); },
         "Invalid value in the field \"Top\": \"50,01\". It must be from 0 to 50."},
        {"old password wrong", true, "",
         [](TfSettings& s) { EnterPasswords(s, "kaven2025", "neu12345", "neu12345"); }, "Invalid password."},
        {"only the old password", true, "", [](TfSettings& s) { EnterPasswords(s, "kaven2024", "", ""); },
         "The new password is invalid."},
        {"new passwords differ", true, "",
         [](TfSettings& s) { EnterPasswords(s, "kaven2024", "neu12345", "neu12346"); },
         "The passwords don't match."},
        {"new password not stored", true,
         "CREATE TRIGGER keep BEFORE UPDATE OF jszkod ON info BEGIN SELECT RAISE(ABORT, 'locked'); END",
         [](TfSettings& s) { EnterPasswords(s, "kaven2024", "neu12345", "neu12345"); },
         "Database update error.\n(SQL=\"UPDATE info SET jszkod='"},
    };
    for (const auto& c : cases) {
        test::WindowRig rig;
        // Only the trigger case needs extra SQL; it makes any update of jszkod in info abort, so
        // the password write fails after the checks have passed.
        if (*c.extraSql)
            rig.Exec(c.extraSql);
        if (c.maintenance)
            rig.w().EnterMaintenanceMode();
        // Snapshots taken before the dialog opens, for comparison once it is refused.
        const std::string cfgBefore = rig.SettingsFile();
        const std::string codeBefore = rig.Scalar("SELECT jszkod FROM info");
        const SettingsRun run = OpenSettings(rig, [&](TfSettings& s) {
            s.eVAT->setText("20");
            s.eTop->setText("5");
            SelectLanguage(s, "Magyar");
            c.fill(s);
            Ok(s);
        });
        EXPECT_TRUE(run.stillOpen) << c.what;
        EXPECT_NE(run.result, QDialog::Accepted) << c.what;
        ASSERT_EQ(rig.ui.messages.size(), 1u) << c.what;
        // Line endings are normalised and only the start is compared, since the database message
        // continues with the full SQL text.
        EXPECT_TRUE(rig.ui.messages[0].text.replace("\r\n", "\n").startsWith(c.message))
            << c.what << ": " << rig.ui.messages[0].text.toStdString();
        // Nothing applied: VAT, margins, language, password, files.
        EXPECT_DOUBLE_EQ(rig.state().info.VatPercent, 27) << c.what;
        EXPECT_DOUBLE_EQ(rig.state().info.MarginTop, 15) << c.what;
        EXPECT_EQ(rig.Scalar("SELECT afa || '/' || FELSO_MARGO FROM info"), "27.0/15.0") << c.what;
        EXPECT_EQ(rig.state().settings.CurrentLanguage, "English") << c.what;
        // The Exit caption still in English shows that the Magyar selection was not applied
        // either.
        EXPECT_EQ(rig.w().miExit->text(), "&Exit") << c.what;
        EXPECT_EQ(rig.Scalar("SELECT jszkod FROM info"), codeBefore) << c.what;
        EXPECT_EQ(rig.SettingsFile(), cfgBefore) << c.what;
    }
}

// The daily rate divides every base price: a rate far above what any currency needs is refused with the
// field named, nothing written and nothing asked; the bound itself is taken.
TEST(SettingsDialog, ARateAboveItsBoundIsRefusedAndTheBoundTaken) {
    // 1e300 and a value just above the bound are refused; 1000000 itself is taken.
    const struct {
        const char* typed;
        bool taken;
    } cases[] = {{"1e300", false}, {"1000000,0001", false}, {"1000000", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        test::WindowRig rig("installed_ro");
        // A Yes is queued for the price question, which is only asked once the rate passes the
        // check.
        rig.ui.answers.push_back(DialogAnswer::Yes);
        const std::string prices = rig.Scalar("SELECT sum(EGYSEGAR) FROM alkatreszek");
        const SettingsRun run = OpenSettings(rig, [&](TfSettings& s) {
            s.eVAT->setText("20");
            s.eCurrencyRate->setText(c.typed);
            Ok(s);
        });
        EXPECT_EQ(run.stillOpen, !c.taken);
        // Exactly one message either way: the refusal, or the question about the prices.
        EXPECT_EQ(rig.ui.messages.size(), 1u);
        if (!c.taken) {
            EXPECT_EQ(rig.LastMessage().toStdString(),
                      std::string("Invalid value in the field \"Currency rate\": \"") + c.typed +
                          "\". It must be from 0 to 1000000.");
            // The stored rate 81.25 and VAT 19 of this install stay, and so do the unit prices.
            EXPECT_EQ(rig.Scalar("SELECT VALUTAERTEK || '/' || afa FROM info"), "81.25/19.0");
            EXPECT_EQ(rig.Scalar("SELECT sum(EGYSEGAR) FROM alkatreszek"), prices);
            continue;
        }
        EXPECT_EQ(rig.ui.messages.back().buttons, DialogButtons::YesNo); // the question about the prices
        EXPECT_EQ(rig.Scalar("SELECT VALUTAERTEK || '/' || afa FROM info"), "1000000.0/20.0");
        // Every unit price now equals its base price divided by the rate and rounded to 2
        // decimals; a base price of 5000000 gives 5.00.
        EXPECT_EQ(
            rig.Scalar("SELECT count(*) FROM alkatreszek WHERE EGYSEGAR <> round(EGYSEGARHUF / 1000000, 2)"),
            "0");
    }
}

TEST(SettingsDialog, PasswordChangeThroughTheDialog) {
    test::WindowRig rig;
    // The queued password answers the login prompt, putting the window into maintenance mode.
    rig.ui.passwords.push_back(QString("kaven2024"));
    rig.w().miLoginClick();
    ASSERT_TRUE(rig.state().MaintenanceMode);
    const SettingsRun run = OpenSettings(rig, [](TfSettings& s) {
        // The typed capitals are lowered by the filter, so the old password matches and both new
        // entries end up equal.
        QTest::keyClicks(s.eOldPass, "KAVEN2024");
        QTest::keyClicks(s.eNewPass, "Neu12345");
        QTest::keyClicks(s.eNewPassAgain, "neu12345");
        Ok(s);
    });
    EXPECT_EQ(run.result, QDialog::Accepted);
    EXPECT_TRUE(rig.ui.messages.empty()) << rig.LastMessage().toStdString();
    EXPECT_NE(rig.Scalar("SELECT jszkod FROM info"), "73159017850012443179");
    // The new password is accepted when given in capitals, consistent with the lowering done on
    // entry.
    EXPECT_TRUE(rig.w().CheckMaintenancePassword("NEU12345"));
}

TEST(SettingsDialog, DailyRateModeRewritesPricesForANewConfirmedRate) {
    // Runs once answering Yes and once No to the price question.
    for (const bool confirm : {true, false}) {
        test::WindowRig rig("installed_ro");
        ASSERT_TRUE(rig.state().info.DailyCurrencyRate);
        rig.ui.answers.push_back(confirm ? DialogAnswer::Yes : DialogAnswer::No);
        const SettingsRun run = OpenSettings(rig, [](TfSettings& s) {
            EXPECT_FALSE(s.eCurrencyRate->isHidden());
            // The stored rate 81.25 is shown with four decimals in the comma locale.
            EXPECT_EQ(s.eCurrencyRate->text(), "81,2500");
            EXPECT_EQ(s.eCurrency->text(), "RON");
            EXPECT_EQ(s.eBasePriceCurrency->text(), "HUF");
            EXPECT_TRUE(s.eCurrency->isReadOnly());
            s.eCurrencyRate->setText("82,5");
            Ok(s);
        });
        EXPECT_EQ(run.result, QDialog::Accepted) << confirm;
        // The dialog is accepted with either answer; the only message is the warning that asks
        // about the prices.
        ASSERT_EQ(rig.ui.messages.size(), 1u) << confirm; // the question about the prices
        EXPECT_EQ(rig.ui.messages[0].kind, MessageKind::Warning);
        const char* storedRate = confirm ? "82.5" : "81.25";
        // On No the old rate stays, both stored and in memory, even though OK was accepted.
        EXPECT_EQ(rig.Scalar("SELECT VALUTAERTEK FROM info"), storedRate) << confirm;
        EXPECT_DOUBLE_EQ(rig.state().info.CurrencyRate, confirm ? 82.5 : 81.25) << confirm;
        // The prices match whichever rate was stored, so No leaves them as they were and Yes
        // rewrites all of them.
        EXPECT_EQ(rig.Scalar(
                      std::string("SELECT count(*) FROM alkatreszek WHERE EGYSEGAR <> round(EGYSEGARHUF / ") +
                      storedRate + ", 2)"),
                  "0")
            << confirm;
        // On Yes the validity time is taken from the rig's clock; on No the stored value stays.
        const std::string from = rig.Scalar("SELECT CURRENCY_RATE_FROM FROM info");
        if (confirm)
            EXPECT_NE(from.find("10:30"), std::string::npos) << from; // the clock's moment
        else
            EXPECT_EQ(from, "01.03.2024 08:00:00");
    }
}

TEST(SettingsDialog, LanguageSwitchRecaptionsWindowPagesAndMessagesBothWays) {
    test::WindowRig rig;
    TfMain& w = rig.w();
    ASSERT_EQ(rig.state().settings.CurrentLanguage, "English");
    const struct {
        const char* language;
        const char* exitCaption;
        const char* customerName;
        const char* masterFiles;
        const char* partTypeName;
        const char* wrongPassword;
    } steps[] = {
        {"Magyar", "&Kilépés", "Név", "Törzsadatok", "Vezetőcső-ragasztó", "Érvénytelen jelszó."},
        {"English", "&Exit", "Name", "Master Files", "Guide-Tube Glue", "Invalid password."},
    };
    for (const auto& step : steps) {
        // Cleared so that LastMessage below is the refusal of the wrong login.
        rig.ui.messages.clear();
        const SettingsRun run = OpenSettings(rig, [&](TfSettings& s) {
            SelectLanguage(s, step.language);
            Ok(s);
        });
        EXPECT_EQ(run.result, QDialog::Accepted) << step.language;
        EXPECT_EQ(rig.state().settings.CurrentLanguage, step.language);
        EXPECT_EQ(w.miExit->text(), QString::fromUtf8(step.exitCaption));
        EXPECT_EQ(w.pCustomers->lCName->text(), QString::fromUtf8(step.customerName));
        EXPECT_EQ(w.Browser().tnMasterFiles->text(0), QString::fromUtf8(step.masterFiles));
        // A switch also rewrites the part type names stored in the database.
        EXPECT_EQ(rig.Scalar("SELECT LNEV FROM alkatresztipusok WHERE KOD = 'BR'"), step.partTypeName);
        EXPECT_NE(rig.SettingsFile().find(std::string("Language=") + step.language), std::string::npos);
        // The next message speaks the new language.
        rig.ui.passwords.push_back(QString("wrong1234"));
        w.miLoginClick();
        EXPECT_EQ(rig.LastMessage(), QString::fromUtf8(step.wrongPassword));
    }
    // The dialog itself shows the captions of the current language.
    OpenSettings(rig, [](TfSettings& s) {
        EXPECT_EQ(s.tsSettings->tabText(s.tsSettings->indexOf(s.tsPass)), "Password");
        EXPECT_EQ(s.bCancel->text(), "Cancel");
    });
    // Setting the language in the state directly is enough for the dialog's captions, without
    // going through OK.
    rig.state().settings.CurrentLanguage = "Magyar";
    OpenSettings(rig, [](TfSettings& s) {
        EXPECT_EQ(s.tsSettings->tabText(s.tsSettings->indexOf(s.tsPass)), QString::fromUtf8("Jelszó"));
        EXPECT_EQ(s.bCancel->text(), QString::fromUtf8("Mégsem"));
        EXPECT_EQ(s.lVAT->text(), QString::fromUtf8("ÁFA (%)"));
    });
}

TEST(SettingsDialog, NoLanguageSelectedForgetsTheLanguageAndCancelAppliesNothing) {
    test::WindowRig rig;
    OpenSettings(rig, [](TfSettings& s) {
        s.eVAT->setText("5");
        // Cancel discards the typed VAT 5; memory and the row keep 27.
        s.bCancel->click();
    });
    EXPECT_DOUBLE_EQ(rig.state().info.VatPercent, 27);
    EXPECT_EQ(rig.Scalar("SELECT afa FROM info"), "27.0");

    OpenSettings(rig, [](TfSettings& s) {
        // With no item selected, OK stores an empty language.
        s.lbLangs->clearSelection();
        Ok(s);
    });
    EXPECT_EQ(rig.state().settings.CurrentLanguage, "");
    // The language is forgotten, but captions already loaded are not reloaded.
    EXPECT_EQ(rig.w().miExit->text(), "&Exit"); // the loaded texts stay until the next start
    // The key is still written, with an empty value.
    EXPECT_NE(rig.SettingsFile().find("Language=\n"), std::string::npos) << rig.SettingsFile();
}

// What the start lays out once follows a language chosen later at once: the double chimney's type button,
// the window caption with the prices' validity, and the grid's columns, as wide as the new headers need.
TEST(SettingsDialog, LanguageSwitchRecaptionsTypeButtonsCaptionAndGridWidths) {
    test::WindowRig rig;
    TfMain& w = rig.w();
    // The pallets grid: short cells, so the headers decide the widths.
    QTreeWidgetItem* pallets = w.Browser().tnMasterFiles->child(2);
    w.tvNav->setCurrentItem(pallets);
    ASSERT_EQ(rig.state().program.CurrentTableKind, dtPalettes);
    const struct {
        const char* language;
        const char* doubleButton;
        const char* pricesValid;
    } steps[] = {
        {"Magyar", "DUPLA", "(Árak érvényesek: "},
        {"English", "DOUBLE", "(Prices valid from: "},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.language);
        OpenSettings(rig, [&](TfSettings& s) {
            SelectLanguage(s, step.language);
            Ok(s);
        });
        ASSERT_EQ(rig.state().settings.CurrentLanguage, step.language);
        EXPECT_EQ(w.pChoose->btnDouble->caption(), QString::fromUtf8(step.doubleButton));
        EXPECT_TRUE(w.pChoose->btnDouble->isVisibleTo(w.pChoose));
        // The title keeps its short caption and gains the prices' validity text in the new
        // language.
        EXPECT_TRUE(w.windowTitle().startsWith(QString::fromStdString(w.ShortCaption())));
        EXPECT_TRUE(w.windowTitle().contains(QString::fromUtf8(step.pricesValid)))
            << w.windowTitle().toStdString();
        QTableView* grid = w.pGrid->sgGrid;
        const QFontMetrics header(grid->horizontalHeader()->font());
        // The header margin applies on both sides of the text, hence the factor 2.
        const int margins = 2 * grid->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, grid);
        for (int c = 0; c < w.pGrid->model->columnCount(); ++c) {
            const QString text = w.pGrid->model->headerData(c, Qt::Horizontal).toString();
            // After the switch, each column must be at least as wide as its new header text plus
            // the margins.
            EXPECT_LE(header.horizontalAdvance(text) + margins, grid->columnWidth(c)) << text.toStdString();
        }
    }
}

// Another program holds the database beyond the wait: OK says the database is in use, the dialog and what
// was typed stay, nothing is stored, and OK stores it once the lock is gone.
TEST(SettingsDialog, ADatabaseInUseKeepsTheDialog) {
    test::WindowRig rig("installed_hu", "Language=English\nCountry=HU\n");
    for (Dataset* ds : rig.w().Datasets().All())
        ds->SetBusyTimeout(100);
    sqlite3* other = nullptr;
    // A second, raw SQLite connection to the same file plays the other program.
    ASSERT_EQ(sqlite3_open_v2(rig.Db().c_str(), &other, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    bool stayedOpen = false;
    QString typed;
    std::string storedMeanwhile;
    const SettingsRun run = OpenSettings(rig, [&](TfSettings& s) {
        s.eVAT->setText("25,5");
        // BEGIN IMMEDIATE takes the write lock, so the dialog's update finds the database busy.
        ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
        Ok(s);
        // The rollback releases the lock before the second OK.
        sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
        stayedOpen = s.isVisible();
        typed = s.eVAT->text();
        storedMeanwhile = rig.Scalar("SELECT afa FROM info");
        // A later failure of another kind is its own, not taken for the lock that is gone.
        rig.w().RunGuarded([] { throw std::runtime_error("Another failure"); });
        Ok(s);
    });
    sqlite3_close(other);
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(typed, "25,5");
    EXPECT_EQ(storedMeanwhile, "27.0");
    // One lock message and one from the guarded failure; the successful second OK adds none.
    ASSERT_EQ(rig.ui.messages.size(), 2u);
    EXPECT_EQ(rig.ui.messages[0].text,
              "The database file is in use by another program; try again later. (dravolit.sdb)");
    EXPECT_EQ(rig.ui.messages[1].text, "Another failure");
    EXPECT_EQ(rig.ui.quitRequests, 0);
    EXPECT_EQ(run.result, QDialog::Accepted);
    EXPECT_EQ(rig.Scalar("SELECT afa FROM info"), "25.5");
}

// The dialog opens with the row as stored now, and OK writes only what its user changed: another copy's
// changes, before the dialog opened or while it was open, stay.
TEST(SettingsDialog, OkWritesOnlyWhatItsUserChanged) {
    test::WindowRig rig;
    // Exec writes the row directly, outside this program's copy of the values.
    rig.Exec("UPDATE info SET afa=25"); // another copy, after this one started
    const SettingsRun run = OpenSettings(rig, [&](TfSettings& s) {
        // The dialog reads the row as it is now, so it shows 25 rather than the 27 loaded at
        // start.
        EXPECT_EQ(s.eVAT->text(), "25");
        EXPECT_EQ(s.eLeft->text(), "20");
        // Changed while the dialog is open; the user touches none of these fields.
        rig.Exec("UPDATE info SET JOBB_MARGO=18, ALSO_MARGO=11"); // and again while the dialog is open
        s.eLeft->setText("22");
        SelectLanguage(s, "Magyar");
        Ok(s);
    });
    EXPECT_EQ(run.result, QDialog::Accepted);
    EXPECT_TRUE(rig.ui.messages.empty()) << rig.LastMessage().toStdString();
    // Only the left margin is written from the dialog; VAT 25, right 18 and bottom 11 from the
    // other writes stay, and top keeps 15.
    EXPECT_EQ(
        rig.Scalar("SELECT afa || '/' || FELSO_MARGO || '/' || BAL_MARGO || '/' || JOBB_MARGO || '/' || "
                   "ALSO_MARGO FROM info"),
        "25.0/15.0/22.0/18.0/11.0");
    // The program goes on with the row as it left it.
    const InfoSettings& info = rig.state().info;
    // Memory follows the row after the write, the other copy's values included.
    EXPECT_DOUBLE_EQ(info.VatPercent, 25);
    EXPECT_DOUBLE_EQ(info.MarginLeft, 22);
    EXPECT_DOUBLE_EQ(info.MarginRight, 18);
    EXPECT_DOUBLE_EQ(info.MarginBottom, 11);
}

// A value its user changed that another copy changed meanwhile is refused with a message that names it;
// nothing is applied, what was typed stays, the other fields show the stored values, and a second OK stores
// the typed values.
TEST(SettingsDialog, AValueAnotherCopyChangedMeanwhileIsRefused) {
    test::WindowRig rig;
    QString afterRefusal;
    std::string storedAfterRefusal;
    QStringList shownAfterRefusal;
    const SettingsRun run = OpenSettings(rig, [&](TfSettings& s) {
        // The other copy changes VAT and top after the dialog opened; the user then changes VAT,
        // which conflicts, and bottom, which does not.
        rig.Exec("UPDATE info SET afa=25, FELSO_MARGO=12");
        s.eVAT->setText("20");
        s.eBottom->setText("9");
        SelectLanguage(s, "Magyar");
        Ok(s);
        afterRefusal = rig.LastMessage();
        storedAfterRefusal = rig.Scalar("SELECT afa || '/' || FELSO_MARGO || '/' || ALSO_MARGO FROM info");
        // Typed values stay where the user typed (VAT 20, bottom 9), top now shows the stored 12,
        // the dialog stays open and the language is not yet applied.
        shownAfterRefusal = {s.eVAT->text(), s.eTop->text(), s.eBottom->text(),
                             s.isVisible() ? "open" : "closed",
                             QString::fromStdString(rig.state().settings.CurrentLanguage)};
        // The second OK stores the typed values over the other copy's VAT.
        Ok(s);
    });
    EXPECT_EQ(
        afterRefusal.toStdString(),
        "Another user changed \"VAT (%)\" to \"25\" meanwhile, so nothing was stored. The dialog now shows "
        "the stored values where you changed nothing; press OK again to store your values, or Cancel to "
        "keep the stored ones.");
    EXPECT_EQ(storedAfterRefusal, "25.0/12.0/15.0");
    EXPECT_EQ(shownAfterRefusal, QStringList({"20", "12", "9", "open", "English"}));
    EXPECT_EQ(run.result, QDialog::Accepted);
    EXPECT_EQ(rig.ui.messages.size(), 1u);
    // VAT 20 from the user, top 12 from the other copy, bottom 9 from the user.
    EXPECT_EQ(rig.Scalar("SELECT afa || '/' || FELSO_MARGO || '/' || ALSO_MARGO FROM info"), "20.0/12.0/9.0");
    EXPECT_EQ(rig.state().settings.CurrentLanguage, "Magyar");
}

// A value from older data that its user does not touch blocks no change of another field and stays as
// stored; a field its user changes is checked.
TEST(SettingsDialog, AStoredValueItsUserDidNotTouchBlocksNothing) {
    const struct {
        const char* what;
        const char* fixture;
        const char* olderData;
        std::function<void(TfSettings&)> fill;
        const char* message; // nullptr: accepted with no message
        const char* stored;  // afa, FELSO_MARGO, VALUTAERTEK afterwards
        const char* language;
    } cases[] = {
        {"a language with a top margin of 60", "installed_hu", "UPDATE info SET FELSO_MARGO = 60",
         [](TfSettings& s) { SelectLanguage(s, "Magyar"); }, nullptr, "27.0/60.0/1.0", "Magyar"},
        {"the VAT with a top margin of 60", "installed_hu", "UPDATE info SET FELSO_MARGO = 60",
         [](TfSettings& s) { s.eVAT->setText("25"); }, nullptr, "25.0/60.0/1.0", "English"},
        {"the password with a top margin of 60", "installed_hu", "UPDATE info SET FELSO_MARGO = 60",
         [](TfSettings& s) { EnterPasswords(s, "kaven2024", "neu12345", "neu12345"); }, nullptr,
         "27.0/60.0/1.0", "English"},
        {"the top margin changed, still above its bound", "installed_hu", "UPDATE info SET FELSO_MARGO = 60",
         [](TfSettings& s) {
             SelectLanguage(s, "Magyar");
             s.eTop->setText("55");
         },
         "Invalid value in the field \"Top\": \"55\". It must be from 0 to 50.", "27.0/60.0/1.0", "English"},
        {"a language with a stored rate of 1e300", "installed_ro", "UPDATE info SET VALUTAERTEK = 1e300",
         [](TfSettings& s) { SelectLanguage(s, "Magyar"); }, nullptr, "19.0/15.0/1.0e+300", "Magyar"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        test::WindowRig rig(c.fixture);
        // olderData puts a value beyond its field's bound into the row before the dialog opens.
        rig.Exec(c.olderData);
        // Maintenance mode makes the password edits available to the password case.
        rig.w().EnterMaintenanceMode();
        const std::string prices = rig.Scalar("SELECT sum(EGYSEGAR) FROM alkatreszek");
        const SettingsRun run = OpenSettings(rig, [&](TfSettings& s) {
            c.fill(s);
            Ok(s);
        });
        // The dialog stays open exactly in the case that expects a message.
        EXPECT_EQ(run.stillOpen, c.message != nullptr);
        if (c.message) {
            EXPECT_EQ(rig.ui.messageTexts(), QStringList{c.message});
        } else {
            EXPECT_TRUE(rig.ui.messages.empty()) << rig.LastMessage().toStdString();
        }
        EXPECT_EQ(rig.Scalar("SELECT afa || '/' || FELSO_MARGO || '/' || VALUTAERTEK FROM info"), c.stored);
        EXPECT_EQ(rig.state().settings.CurrentLanguage, c.language);
        // No case changes the rate, so the unit prices stay as they were.
        EXPECT_EQ(rig.Scalar("SELECT sum(EGYSEGAR) FROM alkatreszek"), prices);
    }
}
