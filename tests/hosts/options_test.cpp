/*
 * Checks how command-line words become an Options record, and which help text and data folder the
 * program would use, without starting the game. Parsing gives an outcome, the options and an error
 * text, so tests look at the outcome before they rely on the fields. Refused command lines and
 * data folders are tables of cases, each run through one short test body. Folders and environment
 * values are passed in as arguments, so results do not depend on the machine, and the tests share
 * no state and can run in any order.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "CaseName.h"
#include "Options.h"

using ::testing::AllOf;
using ::testing::HasSubstr;
using Outcome = ParsedOptions::Outcome;

namespace {

// Lets a test write its command line as a braced list. The list holds no program name: its first
// word is already an option.
ParsedOptions parse(std::vector<std::string> args) { return parseOptions(args); }

// An empty `dataDir` or `pace` stands for "not given". `clock` is an optional instead, because 0
// is a time that can be asked for, as --clock=0 below shows.
TEST(OptionsTest, DefaultsWithoutArguments) {
    ParsedOptions p = parse({});
    ASSERT_EQ(p.outcome, Outcome::Run);
    EXPECT_EQ(p.options.width, 1024);
    EXPECT_EQ(p.options.height, 768);
    EXPECT_EQ(p.options.dataDir, "");
    EXPECT_FALSE(p.options.headless);
    EXPECT_FALSE(p.options.mute);
    EXPECT_FALSE(p.options.clock.has_value());
    EXPECT_EQ(p.options.pace, "");
    EXPECT_FALSE(p.options.keepOpen);
    EXPECT_EQ(p.options.renderer, RendererOption::Auto);
}

// The values differ from the defaults, and the one-letter file names differ from each other, so a
// dropped option or two crossed fields fail here. --headless is accepted only because --script is
// there too.
TEST(OptionsTest, EveryOptionReachesItsField) {
    ParsedOptions p = parse({"--window",
                             "800x600",
                             "--data-dir",
                             "/d",
                             "--mute",
                             "--headless",
                             "--fullscreen",
                             "--script",
                             "s.txt",
                             "--clock",
                             "1700000000.25",
                             "--host-log",
                             "h",
                             "--audio-log",
                             "a",
                             "--trace",
                             "t",
                             "--log",
                             "l",
                             "--pace",
                             "relaxed",
                             "--keep-open",
                             "--renderer",
                             "canvas",
                             "--pictures",
                             "2x",
                             "--link-log",
                             "k"});
    ASSERT_EQ(p.outcome, Outcome::Run) << p.error;
    const Options& o = p.options;
    EXPECT_EQ(o.width, 800);
    EXPECT_EQ(o.height, 600);
    EXPECT_EQ(o.dataDir, "/d");
    EXPECT_TRUE(o.mute);
    EXPECT_TRUE(o.headless);
    EXPECT_TRUE(o.fullscreen);
    EXPECT_EQ(o.script, "s.txt");
    ASSERT_TRUE(o.clock.has_value());
    // The fraction must survive: a quarter is exact in binary, and a double has room for it beside
    // ten digits of seconds.
    EXPECT_DOUBLE_EQ(*o.clock, 1700000000.25);
    EXPECT_EQ(o.hostLog, "h");
    EXPECT_EQ(o.audioLog, "a");
    EXPECT_EQ(o.trace, "t");
    EXPECT_EQ(o.linkLog, "k");
    EXPECT_EQ(o.log, "l");
    EXPECT_EQ(o.pace, "relaxed");
    EXPECT_TRUE(o.keepOpen);
    EXPECT_EQ(o.renderer, RendererOption::Canvas);
    EXPECT_EQ(o.pictures, eng::PictureSet::Double);
}

// After an equals sign the value may start with dashes or hold a space, so "--odd name" is a
// script's name here. As a separate word, one starting with two dashes counts as the next option,
// and the value is reported missing.
TEST(OptionsTest, ValueAfterAnEqualsSign) {
    ParsedOptions p = parse({"--window=2048x1536", "--clock=0", "--headless", "--script=--odd name"});
    ASSERT_EQ(p.outcome, Outcome::Run) << p.error;
    EXPECT_EQ(p.options.width, 2048);
    EXPECT_EQ(p.options.height, 1536);
    // An empty optional never equals 0.0, so this also proves that the clock was set.
    EXPECT_EQ(p.options.clock, 0.0);
    EXPECT_EQ(p.options.script, "--odd name");
}

// --version is acted on before --bogus is reached, so the unknown option gives no error.
TEST(OptionsTest, HelpAndVersionWinOverWhatFollows) {
    EXPECT_EQ(parse({"--help"}).outcome, Outcome::Help);
    EXPECT_EQ(parse({"--mute", "--version", "--bogus"}).outcome, Outcome::Version);
}

// `message` is only a part of the expected error, so a row can leave out wording it does not care
// about.
struct BadArguments {
    std::vector<std::string> args;
    const char* message;
};

class OptionsRejectTest : public ::testing::TestWithParam<BadArguments> {};

TEST_P(OptionsRejectTest, NamesTheProblem) {
    ParsedOptions p = parseOptions(GetParam().args);
    EXPECT_EQ(p.outcome, Outcome::Error);
    EXPECT_THAT(p.error, HasSubstr(GetParam().message));
}

// Sizes need two positive numbers within a limit, joined by a small x: 0x5, 1024X768 and 99999x768
// all fail. The clock has two checks: "12abc", "nan" and "inf" are not taken as numbers, while
// 1e300 and -1 are numbers but out of range for a time. "-5x3" has a single dash, so it is read as
// the value of --window and refused for its form. The last row is spelt correctly and fails only
// as a combination.
INSTANTIATE_TEST_SUITE_P(
    Cases, OptionsRejectTest,
    ::testing::Values(BadArguments{{"--bogus"}, "unknown option '--bogus'"},
                      BadArguments{{"-q"}, "unexpected argument '-q'"},
                      BadArguments{{"script.txt"}, "unexpected argument 'script.txt'"},
                      BadArguments{{"--window"}, "--window needs a value"},
                      BadArguments{{"--window", "--mute"}, "--window needs a value"},
                      BadArguments{{"--data-dir="}, "--data-dir needs a value"},
                      BadArguments{{"--window", "0x5"}, "'0x5' is not WIDTHxHEIGHT"},
                      BadArguments{{"--window", "abc"}, "'abc' is not WIDTHxHEIGHT"},
                      BadArguments{{"--window", "1024"}, "'1024' is not WIDTHxHEIGHT"},
                      BadArguments{{"--window", "1024x"}, "'1024x' is not WIDTHxHEIGHT"},
                      BadArguments{{"--window", "-5x3"}, "'-5x3' is not WIDTHxHEIGHT"},
                      BadArguments{{"--window", "1024x768x2"}, "'1024x768x2' is not WIDTHxHEIGHT"},
                      BadArguments{{"--window", "1024X768"}, "'1024X768' is not WIDTHxHEIGHT"},
                      BadArguments{{"--window", "99999x768"}, "'99999x768' is not WIDTHxHEIGHT"},
                      BadArguments{{"--clock", "soon"}, "--clock: 'soon' is not a number"},
                      BadArguments{{"--clock", "12abc"}, "--clock: '12abc' is not a number"},
                      BadArguments{{"--clock", "nan"}, "--clock: 'nan' is not a number"},
                      BadArguments{{"--clock", "inf"}, "--clock: 'inf' is not a number"},
                      BadArguments{{"--clock", "1e300"}, "is not a Unix time"},
                      BadArguments{{"--clock=-1"}, "is not a Unix time"},
                      BadArguments{{"--mute=yes"}, "--mute takes no value"},
                      BadArguments{{"--pace", "slow"}, "--pace: 'slow' is not a pace: normal or relaxed"},
                      BadArguments{{"--pace", "Relaxed"}, "--pace: 'Relaxed' is not a pace"},
                      BadArguments{{"--pace"}, "--pace needs a value: --pace normal|relaxed"},
                      BadArguments{{"--renderer", "vulkan"}, "--renderer: 'vulkan' is not one of auto, gl, canvas"},
                      BadArguments{{"--renderer", "GL"}, "--renderer: 'GL' is not one of"},
                      BadArguments{{"--pictures", "3x"}, "--pictures: '3x' is not one of auto, 1x, 2x"},
                      BadArguments{{"--pictures"}, "--pictures needs a value"},
                      BadArguments{{"--headless"}, "--headless needs a script"}),
    [](const ::testing::TestParamInfo<BadArguments>& bad) {
        // The case is named after its own arguments, "--window 1024x " for instance. Google Test
        // wants names unique within a suite, so two rows must not come out with the same one.
        std::string words;
        for (const auto& arg : bad.param.args) words += arg + " ";
        return caseNameOf(words);
    });

TEST(OptionsTest, HelpListsEveryOptionOnItsOwnLine) {
    const std::string usage = usageText("/data/loorush", "/usr/share/games/loorush");
    for (const char* option :
         {"      --window WxH", "      --data-dir DIR", "      --mute", "      --headless", "      --fullscreen",
          "      --script FILE", "      --clock SECONDS", "      --host-log FILE", "      --audio-log FILE",
          "      --trace FILE", "      --link-log FILE", "      --log FILE", "      --pace normal|relaxed",
          "      --keep-open", "      --renderer auto|gl|canvas", "      --pictures auto|1x|2x", "  -v, --verbose",
          "  -h, --help", "      --version"}) {
        // The newline in front and the indentation pin each option to the start of a line, so
        // "--log FILE" cannot be found inside "--host-log FILE". The space behind it rules out a
        // longer spelling. Options without a short form are indented by six, the width of "  -v,
        // ".
        EXPECT_THAT(usage, HasSubstr(std::string("\n") + option + " ")) << option;
    }
}

// An empty folder means that none was found, and the help then gives the reason in place of a
// path. For the saved game the file name is added to the folder.
TEST(OptionsTest, HelpNamesTheFoldersOrSaysWhyThereIsNone) {
    EXPECT_THAT(usageText("/data/loorush", "/usr/share/games/loorush"),
                AllOf(HasSubstr("\nSaved game: /data/loorush/store.json\n"),
                      HasSubstr("\nPictures and sounds: /usr/share/games/loorush\n")));
    EXPECT_THAT(usageText("", ""), AllOf(HasSubstr("Saved game: none (HOME is not set"),
                                         HasSubstr("Pictures and sounds: not found (set LOORUSH_ASSETS)")));
}

TEST(OptionsTest, ShortSpellings) {
    EXPECT_EQ(parse({"-h"}).outcome, Outcome::Help);
    ParsedOptions p = parse({"-v", "--mute"});
    ASSERT_EQ(p.outcome, Outcome::Run) << p.error;
    EXPECT_TRUE(p.options.verbose);
    EXPECT_TRUE(p.options.mute);
    EXPECT_TRUE(parse({"--verbose"}).options.verbose);
    // Verbose is off by default, so the checks above owe their result to the option.
    EXPECT_FALSE(parse({}).options.verbose);
}

// `xdg` and `home` are pointers so that a case can tell an unset variable, nullptr, from one set
// to nothing, "". An empty `expected` means that there is no folder to use.
struct DataDirCase {
    const char* name;
    const char* xdg;
    const char* home;
    const char* expected;
};

class DefaultDataDirTest : public ::testing::TestWithParam<DataDirCase> {};

TEST_P(DefaultDataDirTest, FollowsTheXdgRules) {
    EXPECT_EQ(defaultDataDir(GetParam().xdg, GetParam().home), GetParam().expected);
}

// An absolute XDG_DATA_HOME wins over the home folder and gets "/loorush" added. Otherwise
// "/home/u" leads to "/home/u/.local/share/loorush". An empty home counts as none: joining it
// regardless would give "/.local/share/loorush", a folder at the root of the file system.
INSTANTIATE_TEST_SUITE_P(
    Cases, DefaultDataDirTest,
    ::testing::Values(DataDirCase{"XdgDataHome", "/x/data", "/home/u", "/x/data/loorush"},
                      DataDirCase{"NoXdgDataHome", nullptr, "/home/u", "/home/u/.local/share/loorush"},
                      DataDirCase{"EmptyXdgDataHome", "", "/home/u", "/home/u/.local/share/loorush"},
                      // A relative XDG_DATA_HOME is to be ignored.
                      DataDirCase{"RelativeXdgDataHome", "rel/data", "/home/u", "/home/u/.local/share/loorush"},
                      DataDirCase{"NoHome", nullptr, nullptr, ""}, DataDirCase{"EmptyHome", nullptr, "", ""}),
    CaseName());

}  // namespace
