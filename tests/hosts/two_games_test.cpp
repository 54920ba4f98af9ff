// Two whole games in one process, the process-wide state reset between them
// by the end of the first session: the second must play exactly as the first.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "Program.h"
#include "TestFiles.h"

namespace {

// Play, three time-outs (the next button after the first two), rate later at
// the game over, home, at 1024x768.
const char* const kWholeGame =
    "wait 0.5\n"
    "down 520 280\nup 520 280\nwait 8\n"
    "down 815 640\nup 815 640\nwait 8\n"
    "down 815 640\nup 815 640\nwait 8\n"
    "down 630 250\nup 630 250\nwait 1\n"
    "down 715 40\nup 715 40\nwait 2\n";

struct GameRun {
    int status;
    std::string err, trace, hostLog;
};

GameRun playOnce(const TempDir& dir, const std::string& name) {
    const std::string script = dir.file(name + ".script");
    writeTextFile(script, kWholeGame);
    std::ostringstream out, err;
    int status = loorushMain({"--headless", "--mute", "--clock", "1700000000", "--script", script, "--data-dir",
                              dir.file(name + "-data"), "--trace", dir.file(name + ".trace"), "--host-log",
                              dir.file(name + ".host")},
                             out, err);
    return {status, err.str(), readTextFile(dir.file(name + ".trace")), readTextFile(dir.file(name + ".host"))};
}

TEST(TwoGamesTest, TheSecondGameInTheProcessPlaysAsTheFirst) {
    TempDir dir;
    GameRun first = playOnce(dir, "first");
    GameRun second = playOnce(dir, "second");
    ASSERT_EQ(first.status, 0) << first.err;
    ASSERT_EQ(second.status, 0) << second.err;
    EXPECT_NE(first.trace.find("scene Scene1Layer"), std::string::npos) << first.trace;
    EXPECT_NE(first.hostLog.find("showChartBoostInterstitial"), std::string::npos) << first.hostLog;
    EXPECT_NE(first.hostLog.find("showAdMobInterstitial"), std::string::npos) << first.hostLog;
    EXPECT_EQ(second.trace, first.trace);
    EXPECT_EQ(second.hostLog, first.hostLog);
}

}  // namespace
