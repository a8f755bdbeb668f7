/*
 * Runs a private cupsd for tests under a temporary folder and reads back what it printed. The
 * constructor calls Start, which writes the server's configuration files and the cups-pdf instance
 * file, launches cupsd, waits for its socket and adds and defaults the queue; the first step that
 * fails stores its reason in failure_ and stops there. Every client command goes through Run,
 * which points CUPS_SERVER at the private socket; Control, Jobs and WaitForPdfs build on it. The
 * destructor stops the server and deletes the instance file from /etc/cups.
 */
#include "PrivateCups.h"

#include <QProcessEnvironment>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>
#include <unistd.h>

namespace fluvora::test {

namespace fs = std::filesystem;

namespace {
// Fixed system paths of the server, the PDF backend and its printer description; Start checks that
// they exist before using them.
constexpr const char* kCupsd = "/usr/sbin/cupsd";
constexpr const char* kBackend = "/usr/lib/cups/backend/cups-pdf";
constexpr const char* kPpd = "/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd";

// Truncates the file, so each call replaces the whole content.
void WriteFile(const fs::path& file, const std::string& text) {
    std::ofstream out(file, std::ios::trunc);
    out << text;
}
} // namespace

// The first paper becomes the default of all four PPD keywords (PageSize, PageRegion,
// ImageableArea, PaperDimension), so `papers` must not be empty.
void WritePpd(const fs::path& file, const std::vector<PpdPaper>& papers) {
    std::ostringstream ppd;
    ppd << "*PPD-Adobe: \"4.3\"\n*FormatVersion: \"4.3\"\n*FileVersion: \"1.0\"\n*LanguageVersion: English\n"
           "*LanguageEncoding: ISOLatin1\n*PCFileName: \"FLUVTEST.PPD\"\n*Manufacturer: \"Fluvora\"\n"
           "*Product: \"(Fluvora Test)\"\n*ModelName: \"Fluvora Test\"\n*ShortNickName: \"Fluvora Test\"\n"
           "*NickName: \"Fluvora Test\"\n*PSVersion: \"(3010.000) 0\"\n*LanguageLevel: \"3\"\n"
           "*ColorDevice: True\n*DefaultColorSpace: RGB\n*FileSystem: False\n*Throughput: \"1\"\n"
           "*LandscapeOrientation: Plus90\n*TTRasterizer: Type42\n";
    const std::string first = papers.front().name;
    // Gives "width height" as the doubles stream them, for example "595 842".
    const auto size = [](const PpdPaper& p) {
        std::ostringstream s;
        s << p.width << " " << p.height;
        return s.str();
    };
    // PageSize and PageRegion get identical lists, so either keyword selects the same paper.
    for (const char* option : {"PageSize", "PageRegion"}) {
        ppd << "*OpenUI *" << option << ": PickOne\n*OrderDependency: 10 AnySetup *" << option << "\n*Default"
            << option << ": " << first << "\n";
        for (const PpdPaper& p : papers)
            ppd << "*" << option << " " << p.name << "/" << p.name << ": \"<</PageSize[" << size(p)
                << "]/ImagingBBox null>>setpagedevice\"\n";
        ppd << "*CloseUI: *" << option << "\n";
    }
    ppd << "*DefaultImageableArea: " << first << "\n";
    // Converts edge margins into the lower-left and upper-right corners PPD expects: a 595 by 842
    // paper with 18 at every edge gives "18 18 577 824".
    for (const PpdPaper& p : papers)
        ppd << "*ImageableArea " << p.name << "/" << p.name << ": \"" << p.left << " " << p.bottom << " "
            << p.width - p.right << " " << p.height - p.top << "\"\n";
    ppd << "*DefaultPaperDimension: " << first << "\n";
    for (const PpdPaper& p : papers)
        ppd << "*PaperDimension " << p.name << "/" << p.name << ": \"" << size(p) << "\"\n";
    ppd << "*DefaultFont: Courier\n*Font Courier: Standard \"(002.004S)\" Standard ROM\n";
    WriteFile(file, ppd.str());
}

// The process id makes the instance name, and so the /etc/cups file, distinct for concurrent test
// processes. The constructor ignores Start's result; callers read Failure().
PrivateCups::PrivateCups(const std::string& defaultPaper)
    : instance_("fluvoratest" + std::to_string(::getpid())) {
    Start(defaultPaper);
}

bool PrivateCups::Start(const std::string& defaultPaper) {
    // Checked first, because the instance file must be written into /etc/cups.
    if (::geteuid() != 0) {
        failure_ = "the print system of the test needs root (the cups-pdf backend runs as root)";
        return false;
    }
    for (const char* needed : {kCupsd, kBackend, kPpd, "/usr/sbin/lpadmin", "/usr/bin/lpstat"})
        if (!fs::exists(needed)) {
            failure_ = std::string("missing ") + needed + " (packages cups, printer-driver-cups-pdf)";
            return false;
        }
    const fs::path root = dir_.path();
    // The filters run as the print system's own user: it must reach the spool below this folder.
    fs::permissions(root, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                              fs::perms::others_read | fs::perms::others_exec);
    // The tmp folder is then made world-writable with the sticky bit, like /tmp, so the server's
    // other users can create files there but not remove each other's.
    for (const char* sub : {"conf", "spool", "cache", "state", "log", "tmp", "out", "pdfspool", "files"})
        fs::create_directory(root / sub);
    fs::permissions(root / "tmp", fs::perms::all | fs::perms::sticky_bit);
    const std::string r = root.string();
    // Every path the server writes to lies in the temporary folder, while ServerBin and DataDir
    // stay the system's so the installed backend and filters run.
    WriteFile(root / "conf" / "cups-files.conf",
              "ServerRoot " + r + "/conf\nRequestRoot " + r + "/spool\nTempDir " + r + "/tmp\nStateDir " + r +
                  "/state\nCacheDir " + r +
                  "/cache\nServerBin /usr/lib/cups\nDataDir /usr/share/cups\n"
                  "AccessLog " +
                  r + "/log/access_log\nErrorLog " + r + "/log/error_log\nPageLog " + r +
                  "/log/page_log\nPrintcap " + r + "/printcap\n");
    // The server listens only on the socket; PreserveJobFiles keeps the received documents for
    // ReceivedDocuments, and PageLogFormat writes the "job copies media" lines PageLog returns.
    WriteFile(
        root / "conf" / "cupsd.conf",
        "LogLevel info\nPageLogFormat %j %{copies} %{media}\nPreserveJobFiles Yes\nListen " + Socket() +
            "\nBrowsing No\nWebInterface No\nDefaultAuthType None\n"
            "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
            "<Policy default>\n  <Limit All>\n    Order allow,deny\n    Allow all\n  </Limit>\n</Policy>\n");
    // cups-pdf reads the configuration of the instance its device URI names from /etc/cups.
    instanceConf_ = fs::path("/etc/cups") / ("cups-pdf-" + instance_ + ".conf");
    // Out sends the finished PDFs to the "out" folder that WaitForPdfs scans. instanceConf_ is set
    // before this write, so the destructor removes the file even when a later step fails.
    WriteFile(instanceConf_, "Out " + r + "/out\nSpool " + r + "/pdfspool\nLog " + r + "/log\nGrp lp\n");

    cupsd_ = std::make_unique<QProcess>();
    cupsd_->setProcessChannelMode(QProcess::MergedChannels);
    // -f keeps cupsd in the foreground, so this QProcess owns it and the destructor can stop it.
    cupsd_->start(kCupsd, {"-f", "-c", QString::fromStdString(r + "/conf/cupsd.conf"), "-s",
                           QString::fromStdString(r + "/conf/cups-files.conf")});
    if (!cupsd_->waitForStarted(10000)) {
        failure_ = "cupsd did not start";
        return false;
    }
    // Up to ten seconds for the socket; a server that ends meanwhile has failed.
    for (int i = 0; i < 100 && !fs::exists(Socket()); ++i)
        if (cupsd_->waitForFinished(100))
            break;
    // Checked again because the polling above also ends when cupsd exits or after 100 tries of 100
    // ms.
    if (!fs::exists(Socket())) {
        failure_ = "cupsd did not open its socket: " + cupsd_->readAll().toStdString() + ErrorLog();
        return false;
    }
    if (!AddQueue(kQueue, kPpd, defaultPaper)) {
        failure_ = "lpadmin could not add the queue: " + ErrorLog();
        return false;
    }
    if (!SetDefault(kQueue)) {
        failure_ = "lpadmin could not make the queue the default";
        return false;
    }
    return true;
}

// The device URI names this instance, so cups-pdf reads the file Start wrote; -E enables the queue
// and lets it accept jobs, and the PageSize option makes `paper` the queue's default.
bool PrivateCups::AddQueue(const std::string& name, const fs::path& ppd, const std::string& paper) {
    return Control({"lpadmin", "-p", name, "-E", "-v", "cups-pdf:/" + instance_, "-P", ppd.string(), "-o",
                    "PageSize=" + paper});
}

// default_ changes only after lpadmin succeeds, so DefaultQueue reports what the server was told.
bool PrivateCups::SetDefault(const std::string& name) {
    if (!Control({"lpadmin", "-d", name}))
        return false;
    default_ = name;
    return true;
}

// Asks cupsd to end and waits ten seconds, then kills it and waits five more; the error_code form
// of remove keeps a failed removal from throwing out of the destructor.
PrivateCups::~PrivateCups() {
    if (cupsd_ && cupsd_->state() != QProcess::NotRunning) {
        cupsd_->terminate();
        if (!cupsd_->waitForFinished(10000)) {
            cupsd_->kill();
            cupsd_->waitForFinished(5000);
        }
    }
    std::error_code ignored;
    if (!instanceConf_.empty())
        fs::remove(instanceConf_, ignored);
}

// args[0] is the program and the remaining elements its arguments, so `args` must not be empty. A
// crashed program reports -1 instead of its exit code.
std::string PrivateCups::Run(const std::vector<std::string>& args, int* exitCode) const {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("CUPS_SERVER", QString::fromStdString(Socket()));
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::MergedChannels);
    QStringList rest;
    for (std::size_t i = 1; i < args.size(); ++i)
        rest << QString::fromStdString(args[i]);
    p.start(QString::fromStdString(args[0]), rest);
    p.waitForFinished(60000);
    if (exitCode)
        *exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    return p.readAll().toStdString();
}

std::vector<std::string> PrivateCups::CompletedJobs() const {
    return Jobs("completed");
}

std::vector<std::string> PrivateCups::PendingJobs() const {
    return Jobs("not-completed");
}

// code stays -1 unless Run sets it, so only a normal exit with status 0 counts as success.
bool PrivateCups::Control(const std::vector<std::string>& command) const {
    int code = -1;
    Run(command, &code);
    return code == 0;
}

// Keeps only names whose part after the last dash is all digits: "FluvoraPdf-12" passes, while
// "FluvoraPdf-" and "Fluvora-Pdf" do not.
std::vector<std::string> PrivateCups::Jobs(const char* which) const {
    std::vector<std::string> jobs;
    // Every queue's jobs: each line starts with the job's name, "<queue>-<number>".
    std::istringstream lines(Run({"lpstat", "-W", which, "-o"}));
    std::string line;
    while (std::getline(lines, line)) {
        const std::string name = line.substr(0, line.find(' '));
        const std::size_t dash = name.rfind('-');
        if (dash != std::string::npos && dash + 1 < name.size() &&
            name.find_first_not_of("0123456789", dash + 1) == std::string::npos)
            jobs.push_back(name);
    }
    return jobs;
}

// Polls every 250 ms, rebuilding the list on each pass; it stops early only when both the PDF
// count and the completed-job count reach `jobs`, and otherwise returns what the last pass found.
std::vector<fs::path> PrivateCups::WaitForPdfs(std::size_t jobs, int seconds) const {
    std::vector<fs::path> pdfs;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (std::chrono::steady_clock::now() < end) {
        pdfs.clear();
        for (const auto& entry : fs::directory_iterator(dir_.path() / "out"))
            if (entry.path().extension() == ".pdf")
                pdfs.push_back(entry.path());
        if (pdfs.size() >= jobs && CompletedJobs().size() >= jobs)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
    }
    std::sort(pdfs.begin(), pdfs.end());
    return pdfs;
}

std::vector<fs::path> PrivateCups::ReceivedDocuments() const {
    std::vector<fs::path> documents;
    for (const auto& entry : fs::directory_iterator(dir_.path() / "spool")) {
        const std::string name = entry.path().filename().string();
        // Keeps names that start with 'd' and end in "-001", the first document file of each job
        // in the spool; sorting by path then orders them by name.
        if (name.rfind('d', 0) == 0 && name.size() > 4 && name.compare(name.size() - 4, 4, "-001") == 0)
            documents.push_back(entry.path());
    }
    std::sort(documents.begin(), documents.end());
    return documents;
}

namespace {
// A missing file gives an empty string, so the log methods can be called even when the server
// never wrote a log.
std::string ReadText(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}
} // namespace

std::string PrivateCups::ErrorLog() const {
    return ReadText(dir_.path() / "log" / "error_log");
}

std::string PrivateCups::PageLog() const {
    return ReadText(dir_.path() / "log" / "page_log");
}

} // namespace fluvora::test
