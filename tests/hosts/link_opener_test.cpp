// Links open through a real child program standing in for xdg-open: it gets
// none of the game's files (logs and a music file were descriptors 3 to 5 in
// the browser), what it prints reaches the engine's log and not the
// terminal, and it is reaped once it ends (a zombie stayed until the next link).
#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "LinkOpener.h"
#include "Scenario.h"
#include "ScopedEnv.h"
#include "eng/Log.h"

using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::Not;

namespace {

// Children of this process that have ended and not been reaped.
int zombieChildren() {
    int zombies = 0;
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
        const std::string name = entry.path().filename();
        if (name.find_first_not_of("0123456789") != std::string::npos) continue;  // not a process
        const std::string text = readTextFile(entry.path() / "stat");
        auto close = text.rfind(')');
        if (close == std::string::npos) continue;
        char state = 0;
        int parent = 0;
        if (std::sscanf(text.c_str() + close + 1, " %c %d", &state, &parent) == 2 && parent == getpid() &&
            state == 'Z') {
            ++zombies;
        }
    }
    return zombies;
}

class LinkOpenerTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::setLogSink([this](eng::LogLevel, const std::string& line) { logLines.push_back(line); });
        // Stands in for xdg-open: says hello on both outputs and lists every file it holds.
        writeTextFile(fake,
                      "#!/bin/sh\necho \"opened $1\"\necho 'on stderr' >&2\nfor fd in /proc/$$/fd/*; do echo \"holds "
                      "$(readlink $fd)\"; done\n");
        chmod(fake.c_str(), 0755);
    }
    void TearDown() override { eng::setLogSink(nullptr); }

    // Polls, as the frames do, until the child is gone.
    void pollUntilDone(LinkOpener& opener) {
        for (int frame = 0; frame < 500 && opener.pending() > 0; ++frame) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            opener.poll();
        }
    }

    TempDir dir;
    std::string fake = dir.file("fake-xdg-open");
    std::vector<std::string> logLines;
};

TEST_F(LinkOpenerTest, ChildHoldsNoFileOfTheGameAndItsOutputGoesToTheLog) {
    // A file the game holds without close-on-exec, as a library may open one.
    const std::string held = dir.file("music.ogg");
    writeTextFile(held, "music");
    const int leaky = ::open(held.c_str(), O_RDONLY);
    ASSERT_GE(leaky, 0);
    LinkOpener opener(fake);
    ASSERT_TRUE(opener.open("https://example.org/a"));
    pollUntilDone(opener);
    ::close(leaky);

    EXPECT_EQ(opener.pending(), 0u);
    EXPECT_THAT(logLines, Contains(fake + ": opened https://example.org/a"));
    EXPECT_THAT(logLines, Contains(fake + ": on stderr"));
    EXPECT_THAT(logLines, Contains(HasSubstr("holds /dev/null")));  // its standard input
    EXPECT_THAT(logLines, Not(Contains(HasSubstr(held))));
    EXPECT_EQ(zombieChildren(), 0);
}

TEST_F(LinkOpenerTest, EachChildIsReapedWhenItEnds) {
    LinkOpener opener(fake);
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(opener.open("https://example.org/" + std::to_string(i)));
    pollUntilDone(opener);
    EXPECT_EQ(opener.pending(), 0u);
    EXPECT_EQ(zombieChildren(), 0);
}

// A folder put first on PATH must not hand the game another program under the opener's name.
TEST_F(LinkOpenerTest, ProgramIsNeverLookedUpOnPath) {
    ScopedEnv path("PATH", dir.path());
    LinkOpener opener("fake-xdg-open");
    EXPECT_FALSE(opener.open("https://example.org/"));
    pollUntilDone(opener);
    EXPECT_THAT(logLines, Not(Contains(HasSubstr("opened"))));
}

TEST_F(LinkOpenerTest, ProgramThatCannotStartIsAFailure) {
    LinkOpener opener(dir.file("no-such-program"));
    EXPECT_FALSE(opener.open("https://example.org/"));
    EXPECT_EQ(opener.pending(), 0u);
}

}  // namespace
