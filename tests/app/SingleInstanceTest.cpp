/*
 * Tests the single-instance guard and the helpers that pack parameters into one text and split
 * them back. The first tests call the guard and the helpers in this process, changing environment
 * variables to steer where the channel lives. The Peers tests start real copies of the peer
 * program against one private runtime folder and read their output line by line. In those tests a
 * first copy serves and a later copy hands its parameters over and ends.
 */
#include "app/SingleInstance.h"
#include "app/SplitParams.h"
#include "support/TempDir.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <gtest/gtest.h>

#include <csignal>
#include <unistd.h>

using namespace fluvora;

TEST(SplitParams, Cases) {
    struct Case {
        const char* text;
        std::vector<std::string> expected;
    } cases[] = {
        {"A|B|", {"A", "B"}},
        {"A||B|", {"A"}},
        {"A|B", {"A"}},
        {"", {}},
        {"|A|", {}},
        {"only", {}},
        {"C:\\x y.txt|-v|", {"C:\\x y.txt", "-v"}},
    };
    // Each parameter must end with '|'. A trailing piece without one is dropped, and an empty
    // field ends the list, so "A||B|" gives only "A".
    for (const Case& c : cases)
        EXPECT_EQ(SplitParams(c.text), c.expected) << c.text;
    EXPECT_EQ(JoinParams({"A", "B"}), "A|B|");
    EXPECT_EQ(JoinParams({}), "");
}

TEST(SingleInstance, ChannelNameFollowsIdentifierOrProgramName) {
    TSingleInstance guard;
    EXPECT_TRUE(guard.ServerId().startsWith("tsingleinstance_"));
    EXPECT_FALSE(guard.ServerId().endsWith("_")); // the test program's own file name
    guard.Identifier = "x";
    EXPECT_EQ(guard.ServerId(), "tsingleinstance_x");
}

// Without the user's runtime folder the channel lives in the shared temporary folder: one per user and
// display, so a second session of the same user on another display is not taken for a second start.
TEST(SingleInstance, WithoutARuntimeFolderEachDisplayHasItsOwnChannel) {
    struct Env {
        const char* name;
        QByteArray saved;
        bool was;
    } env[] = {{"XDG_RUNTIME_DIR", {}, false}, {"DISPLAY", {}, false}, {"WAYLAND_DISPLAY", {}, false}};
    // qgetenv gives an empty value both for an unset variable and for an empty one, so "was" keeps
    // them apart for the restore loop.
    for (Env& e : env) {
        e.was = qEnvironmentVariableIsSet(e.name);
        e.saved = qgetenv(e.name);
        qunsetenv(e.name);
    }
    TSingleInstance guard;
    guard.Identifier = "fluvora";
    qputenv("DISPLAY", ":0");
    const QString first = guard.ChannelPath();
    qputenv("DISPLAY", "host/x:1.0");
    const QString second = guard.ChannelPath();
    // Setting ":0" again shows the path depends only on the environment at the time of the call
    // and not on earlier calls.
    qputenv("DISPLAY", ":0");
    const QString again = guard.ChannelPath();
    test::TempDir runtime;
    // With a runtime folder the path is that folder plus "tsingleinstance_" and the identifier,
    // without the user id or display.
    qputenv("XDG_RUNTIME_DIR", QByteArray::fromStdString(runtime.path().string()));
    const QString inRuntime = guard.ChannelPath();
    // Restores the caller's environment before any check, so later tests see the variables as they
    // were.
    for (const Env& e : env) {
        if (e.was)
            qputenv(e.name, e.saved);
        else
            qunsetenv(e.name);
    }
    EXPECT_NE(first, second);
    EXPECT_EQ(first, again);
    EXPECT_TRUE(first.contains(QString::number(::getuid()))) << first.toStdString();
    // The file-name part carries no ':' even when DISPLAY holds one.
    EXPECT_FALSE(second.mid(second.lastIndexOf('/') + 1).contains(':')) << second.toStdString();
    EXPECT_EQ(inRuntime, QString::fromStdString((runtime.path() / "tsingleinstance_fluvora").string()));
}

TEST(SingleInstance, DisabledGuardNeitherServesNorSends) {
    TSingleInstance guard;
    guard.Enabled = false;
    EXPECT_FALSE(guard.Loaded({}));
    EXPECT_FALSE(guard.IsServing());
}

namespace {

QString PeerPath() {
    return QStringLiteral(FLUVORA_BINARY_DIR "/tests/app/single_instance_peer");
}

// Peer processes share one private runtime folder, so these tests never meet a real copy of the program.
class Peers : public ::testing::Test {
protected:
    // Every peer gets this folder as XDG_RUNTIME_DIR, so peers find only one another.
    void SetUp() override {
        env_ = QProcessEnvironment::systemEnvironment();
        env_.insert("XDG_RUNTIME_DIR", QString::fromStdString(dir_.path().string()));
    }
    void TearDown() override {
        for (auto& p : running_) {
            p->kill();
            p->waitForFinished(3000);
        }
    }
    // Each process lives in its own heap object, so the returned reference stays valid as running_
    // grows. TearDown kills whatever is still running.
    QProcess& Start(const QStringList& args) {
        running_.push_back(std::make_unique<QProcess>());
        QProcess& p = *running_.back();
        p.setProcessEnvironment(env_);
        p.start(PeerPath(), args);
        EXPECT_TRUE(p.waitForStarted(5000));
        return p;
    }
    // Waits in 50 ms slices, at most 100 of them for 5000 ms. On timeout it returns an empty line,
    // which then fails the comparison.
    static QString ReadLine(QProcess& p, int ms = 5000) {
        if (!p.canReadLine())
            for (int waited = 0; waited < ms && !p.canReadLine(); waited += 50)
                p.waitForReadyRead(50);
        return QString::fromUtf8(p.readLine()).trimmed();
    }
    test::TempDir dir_;
    QProcessEnvironment env_;
    std::vector<std::unique_ptr<QProcess>> running_;
};

} // namespace

TEST_F(Peers, SecondCopyHandsOverItsParametersAndEnds) {
    QProcess& first = Start({"fluvora_t"});
    ASSERT_EQ(ReadLine(first), "serving");

    QProcess& second = Start({"fluvora_t", "A", "B"});
    ASSERT_TRUE(second.waitForFinished(5000));
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_EQ(QString::fromUtf8(second.readAllStandardOutput()).trimmed(), "sent");
    // The first copy reports the count and the joined parameters it received.
    EXPECT_EQ(ReadLine(first), "got 2: A,B");

    QProcess& third = Start({"fluvora_t"}); // no parameters: the empty text, no parameter
    ASSERT_TRUE(third.waitForFinished(5000));
    EXPECT_EQ(ReadLine(first), "got 0:");
    EXPECT_EQ(first.state(), QProcess::Running); // the first copy goes on

    // A different identifier means a different channel, so nothing is sent to the first copy.
    QProcess& other = Start({"another_name"}); // another program name: a first copy of its own
    EXPECT_EQ(ReadLine(other), "serving");
}

TEST_F(Peers, ChannelLeftByACrashedCopyIsTakenOver) {
    QProcess& crashed = Start({"fluvora_t"});
    ASSERT_EQ(ReadLine(crashed), "serving");
    ::kill(static_cast<pid_t>(crashed.processId()), SIGKILL); // no clean-up: the socket file stays
    crashed.waitForFinished(3000);
    // Checks that the stale socket file is really there, so the next start proves it takes over a
    // leftover channel.
    ASSERT_TRUE(std::filesystem::exists(dir_.path() / "tsingleinstance_fluvora_t"));

    QProcess& next = Start({"fluvora_t"});
    ASSERT_EQ(ReadLine(next), "serving");
    QProcess& later = Start({"fluvora_t", "X"});
    ASSERT_TRUE(later.waitForFinished(5000));
    EXPECT_EQ(ReadLine(next), "got 1: X");
}
