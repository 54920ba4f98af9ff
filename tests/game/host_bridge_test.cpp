/*
 * Checks how a message for the host is turned into JSON text and how that text reaches the
 * receiver. The table and the test after it call toJson directly and compare text, where an empty
 * string stands for a message that cannot be written. The sending tests go through send and
 * collect what arrives in a vector. The receiver is state shared by the whole process, so the
 * fixture sets it before each of these tests and removes it afterwards.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "CaseName.h"
#include "bridge/HostBridge.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

struct JsonCase {
    const char* name;
    HostMessage message;
    const char* json;
};

class HostMessageJsonTest : public ::testing::TestWithParam<JsonCase> {};

TEST_P(HostMessageJsonTest, CompactWithNonAsciiEscaped) {
    EXPECT_EQ(HostBridge::toJson(GetParam().message), GetParam().json) << GetParam().name;
}

// A missing dictionary leaves the params member out, while an empty one is written as {}. The
// bytes c3 a9 are U+00E9 and become one escape; f0 9f 98 80 is U+1F600, too large for four hex
// digits, and becomes a surrogate pair. A lone c3 is a cut-off sequence and ff never occurs in
// UTF-8, so both give no text.
INSTANTIATE_TEST_SUITE_P(
    Messages, HostMessageJsonTest,
    ::testing::Values(
        JsonCase{"loadAds",
                 {"loadAds", {{{"ads_status", "false"}}}},
                 R"({"calling_method_name":"loadAds","calling_method_params":{"ads_status":"false"}})"},
        JsonCase{"no dictionary: no params member",
                 {"showAdMob", std::nullopt},
                 R"({"calling_method_name":"showAdMob"})"},
        JsonCase{"an empty dictionary is still given",
                 {"showHeyzapp", {{}}},
                 R"({"calling_method_name":"showHeyzapp","calling_method_params":{}})"},
        JsonCase{"links keep their slashes",
                 {"openUrl", {{{"url", "https://a.example/x?id=1&b=2"}}}},
                 R"({"calling_method_name":"openUrl","calling_method_params":{"url":"https://a.example/x?id=1&b=2"}})"},
        JsonCase{"non-ASCII escaped",
                 {"openUrl", {{{"url", "caf\xc3\xa9 \xf0\x9f\x98\x80"}}}},
                 R"({"calling_method_name":"openUrl","calling_method_params":{"url":"caf\u00E9 \uD83D\uDE00"}})"},
        JsonCase{"quotes, backslashes and controls escaped",
                 {"m\"x", {{{"k\\", "a\nb\x01"}}}},
                 R"({"calling_method_name":"m\"x","calling_method_params":{"k\\":"a\nb\u0001"}})"},
        JsonCase{"empty method name", {"", {{{"a", "b"}}}}, ""},
        JsonCase{"method not UTF-8", {"\xff", std::nullopt}, ""},
        JsonCase{"value not UTF-8", {"openUrl", {{{"url", "\xc3"}}}}, ""}),
    CaseName());

TEST(HostMessageJsonTest, EveryParameterIsAStringMember) {
    std::string json = HostBridge::toJson({"m", {{{"a", "1"}, {"b", "2"}, {"c", ""}}}});
    // The order of members is not fixed: look for each.
    for (const char* member : {R"("a":"1")", R"("b":"2")", R"("c":"")"}) {
        EXPECT_THAT(json, ::testing::HasSubstr(member));
    }
    // No name or value here holds a space, so one found in the text could only come from the
    // writer's layout.
    EXPECT_EQ(json.find(' '), std::string::npos);
}

class HostBridgeSendTest : public ::testing::Test {
protected:
    void SetUp() override {
        HostBridge::setReceiver([this](const std::string& json) { received.push_back(json); });
    }
    // The receiver captures this fixture, so it has to go before the fixture does.
    void TearDown() override { HostBridge::setReceiver(nullptr); }
    std::vector<std::string> received;
};

TEST_F(HostBridgeSendTest, HandsTheJsonTextToTheReceiver) {
    HostBridge::send("showAdMob");
    HostBridge::send("loadAds", {{"ads_status", "false"}});
    EXPECT_THAT(received,
                ElementsAre(R"({"calling_method_name":"showAdMob"})",
                            R"({"calling_method_name":"loadAds","calling_method_params":{"ads_status":"false"}})"));
}

TEST_F(HostBridgeSendTest, MessageThatCannotBeWrittenSendsNothing) {
    HostBridge::send("");
    HostBridge::send("", {{"url", "https://a.example"}});
    HostBridge::send("openUrl", {{"url", "\xfe"}});
    EXPECT_THAT(received, IsEmpty());
}

TEST_F(HostBridgeSendTest, WithoutReceiverNothingIsSent) {
    HostBridge::setReceiver(nullptr);
    HostBridge::send("showAdMob");
    // Putting a receiver back shows that the earlier message was dropped, not kept for later: only
    // the second one arrives.
    HostBridge::setReceiver([this](const std::string& json) { received.push_back(json); });
    HostBridge::send("showHeyzapp");
    EXPECT_THAT(received, ElementsAre(R"({"calling_method_name":"showHeyzapp"})"));
}

}  // namespace
