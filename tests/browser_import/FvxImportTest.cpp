// The import of an old-version export file into the program's database.
#include "ImportTestDb.h"

#include "browser/import/FvxImport.h"
#include "browser/import/ImportErrors.h"
#include "common/core/CommonTexts.h"
#include "common/core/ResourceStrings.h"
#include "common/db/Datasets.h"
#include "support/SqlFile.h"

#include <gtest/gtest.h>

namespace fluvora::test {
namespace {

namespace fs = std::filesystem;

// The header of an export file, with %C and %V as placeholders for the customer and vendor counts.
// The other four counts are fixed. The reader still checks that they are numbers in this order,
// and the offer section that follows them is not read.
const char kHeader[] = "[FVX Information]\r\nCustomers=%C\r\nVendors=%V\r\nPalettes=1\r\nOffers=2\r\n"
                       "Offer's Chimneys=3\r\nChimney's Parts=4\r\n";

// Each placeholder occurs once, so each replace runs once. For example, Header(2, 1) gives
// "Customers=2\r\nVendors=1\r\n" followed by the fixed counts.
std::string Header(int customers, int vendors) {
    std::string h = kHeader;
    h.replace(h.find("%C"), 2, std::to_string(customers));
    h.replace(h.find("%V"), 2, std::to_string(vendors));
    return h;
}

class FvxImport : public ::testing::Test {
protected:
    // The texts are registered and reset to their defaults so that error messages come out in the
    // wording the tests compare. Each test gets its own copy of the installed fixture database,
    // and the datasets point at that copy.
    void SetUp() override {
        RegisterCommonTexts(Resources());
        Resources().resetToDefaults();
        target = CopyFixture(dir, "installed_hu_userdata", "dravolit.sdb");
        datasets.SetFileName(target.string());
    }
    // The bytes are written to old.fvx in the test folder and imported through the dsTrs dataset.
    // The path is kept in `file` so that expected error messages can quote it.
    std::vector<std::string> Import(const std::string& bytes) {
        file = dir.write("old.fvx", bytes);
        return ImportFvxFile(datasets.dsTrs, file.string());
    }
    // A summary of the first pallet row plus the count and total of the discount percentages.
    // Comparing it before and after shows that an import leaves these tables alone. total() gives
    // 0.0, not NULL, when there are no rows.
    std::string Pallets() const {
        return Rows(target, "SELECT * FROM palettak ORDER BY azon").front() +
               Rows(target, "SELECT count(*), total(szazalek) FROM engedmenyek").front();
    }

    TempDir dir;
    fs::path target;
    fs::path file;
    Datasets datasets;
};

TEST_F(FvxImport, ReplacesTheUserTablesWithTheFilesCustomersAndVendors) {
    const std::string pallets = Pallets();
    // The customer's name is written in the old file's single-byte code page and is expected back
    // as UTF-8. Customer 2 has only an id.
    const auto messages = Import(
        Header(2, 1) + "[Customer 1]\r\nVEVO_ID=12\r\nVEVONEV=O'Brien \xF5r\xFBr\r\nFAX=f\r\nTELEFON=t\r\n"
                       "EMAIL=e\r\nIRSZ=1111\r\nVAROS=V\r\nUTCA=U\r\nMEGJ=M'\r\n"
                       "[Customer 2]\r\nVEVO_ID=4\r\n"
                       "[Vendor 1]\r\nCEGADAT_ID=8\r\nNEV1=N1\r\nNEV2=N2\r\nCIM=C\r\nTELFAX=T\r\n"
                       "EMAIL=E\r\nWEBCIM=W\r\n"
                       "[Offer 1]\r\nnot read\r\n");
    EXPECT_TRUE(messages.empty());
    // Customer 2's blank name is stored as "-" and its missing keys as empty texts. The rows are
    // ordered by key, so 4 comes before 12.
    EXPECT_EQ(Rows(target, "SELECT * FROM vevok ORDER BY azon"),
              (std::vector<std::string>{"4|-|||||||", "12|O'Brien őrűr|f|t|e|1111|V|U|M'"}));
    EXPECT_EQ(Rows(target, "SELECT * FROM eladok"), std::vector<std::string>{"8|N1|N2|C|T|E|W|F|<null>"});
    // The file's keys are marked as issued: none is given to a new record after its record is deleted.
    EXPECT_EQ(SqlScalar(target.string(), "SELECT SEQ FROM KEY_SEQUENCE WHERE NAME='vevok'"), "12");
    EXPECT_EQ(SqlScalar(target.string(), "SELECT SEQ FROM KEY_SEQUENCE WHERE NAME='eladok'"), "8");
    // The offer tables are emptied, even though the file has an [Offer 1] section.
    for (const char* table : {"ajanlatok", "ajanlatkemenyei", "kemenyalkatreszei"})
        EXPECT_EQ(SqlScalar(target.string(), std::string("SELECT count(*) FROM ") + table), "0") << table;
    EXPECT_EQ(Pallets(), pallets);
}

TEST_F(FvxImport, ZeroCountsEmptyTheUserTables) {
    // With zero counts, the file has only its header, and all five user tables end up empty. The
    // pallets keep the three rows of the fixture.
    Import(Header(0, 0));
    for (const char* table : {"vevok", "eladok", "ajanlatok", "ajanlatkemenyei", "kemenyalkatreszei"})
        EXPECT_EQ(SqlScalar(target.string(), std::string("SELECT count(*) FROM ") + table), "0") << table;
    EXPECT_EQ(SqlScalar(target.string(), "SELECT count(*) FROM palettak"), "3");
}

TEST_F(FvxImport, RefusalsChangeNothing) {
    // Every refusal below is checked against this fingerprint, taken before any import is tried.
    const std::string before = UserDataFingerprint(target);
    // Missing, a folder, broken format, a file cut before its last record.
    EXPECT_THROW(ImportFvxFile(datasets.dsTrs, dir.file("none.fvx").string()), EUserDataImportError);
    EXPECT_THROW(ImportFvxFile(datasets.dsTrs, dir.path().string()), EUserDataImportError);
    EXPECT_THROW(Import(Header(1, 0) + "[Customer 2]\r\nVEVO_ID=1\r\n"), EFVXFileError);
    EXPECT_THROW(Import(Header(1, 1) + "[Customer 1]\r\nVEVO_ID=1\r\n"), EFVXFileError);
    EXPECT_EQ(UserDataFingerprint(target), before);
    // A trigger of the program's database refuses a vendor: the file cannot be imported, nothing changes,
    // and nothing is left for the database error policy.
    SqlExec(target.string(),
            "CREATE TRIGGER nem BEFORE INSERT ON eladok BEGIN SELECT RAISE(ABORT, 'nem'); END");
    // The trigger aborts every vendor insert. The customer, which comes before it in the file,
    // must not remain either.
    try {
        Import(Header(1, 1) + "[Customer 1]\r\nVEVO_ID=5\r\n[Vendor 1]\r\nCEGADAT_ID=8\r\n");
        ADD_FAILURE() << "imported";
    } catch (const EUserDataImportError& e) {
        // The message names the file, then the refusal, then the SQLite result code with the
        // trigger's own text.
        EXPECT_EQ(e.what(),
                  "\"" + file.string() +
                      "\" cannot be imported: this database refuses its data. Nothing has changed.\n"
                      "SQLITE_CONSTRAINT - nem");
    }
    EXPECT_EQ(UserDataFingerprint(target), before);
    // A return code of 0 means the dataset carries no leftover error from the refusal.
    EXPECT_EQ(datasets.dsTrs.ReturnCode(), 0);
    // A later import on the same datasets reports its own error, not the earlier SQLite one.
    try {
        ImportFvxFile(datasets.dsTrs, dir.file("none.fvx").string());
    } catch (const EUserDataImportError& e) {
        EXPECT_EQ(e.what(), "\"" + dir.file("none.fvx").string() + "\" not exists.");
    }
}

// An id the program cannot keep as a key (it gives keys from 1 to 2147483647 and keeps them in 32 bits) is
// refused by its name and table; nothing changes. The largest key comes in.
TEST_F(FvxImport, IdsTheProgramCannotKeepAreRefused) {
    const std::string before = UserDataFingerprint(target);
    struct Case {
        const char* customer;
        const char* vendor;
        const char* table;
        const char* key;
    };
    // 0 and -5 are below the range. 4294967297 is 2^32 + 1, which would wrap to 1 if kept in 32
    // bits. 2147483648 is one above the largest key. The message names the table that holds the
    // bad key.
    const Case cases[] = {
        {"0", "1", "vevok", "0"},
        {"-5", "1", "vevok", "-5"},
        {"4294967297", "1", "vevok", "4294967297"},
        {"1", "2147483648", "eladok", "2147483648"},
    };
    for (const Case& c : cases) {
        try {
            Import(Header(1, 1) + "[Customer 1]\r\nVEVO_ID=" + c.customer +
                   "\r\n[Vendor 1]\r\nCEGADAT_ID=" + c.vendor + "\r\n");
            ADD_FAILURE() << c.key << ": imported";
        } catch (const EUserDataImportError& e) {
            EXPECT_EQ(e.what(), "\"" + file.string() + "\" cannot be imported: its table " + c.table +
                                    " holds the key " + c.key +
                                    " (column azon), which is not a key this program can keep (1 to "
                                    "2147483647). Nothing has changed.");
        }
        // Each refused case is checked against the fingerprint, so no partial write survives from
        // any of them.
        EXPECT_EQ(UserDataFingerprint(target), before) << c.key;
    }
    // 2147483647, the top of the range, is accepted and stored unchanged as the customer's key.
    Import(Header(1, 1) + "[Customer 1]\r\nVEVO_ID=2147483647\r\n[Vendor 1]\r\nCEGADAT_ID=1\r\n");
    EXPECT_EQ(Rows(target, "SELECT azon FROM vevok"), std::vector<std::string>{"2147483647"});
}

} // namespace
} // namespace fluvora::test
