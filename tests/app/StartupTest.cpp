#include "TestDatabase.h"
#include "app/AppContext.h"
#include "app/MainWindow.h"
#include "common/core/ResourceStrings.h"
#include "common/db/Datasets.h"
#include "common/qt/DateTexts.h"
#include "common/qt/FakeUiServices.h"
#include "support/TempDir.h"

#include <QAction>
#include <QApplication>
#include <QLocale>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <sys/stat.h>

using namespace fluvora;
namespace fs = std::filesystem;

namespace {

std::string ReadText(const fs::path& p) {
    return test::TempDir::read(p);
}

// One working folder with settings.cfg and dravolit.sdb, and a context around a fake desktop.
class Startup : public ::testing::Test {
protected:
    void SetUp() override {
        qputenv("XDG_RUNTIME_DIR", QByteArray::fromStdString(dir_.path().string()));
        Resources().resetToDefaults();
    }
    void TearDown() override { Resources().resetToDefaults(); }

    void WriteSettings(const std::string& body) { dir_.write("settings.cfg", "[Settings]\n" + body); }
    fs::path Db() const { return dir_.file("dravolit.sdb"); }

    // Runs the program once; records whether the window was shown and what it held then.
    int Run(const std::function<void(TfMain&)>& whileShown = {}) {
        test::WorkingDirScope cwd(dir_.path());
        AppContext context(ui_);
        return context.Run({}, [&] {
            shown_ = context.MainWindow()->isVisible();
            if (whileShown)
                whileShown(*context.MainWindow());
            return 0;
        });
    }

    test::TempDir dir_;
    FakeUiServices ui_;
    bool shown_ = false;
};

struct FailingStart {
    const char* name;
    const char* message;
    bool settingsRewritten; // the close step wrote Language, WindowState and FontSize
};

} // namespace

class FailingStarts : public Startup, public ::testing::WithParamInterface<int> {
public:
    void PrepareDb(const std::string& extra = "") { test::BuildFirstRunDatabase(Db(), extra); }
};

TEST_F(FailingStarts, EachCheckShowsItsMessageAndTouchesNothing) {
    const std::vector<std::pair<FailingStart, std::function<void()>>> cases = {
        {{"no settings file", "Insufficient file handling rights! (\"settings.cfg\")", true},
         [&] { PrepareDb(); }},
        {{"settings file not writable", "Insufficient file handling rights! (\"settings.cfg\")", false},
         [&] {
             PrepareDb();
             fs::create_directory(
                 dir_.file("settings.cfg")); // cannot be opened for writing, not even by root
         }},
        {{"missing database", "Database file not found. (dravolit.sdb)", true}, [&] { WriteSettings(""); }},
        {{"DatabasePath without delimiter", "Database file not found. (sub/xdravolit.sdb)", true},
         [&] {
             fs::create_directories(dir_.file("sub/x"));
             test::BuildFirstRunDatabase(dir_.file("sub/x/dravolit.sdb"));
             WriteSettings("DatabasePath=sub\\x\n");
         }},
        {{"wrong signature on a first run", "Database file is corrupt. (dravolit.sdb)", true},
         [&] {
             PrepareDb("UPDATE INFO_ALL SET PROGRAMINFO='DRAVOLIT';");
             WriteSettings("");
         }},
        {{"wrong signature of the info row", "Database file is corrupt. (dravolit.sdb)", true},
         [&] {
             PrepareDb(
                 "INSERT INTO alkatreszek (azon, nev) VALUES (1, 'x');"
                 "INSERT INTO info (PROGRAMINFO, ADATBAZISVERZIO, ORSZAGKOD) VALUES ('dravolit ', 3, 'HU');");
             WriteSettings("");
         }},
        {{"version 2", "Program needs database version above 2 !", true},
         [&] {
             PrepareDb("UPDATE INFO_ALL SET ADATBAZISVERZIO=2;");
             WriteSettings("");
         }},
        {{"country in lower case", "Initial Country settings failed!", true},
         [&] {
             PrepareDb();
             WriteSettings("Country=hu\n");
         }},
        {{"two INFO_ALL rows for the country", "Initial Country settings failed!", true},
         [&] {
             PrepareDb("INSERT INTO INFO_ALL (PROGRAMINFO, ADATBAZISVERZIO, ORSZAGKOD) VALUES ('dravolit', "
                       "3, 'RO');");
             WriteSettings("Country=RO\n");
         }},
        {{"empty file", "Database file is corrupt. (dravolit.sdb)", true},
         [&] {
             dir_.write("dravolit.sdb", "");
             WriteSettings("");
         }},
        {{"not a database", "Database file is corrupt. (dravolit.sdb)", true},
         [&] {
             dir_.write("dravolit.sdb", std::string(4096, 'x'));
             WriteSettings("");
         }},
        {{"truncated database", "Database file is corrupt. (dravolit.sdb)", true},
         [&] {
             PrepareDb();
             fs::resize_file(Db(), 2048);
             WriteSettings("");
         }},
        {{"another program's schema", "Database file is corrupt. (dravolit.sdb)", true},
         [&] {
             test::ExecSql(Db(), "CREATE TABLE something (a INTEGER);");
             WriteSettings("");
         }},
        {{"first-run copy failing half way", "Initial Country settings failed!", true},
         [&] {
             PrepareDb(
                 "CREATE TRIGGER stop BEFORE INSERT ON kemenyek BEGIN SELECT RAISE(ABORT, 'stop'); END;");
             WriteSettings("");
         }},
    };
    for (const auto& [c, prepare] : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dir_.path());
        fs::create_directories(dir_.path());
        ui_ = FakeUiServices();
        shown_ = false;
        prepare();
        const std::string before = fs::is_regular_file(Db()) ? test::FileBytes(Db()) : "";

        EXPECT_NE(Run(), 0);
        EXPECT_FALSE(shown_);
        ASSERT_EQ(ui_.messages.size(), 1u) << ui_.messageTexts().join(" / ").toStdString();
        EXPECT_EQ(ui_.messages[0].kind, MessageKind::Error);
        EXPECT_EQ(ui_.messages[0].text.toStdString(), c.message);
        if (fs::is_regular_file(Db())) {
            EXPECT_TRUE(test::FileBytes(Db()) == before) << "database changed";
        }
        if (c.settingsRewritten) {
            const std::string cfg = ReadText(dir_.file("settings.cfg"));
            EXPECT_NE(cfg.find("Language="), std::string::npos);
            EXPECT_NE(cfg.find("WindowState=0"), std::string::npos);
            EXPECT_NE(cfg.find("FontSize=0"), std::string::npos);
        }
    }
}

TEST_F(Startup, DatabasePathFormsNameTheFile) {
    struct Case {
        const char* path;
        const char* folder;
    } cases[] = {{"", "."}, {"sub/", "sub"}, {"sub\\", "sub"}, {"sub\\in\\", "sub/in"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        fs::remove_all(dir_.path());
        fs::create_directories(dir_.file(c.folder));
        test::BuildFirstRunDatabase(dir_.file(c.folder) / "dravolit.sdb");
        WriteSettings(std::string("DatabasePath=") + c.path + "\n");
        ui_ = FakeUiServices();
        EXPECT_EQ(Run(), 0);
        EXPECT_TRUE(ui_.messages.empty()) << ui_.messageTexts().join(" / ").toStdString();
        EXPECT_EQ(test::QueryText(dir_.file(c.folder) / "dravolit.sdb", "select count(*) from alkatreszek"),
                  "3");
    }
}

TEST_F(Startup, FirstStartCopiesTheCountryAndOpensTheSavedData) {
    test::BuildFirstRunDatabase(Db());
    WriteSettings("Country=HU\nWindowState=0\nFontSize=12\nLanguage=None\n");
    bool treeShown = false, onChoosePage = true;
    int currencies = 0, treeWidth = 0;
    QString caption;
    ChimneyCodeNamePairs pairs;
    bool picture = false;
    EXPECT_EQ(Run([&](TfMain& w) {
                  treeShown = w.tvNav->isVisible();
                  treeWidth = w.tvNav->width();
                  onChoosePage = w.nbUI->currentWidget() == w.pChoose;
                  currencies = w.pPalettes->cbPCurrencyCode->count();
                  caption = w.windowTitle();
                  pairs = w.State().ChimneyCodeNamePairs;
                  picture = !w.pChoose->Picture("QRV")->pixmap().isNull() &&
                            w.pChoose->Picture("QRV")->isVisibleTo(w.pChoose);
              }),
              0);
    EXPECT_TRUE(shown_);
    EXPECT_TRUE(ui_.messages.empty()) << ui_.messageTexts().join(" / ").toStdString();
    EXPECT_TRUE(treeShown);
    EXPECT_EQ(treeWidth, 200);
    EXPECT_FALSE(onChoosePage);
    EXPECT_EQ(currencies, 6);
    EXPECT_TRUE(
        caption.endsWith("(" + QString::fromStdString(ResStr("common", "scappricevalid")) + "2024.03.01)"))
        << caption.toStdString();
    ASSERT_EQ(pairs.size(), 2u);
    ASSERT_NE(pairs.valueOf("NV"), nullptr);
    EXPECT_EQ(*pairs.valueOf("NV"), "Classic");
    ASSERT_NE(pairs.valueOf("classic"), nullptr);
    EXPECT_EQ(*pairs.valueOf("classic"), "NV");
    EXPECT_TRUE(picture);
    // Rows of HU only; the chimney whose second flue type was not copied stays out.
    EXPECT_EQ(test::QueryText(Db(), "select count(*) from alkatreszek"), "3");
    EXPECT_EQ(
        test::QueryText(Db(), "select group_concat(azon) from (select azon from kemenyek order by azon)"),
        "1,2,4");
    EXPECT_EQ(test::QueryText(Db(), "select count(*) from eladok"), "2");
    // The copied vendors and pallets keep their keys, marked as issued.
    EXPECT_EQ(test::QueryText(Db(),
                              "select group_concat(NAME || '=' || SEQ) from (select * from KEY_SEQUENCE "
                              "order by NAME)"),
              "eladok=2,palettak=1");
    EXPECT_EQ(test::QueryText(Db(), "select orszagkod || '/' || initialwarning from info"), "HU/F");
    const std::string cfg = ReadText(dir_.file("settings.cfg"));
    EXPECT_NE(cfg.find("Language=\n"), std::string::npos); // a language without its file is not kept
    EXPECT_NE(cfg.find("FontSize=12"), std::string::npos);
    EXPECT_NE(cfg.find("Country=HU"), std::string::npos); // other keys stay

    // The next start is not a first start: the choice page comes first and nothing is copied again.
    test::ExecSql(Db(), "UPDATE eladok SET nev='Mine' WHERE azon=1");
    ui_ = FakeUiServices();
    EXPECT_EQ(Run([&](TfMain& w) { onChoosePage = w.nbUI->currentWidget() == w.pChoose; }), 0);
    EXPECT_TRUE(onChoosePage);
    EXPECT_EQ(test::QueryText(Db(), "select nev from eladok where azon=1"), "Mine");
}

// Dates and separators: the language's where the process's locale is the bare default, else the process's.
TEST_F(Startup, ConventionsFollowTheLanguageWhereNobodyChoseALocale) {
    struct Case {
        const char* lcAll;
        const char* language;
        const char* date;
        const char* decimal;
        const char* thousands;
    };
    const Case cases[] = {
        {"C.UTF-8", "Magyar", "2026. 12. 12.", ",", "\xC2\xA0"},
        {"POSIX", "English", "12/12/26", ".", ","},
        {"C", "", "12/12/26", ".", ","}, // the built-in texts are English
        // A chosen locale wins; this process's own conventions are C's.
        {"en_US.UTF-8", "Magyar", "12 Dec 2026", ".", ","},
    };
    test::BuildFirstRunDatabase(Db());
    std::filesystem::copy(test::SourceDir() / "data/Languages", dir_.file("Languages"));
    const QByteArray pinned = qgetenv("LC_ALL");
    for (const Case& c : cases) {
        WriteSettings(std::string("Country=HU\nLanguage=") + c.language + "\n");
        qputenv("LC_ALL", c.lcAll);
        std::string date;
        NumberLocale numbers;
        EXPECT_EQ(Run([&](TfMain& w) {
                      date = ShortDateText(QDate(2026, 12, 12)).toStdString();
                      numbers = w.State().locale;
                  }),
                  0);
        qputenv("LC_ALL", pinned);
        QLocale::setDefault(QLocale::c());
        EXPECT_EQ(date, c.date) << c.lcAll << " " << c.language;
        EXPECT_EQ(numbers.decimal, c.decimal) << c.lcAll << " " << c.language;
        EXPECT_EQ(numbers.thousands, c.thousands) << c.lcAll << " " << c.language;
    }
}

TEST_F(Startup, RomanianFirstRunAndCloseStepSavesTheInfoRow) {
    test::BuildFirstRunDatabase(Db());
    WriteSettings("Country=RO\nWindowState=2\n");
    bool glyphBelow = false, maximized = false;
    EXPECT_EQ(Run([&](TfMain& w) {
                  glyphBelow = w.pOffersChimneys->bOCPrice->toolButtonStyle() == Qt::ToolButtonTextUnderIcon;
                  maximized = w.isMaximized();
                  w.State().info.VatPercent = 20.5;
                  w.State().info.CurrencyRate = 81.25; // unchanged daily rate: no question
              }),
              0);
    EXPECT_TRUE(ui_.messages.empty()) << ui_.messageTexts().join(" / ").toStdString();
    EXPECT_TRUE(glyphBelow); // a database country other than HU
    EXPECT_TRUE(maximized);
    EXPECT_EQ(test::QueryText(Db(), "select afa from info"), "20.5");
    EXPECT_EQ(test::QueryText(Db(), "select count(*) from alkatreszek"), "1");
    EXPECT_NE(ReadText(dir_.file("settings.cfg")).find("WindowState=1"), std::string::npos);
}

// A database error ends the program through the close step, without the save question: an editor with
// changes cannot keep the program running on a failed database.
TEST_F(Startup, ADatabaseErrorEndsTheProgramWithoutTheSaveQuestion) {
    test::BuildFirstRunDatabase(Db());
    WriteSettings("Country=HU\n");
    bool closed = false;
    EXPECT_EQ(Run([&](TfMain& w) {
                  w.Browser().SwitchGridTo(dtCustomers);
                  w.Browser().bGridAddClick();
                  w.pCustomers->eCName->setText("Changed");
                  ASSERT_TRUE(w.State().program.TableModified[dtCustomers]);
                  w.RunGuarded([&] {
                      Dataset& ds = w.Datasets().dsCom;
                      ds.SetSQL("SELECT no_such_column FROM vevok");
                      ds.Open();
                  });
                  ui_.answers = {DialogAnswer::Cancel}; // would keep the window open if it were asked
                  closed = w.close();
              }),
              0);
    EXPECT_TRUE(closed);
    EXPECT_EQ(ui_.quitRequests, 1);
    ASSERT_EQ(ui_.messages.size(), 1u) << ui_.messageTexts().join(" / ").toStdString();
    EXPECT_TRUE(ui_.messages[0].text.startsWith("Database error!"));
}

// In stock-order mode the part list with prices can be printed also when no language file is loaded.
TEST_F(Startup, StockOrderModeOffersThePartListWithPricesWithoutALanguageFile) {
    test::BuildFirstRunDatabase(Db());
    WriteSettings("Country=HU\nStorageOrder=I\nLanguage=None\n");
    bool shown = false, enabled = false;
    EXPECT_EQ(Run([&](TfMain& w) {
                  shown = w.pPrinting->bPRPartlistWPrices->isVisibleTo(w.pPrinting);
                  enabled = w.pPrinting->bPRPartlistWPrices->isEnabled();
              }),
              0);
    EXPECT_TRUE(shown);
    EXPECT_TRUE(enabled);
}

// Another copy holds the database locked longer than the start waits: the start says the database is in
// use, not that the country settings failed, and writes nothing.
TEST_F(Startup, ABusyDatabaseIsReportedAsBusy) {
    test::BuildFirstRunDatabase(Db());
    WriteSettings("Country=HU\n");
    const std::string before = test::FileBytes(Db());
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open_v2(Db().c_str(), &other, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    {
        test::WorkingDirScope cwd(dir_.path());
        AppContext context(ui_);
        TfMain& w = context.CreateMainWindow();
        for (Dataset* ds : w.Datasets().All())
            ds->SetBusyTimeout(100);
        EXPECT_FALSE(w.FormCreate());
        w.FormDestroy();
    }
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    ASSERT_EQ(ui_.messages.size(), 1u) << ui_.messageTexts().join(" / ").toStdString();
    EXPECT_EQ(ui_.messages[0].text.toStdString(),
              "The database file is in use by another program; try again later. (dravolit.sdb)");
    EXPECT_EQ(test::FileBytes(Db()), before);
}

// Another program holds the database for writing beyond the wait, from before the start or from any of its
// writes on (the part types' names, the first-run copy, the clear of ended copies' working chimneys, the
// first-start flag): the start says the database is in use in the program's words, not the engine's, the
// write it met is rolled back whole, and once the lock is let go the user simply starts again.
TEST_F(Startup, AWriteMeetingADatabaseBusyForWritingSaysItIsInUse) {
    enum class LockAt { Start, Begin, FirstStartFlag };
    struct Case {
        const char* name;
        const char* fixture; // "" for a first run
        LockAt at;
        // LockAt::Begin: the lock comes as this transaction of the dataset begins (1 for its first).
        const char* dataset = "";
        int begin = 0;
    };
    const Case cases[] = {
        {"an installed database, locked before the start", "installed_hu_userdata", LockAt::Start},
        {"a first run, locked before the start", "", LockAt::Start},
        // The part types' names are the first unit on dsWrk3, the country copy its second.
        {"a first run, locked as the country is copied", "", LockAt::Begin, "dsWrk3", 2},
        // The clear is the first unit of work on dsWrk, after the part types' names were stored.
        {"locked as the start clears ended copies' working chimneys", "installed_hu_userdata", LockAt::Begin,
         "dsWrk", 1},
        {"locked before the first-start flag is cleared", "installed_hu_userdata", LockAt::FirstStartFlag},
    };
    const std::string inUse =
        "The database file is in use by another program; try again later. (dravolit.sdb)";
    // The working chimney of a copy that ended (number 3): a start clears it.
    const std::string ended = "select count(*) from kemenyalkatreszei where ajanlatkemenyeazon = -3";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dir_.path());
        fs::create_directories(dir_.path());
        ui_ = FakeUiServices();
        const bool firstRun = *c.fixture == '\0';
        if (firstRun) {
            test::BuildFirstRunDatabase(Db());
        } else {
            fs::copy_file(fs::path(FLUVORA_BINARY_DIR) / "fixtures/db" / (std::string(c.fixture) + ".sdb"),
                          Db());
            test::ExecSql(
                Db(),
                "UPDATE info SET initialwarning = 'T';"
                "INSERT INTO kemenyalkatreszei (azon, kod, ajanlatkemenyeazon) VALUES (990, 'BKU', -3)");
        }
        WriteSettings("Country=HU\n");
        sqlite3* other = nullptr;
        ASSERT_EQ(sqlite3_open_v2(Db().c_str(), &other, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
        std::string before;
        const auto lock = [&] {
            ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
            before = test::FileBytes(Db());
        };
        if (c.at == LockAt::Start)
            lock();
        bool started = false;
        {
            test::WorkingDirScope cwd(dir_.path());
            AppContext context(ui_);
            TfMain& w = context.CreateMainWindow();
            int begins = 0;
            for (Dataset* ds : w.Datasets().All()) {
                ds->SetBusyTimeout(100);
                if (ds->Name() == c.dataset)
                    ds->TraceStatements([&](std::string_view sql) {
                        if (sql.rfind("BEGIN", 0) == 0 && ++begins == c.begin)
                            lock();
                    });
            }
            started = w.FormCreate();
            if (started && c.at == LockAt::FirstStartFlag) {
                lock();
                w.FormShow();
            }
            w.FormDestroy();
        }
        ASSERT_FALSE(before.empty()) << "never locked";
        EXPECT_EQ(test::FileBytes(Db()), before) << "written";
        sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(other);
        EXPECT_EQ(started, c.at == LockAt::FirstStartFlag);
        ASSERT_EQ(ui_.messages.size(), 1u) << ui_.messageTexts().join(" / ").toStdString();
        EXPECT_EQ(ui_.messages[0].kind, MessageKind::Error);
        EXPECT_EQ(ui_.messages[0].text.toStdString(), inUse);

        // Once the lock is let go, the next start does what this one could not.
        ui_ = FakeUiServices();
        EXPECT_EQ(Run(), 0) << ui_.messageTexts().join(" / ").toStdString();
        EXPECT_TRUE(shown_);
        EXPECT_EQ(test::QueryText(Db(), "select orszagkod || '/' || initialwarning from info"), "HU/F");
        if (!firstRun) {
            EXPECT_EQ(test::QueryText(Db(), ended), "0");
        }
    }
}

// Another program holds the database for writing just as the start stores the part types' names, its first
// write, and lets it go at once: the start has met a database in use, says so and ends there with nothing
// written, rather than going on without the names; the next start stores them.
TEST_F(Startup, ABusyDatabaseAtThePartTypesNamesEndsTheStart) {
    fs::copy_file(fs::path(FLUVORA_BINARY_DIR) / "fixtures/db/installed_hu_userdata.sdb", Db());
    test::ExecSql(Db(), "UPDATE alkatresztipusok SET lnev = 'old' WHERE kod = 'BR'");
    WriteSettings("Country=HU\n");
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open_v2(Db().c_str(), &other, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    std::string before;
    bool held = false;
    bool letGo = false;
    bool started = false;
    {
        test::WorkingDirScope cwd(dir_.path());
        AppContext context(ui_);
        TfMain& w = context.CreateMainWindow();
        for (Dataset* ds : w.Datasets().All()) {
            ds->SetBusyTimeout(100);
            ds->TraceStatements([&, names = ds->Name() == "dsWrk3"](std::string_view sql) {
                if (held && !letGo) {
                    // The start's next statement, on any dataset: the other program is done by then.
                    letGo = sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr) == SQLITE_OK;
                } else if (!held && names && sql.rfind("BEGIN", 0) == 0) {
                    held = sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
                    before = test::FileBytes(Db());
                }
            });
        }
        started = w.FormCreate();
        w.FormDestroy();
    }
    if (held && !letGo)
        sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    ASSERT_TRUE(held) << "never locked";
    EXPECT_FALSE(started);
    ASSERT_EQ(ui_.messages.size(), 1u) << ui_.messageTexts().join(" / ").toStdString();
    EXPECT_EQ(ui_.messages[0].text.toStdString(),
              "The database file is in use by another program; try again later. (dravolit.sdb)");
    EXPECT_EQ(test::FileBytes(Db()), before) << "written";

    ui_ = FakeUiServices();
    EXPECT_EQ(Run(), 0) << ui_.messageTexts().join(" / ").toStdString();
    EXPECT_EQ(test::QueryText(Db(), "SELECT lnev FROM alkatresztipusok WHERE kod = 'BR'"), "Guide-Tube Glue");
}

// A file made before the table of issued keys gets it at the start, as the schema declares it, and the
// start goes on; where another copy holds the database for writing beyond the wait, the start says the
// database is in use and changes nothing.
TEST_F(Startup, AnOlderFileGetsTheTableOfIssuedKeys) {
    const std::string declared =
        test::QueryText(fs::path(FLUVORA_BINARY_DIR) / "fixtures/db/installed_hu_userdata.sdb",
                        "SELECT sql FROM sqlite_master WHERE name='KEY_SEQUENCE'");
    ASSERT_FALSE(declared.empty());
    for (const bool busy : {false, true}) {
        SCOPED_TRACE(busy ? "another copy writing" : "alone");
        fs::remove_all(dir_.path());
        fs::create_directories(dir_.path());
        ui_ = FakeUiServices();
        fs::copy_file(fs::path(FLUVORA_BINARY_DIR) / "fixtures/db/installed_hu_userdata_nokeys.sdb", Db());
        WriteSettings("Country=HU\n");
        const std::string before = test::FileBytes(Db());
        sqlite3* other = nullptr;
        if (busy) {
            ASSERT_EQ(sqlite3_open_v2(Db().c_str(), &other, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
            ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
        }
        bool started = false;
        {
            test::WorkingDirScope cwd(dir_.path());
            AppContext context(ui_);
            TfMain& w = context.CreateMainWindow();
            for (Dataset* ds : w.Datasets().All())
                ds->SetBusyTimeout(100);
            started = w.FormCreate();
            w.FormDestroy();
        }
        if (other != nullptr) {
            sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
            sqlite3_close(other);
        }
        if (busy) {
            EXPECT_FALSE(started);
            ASSERT_EQ(ui_.messages.size(), 1u) << ui_.messageTexts().join(" / ").toStdString();
            EXPECT_EQ(ui_.messages[0].text.toStdString(),
                      "The database file is in use by another program; try again later. (dravolit.sdb)");
            EXPECT_EQ(test::FileBytes(Db()), before);
        } else {
            EXPECT_TRUE(started) << ui_.messageTexts().join(" / ").toStdString();
            EXPECT_EQ(test::QueryText(Db(), "SELECT sql FROM sqlite_master WHERE name='KEY_SEQUENCE'"),
                      declared);
        }
    }
}
