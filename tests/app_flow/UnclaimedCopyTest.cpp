// A copy of the program that can claim no number on its database file, through the real main window: it
// says so once at start, works under a key of its own, clears no other copy's working chimney, and clears
// its own as it ends.
#include "FlowRig.h"

#include "common/core/Format.h"
#include "common/core/ResourceStrings.h"
#include "common/db/WorkingChimneyClaim.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace fluvora::test {
namespace {

const char* const kStockOrder = "Country=HU\nLanguage=None\nStorageOrder=I\n";

// Holds every number a claim gives on the file, as 4,096 running copies would.
class EveryNumberHeld {
public:
    explicit EveryNumberHeld(const std::string& file) : fd_(::open(file.c_str(), O_RDWR | O_CLOEXEC)) {
        struct flock all {};
        all.l_type = F_WRLCK;
        all.l_whence = SEEK_SET;
        all.l_start = kCopyNumbersOffset + 1;
        all.l_len = kMostCopies;
        held_ = fd_ >= 0 && ::fcntl(fd_, F_OFD_SETLK, &all) == 0;
    }
    // Only once the program's connections are closed: closing a descriptor of the file releases the locks
    // the engine holds on it in this process.
    ~EveryNumberHeld() { ::close(fd_); }
    EveryNumberHeld(const EveryNumberHeld&) = delete;
    EveryNumberHeld& operator=(const EveryNumberHeld&) = delete;
    bool held() const { return held_; }

private:
    int fd_;
    bool held_ = false;
};

std::string WorkingKeysLeft(const FlowRig& rig) {
    return rig.Scalar("SELECT group_concat(k) FROM (SELECT ajanlatkemenyeazon AS k FROM kemenyalkatreszei "
                      "WHERE ajanlatkemenyeazon<0 UNION SELECT azon FROM ajanlatkemenyei WHERE azon<0 ORDER "
                      "BY k)");
}

TEST(UnclaimedCopy, IsToldOnceWorksApartClearsNoOtherCopysRowsAndItsOwnAsItEnds) {
    FlowRig rig("installed_hu_userdata", kStockOrder);
    // Working chimneys of copies that run or ran: none of them can be told to have ended.
    for (const char* key : {"-1", "-2", "-70000"})
        rig.Exec(std::string("INSERT INTO ajanlatkemenyei (azon, nev, ajanlatazon) VALUES (") + key +
                 ", 'w', " + key +
                 "); INSERT INTO kemenyalkatreszei (ajanlatkemenyeazon, ajanlatazon, mennyiseg, "
                 "modositva) VALUES (" +
                 key + ", " + key + ", 1, 'T')");
    const EveryNumberHeld numbers(rig.dir.file("dravolit.sdb").string());
    ASSERT_TRUE(numbers.held());
    std::int32_t key = 0;
    EXPECT_EQ(rig.Run([&](TfMain& w) {
        key = w.State().program.WorkingChimneyId;
        EXPECT_LT(key, -kMostCopies);
        const QString told =
            QString::fromStdString(Format(ResStr("common", "swrncopynumbernotclaimed"),
                                          {"dravolit.sdb", std::strerror(EUSERS)}, w.State().locale));
        EXPECT_EQ(rig.MessagesLine(), told.toStdString());
        EXPECT_EQ(WorkingKeysLeft(rig), "-70000,-2,-1");

        // Its Price works under its own key.
        ClickType(w, "btnQRV");
        ChooseInGrid(w, w.pOffersChimneys->bOCCustomer, 2);
        ChooseInGrid(w, w.pOffersChimneys->bOCOffer, 1);
        TypeHeight(w, "8");
        Click(w.pOffersChimneys->bOCPrice);
        EXPECT_NE(rig.Scalar("SELECT count(*) FROM kemenyalkatreszei WHERE ajanlatkemenyeazon=" +
                             std::to_string(key)),
                  "0");
        EXPECT_EQ(rig.Messages().size(), 1) << rig.MessagesLine();
    }),
              0);
    EXPECT_EQ(WorkingKeysLeft(rig), "-70000,-2,-1");
}

} // namespace
} // namespace fluvora::test
