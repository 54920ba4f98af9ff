// The grown-ups' gate through the program, as a script meets it: More Games
// and the feedback mail stop at the gate, the right answer lets the link out
// once (into the link log: a scripted run opens nothing), a wrong answer and
// Back let nothing out, and the menu works again afterwards.
#include <gmock/gmock.h>

#include <array>

#include "GameFlow.h"
#include "bridge/HostBridge.h"

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::StartsWith;
using namespace flow;

namespace {

constexpr const char* kAsks = "Grown-ups' gate asks: ";

// The digits of every question the run's gates asked, from the engine's log.
std::vector<std::array<int, 5>> questionsOf(const std::vector<std::string>& log) {
    static const std::vector<std::string> kWords = {"zero", "one", "two",   "three", "four",
                                                    "five", "six", "seven", "eight", "nine"};
    std::vector<std::array<int, 5>> questions;
    for (const std::string& line : log) {
        if (line.rfind(kAsks, 0) != 0) continue;
        std::array<int, 5> digits{};
        std::string rest = line.substr(std::string(kAsks).size()) + ",";
        for (int& digit : digits) {
            std::string word = rest.substr(0, rest.find(','));
            rest = rest.substr(std::min(rest.size(), word.size() + 2));
            digit = int(std::find(kWords.begin(), kWords.end(), word) - kWords.begin());
        }
        questions.push_back(digits);
    }
    return questions;
}

// The script up to the gate's question: More Games tapped on the menu.
Script toTheGate() {
    Script s;
    s.wait(30);
    s.tap(kMoreGames);
    s.wait(10);
    return s;
}

// What the first gate of a run of toTheGate() asks: the run is repeatable, so
// a second run with the same start meets the same question.
std::array<int, 5> firstQuestion() {
    ScenarioResult r = runScenario(toTheGate().text());
    auto questions = questionsOf(r.log);
    EXPECT_EQ(questions.size(), 1u) << r.stderrText;
    return questions.empty() ? std::array<int, 5>{} : questions.front();
}

void enter(Script& s, const std::array<int, 5>& digits) {
    for (int digit : digits) {
        s.tap(gateKey(digit));
        s.wait(5);
    }
}

std::string publisherLink() { return HostBridge::publisherAppsUrl(); }

TEST(GateScenario, MoreGamesShowsTheGateSendsItsMessageAndOpensNothing) {
    Script s = toTheGate();
    s.tap(kExit);  // below the gate's board
    s.wait(30);
    ScenarioResult r = runScenario(s.text());
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    EXPECT_THAT(methodsOf(r.hostLog), ElementsAre("loadAds", "showAdMob", "showHeyzapp", "openUrl"))
        << "the exit item below the gate was not pressed";
    EXPECT_EQ(r.hostLog.back(), HostBridge::toJson({"openUrl", {{{"url", publisherLink()}}}}));
    EXPECT_THAT(r.log, Contains(StartsWith(kAsks)));
    EXPECT_THAT(r.linkLog, IsEmpty());
}

TEST(GateScenario, TheRightAnswerLetsTheLinkOutOnce) {
    Script s = toTheGate();
    enter(s, firstQuestion());
    s.wait(60);
    s.tap(gateKey(8));  // nothing there any more but the menu's play button
    s.wait(30);
    ScenarioResult r = runScenario(s.text());
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    EXPECT_THAT(r.linkLog, ElementsAre(publisherLink()));
    EXPECT_THAT(scenesOf(r.trace), ElementsAre("MainMenuScene", "Scene1Layer")) << "the menu is back";
}

// A link log that loses its line fails the run, as the other logs do (it once ended in exit 0).
TEST(GateScenario, ALinkThatTheLinkLogCannotTakeFailsTheRun) {
    Script s = toTheGate();
    enter(s, firstQuestion());
    s.wait(60);
    ScenarioOptions options;
    options.extraArgs = {"--link-log", "/dev/full"};
    ScenarioResult r = runScenario(s.text(), options);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_THAT(r.stderrText, HasSubstr("cannot write /dev/full: No space left on device"));
}

TEST(GateScenario, AWrongAnswerLetsNothingOutAndTheMenuIsBack) {
    std::array<int, 5> wrong = firstQuestion();
    wrong[0] = (wrong[0] + 1) % 10;
    Script s = toTheGate();
    enter(s, wrong);
    s.tap(kPlay);
    s.wait(30);
    ScenarioResult r = runScenario(s.text());
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    EXPECT_THAT(r.linkLog, IsEmpty());
    EXPECT_THAT(scenesOf(r.trace), ElementsAre("MainMenuScene", "Scene1Layer"));
}

TEST(GateScenario, TheFeedbackMailWaitsBehindTheGateAndBackLetsNothingOut) {
    Script s;
    s.wait(30);
    s.tap(kFeedback);
    s.wait(30);
    s.tap(kSendFeedback);
    s.wait(30);
    s.tap(kGateBack);
    s.wait(30);
    s.tap(kMoreGames);  // the menu takes touches again: a new gate
    s.wait(30);
    ScenarioResult r = runScenario(s.text());
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    EXPECT_THAT(methodsOf(r.hostLog),
                ElementsAre("loadAds", "showAdMob", "showHeyzapp", "showFeedbackMenu", "openUrl"));
    EXPECT_EQ(questionsOf(r.log).size(), 2u);
    EXPECT_THAT(r.linkLog, IsEmpty());
}

}  // namespace
