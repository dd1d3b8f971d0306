/*
 * Sends malformed, misdirected and oversized requests to a running server that holds one player,
 * and checks that each is refused with its own status and code. The player's state is taken before
 * the requests and compared after them, then again after a restart on the same data folder, so
 * both the memory and the saved file are covered.
 */
#include "tests/server/ServerTestFixture.h"

namespace gameserver::test {
namespace {

using GarbageTest = ServerTest;

TEST_F(GarbageTest, IsRefusedWhileTheServerAndItsPlayersCarryOn) {
    // The clock stands still, so that the income's countdown reads the same at every look.
    const int64_t now = server().clock().now();
    server().clock().set(now);
    makePlayer();
    // The oversized row below asks for value 1 of this same type, so if it were carried out it
    // would ask for something other than what is stored here.
    act("user/setting", "type=5&value=0");
    const auto before = server().userInfo(kDeviceText);
    ASSERT_TRUE(before);

    const std::string device = deviceParameter();
    std::string lower = device;
    // The cast to unsigned char is needed because std::tolower is undefined for negative char
    // values.
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // Bodies that are no form get 400 and unknown routes 404, while a well-formed request with a
    // bad device gets 200 and reports the failure in its result code alone.
    const struct {
        const char* what;
        std::string path;
        std::string body;
        int status;    // the HTTP status expected
        int64_t code;  // and the result code of its JSON body
    } cases[] = {
        {"a JSON body", "/tarvok2/user/main", R"({"device":")" + device + R"("})", 400,
         kResultMalformedRequest},
        {"binary bytes", "/tarvok2/user/main", std::string("\x00\x01\xFF", 3), 400,
         kResultMalformedRequest},
        {"a broken escape", "/tarvok2/user/setting", "device=" + device + "&type=%G4", 400,
         kResultMalformedRequest},
        {"a device that is not hexadecimal", "/tarvok2/user/main",
         "device=not-hex&" + std::string(kTail), 200, kResultInvalidDevice},
        {"a lower-case device", "/tarvok2/user/main", "device=" + lower, 200, kResultInvalidDevice},
        {"an unknown action", "/tarvok2/user/delete_everything", "device=" + device, 404,
         kResultUnknownAction},
        {"another context", "/other/user/main", "device=" + device, 404, kResultUnknownAction},
        {"a 10 MB body", "/tarvok2/user/setting",
         "device=" + device + "&type=5&value=1&pad=" + std::string(10 * 1024 * 1024, 'a'), 413,
         kResultMalformedRequest},
    };
    for (const auto& c : cases) {
        const Reply reply = post(c.path, c.body);
        // Without an answer the status would read 0 and the code -999, which would hide the real
        // cause.
        ASSERT_TRUE(reply.sent) << c.what;
        EXPECT_EQ(reply.status, c.status) << c.what;
        EXPECT_EQ(reply.code(), c.code) << c.what << ": " << reply.body;
    }
    EXPECT_EQ(get("/tarvok2/user/main").status, 404) << "actions are posted";

    EXPECT_EQ(act("home/login").code(), kResultExistingPlayer);
    EXPECT_EQ(server().userInfo(kDeviceText), before);
    restartServer();
    // The restart builds a new GameServer, so its clock has to be set to the same moment again
    // before the states can be equal.
    server().clock().set(now);
    EXPECT_EQ(server().userInfo(kDeviceText), before);
}

}  // namespace
}  // namespace gameserver::test
