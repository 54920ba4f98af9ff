/*
 * Feeds HostLayer the JSON messages of the game and checks what comes out in its log, link log,
 * diagnostics and opener. A link that may be opened goes from receive to the grown-ups' gate, and
 * the right answer takes it on to the link log and, if opening is switched on, to the opener. The
 * gate is found through GrownUpsGate::shown() and not through the layer, so the fixture resets
 * game and engine after each test. The rule for links is also tested on its own, without a layer.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>

#include "CaseName.h"
#include "HostLayer.h"
#include "Scenario.h"
#include "app/GameReset.h"
#include "eng/Engine.h"
#include "gate/GrownUpsGate.h"

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

namespace {

// A host layer with its logs in a temporary folder and an opener that only
// writes down what it was given, over a running scene for the gate.
class HostLayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        log.open(folder.file("host.log"));
        linkLog.open(folder.file("link.log"));
        eng::Director::instance().runWithScene(eng::Scene::create());
    }
    void TearDown() override {
        resetGame();
        eng::resetEngine();
    }

    // The opener reports success without opening anything. It holds the fixture's this pointer, so
    // a layer must not outlive its test; each test keeps it as a local.
    HostLayer layer(bool openLinks) {
        return HostLayer(log, linkLog, openLinks, diagnostics, [this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
    }
    // Enters the gate's question, or its first digit off by one.
    static void answerTheGate(bool right) {
        GrownUpsGate* gate = GrownUpsGate::shown();
        // A failed ASSERT leaves only this helper, and the calling test runs on.
        ASSERT_NE(gate, nullptr);
        // This is a copy, so the wrong digit set below does not change the gate's own question,
        // and the loop does not depend on the gate staying up.
        auto digits = gate->question().digits;
        // The remainder keeps the digit in 0 to 9: a 9 becomes 0, which is still wrong.
        if (!right) digits[0] = (digits[0] + 1) % 10;
        for (int digit : digits) {
            // The gate takes the digit from the node's tag, so a bare node can stand in for a key.
            auto key = eng::Node::create();
            key->setTag(digit);
            gate->keyPressed(key.get());
        }
    }
    // The placeholder makes a missing gate fail the comparison instead of dereferencing null.
    std::string gateLink() const { return GrownUpsGate::shown() ? GrownUpsGate::shown()->link() : "<no gate>"; }
    // The url goes in without escaping, so one with a quote or a backslash would make broken JSON.
    static std::string openUrl(const std::string& url) {
        return R"({"calling_method_name":"openUrl","calling_method_params":{"url":")" + url + R"("}})";
    }

    // Members are destroyed in reverse order, so the folder must stay declared before the two
    // files that lie in it.
    TempDir folder;
    LineFile log;
    LineFile linkLog;
    std::ostringstream diagnostics;
    std::vector<std::string> opened;
};

TEST_F(HostLayerTest, LogsEveryMessageExactlyAsReceived) {
    HostLayer host = layer(false);
    host.receive(R"({"calling_method_name":"loadAds","calling_method_params":{"ads_status":"false"}})");
    host.receive(R"({"calling_method_name":"showAdMob"})");
    host.receive("not json at all");
    // The file is read while the log is still open, so each line has to be written out at once.
    // Text that is not JSON is logged like the rest.
    EXPECT_THAT(readLines(folder.file("host.log")),
                ElementsAre(R"({"calling_method_name":"loadAds","calling_method_params":{"ads_status":"false"}})",
                            R"({"calling_method_name":"showAdMob"})", "not json at all"));
    EXPECT_THAT(opened, IsEmpty());
}

TEST_F(HostLayerTest, AWebLinkWaitsBehindTheGateAndOpensOnceOnTheRightAnswer) {
    HostLayer host = layer(true);
    host.receive(openUrl("https://example.org/apps?id=1"));
    EXPECT_THAT(opened, IsEmpty());
    EXPECT_EQ(gateLink(), "https://example.org/apps?id=1");
    answerTheGate(true);
    EXPECT_THAT(opened, ElementsAre("https://example.org/apps?id=1"));
    EXPECT_THAT(readLines(folder.file("link.log")), ElementsAre("https://example.org/apps?id=1"));
    EXPECT_EQ(GrownUpsGate::shown(), nullptr);
    // Diagnostics are for refused links, so an accepted one leaves nothing there.
    EXPECT_EQ(diagnostics.str(), "");
}

TEST_F(HostLayerTest, AWrongAnswerOpensNothing) {
    HostLayer host = layer(true);
    host.receive(openUrl("https://example.org/apps?id=1"));
    answerTheGate(false);
    // A wrong answer takes the gate down too, and the link goes with it. The link log stays empty
    // because it is written only after the right answer.
    EXPECT_EQ(GrownUpsGate::shown(), nullptr);
    EXPECT_THAT(opened, IsEmpty());
    EXPECT_THAT(readLines(folder.file("link.log")), IsEmpty());
}

TEST_F(HostLayerTest, WhileTheGateIsUpFurtherRequestsAreDropped) {
    HostLayer host = layer(true);
    host.receive(openUrl("https://example.org/first"));
    host.receive(openUrl("https://example.org/second"));
    host.receive(R"({"calling_method_name":"showFeedbackMenu"})");
    // Later requests are neither queued nor put in place of the first: a replaced link would show
    // here, a queued one in the list of opened links below.
    EXPECT_EQ(gateLink(), "https://example.org/first");
    answerTheGate(true);
    EXPECT_THAT(opened, ElementsAre("https://example.org/first"));
}

TEST_F(HostLayerTest, WithoutOpeningAnythingTheLinkLogStillTellsWhatWouldHaveOpened) {
    HostLayer host = layer(false);
    host.receive(openUrl("https://example.org/quiet"));
    // With opening switched off the gate still asks, and only the last step, the opener, is left
    // out.
    answerTheGate(true);
    EXPECT_THAT(opened, IsEmpty());
    EXPECT_THAT(readLines(folder.file("link.log")), ElementsAre("https://example.org/quiet"));
}

TEST_F(HostLayerTest, FeedbackAsksTheGateForTheFeedbackAddress) {
    HostLayer host = layer(true);
    host.receive(R"({"calling_method_name":"showFeedbackMenu"})");
    // The message carries no address; the host supplies it from a constant set at build time.
    EXPECT_EQ(gateLink(), LOORUSH_FEEDBACK_URL);
    answerTheGate(true);
    EXPECT_THAT(opened, ElementsAre(LOORUSH_FEEDBACK_URL));
}

TEST_F(HostLayerTest, AdvertisementsNeitherAskTheGateNorOpenAnything) {
    // Opening is switched on, so it is the kind of message and not the flag that keeps the opener
    // quiet.
    HostLayer host = layer(true);
    for (const char* ad :
         {"loadAds", "showAdMob", "showHeyzapp", "showAdMobInterstitial", "showChartBoostInterstitial"}) {
        host.receive(std::string(R"({"calling_method_name":")") + ad + "\"}");
    }
    EXPECT_EQ(GrownUpsGate::shown(), nullptr);
    EXPECT_THAT(opened, IsEmpty());
}

TEST_F(HostLayerTest, RefusesOtherLinksWithALineBeforeBotheringTheGate) {
    HostLayer host = layer(true);
    for (const char* url :
         {"file:///etc/passwd", "javascript:alert(1)", "mailto:a@b.example", "--help", "https://a.example/x y", ""}) {
        host.receive(openUrl(url));
    }
    // A message without parameters has no url at all and must be refused like the empty one.
    host.receive(R"({"calling_method_name":"openUrl"})");
    // One check after the loop is enough: nothing answers the gate here, so one raised by any of
    // these messages would still be up.
    EXPECT_EQ(GrownUpsGate::shown(), nullptr);
    EXPECT_THAT(opened, IsEmpty());
    EXPECT_THAT(diagnostics.str(), HasSubstr("not opening 'file:///etc/passwd'"));
    EXPECT_THAT(diagnostics.str(), HasSubstr("not opening 'mailto:a@b.example'"));
}

// allowMail loosens the rule for mailto: alone, so Ftp is refused even with it set.
struct LinkCase {
    const char* name;
    const char* url;
    bool allowMail;
    bool openable;
};

class OpenableLinkTest : public ::testing::TestWithParam<LinkCase> {};

TEST_P(OpenableLinkTest, WebLinksAndMailOnlyWhenAllowed) {
    EXPECT_EQ(isOpenableLink(GetParam().url, GetParam().allowMail), GetParam().openable) << GetParam().url;
}

// The scheme may be in capitals but needs both slashes. Blanks and control characters are refused
// wherever they stand, from the leading space to the delete character at the very end.
INSTANTIATE_TEST_SUITE_P(Cases, OpenableLinkTest,
                         ::testing::Values(LinkCase{"Http", "http://a.example", false, true},
                                           LinkCase{"Https", "https://a.example/p?q=1", false, true},
                                           LinkCase{"CapitalLetters", "HTTPS://A.EXAMPLE", false, true},
                                           LinkCase{"MailNotAllowed", "mailto:x@a.example", false, false},
                                           LinkCase{"MailAllowed", "mailto:x@a.example", true, true},
                                           LinkCase{"Ftp", "ftp://a.example", true, false},
                                           LinkCase{"OneSlash", "https:/a.example", false, false},
                                           LinkCase{"NewLine", "https://a.example/\n--x", false, false},
                                           LinkCase{"DeleteCharacter", "https://a.example/\x7f", false, false},
                                           LinkCase{"LeadingSpace", " https://a.example", false, false}),
                         CaseName());

}  // namespace
