/*
 * Sends the device registration to the local game server and checks the request that arrives, the
 * callback and the log. The recording host supplies the identifier and the token, so a test sets
 * or removes those answers before it sends. The answer comes later: status stays 0 until the
 * callback stores the HTTP code, and the tests that use it wait for that before they read the
 * server's request log.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/VtLibHandler.h"
#include "engine/Log.h"
#include "tests/core/RequestTestFixture.h"

namespace {

using Method = engine::HostBridge::Method;

constexpr const char* kRegistrationPath =
    "/tarvok2/home/registDeviceAndroid/home/registDeviceAndroid";

class PushRegistrationTest : public requesttest::RequestTest {
protected:
    // Registers with the host's identifier and token; the server's log entry of it.
    gameserver::RequestLogEntry registerDevice(const std::string& id, const std::string& token) {
        host->setAnswer(Method::GetDeviceID, id);
        host->setAnswer(Method::GetRemoteNotificationToken, token);
        long status = 0;
        VtLibHandler::sendTokenToServer(
            [&](const engine::HttpResponse& response) { status = response.statusCode; });
        EXPECT_TRUE(waitFor([&] { return status != 0; }));
        EXPECT_EQ(status, 200);
        const auto log = requestsAfter(1);
        EXPECT_EQ(log.size(), 1u);
        // The size check above does not end the method, so an empty log yields a blank entry
        // instead of a call of front() on an empty vector.
        return log.empty() ? gameserver::RequestLogEntry{} : log.front();
    }
};

TEST_F(PushRegistrationTest, TheServerGetsTheDeviceInformationUnderTheDoubledPath) {
    // The blanks are gone from the device text expected below: "i d" arrives as "id" and " to ken"
    // as "token".
    const auto request = registerDevice("i d", " to ken");
    EXPECT_EQ(request.method, "GET");
    EXPECT_EQ(request.path, kRegistrationPath);
    EXPECT_EQ(request.route, "home/registDeviceAndroid/home/registDeviceAndroid");
    // Only the enciphered information: no common tail, no body.
    EXPECT_EQ(request.query.rfind("device_info=", 0), 0u) << request.query;
    EXPECT_EQ(request.query.find('&'), std::string::npos) << request.query;
    EXPECT_TRUE(request.body.empty());
    EXPECT_EQ(request.device, "id::token::tarvok2::en::1.5::gcm");
}

TEST_F(PushRegistrationTest, AHostWithoutIdentityStillRegistersWithEmptyFields) {
    host->removeMethod(Method::GetDeviceID);
    host->removeMethod(Method::GetRemoteNotificationToken);
    long status = 0;
    VtLibHandler::sendTokenToServer(
        [&](const engine::HttpResponse& response) { status = response.statusCode; });
    ASSERT_TRUE(waitFor([&] { return status != 0; }));
    // Both fields are empty but keep their separators, hence the four colons in front.
    EXPECT_EQ(requestsAfter(1).front().device, "::::tarvok2::en::1.5::gcm");
}

TEST_F(PushRegistrationTest, TheLogHoldsTheAddressButNeitherTheIdentityNorItsCipher) {
    engine::Log::Capture capture;
    const auto request = registerDevice("DEVICE-4711-XQ", "PUSHTOKEN-0815-ZR");
    const std::string cipher = request.query.substr(std::string("device_info=").size());
    // An empty text is contained in every other, so the search below would say nothing about the
    // cipher.
    ASSERT_FALSE(cipher.empty());

    EXPECT_TRUE(
        capture.contains("setAPNSToken:http://" + server->hostAndPort() + kRegistrationPath));
    for (const std::string& secret :
         {std::string("DEVICE-4711-XQ"), std::string("PUSHTOKEN-0815-ZR"), cipher,
          cipher.substr(0, 32)}) {
        EXPECT_FALSE(capture.contains(secret)) << secret;
    }
}

TEST_F(PushRegistrationTest, AnEmptyCallbackIsAllowed) {
    VtLibHandler::sendTokenToServer({});
    EXPECT_EQ(requestsAfter(1).size(), 1u);
    EXPECT_TRUE(settle()) << "the answer arrives and calls nothing";
}

}  // namespace
