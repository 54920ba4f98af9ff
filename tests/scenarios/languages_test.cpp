// The language of a run through the program: the desktop's locale or --lang
// picks the menu's pictures and the gate's words; an unknown locale plays in
// English exactly, and an unknown --lang is refused, listing the languages.
#include <gmock/gmock.h>

#include <algorithm>
#include <optional>

#include "GameFlow.h"
#include "ScopedEnv.h"
#include "bridge/HostBridge.h"

using ::testing::HasSubstr;
using namespace flow;

namespace {

// The main menu's picture two seconds in, with the locale, options and store folder given.
std::string menuShot(const char* lang, const std::vector<std::string>& args = {}, const std::string& dataDir = "") {
    // The run's locale alone: LANG, or none.
    ScopedEnv language("LANGUAGE", std::nullopt), all("LC_ALL", std::nullopt), messages("LC_MESSAGES", std::nullopt);
    ScopedEnv locale("LANG", lang ? std::optional<std::string>(lang) : std::nullopt);
    TempDir out;
    ScenarioOptions options;
    options.extraArgs = args;
    options.dataDir = dataDir;
    ScenarioResult r = runScenario("wait 2\nshot " + out.file("menu.png") + "\n", options);
    EXPECT_EQ(r.exitCode, 0) << r.stderrText;
    std::string png = readTextFile(out.file("menu.png"));
    EXPECT_EQ(png.substr(0, 4), "\x89PNG");
    return png;
}

TEST(LanguagesScenario, TheMenuIsInTheLanguageOfTheLocaleOrOfLang) {
    const std::string english = menuShot(nullptr);
    EXPECT_EQ(menuShot("en_US.UTF-8"), english);
    EXPECT_EQ(menuShot("xx_XX.UTF-8"), english);  // unknown: English, picture for picture
    EXPECT_EQ(menuShot("C.UTF-8"), english);
    const std::string german = menuShot("de_DE.UTF-8");
    EXPECT_NE(german, english);
    EXPECT_EQ(menuShot("de_AT.UTF-8"), german);
    const std::string french = menuShot("de_DE.UTF-8", {"--lang", "fr"});  // the run's choice first
    EXPECT_NE(french, english);
    EXPECT_NE(french, german);
    EXPECT_EQ(menuShot(nullptr, {"--lang", "en"}), english);
}

TEST(LanguagesScenario, AnUnknownLangIsAnErrorThatListsTheLanguages) {
    ProgramResult r = runLoorush({"--lang", "xx"});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_THAT(r.stderrText, HasSubstr("'xx' is not a language: en, de, fr, es, it, pt_BR, nl, pl, tr, ru"));
}

// The gate in German asks German words after the English lead words of its
// log line, and its right answer lets the link out.
TEST(LanguagesScenario, TheGateAsksInGermanAndTakesTheRightAnswer) {
    const std::vector<std::string> kGerman = {"null", "eins",  "zwei",   "drei", "vier",
                                              "fünf", "sechs", "sieben", "acht", "neun"};
    const std::string kAsks = "Grown-ups' gate asks: ";
    ScenarioOptions options;
    options.extraArgs = {"--lang", "de"};
    Script toGate;
    toGate.wait(30);
    toGate.tap(kMoreGames);
    toGate.wait(10);
    ScenarioResult asked = runScenario(toGate.text(), options);
    std::vector<int> digits;
    for (const std::string& line : asked.log) {
        if (line.rfind(kAsks, 0) != 0) continue;
        std::string rest = line.substr(kAsks.size()) + ", ";
        for (std::size_t comma; (comma = rest.find(", ")) != std::string::npos; rest = rest.substr(comma + 2)) {
            auto word = std::find(kGerman.begin(), kGerman.end(), rest.substr(0, comma));
            ASSERT_NE(word, kGerman.end()) << line;
            digits.push_back(int(word - kGerman.begin()));
        }
    }
    ASSERT_EQ(digits.size(), 5u) << asked.stderrText;

    Script answer = toGate;
    for (int digit : digits) {
        answer.tap(gateKey(digit));
        answer.wait(5);
    }
    answer.wait(10);
    ScenarioResult answered = runScenario(answer.text(), options);
    EXPECT_EQ(answered.exitCode, 0) << answered.stderrText;
    EXPECT_EQ(answered.linkLog, std::vector<std::string>{HostBridge::publisherAppsUrl()});
}

// The digits the gate asks for in a run of this script (its words in English).
std::vector<int> askedDigits(const ScenarioResult& run) {
    const std::vector<std::string> kEnglish = {"zero", "one", "two",   "three", "four",
                                               "five", "six", "seven", "eight", "nine"};
    const std::string kAsks = "Grown-ups' gate asks: ";
    std::vector<int> digits;
    for (const std::string& line : run.log) {
        if (line.rfind(kAsks, 0) != 0) continue;
        std::string rest = line.substr(kAsks.size()) + ", ";
        for (std::size_t comma; (comma = rest.find(", ")) != std::string::npos; rest = rest.substr(comma + 2)) {
            auto word = std::find(kEnglish.begin(), kEnglish.end(), rest.substr(0, comma));
            if (word == kEnglish.end()) ADD_FAILURE() << line;
            else digits.push_back(int(word - kEnglish.begin()));
        }
    }
    return digits;
}

// German chosen in the corner (Automatic, English, Deutsch) is the next
// start's language; a --lang still wins for its run, and the setting stays.
TEST(LanguagesScenario, TheCornersLanguageIsTheNextStartsUnlessLangSaysOtherwise) {
    const eng::Vec2 kGear{984, 40}, kLanguageButton{321, 300};
    TempDir data;
    ScenarioOptions options;
    options.dataDir = data.path();
    Script toCorner;
    toCorner.wait(30);
    toCorner.tap(kGear);
    toCorner.wait(10);
    const std::vector<int> digits = askedDigits(runScenario(toCorner.text(), options));
    ASSERT_EQ(digits.size(), 5u);
    for (int digit : digits) {
        toCorner.tap(gateKey(digit));
        toCorner.wait(5);
    }
    toCorner.wait(10);
    for (int k = 0; k < 2; ++k) {
        toCorner.tap(kLanguageButton);
        toCorner.wait(5);
    }
    ScenarioResult chosen = runScenario(toCorner.text(), options);
    ASSERT_EQ(chosen.exitCode, 0) << chosen.stderrText;
    EXPECT_THAT(chosen.log, ::testing::Contains("Grown-ups' corner opened"));
    EXPECT_THAT(chosen.storeText, HasSubstr("\"cornerLanguage\""));

    const std::string german = menuShot(nullptr, {"--lang", "de"});
    const std::string english = menuShot(nullptr);
    EXPECT_EQ(menuShot(nullptr, {}, data.path()), german);
    EXPECT_EQ(menuShot(nullptr, {"--lang", "en"}, data.path()), english);
    EXPECT_EQ(menuShot(nullptr, {}, data.path()), german);
}

}  // namespace
