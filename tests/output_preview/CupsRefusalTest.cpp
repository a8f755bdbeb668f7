// What the print system does with a job decides what the user is told. Through a private cupsd with a
// cups-pdf queue as the default printer, the preview's Print sends one job each time: a queue that takes it,
// and a paused queue that holds it, print without a word; a queue that does not accept jobs, and a queue
// removed while the print dialog is open, are said, with the printer's name and the system's answer, and
// the preview goes on. Where the print system cannot start, the test fails under CI=true and is skipped
// elsewhere.
#include "PreviewRig.h"
#include "PrivateCups.h"

#include "common/state/InfoSettings.h"
#include "support/OutsideTools.h"

#include <QPrinterInfo>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

namespace fluvora {
namespace {

using test::PrivateCups;

// Waits up to ten seconds for the queue to hold `count` unfinished jobs.
bool WaitForPending(const PrivateCups& cups, std::size_t count) {
    for (int i = 0; i < 40; ++i) {
        if (cups.PendingJobs().size() == count)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
    }
    return false;
}

TEST(CupsRefusal, APrintThePrintSystemDoesNotTakeIsSaid) {
    PrivateCups cups;
    USE_PRIVATE_CUPS(cups);

    FakeUiServices ui;
    test::ScriptedPrinting printing;
    TfPrintPv form(PreviewPrinter::DefaultPrinter(), PreviewServices{printing, ui, nullptr});
    ASSERT_EQ(form.Printer().Printer().printerName(), PrivateCups::kQueue);
    form.tpDoc.SetTableDef(test::PagesDocument(2));
    InfoSettings settings;
    settings.MarginLeft = settings.MarginTop = settings.MarginRight = settings.MarginBottom = 15;
    form.InitForm(settings);

    const std::string queue = PrivateCups::kQueue;
    const QString refused = "The printer \"" + QString::fromStdString(queue) +
                            "\" did not take the print job, so nothing was printed. Check in the system's "
                            "printer settings that the printer exists and accepts jobs, then print again.\n"
                            "The print system answered: ";
    const struct {
        const char* queueState;
        std::vector<std::string> before; // the administrator's command before Print
        bool removedWhileOpen;
        bool said;
        std::size_t held;               // the jobs the queue holds afterwards
        std::vector<std::string> after; // the command that puts the queue back
        std::size_t printed;            // the queue's printouts so far
    } cases[] = {
        {"accepting jobs", {}, false, false, 0, {}, 1},
        {"paused", {"cupsdisable", queue}, false, false, 1, {"cupsenable", queue}, 2},
        {"refusing jobs", {"cupsreject", queue}, false, true, 0, {"cupsaccept", queue}, 2},
        {"removed while the dialog is open", {}, true, true, 0, {}, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.queueState);
        if (!c.before.empty()) {
            ASSERT_TRUE(cups.Control(c.before));
        }
        printing.whileOpen = [&] {
            if (c.removedWhileOpen) {
                ASSERT_TRUE(cups.Control({"lpadmin", "-x", queue}));
            }
        };
        ui.messages.clear();
        form.bPrint->click();
        if (c.said) {
            EXPECT_EQ(ui.messages.size(), 1u);
            for (const auto& message : ui.messages) {
                EXPECT_EQ(message.kind, MessageKind::Error);
                EXPECT_TRUE(message.text.startsWith(refused)) << message.text.toStdString();
                EXPECT_GT(message.text.size(), refused.size()) << "the system's answer follows";
            }
            // The service refused the job at once: nothing reached the queue.
            EXPECT_TRUE(cups.PendingJobs().empty());
        } else {
            EXPECT_TRUE(ui.messages.empty()) << ui.messageTexts().join("; ").toStdString();
            EXPECT_TRUE(WaitForPending(cups, c.held)) << cups.ErrorLog();
            if (!c.after.empty()) {
                ASSERT_TRUE(cups.Control(c.after));
            }
            // A held job prints once the queue goes on.
            EXPECT_EQ(cups.WaitForPdfs(c.printed, 60).size(), c.printed) << cups.ErrorLog();
        }
        if (c.said && !c.after.empty()) {
            ASSERT_TRUE(cups.Control(c.after));
        }
    }
    EXPECT_EQ(cups.WaitForPdfs(3, 2).size(), 2u) << "no printout of a refused job";
    // The preview goes on after the refusals.
    form.NavBtnClick(form.bNext);
    EXPECT_EQ(form.CurrentPage, 2);
}

} // namespace
} // namespace fluvora
