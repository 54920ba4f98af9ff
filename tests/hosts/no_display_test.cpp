// With no display SDL falls back on a video driver that shows nothing, and
// the game once ran on there invisibly at 92 % of a core. Such a driver is
// refused unless SDL_VIDEODRIVER asks for it by name.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>

#include "CaseName.h"
#include "Scenario.h"
#include "ScopedEnv.h"

using ::testing::HasSubstr;

namespace {

struct DriverCase {
    const char* name;
    std::optional<std::string> requested;  // SDL_VIDEODRIVER
    int exitCode;
};
void PrintTo(const DriverCase& c, std::ostream* os) { *os << c.name; }

class NoDisplayTest : public ::testing::TestWithParam<DriverCase> {};

TEST_P(NoDisplayTest, InvisibleDriverOnlyWhenAskedFor) {
    ScopedEnv display("DISPLAY", std::nullopt), wayland("WAYLAND_DISPLAY", std::nullopt);
    ScopedEnv driver("SDL_VIDEODRIVER", GetParam().requested);
    TempDir dir;
    writeTextFile(dir.file("play.txt"), "wait 0.2\n");
    ProgramResult r = runLoorush({"--mute", "--script", dir.file("play.txt"), "--data-dir", dir.file("data")});
    EXPECT_EQ(r.exitCode, GetParam().exitCode) << r.stderrText;
    if (GetParam().exitCode != 0) {
        EXPECT_THAT(r.stderrText, HasSubstr("no display was found"));
        EXPECT_THAT(r.stderrText, HasSubstr("--headless --script FILE"));
    }
}

INSTANTIATE_TEST_SUITE_P(Drivers, NoDisplayTest,
                         ::testing::Values(DriverCase{"NoneAsked", std::nullopt, 1},
                                           DriverCase{"OffscreenByName", "offscreen", 0},
                                           DriverCase{"DummyByName", "dummy", 0},
                                           DriverCase{"OffscreenInAList", "x11,offscreen", 0}),
                         CaseName());

}  // namespace
