// The reader of the first version's export file: its line rules, each broken once, and what it reads.
#include "browser/import/FvxReader.h"
#include "browser/import/ImportErrors.h"
#include "common/core/CommonTexts.h"
#include "common/core/Cp1250.h"
#include "common/core/ResourceStrings.h"

#include <gtest/gtest.h>

#include <string>

namespace fluvora::test {
namespace {

// UTF-8 text in the old program's code page (the test texts hold only its characters).
std::string ToCp1250(const std::string& utf8) {
    // Decodes UTF-8 one code point at a time, for sequences of one to three bytes, and maps each
    // code point to one byte of the code page. For example, "ő" is C5 91: (0x05 << 6) | 0x11 =
    // 0x151. A character outside the code page fails the test and is written as '?'.
    std::string out;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        char32_t cp = c;
        std::size_t n = 1;
        if (c >= 0xE0) {
            cp = ((c & 0x0F) << 12) | ((utf8[i + 1] & 0x3F) << 6) | (utf8[i + 2] & 0x3F);
            n = 3;
        } else if (c >= 0xC0) {
            cp = ((c & 0x1F) << 6) | (utf8[i + 1] & 0x3F);
            n = 2;
        }
        unsigned char byte = '?';
        // EXPECT_TRUE, not ASSERT, because an ASSERT cannot return from a function that returns a
        // value. The conversion therefore goes on after a failure.
        EXPECT_TRUE(UnicodeToCp1250(cp, byte)) << utf8;
        out += static_cast<char>(byte);
        i += n;
    }
    return out;
}

// A valid file: two customers, one vendor, then an old offer section that is not read.
const char* const kLines[] = {
    "[FVX Information]",
    "Customers=2",
    "Vendors=1",
    "Palettes=4",
    "Offers=1",
    "Offer's Chimneys=0",
    "Chimney's Parts=0",
    "[Customer 1]",
    "VEVONEV=Kőműves Ödön",
    "VEVO_ID=7",
    "vevonev=a second name is ignored",
    "Fax=+36 1 111",
    "TELEFON=+36 30 222",
    "EMAIL=odon@example.hu",
    "IRSZ=6720",
    "VAROS=Szeged",
    "UTCA=Kárász u. 3.",
    "MEGJ=O'Brien = partner",
    "[Customer 2]",
    "VEVO_ID=9",
    "VEVONEV=   ",
    "[Vendor 1]",
    "CEGADAT_ID=3",
    "NEV1=Győri Tűzoltó Kft.",
    "NEV2=Telep",
    "CIM=Győr",
    "TELFAX=+36 96 1",
    "EMAIL=gyor@example.hu",
    "WEBCIM=www.example.hu",
    "[Offer 1]",
    "this line has no key",
};

// Every line gets the line ending, the last one included, so the file ends with a break.
std::string Join(const std::vector<std::string>& lines, const std::string& eol) {
    std::string out;
    for (const std::string& l : lines)
        out += l + eol;
    return out;
}

// A fresh copy each time, so a test can replace or insert lines without affecting the other tests.
std::vector<std::string> ValidLines() {
    return std::vector<std::string>(std::begin(kLines), std::end(kLines));
}

class FvxReaderTest : public ::testing::Test {
protected:
    // The texts are reset to their defaults, so the corrupt-file message matches the wording
    // compared below.
    void SetUp() override {
        RegisterCommonTexts(Resources());
        Resources().resetToDefaults();
    }
};

TEST_F(FvxReaderTest, ReadsCustomersAndVendorsWithLfOrCrLf) {
    for (const char* eol : {"\r\n", "\n"}) {
        // Each line ending is tried on the same lines, converted to the code page the old program
        // wrote.
        const FvxContent c = ReadFvx(ToCp1250(Join(ValidLines(), eol)), "old.fvx");
        ASSERT_EQ(c.customers.size(), 2u) << eol;
        const FvxCustomer& a = c.customers[0];
        EXPECT_EQ(a.id, 7);
        EXPECT_EQ(a.nev, "Kőműves Ödön"); // the first line of a key counts
        EXPECT_EQ(a.fax, "+36 1 111");    // keys without regard to case
        EXPECT_EQ(a.telefon, "+36 30 222");
        EXPECT_EQ(a.email, "odon@example.hu");
        EXPECT_EQ(a.iranyitoszam, "6720");
        EXPECT_EQ(a.telepules, "Szeged");
        EXPECT_EQ(a.utca, "Kárász u. 3.");
        EXPECT_EQ(a.megjegyzes, "O'Brien = partner"); // split at the first '='
        const FvxCustomer& b = c.customers[1];
        EXPECT_EQ(b.id, 9);
        // A name of only blanks is read as "-".
        EXPECT_EQ(b.nev, "-"); // a blank name
        // A key missing from a record reads as the empty text.
        EXPECT_EQ(b.email, "");
        ASSERT_EQ(c.vendors.size(), 1u);
        const FvxVendor& v = c.vendors[0];
        EXPECT_EQ(v.id, 3);
        EXPECT_EQ(v.nev, "Győri Tűzoltó Kft.");
        EXPECT_EQ(v.nev2, "Telep");
        EXPECT_EQ(v.cim, "Győr");
        EXPECT_EQ(v.telefonfax, "+36 96 1");
        EXPECT_EQ(v.email, "gyor@example.hu");
        EXPECT_EQ(v.honlap, "www.example.hu");
    }
}

TEST_F(FvxReaderTest, ZeroCountsReadNothingAndNeedNoRecords) {
    std::vector<std::string> lines = ValidLines();
    lines[1] = "Customers=0";
    lines[2] = "Vendors=0";
    // Keeps the header line and its six count lines, and drops every record.
    lines.resize(7);
    const FvxContent c = ReadFvx(Join(lines, "\r\n"), "old.fvx");
    EXPECT_TRUE(c.customers.empty());
    EXPECT_TRUE(c.vendors.empty());
    // The last line may end without a line break.
    std::string noBreak = Join(lines, "\n");
    // Removes the final "\n", so the last count line ends without a break.
    noBreak.pop_back();
    EXPECT_TRUE(ReadFvx(noBreak, "old.fvx").customers.empty());
}

TEST_F(FvxReaderTest, AVendorWithoutNameIsNamedDash) {
    std::vector<std::string> lines = ValidLines();
    // Index 23 is the vendor's NEV1 line. Replacing it leaves the vendor with no NEV1 and with two
    // NEV2 lines.
    lines[23] = "NEV2=only the second line";
    EXPECT_EQ(ReadFvx(Join(lines, "\n"), "old.fvx").vendors.at(0).nev, "-");
}

// Each case breaks one rule in an otherwise valid file, by replacing the line at an index or by
// inserting a line before it. Every case must be reported with the same corrupt-file message.
TEST_F(FvxReaderTest, EveryBrokenRuleIsACorruptFile) {
    struct Case {
        const char* name;
        std::size_t line;    // index into the valid lines
        std::string text;    // the line's replacement
        bool insert = false; // inserted before the line instead
    };
    const Case cases[] = {
        {"first line in other case", 0, "[FVX information]"},
        {"first line with a blank", 0, "[FVX Information] "},
        {"count key in other case", 1, "customers=2"},
        {"count key with a blank", 1, "Customers =2"},
        {"count without '='", 1, "Customers 2"},
        {"count not a number", 1, "Customers=two"},
        {"count below zero", 2, "Vendors=-1"},
        {"count with a fraction", 2, "Vendors=1.0"},
        {"count beyond 32 bits", 1, "Customers=4294967298"},
        {"unused count not a number", 3, "Palettes=x"},
        {"count keys out of order", 4, "Offer's Chimneys=0"},
        {"last count key wrong", 6, "Chimneys Parts=0"},
        {"first ordinal 2", 7, "[Customer 2]"},
        {"header without brackets", 7, "Customer 1"},
        {"header without closing bracket", 7, "[Customer 1"},
        {"header without a blank", 7, "[Customer1]"},
        {"header with two blanks", 7, "[Customer  1]"},
        {"section word in other case", 7, "[customer 1]"},
        {"vendor where a customer is due", 18, "[Vendor 2]"},
        {"second ordinal repeated", 18, "[Customer 1]"},
        {"vendor ordinal wrong", 21, "[Vendor 0]"},
        {"customer id not a number", 9, "VEVO_ID=7a"},
        {"customer id empty", 9, "VEVO_ID="},
        {"customer id missing", 9, "VEVO_IDX=7"},
        {"customer id repeated", 19, "VEVO_ID=7"},
        {"vendor id with a fraction", 22, "CEGADAT_ID=3.5"},
        {"customer id that would be SQL", 9, "VEVO_ID=7); DELETE FROM palettak; --"},
        {"empty line inside a record", 12, "", true},
        {"NUL byte", 13, std::string("EMAIL=a\0b", 9)},
    };
    for (const Case& c : cases) {
        std::vector<std::string> lines = ValidLines();
        // Inserting shifts the later lines down. Index 12 puts the empty line between Fax and
        // TELEFON.
        if (c.insert)
            lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(c.line), c.text);
        else
            lines[c.line] = c.text;
        try {
            // The path has a non-ASCII character, and the message must repeat it as given.
            ReadFvx(Join(lines, "\r\n"), "C:/régi/old.fvx");
            ADD_FAILURE() << c.name << ": read";
        } catch (const EFVXFileError& e) {
            EXPECT_STREQ(e.what(), "\"C:/régi/old.fvx\" is corrupt.") << c.name;
        }
    }
}

TEST_F(FvxReaderTest, AFileCutShortIsCorrupt) {
    const std::string whole = Join(ValidLines(), "\r\n");
    // Cut after each line before the vendor's header: a count or a record is always missing.
    const std::size_t vendor = whole.find("[Vendor 1]");
    std::size_t cuts = 0;
    for (std::size_t end = whole.find('\n'); end < vendor; end = whole.find('\n', end + 1)) {
        ++cuts;
        EXPECT_THROW(ReadFvx(whole.substr(0, end + 1), "old.fvx"), EFVXFileError) << whole.substr(0, end + 1);
    }
    EXPECT_EQ(cuts, 21u);
    EXPECT_THROW(ReadFvx("", "old.fvx"), EFVXFileError);
    // Ends right after "Customers=2\r\n", so the file lacks the vendor count.
    EXPECT_THROW(ReadFvx(whole.substr(0, whole.find("Vendors")), "old.fvx"), EFVXFileError);
    // Cut inside the first line.
    EXPECT_THROW(ReadFvx("[FVX Infor", "old.fvx"), EFVXFileError);
}

} // namespace
} // namespace fluvora::test
