#pragma once
// A print system of the test's own: a cupsd with a private configuration, spool and socket in a temporary
// folder, and a cups-pdf queue whose PDF files land in a folder of that temporary folder. The server is
// stopped and every file it used is removed when the object goes. Needs root (the cups-pdf backend runs as
// root and reads its instance configuration from /etc/cups). The queue's default paper is the one given, not
// the machine's (which follows its locale or /etc/papersize).
#include "support/OutsideTools.h"
#include "support/TempDir.h"

#include <QPrinterInfo>
#include <QProcess>
#include <gtest/gtest.h>

#include <cstdlib>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace fluvora::test {

// A paper of a printer description: its name, its size and what the printer cannot reach at each edge, in
// points (1/72 inch).
struct PpdPaper {
    std::string name;
    double width = 0, height = 0;
    double left = 0, bottom = 0, right = 0, top = 0;
};
// Writes a printer description of a PostScript printer with these papers (the first its default) and no
// paper of the user's own size.
void WritePpd(const std::filesystem::path& file, const std::vector<PpdPaper>& papers);

class PrivateCups {
public:
    // defaultPaper: the print system's name of the queue's default paper ("A4", "Letter").
    explicit PrivateCups(const std::string& defaultPaper = "A4");
    ~PrivateCups();
    PrivateCups(const PrivateCups&) = delete;
    PrivateCups& operator=(const PrivateCups&) = delete;

    // Empty when the server runs with its queue; otherwise why it could not be started.
    const std::string& Failure() const { return failure_; }
    // The socket clients reach the server on (the value for CUPS_SERVER).
    std::string Socket() const { return (dir_.path() / "cups.sock").string(); }
    // The queue, the server's default printer unless another is made the default.
    static constexpr const char* kQueue = "FluvoraPdf";
    // Adds a queue on the same PDF backend whose printer description is the file `ppd`, on its paper
    // `paper` (a name the description lists); false when the print system refuses it.
    bool AddQueue(const std::string& name, const std::filesystem::path& ppd, const std::string& paper);
    // Makes a queue the server's default printer; false when the print system refuses.
    bool SetDefault(const std::string& name);
    const std::string& DefaultQueue() const { return default_; }
    // A folder of the test's own beside the server's, for printer descriptions and the like.
    std::filesystem::path Folder() const { return dir_.path() / "files"; }

    // Waits up to `seconds` until `jobs` jobs of the server's queues are completed and as many PDF files are
    // written; returns the PDF files (sorted), fewer when the time ran out.
    std::vector<std::filesystem::path> WaitForPdfs(std::size_t jobs, int seconds) const;
    // The document of each job as the server received it (kept after the job is done), in job order.
    std::vector<std::filesystem::path> ReceivedDocuments() const;
    // Names of the completed jobs of every queue, and of those not completed yet (a paused queue holds
    // them).
    std::vector<std::string> CompletedJobs() const;
    std::vector<std::string> PendingJobs() const;
    // Runs one of the print system's administration commands on this server ("cupsreject", the queue);
    // false when it fails.
    bool Control(const std::vector<std::string>& command) const;
    // The server's error log, for failure messages.
    std::string ErrorLog() const;
    // The server's page log: one line per job, "job-id copies media".
    std::string PageLog() const;

private:
    std::vector<std::string> Jobs(const char* which) const;
    std::string Run(const std::vector<std::string>& args, int* exitCode = nullptr) const;
    bool Start(const std::string& defaultPaper);

    TempDir dir_;
    std::string instance_;
    std::filesystem::path instanceConf_;
    std::unique_ptr<QProcess> cupsd_;
    std::string failure_;
    std::string default_ = kQueue;
};

} // namespace fluvora::test

// Points this process at the private server and checks that its queue is the default printer; the print
// system's client library keeps the server it was first pointed at, so nothing may have asked for a printer
// before. Where the server could not start, the test fails under CI=true and is skipped elsewhere.
#define USE_PRIVATE_CUPS(cups)                                                                               \
    do {                                                                                                     \
        if (!(cups).Failure().empty()) {                                                                     \
            if (::fluvora::test::InCi())                                                                     \
                FAIL() << "the print system could not start: " << (cups).Failure();                          \
            GTEST_SKIP() << (cups).Failure();                                                                \
        }                                                                                                    \
        ::setenv("CUPS_SERVER", (cups).Socket().c_str(), 1);                                                 \
        ASSERT_EQ(QPrinterInfo::defaultPrinterName().toStdString(), (cups).DefaultQueue())                   \
            << (cups).ErrorLog();                                                                            \
    } while (0)
