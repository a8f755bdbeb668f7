#include "KilledUnits.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <random>
#include <thread>

#include <sys/wait.h>
#include <unistd.h>

namespace fluvora::test {

namespace {

namespace fs = std::filesystem;

// Starts the unit on `file` in a child process; returns its pid once the child has its connections open and
// is about to run it. The child ends with 0 after the unit and 3 when it raised; it never returns into the
// test.
pid_t StartUnit(const fs::path& file, const ChildSetting& setting, const UnitOfWork& work) {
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
            for (Dataset* ds : {&datasets.dsCom, &datasets.dsWrk, &datasets.dsTrs}) {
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
            work(ctx, calculator);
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

void FreshCopy(const fs::path& base, const fs::path& work) {
    fs::remove(work);
    fs::remove(work.string() + "-journal");
    fs::copy_file(base, work);
}

} // namespace

std::ostream& operator<<(std::ostream& out, const KillFigures& f) {
    return out << f.kills << " kills: " << f.old << " old, " << f.whole << " whole, " << f.neither
               << " neither, " << f.inside << " inside the transaction; " << f.finished
               << " units ended first";
}

KillFigures KillUnits(const fs::path& base, const ChildSetting& setting, const UnitOfWork& work,
                      unsigned seed) {
    const fs::path copy = base.parent_path() / "work.sdb";
    const std::string old = UserRowsOf(base);
    EXPECT_EQ(PriceDisagreementsOf(base), "");

    // Whole units: what they leave, and how long one takes from the child's start signal to its end.
    std::string whole;
    std::chrono::microseconds shortest = std::chrono::microseconds::max();
    for (int i = 0; i < 3; ++i) {
        FreshCopy(base, copy);
        const pid_t pid = StartUnit(copy, setting, work);
        const auto start = std::chrono::steady_clock::now();
        int status = 0;
        ::waitpid(pid, &status, 0);
        shortest = std::min(shortest, std::chrono::duration_cast<std::chrono::microseconds>(
                                          std::chrono::steady_clock::now() - start));
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the unit failed: " << status;
        const std::string rows = UserRowsOf(copy);
        EXPECT_TRUE(whole.empty() || rows == whole);
        whole = rows;
    }
    EXPECT_NE(whole, old);
    EXPECT_EQ(PriceDisagreementsOf(copy), "");

    std::mt19937 random(seed);
    std::uniform_int_distribution<long long> delay(0, shortest.count() * 6 / 5);
    KillFigures f;
    for (int run = 0; run < 1000 && f.inside < 100; ++run) {
        // A machine busier than while the whole units were timed makes every unit slower, and the kills
        // would land before its transaction: the unit is timed again as it runs now.
        if (run > 0 && run % 100 == 0 && f.inside < run / 10) {
            FreshCopy(base, copy);
            const pid_t pid = StartUnit(copy, setting, work);
            const auto start = std::chrono::steady_clock::now();
            int status = 0;
            ::waitpid(pid, &status, 0);
            const auto now = std::chrono::duration_cast<std::chrono::microseconds>(
                std::chrono::steady_clock::now() - start);
            delay = std::uniform_int_distribution<long long>(0, now.count() * 6 / 5);
        }
        FreshCopy(base, copy);
        const pid_t pid = StartUnit(copy, setting, work);
        std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        const fs::path journal = copy.string() + "-journal";
        const bool journalLeft = fs::exists(journal) && fs::file_size(journal) > 0;
        const std::string rows = UserRowsOf(copy); // rolls back what a killed unit left
        EXPECT_EQ(PriceDisagreementsOf(copy), "") << "run " << run;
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
            ADD_FAILURE() << "run " << run << " left neither the old nor the whole unit:\n"
                          << rows.substr(0, 3000);
        }
    }
    return f;
}

} // namespace fluvora::test
