// The record walker that the tests and the fuzz target judge written files with: it must accept what the
// writer writes and point at each kind of damage.
#include "WorksheetTestSupport.h"

#include "output/worksheet/BiffRecordWalker.h"
#include "output/worksheet/ExportGridToXls.h"

#include <gtest/gtest.h>

using namespace fluvora;
using namespace fluvora::test;

namespace {

std::string SoundFile() {
    RegisterTexts();
    ValueRows rows({ValueRows::Row{"Ușă NV14", "3", "58.05", "45306", std::nullopt}});
    return WorksheetBytes(PartListGrid(), rows).bytes;
}

// Offset of the first record of a type.
std::size_t OffsetOf(const std::string& bytes, std::uint16_t type) {
    for (const BiffRecord& r : WalkBiffRecords(bytes).records)
        if (r.type == type)
            return r.offset;
    return std::string::npos;
}

} // namespace

TEST(BiffRecordWalker, AcceptsTheWritersFileAndSplitsItIntoRecords) {
    const std::string bytes = SoundFile();
    const BiffWalk walk = WalkBiffRecords(bytes);
    EXPECT_TRUE(walk.fault.empty());
    ASSERT_EQ(walk.records.size(), 63u); // 52 header records, 5 titles, 5 cells, EOF
    EXPECT_EQ(walk.records.front().type, 0x0409);
    EXPECT_EQ(walk.records.front().data, BytesOfHexText("00 00 10 00 00 00"));
    EXPECT_EQ(walk.records[1].type, 0x0042);
    EXPECT_EQ(walk.records.back().offset + 4, bytes.size());
    EXPECT_TRUE(CheckWorksheetRecords(bytes).empty());
}

TEST(BiffRecordWalker, PointsAtEachKindOfDamage) {
    const std::string sound = SoundFile();
    const std::size_t dims = OffsetOf(sound, 0x0200);
    const std::size_t firstLabel = OffsetOf(sound, 0x0204);
    const std::size_t rk = OffsetOf(sound, 0x027E);
    struct Case {
        const char* what;
        std::string bytes;
        const char* fault; // a part of the first fault reported
    } cases[] = {
        {"cut in a record's data", sound.substr(0, sound.size() - 6), "run past the end"},
        {"cut in a header", sound + "\x0A", "runs past the end"},
        {"no EOF", sound.substr(0, sound.size() - 4), "does not end with EOF"},
        {"no BOF", sound.substr(10), "does not begin with BOF"},
        {"a record after EOF", sound + std::string("\x0A\x00\x00\x00", 4), "out of place"},
        {"an unknown record", sound.substr(0, 10) + std::string("\x99\x09\x00\x00", 4) + sound.substr(10),
         "never writes"},
        {"BOF too short", std::string("\x09\x04\x04\x00\x00\x00\x10\x00", 8) + sound.substr(10),
         "4 data bytes instead of 6"},
        {"rows beyond the dimensions",
         [&] {
             std::string b = sound;
             b[dims + 6] = 1; // last row + 1 := 1, so row 1 lies outside
             return b;
         }(),
         "outside the dimensions"},
        {"a label's length",
         [&] {
             std::string b = sound;
             b[firstLabel + 10] = 12; // the text claims more bytes than the record holds
             return b;
         }(),
         "text's length"},
        {"an undefined XF",
         [&] {
             std::string b = sound;
             b[rk + 8] = 40;
             return b;
         }(),
         "XF 40 is not defined"},
    };
    for (const Case& c : cases) {
        const std::vector<std::string> faults = CheckWorksheetRecords(c.bytes);
        ASSERT_FALSE(faults.empty()) << c.what;
        bool found = false;
        for (const std::string& f : faults)
            found = found || f.find(c.fault) != std::string::npos;
        EXPECT_TRUE(found) << c.what << ": " << faults.front();
    }
}
