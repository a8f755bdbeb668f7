// The program on a real X display (Xvfb): a second copy hands its parameters to the running one and ends
// cleanly. In the sanitizer build this is the run that would end with a leak report of a desktop library
// the toolkit opens there; the program excuses exactly that library's leak.
#include "TestDatabase.h"
#include "support/TempDir.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <gtest/gtest.h>

#include <filesystem>
#include <thread>

namespace fs = std::filesystem;
using namespace fluvora;

namespace {

// A private X server for the test; its display number is what it reports on the descriptor it is given.
class Xvfb {
public:
    Xvfb() {
        const QString program = QStandardPaths::findExecutable("Xvfb");
        if (program.isEmpty())
            return;
        server_.setProgram(program);
        server_.setArguments({"-displayfd", "1", "-screen", "0", "1280x1024x24", "-nolisten", "tcp"});
        server_.start();
        if (!server_.waitForStarted(5000))
            return;
        for (int waited = 0; waited < 10000 && !server_.canReadLine(); waited += 50)
            server_.waitForReadyRead(50);
        const QString number = QString::fromUtf8(server_.readLine()).trimmed();
        if (!number.isEmpty())
            display_ = ":" + number;
    }
    ~Xvfb() {
        server_.kill();
        server_.waitForFinished(3000);
    }
    const QString& Display() const { return display_; }

private:
    QProcess server_;
    QString display_;
};

TEST(DisplayRun, ASecondCopyOnARealDisplayEndsCleanly) {
    Xvfb x;
    if (x.Display().isEmpty()) {
        if (qEnvironmentVariableIsSet("CI"))
            FAIL() << "Xvfb could not start (scripts/install-deps.sh installs it)";
        GTEST_SKIP() << "no Xvfb";
    }
    test::TempDir dir;
    test::BuildFirstRunDatabase(dir.file("dravolit.sdb"));
    dir.write("settings.cfg", "[Settings]\nCountry=HU\n");
    fs::create_directory(dir.file("run"));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("DISPLAY", x.Display());
    env.insert("XDG_RUNTIME_DIR", QString::fromStdString(dir.file("run").string()));
    env.remove("QT_QPA_PLATFORM"); // the real display, not the tests' offscreen one
    env.insert("ASAN_OPTIONS", "detect_leaks=1");
    const QString program = QStringLiteral(FLUVORA_BINARY_DIR "/app/fluvora");

    QProcess first;
    first.setProcessEnvironment(env);
    first.setWorkingDirectory(QString::fromStdString(dir.path().string()));
    first.start(program, {});
    ASSERT_TRUE(first.waitForStarted(5000));
    const fs::path channel = dir.file("run") / "tsingleinstance_fluvora";
    for (int waited = 0; waited < 30000 && !fs::exists(channel); waited += 100)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    ASSERT_TRUE(fs::exists(channel)) << QString::fromUtf8(first.readAllStandardError()).toStdString();

    QProcess second;
    second.setProcessEnvironment(env);
    second.setWorkingDirectory(QString::fromStdString(dir.path().string()));
    second.start(program, {"A", "B"});
    ASSERT_TRUE(second.waitForFinished(60000));
    const std::string errors = QString::fromUtf8(second.readAllStandardError()).toStdString();
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0) << errors;
    EXPECT_EQ(errors.find("LeakSanitizer"), std::string::npos) << errors;

    first.kill();
    first.waitForFinished(5000);
}

} // namespace
