// Chimney saves killed at random points (SIGKILL in a child process, most kills landing inside the save's
// transaction): every database is the one from before or the one the whole save gives, never a chimney
// row without its parts or price, nor a new height over the old part list; and every chimney's stored price
// agrees with its part rows.
#include "PricingDb.h"

#include "configurator/pricing/ChimneySave.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <functional>
#include <iostream>
#include <random>
#include <thread>

#include <sys/wait.h>
#include <unistd.h>

namespace fluvora::test {
namespace {

namespace fs = std::filesystem;

// What the child process saves, with its own datasets pointed at the database copy in the context and a
// calculator that answers the save's request.
using SaveWork = std::function<void(const PricingContext&, ChimneyCalculator&)>;

// What the child needs to build its context and calculator.
struct ChildSetting {
    InfoSettings info;
    NumberLocale locale;
    bool quickMode = false;
    std::int32_t offerId = -1;
    std::string answer;
};

// Starts the save on `file` in a child process; returns its pid once the child has its connections open and
// is about to save. The child ends with 0 after the save and 3 when it raised; it never returns into the
// test.
pid_t StartSave(const fs::path& file, const ChildSetting& setting, const SaveWork& save) {
    int ready[2];
    if (::pipe(ready) != 0)
        return -1;
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(ready[0]);
        int code = 0;
        try {
            Datasets datasets;
            datasets.SetFileName(file.string());
            for (Dataset* ds : {&datasets.dsWrk, &datasets.dsTrs}) {
                ds->SetSQL("SELECT 1");
                ds->Open();
                ds->Close();
            }
            const PricingContext ctx{datasets, setting.info, setting.locale, setting.quickMode,
                                     setting.offerId};
            CannedCalculator calculator(setting.answer);
            const char byte = 1;
            if (::write(ready[1], &byte, 1) != 1)
                ::_exit(4);
            save(ctx, calculator);
        } catch (...) {
            code = 3;
        }
        ::_exit(code);
    }
    ::close(ready[1]);
    char byte = 0;
    [[maybe_unused]] const auto got = ::read(ready[0], &byte, 1); // the child's end: ready, or gone
    ::close(ready[0]);
    return pid;
}

struct KillFigures {
    int kills = 0;    // children killed before they ended
    int old = 0;      // kills that left the database from before
    int whole = 0;    // kills that left the whole save
    int neither = 0;  // kills that left anything else
    int inside = 0;   // kills that left a journal behind: inside the save's transaction
    int finished = 0; // children that ended before the kill came
};

std::ostream& operator<<(std::ostream& out, const KillFigures& f) {
    return out << f.kills << " kills: " << f.old << " old, " << f.whole << " whole, " << f.neither
               << " neither, " << f.inside << " inside the transaction; " << f.finished
               << " saves ended first";
}

void FreshCopy(const fs::path& base, const fs::path& work) {
    fs::remove(work);
    fs::remove(work.string() + "-journal");
    fs::copy_file(base, work);
}

// Kills saves of `base`'s copies at random points, most of them inside the save's transaction, until at
// least 100 kills landed there (however busy the machine makes the timing).
KillFigures KillSaves(const fs::path& base, const ChildSetting& setting, const SaveWork& save,
                      unsigned seed) {
    const fs::path work = base.parent_path() / "work.sdb";
    const std::string old = UserRowsOf(base);
    EXPECT_EQ(PriceDisagreementsOf(base), "");

    // Whole saves: what they leave, and how long one takes from the child's start signal to its end.
    std::string whole;
    std::chrono::microseconds shortest = std::chrono::microseconds::max();
    for (int i = 0; i < 3; ++i) {
        FreshCopy(base, work);
        const pid_t pid = StartSave(work, setting, save);
        const auto start = std::chrono::steady_clock::now();
        int status = 0;
        ::waitpid(pid, &status, 0);
        shortest = std::min(shortest, std::chrono::duration_cast<std::chrono::microseconds>(
                                          std::chrono::steady_clock::now() - start));
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the save failed: " << status;
        const std::string rows = UserRowsOf(work);
        EXPECT_TRUE(whole.empty() || rows == whole);
        whole = rows;
    }
    EXPECT_NE(whole, old);
    EXPECT_EQ(PriceDisagreementsOf(work), "");

    std::mt19937 random(seed);
    std::uniform_int_distribution<long long> delay(0, shortest.count() * 6 / 5);
    KillFigures f;
    for (int run = 0; run < 1000 && f.inside < 100; ++run) {
        FreshCopy(base, work);
        const pid_t pid = StartSave(work, setting, save);
        std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        const fs::path journal = work.string() + "-journal";
        const bool journalLeft = fs::exists(journal) && fs::file_size(journal) > 0;
        const std::string rows = UserRowsOf(work); // rolls back what a killed save left
        EXPECT_EQ(PriceDisagreementsOf(work), "") << "run " << run;
        if (!WIFSIGNALED(status)) {
            ++f.finished;
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "run " << run;
            EXPECT_EQ(rows, whole) << "run " << run;
            continue;
        }
        ++f.kills;
        f.inside += journalLeft;
        if (rows == old) {
            ++f.old;
        } else if (rows == whole) {
            ++f.whole;
        } else {
            ++f.neither;
            ADD_FAILURE() << "run " << run << " left neither the old nor the whole save:\n" << rows;
        }
    }
    return f;
}

ChimneyRecord Qv14(const std::string& height) {
    ChimneyRecord r;
    r.Flue[0].TypeName = r.Flue[0].TypeCode = "QV";
    r.Flue[0].Size = "14";
    r.Height = height;
    r.Name = "QV14 - " + height + " m.";
    return r;
}

// The catalogue parts the answers list, at whole prices; the child saves with the 40 parts of `long40`.
class KilledSave : public ::testing::Test {
protected:
    void SetUp() override {
        db.offerId = db.AddOffer("Offer", "HUF", 0, 1);
        int price = 10;
        for (const char* type : {"TA", "TB", "TC", "TD", "TE"}) {
            price += 7; // TA 17, TB 24, TC 31, TD 38, TE 45
            db.AddPart(type, "14", price, price);
        }
        short3 = CannedAnswer("", {{"TA", "14", "1"}, {"TB", "14", "2"}, {"TC", "14", "3"}});
        std::vector<CannedPart> many;
        for (int i = 0; i < 40; ++i)
            many.push_back({i % 2 ? "TD" : "TE", "14", std::to_string(i + 1), "1"});
        long40 = CannedAnswer("", many);
    }
    void KillAndJudge(const char* what, unsigned seed, const SaveWork& save) {
        KillAndJudge(what, seed, long40, save);
    }
    void KillAndJudge(const char* what, unsigned seed, const std::string& answer, const SaveWork& save) {
        const KillFigures f = KillSaves(
            db.file(), ChildSetting{db.info, db.locale, db.quickMode, db.offerId, answer}, save, seed);
        std::cout << "[ figures  ] " << what << ": " << f << std::endl;
        EXPECT_EQ(f.neither, 0) << f;
        EXPECT_GE(f.inside, 100) << f;
    }
    PricingDb db;
    std::string short3, long40;
};

TEST_F(KilledSave, ANewChimneyIsSavedWholeOrNotAtAll) {
    KillAndJudge("new chimney", 20240701, [](const PricingContext& ctx, ChimneyCalculator& calculator) {
        SaveNewChimney(ctx, Qv14("8"), calculator, nullptr);
    });
}

TEST_F(KilledSave, AnEditedChimneyKeepsItsOldHeightAndPartsOrGetsTheNewOnes) {
    CannedCalculator first(short3);
    const std::int32_t chimney = SaveNewChimney(db.ctx(), Qv14("6"), first, nullptr).ChimneyId;
    db.AddPartRow(chimney, "HAND", 2, 9, 18, "T", db.offerId);
    AppreciateOffersChimney(db.ctx(), chimney, Qv14("6"));
    KillAndJudge("edited chimney", 20240702,
                 [chimney](const PricingContext& ctx, ChimneyCalculator& calculator) {
                     SaveEditedChimney(ctx, chimney, Qv14("9"), calculator, nullptr);
                 });
}

// A chimney the calculator refuses is saved all the same: its new values, no generated rows, the price of its
// hand-edited rows; or nothing of it.
TEST_F(KilledSave, ARefusedChimneyGetsItsValuesAndTheHandEditedPriceOrNothing) {
    CannedCalculator first(long40);
    const std::int32_t chimney = SaveNewChimney(db.ctx(), Qv14("6"), first, nullptr).ChimneyId;
    db.AddPartRow(chimney, "HAND", 2, 9, 18, "T", db.offerId);
    AppreciateOffersChimney(db.ctx(), chimney, Qv14("6"));
    KillAndJudge("refused chimney", 20240704, CannedAnswer("Refused.", {}),
                 [chimney](const PricingContext& ctx, ChimneyCalculator& calculator) {
                     SaveEditedChimney(ctx, chimney, Qv14("9"), calculator, nullptr);
                 });
}

TEST_F(KilledSave, AQuickChimneyGetsItsOfferPartsAndPriceOrNothing) {
    db.quickMode = true;
    db.offerId = -1;
    CannedCalculator priced(short3);
    ASSERT_TRUE(PriceChimney(db.ctx(), -1, Qv14("8"), priced, nullptr));
    db.AddPartRow(-1, "TA", -10, 17, -170, "T", -1);
    db.AddPartRow(-1, "TB", 2, 24, 48, "T", -1);
    db.AddPartRow(-1, "TC", -3, 31, -93, "T", -1);
    KillAndJudge("quick chimney", 20240703, [](const PricingContext& ctx, ChimneyCalculator& calculator) {
        SaveNewChimney(ctx, Qv14("8"), calculator, nullptr, &PricingDb::CreateQuickOffer);
    });
}

} // namespace
} // namespace fluvora::test
