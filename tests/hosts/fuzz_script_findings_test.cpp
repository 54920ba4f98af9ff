// Scripts that the fuzzer found to break the script reader, and what they
// must give now: a line of other blanks is a blank line, and a point too far
// for any surface is a clear error instead of an infinite touch.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "CaseName.h"
#include "ScriptPlayer.h"

namespace {

struct Finding {
    const char* name;
    std::string text;
    std::size_t commands;  // when it parses
    const char* error;     // "" when it parses
};
void PrintTo(const Finding& f, std::ostream* os) { *os << f.name; }

class FuzzScriptFindingsTest : public ::testing::TestWithParam<Finding> {};

TEST_P(FuzzScriptFindingsTest, ParsesOrNamesTheLine) {
    const Finding& f = GetParam();
    std::string error;
    std::optional<ScriptPlayer> script = ScriptPlayer::parse(f.text, "s.txt", error);
    if (*f.error) {
        EXPECT_FALSE(script.has_value());
        EXPECT_THAT(error, ::testing::StartsWith(f.error));
    } else {
        ASSERT_TRUE(script.has_value()) << error;
        EXPECT_EQ(script->commands().size(), f.commands);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Findings, FuzzScriptFindingsTest,
    ::testing::Values(
        Finding{"LineOfVerticalTabs", "# a comment\n \v\v\v\v\n", 0, ""},
        Finding{"FormFeedBetweenCommands", "wait 1\n\f\nwait 2\n", 2, ""},
        Finding{"ShotOfOnlyBlanks", "wait 1\nshot \v\f\n", 0, "s.txt:2: 'shot' needs"},
        Finding{"PointBeyondFloatRange", "wait 0.15\ndown 5255555555555555555555555555555555555555 2520\n", 0,
                "s.txt:2: 'down': the coordinate 5255555555555555555555555555555555555555 is out of range"},
        Finding{"DragToAFarPoint", "drag 0 0 1e7 0 1\n", 0, "s.txt:1: 'drag': the coordinate 1e7 is out of range"},
        Finding{"FarthestPointsStillParse", "down -1e6 1e6\nup 1e6 -1e6\n", 2, ""}),
    CaseName());

}  // namespace
