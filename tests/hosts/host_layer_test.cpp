#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>

#include "HostLayer.h"
#include "Scenario.h"

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

namespace {

// A host layer with a host log in a temporary folder and an opener that only
// writes down what it was given.
class HostLayerTest : public ::testing::Test {
protected:
    void SetUp() override { log.open(folder.file("host.log")); }

    HostLayer layer(bool openLinks) {
        return HostLayer(log, openLinks, diagnostics, [this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
    }
    static std::string openUrl(const std::string& url) {
        return R"({"calling_method_name":"openUrl","calling_method_params":{"url":")" + url + R"("}})";
    }

    TempDir folder;
    LineFile log;
    std::ostringstream diagnostics;
    std::vector<std::string> opened;
};

TEST_F(HostLayerTest, LogsEveryMessageExactlyAsReceived) {
    HostLayer host = layer(false);
    host.receive(R"({"calling_method_name":"loadAds","calling_method_params":{"ads_status":"false"}})");
    host.receive(R"({"calling_method_name":"showAdMob"})");
    host.receive("not json at all");
    EXPECT_THAT(readLines(folder.file("host.log")),
                ElementsAre(R"({"calling_method_name":"loadAds","calling_method_params":{"ads_status":"false"}})",
                            R"({"calling_method_name":"showAdMob"})", "not json at all"));
    EXPECT_THAT(opened, IsEmpty());
}

TEST_F(HostLayerTest, OpensWebLinksOnlyWhenAllowedToOpenAnything) {
    layer(true).receive(openUrl("https://example.org/apps?id=1"));
    layer(false).receive(openUrl("https://example.org/quiet"));
    EXPECT_THAT(opened, ElementsAre("https://example.org/apps?id=1"));
    EXPECT_EQ(diagnostics.str(), "");
}

TEST_F(HostLayerTest, FeedbackOpensTheFeedbackAddress) {
    layer(true).receive(R"({"calling_method_name":"showFeedbackMenu"})");
    EXPECT_THAT(opened, ElementsAre(LOORUSH_FEEDBACK_URL));
}

TEST_F(HostLayerTest, AdvertisementsOpenNothing) {
    HostLayer host = layer(true);
    for (const char* ad : {"loadAds", "showAdMob", "showHeyzapp", "showAdMobInterstitial", "showChartBoostInterstitial"}) {
        host.receive(std::string(R"({"calling_method_name":")") + ad + "\"}");
    }
    EXPECT_THAT(opened, IsEmpty());
}

TEST_F(HostLayerTest, RefusesOtherLinksWithALine) {
    HostLayer host = layer(true);
    for (const char* url : {"file:///etc/passwd", "javascript:alert(1)", "mailto:a@b.example", "--help",
                            "https://a.example/x y", ""}) {
        host.receive(openUrl(url));
    }
    host.receive(R"({"calling_method_name":"openUrl"})");
    EXPECT_THAT(opened, IsEmpty());
    EXPECT_THAT(diagnostics.str(), HasSubstr("not opening 'file:///etc/passwd'"));
    EXPECT_THAT(diagnostics.str(), HasSubstr("not opening 'mailto:a@b.example'"));
}

struct LinkCase {
    const char* url;
    bool allowMail;
    bool openable;
};

class OpenableLinkTest : public ::testing::TestWithParam<LinkCase> {};

TEST_P(OpenableLinkTest, WebLinksAndMailOnlyWhenAllowed) {
    EXPECT_EQ(isOpenableLink(GetParam().url, GetParam().allowMail), GetParam().openable) << GetParam().url;
}

INSTANTIATE_TEST_SUITE_P(Cases, OpenableLinkTest,
                         ::testing::Values(LinkCase{"http://a.example", false, true},
                                           LinkCase{"https://a.example/p?q=1", false, true},
                                           LinkCase{"HTTPS://A.EXAMPLE", false, true},
                                           LinkCase{"mailto:x@a.example", false, false},
                                           LinkCase{"mailto:x@a.example", true, true},
                                           LinkCase{"ftp://a.example", true, false},
                                           LinkCase{"https:/a.example", false, false},
                                           LinkCase{"https://a.example/\n--x", false, false},
                                           LinkCase{"https://a.example/\x7f", false, false},
                                           LinkCase{" https://a.example", false, false}));

}  // namespace
