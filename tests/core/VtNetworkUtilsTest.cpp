/*
 * Sends requests through VtNetworkUtils to the fixture's test server and compares both ends: the
 * body the server logged and the text the callback was given. Each test first fixes the server's
 * answer for a path, then sends, then waits, since the answer comes back later than the call.
 */
#include "core/VtNetworkUtils.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/core/StoreTestFixture.h"

namespace {

using gameserver::RouteOverride;
using storetest::StoreTest;

class VtNetworkUtilsTest : public StoreTest {
protected:
    // Posts and waits for the one answer.
    std::string post(const std::string& path, const std::string& parameters) {
        std::vector<std::string> answers;
        VtNetworkUtils::getInstance()->httpRequest(
            VtNetworkUtils::serverUrl(path), parameters,
            [&](const std::string& answer) { answers.push_back(answer); });
        EXPECT_TRUE(waitFor([&] { return !answers.empty(); }));
        // Exactly one answer is expected for a request, so a callback that had run twice by now
        // would fail here.
        EXPECT_EQ(answers.size(), 1u);
        // The marker keeps a callback that never came apart from one that came with the empty
        // text, which is the proper result of a failed transfer.
        return answers.empty() ? std::string("<no answer>") : answers.front();
    }
};

TEST_F(VtNetworkUtilsTest, TheBodyEndsWithTheCommonTailByteForByte) {
    server->setOverride("user/bank", RouteOverride::cannedText("ok"));
    server->setOverride("server_check.php", RouteOverride::cannedText("ok"));
    const struct {
        engine::Language language;
        const char* path;
        const char* parameters;
        const char* body;
    } cases[] = {
        {engine::Language::English, "user/bank", "device=X&coin=100",
         "device=X&coin=100&device_os=a&device_lang=0&app_version=1.5"},
        {engine::Language::Korean, "user/bank", "device=X&coin=100",
         "device=X&coin=100&device_os=a&device_lang=7&app_version=1.5"},
        {engine::Language::Japanese, "server_check.php", "",
         "device_os=a&device_lang=0&app_version=1.5"},
    };
    // The tail is joined with an ampersand only when the caller has parameters of its own; with
    // none, the body starts directly at device_os.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        // Cleared for each case, so that the single entry read below belongs to this request.
        server->clearLog();
        engine::Application::instance().setLanguage(c.language);
        EXPECT_EQ(post(c.path, c.parameters), "ok");
        ASSERT_EQ(server->requestLog().size(), 1u);
        const gameserver::RequestLogEntry entry = server->requestLog()[0];
        EXPECT_EQ(entry.method, "POST");
        EXPECT_EQ(entry.path, std::string("/tarvok2/") + c.path);
        EXPECT_EQ(entry.body, c.body);
    }
}

TEST_F(VtNetworkUtilsTest, TheAnswerIsHandedOverAsReceivedAndAFailedTransferGivesTheEmptyText) {
    const struct {
        const char* name;
        RouteOverride override;
        const char* answer;
    } cases[] = {
        {"a body", RouteOverride::cannedText(R"({"result_code":0})"), R"({"result_code":0})"},
        {"an empty body", RouteOverride::cannedText(""), ""},
        {"a dropped connection", RouteOverride::dropConnection(), ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server->setOverride("user/main", c.override);
        // An empty body and a dropped connection both reach the caller as the empty text, so a
        // caller cannot tell them apart by the answer.
        EXPECT_EQ(post("user/main", "device=X"), c.answer);
    }
    // An error page is still an answer: the caller finds out that it is no JSON.
    server->setOverride("user/main", RouteOverride::serverError());
    EXPECT_FALSE(post("user/main", "device=X").empty());
}

TEST_F(VtNetworkUtilsTest, AnEmptyCallbackIsAllowed) {
    server->setOverride("user/main", RouteOverride::cannedText("x"));
    VtNetworkUtils::getInstance()->httpRequest(VtNetworkUtils::serverUrl("user/main"), "", {});
    // With no callback there is nothing on this side to wait for, so the test waits until the
    // server has seen the request and then lets the answer come in through settle.
    ASSERT_TRUE(server->waitForRequests(1, std::chrono::seconds(5)));
    EXPECT_TRUE(settle()) << "the answer arrives and calls nothing";
}

}  // namespace
