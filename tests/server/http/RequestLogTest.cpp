/*
 * Checks what the server remembers and prints about the requests it gets. Tests send requests
 * through the shared fixture and then read the log, which keeps the raw body and query beside the
 * deciphered values, or the output lines, which carry just method, path and status. A request is
 * logged before its answer goes out, so the log can be read as soon as a post returns, while
 * output lines have to be waited for.
 */
#include <gmock/gmock.h>

#include "tests/server/ServerTestFixture.h"

namespace gameserver::test {
namespace {

using RequestLogTest = ServerTest;

TEST_F(RequestLogTest, KeepsEachRequestAsSentWithItsDecipheredValues) {
    const std::string device = deviceParameter();
    const std::string token = server().cipher().encipherWithBase64("1700000000::buy::3::12::5");
    const std::string body =
        "device=" + device + "&action=" + token + "&msg=a%26b%3Dc+d%2B%C3%A9&" + kTail;
    // The reply is ignored, since the log entry does not depend on whether the action succeeds.
    post("/tarvok2/unit/buy_sell_proc?probe=1", body);

    const auto log = server().requestLog();
    ASSERT_EQ(log.size(), 1u);
    const auto& entry = log[0];
    EXPECT_EQ(entry.method, "POST");
    EXPECT_EQ(entry.path, "/tarvok2/unit/buy_sell_proc");
    EXPECT_EQ(entry.query, "probe=1");
    // The route is the path without the leading context "/tarvok2/", and the query is kept apart
    // from both.
    EXPECT_EQ(entry.route, "unit/buy_sell_proc");
    EXPECT_EQ(entry.body, body);
    EXPECT_TRUE(entry.bodyIsForm);
    EXPECT_EQ(entry.fieldNames(), (std::vector<std::string>{"device", "action", "msg", "device_os",
                                                            "device_lang", "app_version"}));
    // Fields read through the entry are decoded, while entry.body above keeps the escapes as they
    // were sent.
    EXPECT_EQ(entry.field("msg"), "a&b=c d+\xC3\xA9");
    EXPECT_EQ(entry.field("device"), device);
    EXPECT_EQ(entry.device, kDeviceText);
    EXPECT_EQ(entry.action, "1700000000::buy::3::12::5");
}

// Covers a value made with another key, one that is not hexadecimal, an empty one and a missing
// field. They share one result code and leave the logged device without a value.
TEST_F(RequestLogTest, ADeviceThatDoesNotDecipherGetsAFailureAnswer) {
    const RequestCipher other("OtherKey-000001!", kTestIv);
    for (const std::string& device :
         {other.encipherWithBase64(kDeviceText), std::string("ZZ"), std::string()}) {
        const Reply reply = post("/tarvok2/home/login", "device=" + device + "&" + kTail);
        EXPECT_EQ(reply.status, 200);
        EXPECT_EQ(reply.code(), kResultInvalidDevice) << device;
        EXPECT_FALSE(JsonTools::text(reply.json, "result_msg").empty());
    }
    const Reply missing = post("/tarvok2/user/main", kTail);
    EXPECT_EQ(missing.code(), kResultInvalidDevice);
    for (const auto& entry : server().requestLog()) EXPECT_FALSE(entry.device.has_value());
}

TEST_F(RequestLogTest, AnActionTokenThatDoesNotDecipherIsRefused) {
    // The player exists, so the refusal below comes from the token and not from an unknown player.
    makePlayer();
    // Four digits are 2 bytes, less than one cipher block.
    const Reply reply = act("unit/buy_sell_proc", "action=00FF");
    EXPECT_EQ(reply.code(), kResultInvalidAction);
    EXPECT_FALSE(server().requestLog().back().action.has_value());
}

TEST_F(RequestLogTest, ClearsAndCountsAndWaits) {
    act("home/login");
    act("home/login");
    EXPECT_EQ(server().requestCount(), 2u);
    // A zero timeout is enough because both requests were logged before their answers arrived.
    EXPECT_TRUE(server().waitForRequests(2, std::chrono::milliseconds(0)));
    server().clearLog();
    EXPECT_TRUE(server().requestLog().empty());
    // Requests from before the clearing no longer count, so waiting for a single one runs out of
    // time.
    EXPECT_FALSE(server().waitForRequests(1, std::chrono::milliseconds(1)));
}

TEST_F(RequestLogTest, PushRegistrationIsDecipheredWithoutBase64AndNeverPrinted) {
    // This value is made without the Base64 layer that the device parameter of the game actions
    // has.
    const std::string info = server().cipher().encipher("id::token::tarvok2::en::1.5::gcm");
    const Reply reply =
        get("/tarvok2/home/registDeviceAndroid/home/registDeviceAndroid?device_info=" + info);
    EXPECT_EQ(reply.status, 200);
    EXPECT_EQ(reply.code(), kResultOk);
    const auto log = server().requestLog();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].method, "GET");
    EXPECT_EQ(log[0].route, "home/registDeviceAndroid/home/registDeviceAndroid");
    EXPECT_EQ(log[0].query, "device_info=" + info);
    EXPECT_EQ(log[0].device, "id::token::tarvok2::en::1.5::gcm");
    EXPECT_TRUE(log[0].body.empty());

    // A registration under the wrong path (once, not twice) is not one.
    EXPECT_EQ(get("/tarvok2/home/registDeviceAndroid?device_info=" + info).status, 404);
    // The path is right here, so the failure comes from the single digit, which cannot form a
    // byte.
    EXPECT_EQ(
        get("/tarvok2/home/registDeviceAndroid/home/registDeviceAndroid?device_info=0").code(),
        kResultInvalidDevice);
}

TEST_F(RequestLogTest, OutputLinesCarryNeitherQueryNorBody) {
    const std::string info = server().cipher().encipher("id::token::tarvok2::en::1.5::gcm");
    get("/tarvok2/home/registDeviceAndroid/home/registDeviceAndroid?device_info=" + info);
    act("user/setUserName", "username=Secretname&chr_type=1");
    // In either order: each line is written by the thread that answered, after the answer.
    const auto lines = outputOf(2);
    // Whole lines are compared, so a query added after the path would fail here too.
    EXPECT_THAT(lines, ::testing::UnorderedElementsAre(
                           "GET /tarvok2/home/registDeviceAndroid/home/registDeviceAndroid 200",
                           "POST /tarvok2/user/setUserName 200"));
    for (const auto& line : lines) {
        // The first 16 digits are enough to find the value even in a line that cuts it short.
        EXPECT_EQ(line.find(info.substr(0, 16)), std::string::npos);
        EXPECT_EQ(line.find("Secretname"), std::string::npos);
        EXPECT_EQ(line.find(deviceParameter().substr(0, 16)), std::string::npos);
    }
}

}  // namespace
}  // namespace gameserver::test
