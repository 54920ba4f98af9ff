/*
 * Turns short scripts into calls and checks the exact order in which they arrive. A script's text
 * is parsed whole, giving either a player holding its commands or one error message with the file
 * and line. Stepping the player until it is done delivers the commands to a recording target,
 * which stands in for the game and keeps one word or phrase per call. Tests compare that list in
 * full, so an extra, missing or misplaced frame fails them just as a wrong touch does.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>

#include "CaseName.h"
#include "ScriptPlayer.h"

using ::testing::ElementsAre;

namespace {

// Writes down every call as a word, touches with their window point.
class RecordingTarget : public ScriptTarget {
public:
    // The default is the size script points are written for, so tests that keep it see their
    // coordinates unchanged.
    explicit RecordingTarget(eng::Size surface = {1024, 768}) : surface_(surface) {}

    void frame() override { calls.push_back("frame"); }
    void touch(eng::TouchPhase phase, eng::Vec2 p) override {
        // Indexed by the phase's numeric value, so the words must stay in the order of
        // eng::TouchPhase.
        static const char* names[] = {"began", "moved", "ended", "cancelled"};
        std::ostringstream text;
        text << names[static_cast<int>(phase)] << " " << p.x << " " << p.y;
        calls.push_back(text.str());
    }
    void background() override { calls.push_back("background"); }
    void foreground() override { calls.push_back("foreground"); }
    void surfaceRecreated() override { calls.push_back("surface"); }
    bool captureScreenshot(const std::string& path) override {
        // Recorded before the result is known, so a refused shot still shows in the list.
        calls.push_back("shot " + path);
        return shotsSucceed;
    }
    eng::Size surfaceSize() const override { return surface_; }

    std::vector<std::string> calls;
    bool shotsSucceed = true;

private:
    eng::Size surface_;
};

// For scripts that must parse; a refusal fails the test with the parser's own message.
ScriptPlayer parsed(const std::string& text) {
    std::string error;
    auto player = ScriptPlayer::parse(text, "play.txt", error);
    EXPECT_TRUE(player.has_value()) << error;
    return *player;
}

// The target is taken by value, so each call records into its own list. Tests that need the player
// or target afterwards run the loop themselves.
std::vector<std::string> play(const std::string& text, RecordingTarget target = RecordingTarget()) {
    ScriptPlayer player = parsed(text);
    while (!player.done()) player.stepFrame(target);
    return target.calls;
}

std::vector<std::string> frames(int n) { return std::vector<std::string>(std::size_t(n), "frame"); }

TEST(ScriptPlayerTest, WaitRunsRoundedSixtiethsOfASecond) {
    EXPECT_EQ(play("wait 1\n"), frames(60));
    EXPECT_EQ(play("wait 0.5"), frames(30));
    EXPECT_EQ(play("wait 0.01"), frames(1));   // 0.6 frames
    EXPECT_EQ(play("wait 0.008"), frames(0));  // 0.48 frames
    EXPECT_EQ(play("wait 0\nwait 0.05"), frames(3));
}

TEST(ScriptPlayerTest, TouchesAreDeliveredBeforeTheNextFrame) {
    // At 60 frames a second, 0.05 s is 3 frames and 0.0334 s rounds to 2. The last frame belongs
    // to no wait: it carries the final touch.
    EXPECT_THAT(play("wait 0.05\ndown 512 384\nmove 100 200\nwait 0.0334\nup 0 768\n"),
                ElementsAre("frame", "frame", "frame", "began 512 384", "moved 100 200", "frame", "frame",
                            "ended 0 768", "frame"));
}

TEST(ScriptPlayerTest, PointsStretchToTheSurface) {
    EXPECT_THAT(play("down 512 384\nup 1024 768", RecordingTarget({2048, 1536})),
                ElementsAre("began 1024 768", "ended 2048 1536", "frame"));
    // Each axis has its own factor, here 1280/1024 = 1.25 and 720/768 = 0.9375, so 512 384 becomes
    // 640 360.
    EXPECT_THAT(play("down 512 384\nup 256 192", RecordingTarget({1280, 720})),
                ElementsAre("began 640 360", "ended 320 180", "frame"));
}

TEST(ScriptPlayerTest, DragMovesOnceEveryFrameAndEndsAtItsEnd) {
    // 0.05 s is 3 frames, so each move covers a third of the way. The last move and the end both
    // come before the third frame; the fourth is the wait's.
    EXPECT_THAT(play("drag 0 0 100 40 0.05\nwait 0.0167"),
                ElementsAre("began 0 0", "moved 33.3333 13.3333", "frame", "moved 66.6667 26.6667", "frame",
                            "moved 100 40", "ended 100 40", "frame", "frame"));
}

TEST(ScriptPlayerTest, DragOfNoTimeBeginsAndEndsBeforeTheNextFrame) {
    // With no frames to spread over there is no move at all; the one frame comes from the wait.
    EXPECT_THAT(play("drag 10 20 30 40 0\nwait 0.0167"), ElementsAre("began 10 20", "ended 30 40", "frame"));
}

TEST(ScriptPlayerTest, AppEventsHappenBetweenFrames) {
    // Going to the background does not pause the script: the wait after it still runs its frame.
    EXPECT_THAT(play("wait 0.0167\nbackground\nwait 0.0167\nforeground\nsurface\nwait 0.0167"),
                ElementsAre("frame", "background", "frame", "foreground", "surface", "frame"));
}

// A touch at the very end still needs a frame to reach the game; app events do not.
TEST(ScriptPlayerTest, TouchAfterTheLastWaitGetsOneFrame) {
    EXPECT_THAT(play("wait 0.0167\nup 0 0"), ElementsAre("frame", "ended 0 0", "frame"));
    EXPECT_THAT(play("wait 0.0167\nbackground\nsurface"), ElementsAre("frame", "background", "surface"));
}

TEST(ScriptPlayerTest, QuitEndsAtOnceWithoutAnotherFrame) {
    // Quit drops the 300 frames of the last wait and also the closing frame the pending touch
    // would otherwise get.
    EXPECT_THAT(play("wait 0.0334\ndown 1 1\nquit\nwait 5\n"), ElementsAre("frame", "frame", "began 1 1"));
}

TEST(ScriptPlayerTest, EmptyScriptIsDoneAtOnce) { EXPECT_TRUE(parsed("# nothing but a comment\n\n   \n").done()); }

TEST(ScriptPlayerTest, CommentsAndBlankLinesAreSkipped) {
    // Skipped lines still count, so errors point at the line an editor shows. A # ends the command
    // even with no space before it.
    ScriptPlayer player = parsed("# header\n\n  wait 1   # a second\n\t\ndown 1 2#touch\r\n");
    ASSERT_EQ(player.commands().size(), 2u);
    EXPECT_EQ(player.commands()[0].line, 3);
    EXPECT_EQ(player.commands()[0].frames, 60u);
    EXPECT_EQ(player.commands()[1].line, 5);
    EXPECT_EQ(player.commands()[1].from, eng::Vec2(1, 2));
}

TEST(ScriptPlayerTest, ShotTakesTheRestOfTheLineAsItsFile) {
    // Spaces inside the name are kept and those after it dropped. The shot takes no frame of its
    // own.
    EXPECT_THAT(play("shot out/first frame.png  \nwait 0.0167"), ElementsAre("shot out/first frame.png", "frame"));
}

TEST(ScriptPlayerTest, ShotThatCannotBeWrittenStopsTheRun) {
    RecordingTarget target;
    target.shotsSucceed = false;
    ScriptPlayer player = parsed("wait 0.0167\nshot /x.png\nwait 1");
    while (!player.done()) player.stepFrame(target);
    // The failure makes the player done, so the 60 frames of the last wait never run.
    EXPECT_THAT(target.calls, ElementsAre("frame", "shot /x.png"));
    EXPECT_EQ(player.failure(), "play.txt:2: could not write the screenshot /x.png");
}

// A whole script and the complete message expected for it. The script also names the test case,
// and gtest needs those names to be unique.
struct BadLine {
    const char* script;
    const char* error;
};

class ScriptRejectTest : public ::testing::TestWithParam<BadLine> {};

TEST_P(ScriptRejectTest, NamesFileLineAndProblem) {
    std::string error;
    EXPECT_FALSE(ScriptPlayer::parse(GetParam().script, "play.txt", error).has_value());
    EXPECT_EQ(error, GetParam().error);
}

// Commands are case-sensitive, a number must use up its whole word, and nan and inf are refused as
// numbers. Times run from 0 to 3600 s, and the message quotes them as written.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScriptRejectTest,
    ::testing::Values(BadLine{"wait 1\njump 3\n", "play.txt:2: unknown command 'jump'"},
                      BadLine{"WAIT 1", "play.txt:1: unknown command 'WAIT'"},
                      BadLine{"# ok\n\ndown 1", "play.txt:3: 'down' takes X Y, got 1 argument"},
                      BadLine{"up 1 2 3", "play.txt:1: 'up' takes X Y, got 3 arguments"},
                      BadLine{"wait", "play.txt:1: 'wait' takes S, got 0 arguments"},
                      BadLine{"drag 0 0 1 1", "play.txt:1: 'drag' takes X1 Y1 X2 Y2 S, got 4 arguments"},
                      BadLine{"quit now", "play.txt:1: 'quit' takes no arguments, got 1 argument"},
                      BadLine{"background 1", "play.txt:1: 'background' takes no arguments, got 1 argument"},
                      BadLine{"wait soon", "play.txt:1: 'wait': 'soon' is not a number"},
                      BadLine{"move 1x 2", "play.txt:1: 'move': '1x' is not a number"},
                      BadLine{"down nan 2", "play.txt:1: 'down': 'nan' is not a number"},
                      BadLine{"wait inf", "play.txt:1: 'wait': 'inf' is not a number"},
                      BadLine{"wait -1", "play.txt:1: 'wait': the time must not be negative, got -1"},
                      BadLine{"drag 0 0 1 1 -0.5", "play.txt:1: 'drag': the time must not be negative, got -0.5"},
                      BadLine{"wait 1e12", "play.txt:1: 'wait': the time 1e12 is longer than an hour (3600 s)"},
                      BadLine{"wait 3600.5", "play.txt:1: 'wait': the time 3600.5 is longer than an hour (3600 s)"},
                      BadLine{"drag 0 0 1 1 1e9", "play.txt:1: 'drag': the time 1e9 is longer than an hour (3600 s)"}),
    [](const ::testing::TestParamInfo<BadLine>& line) { return caseNameOf(line.param.script); });

// One bad line refuses the whole script: no player is returned, so the three good lines before it
// deliver nothing.
TEST(ScriptPlayerTest, BadLineAfterGoodOnesIsFoundBeforeAnythingRuns) {
    std::string error;
    EXPECT_FALSE(ScriptPlayer::parse("wait 1\ndown 1 1\nup 1 1\nwait x\n", "s", error).has_value());
    EXPECT_EQ(error, "s:4: 'wait': 'x' is not a number");
}

// With no text read there is no line to name, so the message gives the path and the system's
// reason.
TEST(ScriptPlayerTest, MissingScriptFileIsNamed) {
    std::string error;
    EXPECT_FALSE(ScriptPlayer::load("/nonexistent/play.txt", error).has_value());
    EXPECT_EQ(error, "/nonexistent/play.txt: cannot read the script (No such file or directory)");
}

}  // namespace
