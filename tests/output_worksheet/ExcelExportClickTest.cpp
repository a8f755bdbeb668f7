// The export button's handler on a copy of the Romanian database: dialogs through FakeUiServices, the file
// judged record by record.
#include "WorksheetTestSupport.h"

#include "common/db/DatabaseError.h"
#include "common/db/RecordExistence.h"
#include "common/qt/FakeUiServices.h"
#include "common/qt/Session.h"
#include "output/ExcelExport.h"
#include "output/worksheet/BiffRecordWalker.h"

#include <QApplication>
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <stdexcept>

using namespace fluvora;
using namespace fluvora::test;

namespace {

constexpr std::int32_t kChimney = 7;

class ExcelExportClick : public ::testing::Test {
protected:
    ExcelExportClick() : session_(app_, db_.ds(), ui_) {
        app_.info.CurrencyDecimals = 2;
        app_.locale = NumberLocale::hungarian();
        db_.AddPartRow(kChimney, 9001, "Ușă de curățare NV14", 2, "64.5");
        db_.AddPartRow(kChimney, 9002, "Füstcső könyök 45°", 3, "");
    }

    std::string File(const std::string& name) const { return db_.dir().file(name).string(); }

    void Click(const std::string& chosen, const QString& quantity = "3", const QString& discount = "10",
               std::int32_t chimney = kChimney) {
        ui_.saveFiles.push_back(QString::fromStdString(chosen));
        bOCExcelExportClick(session_, quantity, discount, chimney, {});
    }

    QString Success(const std::string& file) const {
        return QString::fromStdString("Exporting chimney parts to \"" + file + "\" successfully completed.");
    }

    ExportDb db_;
    AppState app_;
    FakeUiServices ui_;
    Session session_;
};

} // namespace

TEST_F(ExcelExportClick, WritesThePartListAndConfirms) {
    db_.Exec("UPDATE info SET mainap = 1");
    Click(File("parts.txt"));

    ASSERT_EQ(ui_.saveRequests.size(), 1u);
    const FileDialogRequest& request = ui_.saveRequests.front();
    EXPECT_EQ(request.title, "Export to Excel");
    EXPECT_EQ(request.filter, "*.xls|*.XLS");
    EXPECT_EQ(request.defaultSuffix, "xls");
    EXPECT_EQ(request.proposedName, "ExcelExport.xls");

    const std::string file = File("parts.xls");
    ASSERT_EQ(ui_.messages.size(), 1u) << ui_.messageTexts().join("\n").toStdString();
    EXPECT_EQ(ui_.messages[0].kind, MessageKind::Confirmation);
    EXPECT_EQ(ui_.messages[0].buttons, DialogButtons::Yes);
    EXPECT_EQ(ui_.messages[0].text, Success(file));
    EXPECT_FALSE(std::filesystem::exists(File("parts.txt")));
    EXPECT_FALSE(db_.ds().dsExcelExport.Active());

    const std::int64_t today = db_.TodayDayNumber();
    EXPECT_EQ(db_.Scalar("SELECT mainap FROM info"), std::to_string(today));

    const std::string bytes = TempDir::read(file);
    EXPECT_TRUE(CheckWorksheetRecords(bytes).empty());
    const auto cells = CellsOf(bytes);
    EXPECT_EQ(cells.size(), 15u);
    const char* titles[] = {"COD_ARTICOL", "CANTITATE", "PRET", "DATA_LIVRARE", "DATA_CLIENT"};
    for (int c = 0; c < 5; ++c) {
        EXPECT_EQ(LabelText(cells.at({0, c})), titles[c]);
        EXPECT_EQ(cells.at({0, c}).xf, 22);
    }
    EXPECT_EQ(LabelText(cells.at({1, 0})), "U\xBA\xE3 de cur\xE3\xFE"
                                           "are NV14");
    EXPECT_EQ(LabelText(cells.at({1, 1})), "6");
    EXPECT_EQ(LabelText(cells.at({1, 2})), "58.05");
    EXPECT_EQ(cells.at({1, 2}).xf, 25); // texts left-aligned
    EXPECT_EQ(LabelText(cells.at({2, 0})), "F\xFCstcs\xF5 k\xF6ny\xF6k 45\xB0");
    EXPECT_EQ(LabelText(cells.at({2, 1})), "9");
    EXPECT_EQ(cells.at({2, 2}).type, 0x0201); // no unit price: BLANK
    for (int row = 1; row <= 2; ++row)
        for (int c = 3; c <= 4; ++c) {
            EXPECT_EQ(RkInteger(cells.at({row, c})), today) << row << "," << c;
            EXPECT_EQ(cells.at({row, c}).xf, 26); // an integer column: General, right-aligned
        }

    // The palette holds the desktop's colours.
    const QPalette palette = QApplication::palette();
    std::string colours;
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Button, QPalette::WindowText,
                                     QPalette::Base, QPalette::Shadow, QPalette::Base}) {
        const QColor c = palette.color(QPalette::Active, role);
        colours += {static_cast<char>(c.red()), static_cast<char>(c.green()), static_cast<char>(c.blue()), 0};
    }
    EXPECT_EQ(bytes.substr(28, 4 + 2 + 24),
              BytesOfHexText("92 00 1A 00 06 00") + colours); // after BOF, CODEPAGE, GUTS
}

// The demo catalogue's "Ø" is not in the worksheet's code page: written as '?', and the closing message
// says how many such characters there were (the comma-below letters have their cedilla forms, not counted).
TEST_F(ExcelExportClick, TheClosingMessageCountsCharactersWrittenAsQuestionMarks) {
    db_.AddPartRow(kChimney, 9003,
                   "Cot cu \xC8\x99tu\xC8\x9B \xC3\x98"
                   "12 \xC3\x98",
                   1, "91.08");
    Click(File("parts.xls"));
    ASSERT_EQ(ui_.messages.size(), 1u);
    EXPECT_EQ(ui_.messages[0].kind, MessageKind::Confirmation);
    EXPECT_EQ(ui_.messages[0].text, Success(File("parts.xls")) +
                                        "\nCharacters the worksheet's code page lacks, written as \"?\": 2.");
    const auto cells = CellsOf(TempDir::read(File("parts.xls")));
    EXPECT_EQ(LabelText(cells.at({3, 0})), "Cot cu \xBAtu\xFE ?12 ?");
}

// What the editor's check refuses (a record gone, the price settings changed) is asked inside the
// transaction that reads the part rows, after the dialogs: it passes on to the editor as raised, with nothing
// written and no message of the export's, and the transaction is over.
namespace {
struct SettingsChanged : std::runtime_error {
    SettingsChanged() : std::runtime_error("changed") {}
};
} // namespace

TEST_F(ExcelExportClick, WhatTheCheckRefusesWritesNothingAndPassesOn) {
    const std::string file = File("parts.xls");
    Dataset& ds = db_.ds().dsExcelExport;
    std::vector<bool> asked; // whether a transaction was open on the export's dataset when asked
    const auto check = [&](int refusal) {
        return [&, refusal](Dataset& on) {
            asked.push_back(&on == &ds && on.InTransaction());
            if (refusal == 1)
                throw RecordDeletedError(dtPalettes, 2);
            if (refusal == 2)
                throw SettingsChanged();
            return 2;
        };
    };
    const auto refused = [&](int refusal) {
        ui_.saveFiles.push_back(QString::fromStdString(file));
        ui_.answers.push_back(DialogAnswer::Yes);
        bOCExcelExportClick(session_, "3", "10", kChimney, check(refusal));
    };
    db_.dir().write("parts.xls", "the old file");
    EXPECT_THROW(refused(1), RecordDeletedError);
    EXPECT_THROW(refused(2), SettingsChanged);
    EXPECT_EQ(asked, (std::vector<bool>{true, true}));
    EXPECT_EQ(ui_.saveRequests.size(), 2u) << "asked after the file dialog";
    ASSERT_EQ(ui_.messages.size(), 2u) << ui_.messageTexts().join(" / ").toStdString();
    for (const auto& m : ui_.messages)
        EXPECT_EQ(m.buttons, DialogButtons::YesNo) << "only the overwrite question";
    EXPECT_EQ(TempDir::read(file), "the old file");
    EXPECT_FALSE(ds.Active());
    EXPECT_FALSE(ds.InTransaction());

    ui_.messages.clear();
    refused(0);
    EXPECT_EQ(asked, (std::vector<bool>{true, true, true}));
    ASSERT_FALSE(ui_.messages.empty());
    EXPECT_EQ(ui_.messages.back().text, Success(file));
    EXPECT_NE(TempDir::read(file), "the old file");
    EXPECT_FALSE(ds.InTransaction());
}

// The prices are made in the decimals the editor's check gives (the price settings stored, which it compared
// with the copy's), and without a check in the decimals stored; never in what the copy's memory holds.
TEST_F(ExcelExportClick, ThePricesAreMadeInTheDecimalsAsStored) {
    const struct {
        int stored;
        std::optional<int> checked;
        const char* price; // 64.5 less 10 %
    } cases[] = {{2, std::nullopt, "58.05"}, {0, std::nullopt, "58"}, {2, 0, "58"}, {0, 2, "58.05"}};
    app_.info.CurrencyDecimals = 1;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        db_.Exec("UPDATE info SET tizedesjegyek=" + std::to_string(c.stored));
        std::filesystem::remove(File("decimals.xls"));
        ui_.saveFiles.push_back(QString::fromStdString(File("decimals.xls")));
        PartListExportCheck check;
        if (c.checked)
            check = [&c](Dataset&) { return *c.checked; };
        bOCExcelExportClick(session_, "3", "10", kChimney, check);
        const auto cells = CellsOf(TempDir::read(File("decimals.xls")));
        ASSERT_TRUE(cells.count({1, 2})) << ui_.messageTexts().join("\n").toStdString();
        EXPECT_EQ(LabelText(cells.at({1, 2})), c.price);
    }
}

// Another program holds the file's write lock past the wait: the export writes nothing and leaves the
// database's in-use state to the caller's error policy (whose message says to try again), not the engine's
// text.
TEST_F(ExcelExportClick, ADatabaseInUseWritesNothingAndPassesOn) {
    const std::string file = File("parts.xls");
    Datasets other;
    other.SetFileName(db_.dir().file("dravolit.sdb").string());
    other.dsTrs.SetSQL("BEGIN IMMEDIATE");
    other.dsTrs.Execute();
    db_.ds().dsExcelExport.SetBusyTimeout(50);
    db_.ds().dsWrk3.SetBusyTimeout(50);
    ui_.saveFiles.push_back(QString::fromStdString(file));
    try {
        bOCExcelExportClick(session_, "3", "10", kChimney, {});
        ADD_FAILURE() << "not passed on";
    } catch (const DatabaseError& e) {
        EXPECT_TRUE(e.InUseByAnother()) << e.what();
    }
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_FALSE(db_.ds().dsExcelExport.InTransaction());
    other.dsTrs.SetSQL("ROLLBACK");
    other.dsTrs.Execute();
}

TEST_F(ExcelExportClick, CancellingTheDialogWritesNothing) {
    bOCExcelExportClick(session_, "3", "10", kChimney, {});
    EXPECT_EQ(ui_.saveRequests.size(), 1u);
    EXPECT_TRUE(ui_.messages.empty());
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(db_.dir().path()), {}), 1); // the database
    // The day number is refreshed before the dialog.
    EXPECT_EQ(db_.Scalar("SELECT mainap FROM info"), std::to_string(db_.TodayDayNumber()));
}

TEST_F(ExcelExportClick, AnExistingFileIsReplacedOnlyAfterYes) {
    const std::string file = File("parts.xls");
    db_.dir().write("parts.xls", "the old file");
    const QString question =
        QString::fromStdString("\"" + file + "\" already exists.\nDo you want to overwrite it?");

    ui_.answers.push_back(DialogAnswer::No);
    Click(File("parts.XLS"));
    ASSERT_EQ(ui_.messages.size(), 1u);
    EXPECT_EQ(ui_.messages[0].kind, MessageKind::Confirmation);
    EXPECT_EQ(ui_.messages[0].buttons, DialogButtons::YesNo);
    EXPECT_EQ(ui_.messages[0].text, question);
    EXPECT_EQ(TempDir::read(file), "the old file");

    ui_.answers.push_back(DialogAnswer::Yes);
    Click(File("parts"));
    ASSERT_EQ(ui_.messages.size(), 3u);
    EXPECT_EQ(ui_.messages[1].text, question);
    EXPECT_EQ(ui_.messages[2].text, Success(file));
    EXPECT_TRUE(CheckWorksheetRecords(TempDir::read(file)).empty());
}

TEST_F(ExcelExportClick, TypedTextReachesTheQueryOnlyAsNumbers) {
    struct Case {
        const char* quantity;
        const char* discount;
        const char* quantities[2];
        const char* price;
    } cases[] = {
        {"1; DROP TABLE kemenyalkatreszei", "100", {"0", "0"}, "0"}, // the shortest text, not "0.0"
        {"1,5", "12,5'); --", {"0", "0"}, "64.5"},
        {"0", "100", {"0", "0"}, "0"},
        {"2", "0", {"4", "6"}, "64.5"},
    };
    for (const Case& c : cases) {
        ui_.messages.clear();
        std::filesystem::remove(File("typed.xls"));
        Click(File("typed.xls"), c.quantity, c.discount);
        ASSERT_EQ(ui_.messages.size() > 0 ? ui_.messages.back().text : QString(), Success(File("typed.xls")))
            << c.quantity;
        const auto cells = CellsOf(TempDir::read(File("typed.xls")));
        EXPECT_EQ(LabelText(cells.at({1, 1})), c.quantities[0]) << c.quantity;
        EXPECT_EQ(LabelText(cells.at({2, 1})), c.quantities[1]) << c.quantity;
        EXPECT_EQ(LabelText(cells.at({1, 2})), c.price) << c.quantity;
    }
    EXPECT_EQ(db_.Scalar("SELECT count(*) FROM kemenyalkatreszei"), "2");
}

// Each price less the discount is the part list's and the chimney editor's: a price whose exact value is a
// half goes up at every size the bounds admit (2 017 250 less 93.59 % is 129 305.725, 8 790 910 less
// 78.65 % is 1 876 859.285), where the database engine's rounding of binary fractions went down.
TEST_F(ExcelExportClick, APriceWhoseExactValueIsAHalfGoesUp) {
    struct Case {
        const char* price;
        const char* discount;
        const char* exported;
    } cases[] = {
        {"2017250", "93,59", "129305.73"},
        {"8790910", "78,65", "1876859.29"},
        {"939575", "71,9", "264020.58"},
        {"2017249.99", "93,59", "129305.72"}, // 129 305.7249...
    };
    for (const Case& c : cases) {
        ExportDb db;
        db.AddPartRow(kChimney, 9001, "part", 1, c.price);
        Session session(app_, db.ds(), ui_);
        const std::string file = db.dir().file("halves.xls").string();
        ui_.saveFiles.push_back(QString::fromStdString(file));
        bOCExcelExportClick(session, "1", c.discount, kChimney, {});
        const auto cells = CellsOf(TempDir::read(file));
        ASSERT_TRUE(cells.count({1, 2})) << ui_.messageTexts().join("\n").toStdString();
        EXPECT_EQ(LabelText(cells.at({1, 2})), c.exported) << c.price << " less " << c.discount;
    }
}

// A quantity beyond the bound of a chimney, or a stored price beyond the bound of a price (older data), is
// refused with what it is and where to correct it; no file is written.
TEST_F(ExcelExportClick, AValueBeyondItsBoundIsRefusedAndNothingIsWritten) {
    Click(File("quantity.xls"), "10001");
    ASSERT_EQ(ui_.messages.size(), 1u);
    EXPECT_EQ(ui_.messages[0].kind, MessageKind::Error);
    EXPECT_EQ(
        ui_.messages[0].text.toStdString(),
        "The value \"10001\" of the quantity is beyond 10000, the largest the program takes. Correct it in "
        "the chimney editor; nothing was changed.");
    EXPECT_FALSE(std::filesystem::exists(File("quantity.xls")));

    db_.Exec("UPDATE kemenyalkatreszei SET egysegar=1e300 WHERE alkatreszazon=9001");
    Click(File("price.xls"), "10000");
    ASSERT_EQ(ui_.messages.size(), 2u);
    EXPECT_EQ(
        ui_.messages[1].text.toStdString(),
        "The value \"1E300\" of the unit price is beyond 10\u00A0000\u00A0000,00, the largest the program "
        "takes. Correct it in the chimney's part list (Parts) for a row changed by hand; a row the Price "
        "button made takes the catalogue's price (price settings; Settings menu) when the chimney is priced "
        "again; nothing was changed.");
    EXPECT_FALSE(std::filesystem::exists(File("price.xls")));
}

// A chimney with no part rows (nothing priced yet) is refused: no file of titles alone reported as exported,
// and a file that was there stays.
TEST_F(ExcelExportClick, AChimneyWithoutPartRowsIsRefusedAndNothingIsWritten) {
    Click(File("empty.xls"), "1", "0", 99);
    ASSERT_EQ(ui_.messages.size(), 1u);
    EXPECT_EQ(ui_.messages[0].kind, MessageKind::Error);
    EXPECT_EQ(ui_.messages[0].text.toStdString(), "The chimney has no part rows to export. Price it with the "
                                                  "Price button first; nothing was exported.");
    EXPECT_FALSE(std::filesystem::exists(File("empty.xls")));

    db_.dir().write("empty.xls", "the old file");
    ui_.answers.push_back(DialogAnswer::Yes);
    Click(File("empty.xls"), "1", "0", 99);
    EXPECT_EQ(TempDir::read(File("empty.xls")), "the old file");
    EXPECT_FALSE(db_.ds().dsExcelExport.Active());
    EXPECT_FALSE(db_.ds().dsExcelExport.InTransaction());
}

TEST_F(ExcelExportClick, FailuresShowTheirMessageAndKeepWhatWasThere) {
    // The target is a folder: the write fails and the folder stays.
    std::filesystem::create_directory(File("folder.xls"));
    ui_.answers.push_back(DialogAnswer::Yes);
    Click(File("folder.xls"));
    ASSERT_EQ(ui_.messages.size(), 2u);
    EXPECT_EQ(ui_.messages[1].kind, MessageKind::Error);
    EXPECT_TRUE(
        ui_.messages[1].text.startsWith("Cannot write file \"" + QString::fromStdString(File("folder.xls"))))
        << ui_.messages[1].text.toStdString();
    EXPECT_TRUE(std::filesystem::is_directory(File("folder.xls")));
    EXPECT_FALSE(db_.ds().dsExcelExport.Active());

    // A folder that does not exist.
    ui_.messages.clear();
    Click(File("missing/parts.xls"));
    ASSERT_EQ(ui_.messages.size(), 1u);
    EXPECT_EQ(ui_.messages[0].kind, MessageKind::Error);
    EXPECT_TRUE(ui_.messages[0].text.contains("No such file or directory"))
        << ui_.messages[0].text.toStdString();

    // The query fails: the old file stays, no success is reported.
    ui_.messages.clear();
    db_.dir().write("parts.xls", "the old file");
    db_.Exec("ALTER TABLE kemenyalkatreszei RENAME TO elsewhere");
    ui_.answers.push_back(DialogAnswer::Yes);
    Click(File("parts.xls"));
    ASSERT_EQ(ui_.messages.size(), 2u);
    EXPECT_EQ(ui_.messages[1].kind, MessageKind::Error);
    EXPECT_TRUE(ui_.messages[1].text.startsWith("dsExcelExport : ")) << ui_.messages[1].text.toStdString();
    EXPECT_EQ(TempDir::read(File("parts.xls")), "the old file");
    EXPECT_FALSE(db_.ds().dsExcelExport.Active());
    // The database, the folder and the old file: no temporary left behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(db_.dir().path()), {}), 3);
}

TEST_F(ExcelExportClick, AFailedDayNumberIsReportedAndTheExportGoesOn) {
    db_.ds().dsWrk3.SetFileName(File("missing.sdb"));
    Click(File("parts.xls"));
    EXPECT_EQ(ui_.beeps, 1);
    ASSERT_EQ(ui_.messages.size(), 2u);
    EXPECT_EQ(ui_.messages[0].kind, MessageKind::Error);
    EXPECT_EQ(ui_.messages[0].text, "Freshing INFO.MAINAP unsuccesful!");
    EXPECT_EQ(ui_.messages[1].text, Success(File("parts.xls")));
}

TEST_F(ExcelExportClick, TwoExportsOfTheSameDataAreIdentical) {
    Click(File("a.xls"));
    Click(File("b.xls"));
    EXPECT_EQ(TempDir::read(File("a.xls")), TempDir::read(File("b.xls")));
}
