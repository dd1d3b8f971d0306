/*
 * Drives GameData through its request paths against the fixture's test server and checks what is
 * left behind: the stored document, the result code, the callbacks and the dialogs on screen. A
 * typed request merges its answer into the document of that type and reports yes or no; a data
 * request hands over the raw text. A test sets the server's override first, then sends, then waits
 * for the callback before it looks at the store. The store is a singleton, so tables that run
 * several rows reset the dialogs and the members they check before each row. The last tests need
 * no server and call the dispatchers, the alert and the page history directly.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/BindAlive.h"
#include "core/GameData.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "tests/core/StoreTestFixture.h"

namespace {

using gameserver::RouteOverride;
using storetest::jsonText;
using storetest::SceneStoreTest;
using storetest::setDocument;
using storetest::StoreTest;
using namespace std::chrono_literals;

constexpr const char* kUserMain = "user/main";
// Planted in m_resultCode before a request. No answer in these tests carries 42, so finding it
// afterwards proves that the code was left alone.
constexpr int32_t kEarlierCode = 42;

class GameDataTest : public StoreTest {
protected:
    // Sends a yes/no request of `type` and waits for its one callback; nullopt when none came.
    std::optional<bool> sendAndWait(RequestType type, const std::string& action) {
        int calls = 0;
        bool outcome = false;
        GameData::getInstance()->sendResultRequest(type, action, "device=D", [&](bool ok) {
            ++calls;
            outcome = ok;
        });
        // An empty optional equals neither true nor false, so a caller's EXPECT_EQ against either
        // one fails when no callback came.
        if (!waitFor([&] { return calls > 0; })) return std::nullopt;
        EXPECT_EQ(calls, 1);
        return outcome;
    }
};

using GameDataSceneTest = SceneStoreTest;

// The outcome tells whether the answer was stored, not whether the server agreed: 9003 is a
// refusal and still gives true. With code 0 the members are merged at the top level, so banner
// stays while g_user_info is replaced whole and loses its oil. With another code only result_code
// and result_msg are taken over, which is why coin stays 5 although the 9003 answer says 0.
TEST_F(GameDataTest, AnswersAreStoredByTheirResultCode) {
    const struct {
        const char* name;
        const char* before;
        const char* answer;
        const char* after;
        bool outcome;
        // Checked apart from the document, since 8001 sets the code while the document keeps its
        // old result_code of 0.
        int32_t resultCode;
        size_t networkAlerts;
        size_t notices;
    } cases[] = {
        {"code 0 into a null document", "null", R"({"result_code":0,"g_user_info":{"coin":5}})",
         R"({"result_code":0,"g_user_info":{"coin":5}})", true, 0, 0, 0},
        {"code 0 keeps what it lacks and replaces what it carries whole",
         R"({"result_code":0,"banner":[1],"g_user_info":{"coin":5,"oil":2}})",
         R"({"result_code":0,"g_user_info":{"coin":7}})",
         R"({"result_code":0,"banner":[1],"g_user_info":{"coin":7}})", true, 0, 0, 0},
        {"9003 into a filled user document",
         R"({"result_code":0,"result_msg":"","g_user_info":{"coin":5}})",
         R"({"result_code":9003,"result_msg":"Not enough coin","g_user_info":{"coin":0}})",
         R"({"result_code":9003,"result_msg":"Not enough coin","g_user_info":{"coin":5}})", true,
         9003, 0, 0},
        {"9003 into a document never filled", "null",
         R"({"result_code":9003,"result_msg":"Not enough coin"})",
         R"({"result_code":9003,"result_msg":"Not enough coin"})", true, 9003, 0, 0},
        {"code 0 as a string", "null", R"({"result_code":"0","x":1})",
         R"({"result_code":"0","x":1})", true, 0, 0, 0},
        {"no result_code: -1, and no earlier message left as the reason",
         R"({"result_code":0,"result_msg":"Saved","a":1})", R"({"a":2})",
         R"({"result_code":-1,"result_msg":"","a":1})", true, -1, 0, 0},
        {"the empty text", R"({"result_code":0,"a":1})", "", R"({"result_code":0,"a":1})", false,
         kEarlierCode, 1, 0},
        {"(null)", R"({"result_code":0,"a":1})", "(null)", R"({"result_code":0,"a":1})", false,
         kEarlierCode, 1, 0},
        {"not json", R"({"result_code":0,"a":1})", "not json", R"({"result_code":0,"a":1})", false,
         kEarlierCode, 1, 0},
        {"JSON null", "null", "null", "null", false, kEarlierCode, 1, 0},
        {"a JSON list", "null", "[]", "null", false, kEarlierCode, 1, 0},
        {"a JSON text", R"({"a":1})", R"("x")", R"({"a":1})", false, kEarlierCode, 1, 0},
        {"8001 with a link", R"({"result_code":0,"a":1})",
         R"({"result_code":8001,"result_msg":"Update now","link":"https://example.com/app"})",
         R"({"result_code":0,"a":1})", false, 8001, 0, 1},
    };
    GameData* store = GameData::getInstance();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Dialogs left by the row before would be counted again below.
        closeAllDialogs();
        setDocument(store->m_userDoc, c.before);
        store->m_resultCode = kEarlierCode;
        server->setOverride(kUserMain, RouteOverride::cannedText(c.answer));

        EXPECT_EQ(sendAndWait(kRequestTypeUser, kUserMain), c.outcome);
        EXPECT_EQ(jsonText(store->m_userDoc), c.after);
        EXPECT_EQ(store->getResultCode(), c.resultCode);
        EXPECT_EQ(shownCount("Network Error"), c.networkAlerts);
        EXPECT_EQ(shownCount("alert_title_info"), c.notices);
    }
}

// Both notices share the one m_updateLink, which is read when a button is pressed and not when the
// notice is built. The older notice therefore opens the second link as well.
TEST_F(GameDataTest, TheUpdateNoticeOpensTheNewestLinkWhenItsButtonIsPressed) {
    GameData* store = GameData::getInstance();
    server->setOverride(kUserMain,
                        RouteOverride::cannedText(R"({"result_code":8001,"result_msg":"First",)"
                                                  R"("link":"https://example.com/first"})"));
    EXPECT_EQ(sendAndWait(kRequestTypeUser, kUserMain), false);
    server->setOverride(kUserMain,
                        RouteOverride::cannedText(R"({"result_code":8001,"result_msg":"Second",)"
                                                  R"("link":"https://example.com/second"})"));
    EXPECT_EQ(sendAndWait(kRequestTypeUser, kUserMain), false);
    EXPECT_EQ(store->m_updateLink, "https://example.com/second");
    // An 8001 answer is not merged, so the document is as empty as before the two requests.
    EXPECT_TRUE(store->m_userDoc.IsNull());
    EXPECT_EQ(shownCount("alert_title_info"), 2u);
    EXPECT_TRUE(engine::Application::instance().openedUrls().empty());

    app->step(1.0);
    // The second notice lies above the first; close it, then press the first one's button.
    app->tapText("OK");
    app->step(0.2);
    // Makes sure that the older notice is still up, so that the next tap on "OK" can only belong
    // to it.
    ASSERT_EQ(shownCount("First"), 1u);
    app->tapText("OK");
    EXPECT_EQ(
        engine::Application::instance().openedUrls(),
        (std::vector<std::string>{"https://example.com/second", "https://example.com/second"}));
}

TEST_F(GameDataTest, ALinkThatIsNoWebAddressIsNotOpened) {
    server->setOverride(kUserMain, RouteOverride::cannedText(
                                       R"({"result_code":8001,"link":"file:///etc/passwd"})"));
    EXPECT_EQ(sendAndWait(kRequestTypeUser, kUserMain), false);
    app->step(1.0);
    app->tapText("OK");
    EXPECT_TRUE(engine::Application::instance().openedUrls().empty());
}

// Three requests are under way at once, and the store has only one m_requestType and one slot per
// callback kind. Each answer must therefore find its document and callback through its own request
// and not through those members.
TEST_F(GameDataTest, RequestsAnsweredInReverseOrderKeepTheirOwnDocumentsAndCallbacks) {
    GameData* store = GameData::getInstance();
    server->setOverride(
        kUserMain,
        RouteOverride::held(RouteOverride::cannedText(R"({"result_code":0,"user":"u"})")));
    server->setOverride("clan/chat_list",
                        RouteOverride::held(RouteOverride::cannedText("chat text")));
    server->setOverride("shop/main",
                        RouteOverride::cannedText(R"({"result_code":0,"shop_data":[]})"));

    std::vector<std::string> calls;
    store->sendResultRequest(kRequestTypeUser, kUserMain, "device=D", [&](bool ok) {
        calls.push_back(std::string("user ") + (ok ? "1" : "0"));
    });
    store->sendDataRequest("clan/chat_list", "device=D",
                           [&](const std::string& text) { calls.push_back("chat " + text); });
    store->sendResultRequest(kRequestTypeShop, "shop/main", "device=D", [&](bool ok) {
        calls.push_back(std::string("shop ") + (ok ? "1" : "0"));
    });
    // The server answers the last request first, then the second, then the first.
    ASSERT_TRUE(waitFor([&] { return calls.size() == 1; }));
    // Waiting for the count before each release forces the order shop, chat, user; releasing both
    // at once would leave it to chance.
    server->release("clan/chat_list");
    ASSERT_TRUE(waitFor([&] { return calls.size() == 2; }));
    server->release(kUserMain);
    ASSERT_TRUE(settle());

    EXPECT_EQ(calls, (std::vector<std::string>{"shop 1", "chat chat text", "user 1"}));
    EXPECT_EQ(jsonText(store->m_userDoc), R"({"result_code":0,"user":"u"})");
    EXPECT_EQ(jsonText(store->m_shopDoc), R"({"result_code":0,"shop_data":[]})");
    // The member names the last request sent, although the user answer came in after the shop's.
    // Filing by it would have put the user answer into m_shopDoc.
    EXPECT_EQ(store->m_requestType, kRequestTypeShop);
    EXPECT_FALSE(store->m_resultCallback);
    EXPECT_FALSE(store->m_dataCallback);
}

TEST_F(GameDataTest, ACallbackThatSendsTheNextRequestRunsClean) {
    GameData* store = GameData::getInstance();
    server->setOverride(kUserMain, RouteOverride::cannedText(R"({"result_code":0,"u":1})"));
    server->setOverride("shop/main", RouteOverride::cannedText(R"({"result_code":0,"s":2})"));
    std::vector<std::string> calls;
    // Like start-up: the user answer's callback asks for the shop, capturing state of its own.
    const std::string next = "shop/main";
    // The string is captured by value, so it lives inside the callback object. Sending the next
    // request from here reuses the callback slot, and the running callback must survive that.
    store->sendResultRequest(kRequestTypeUser, kUserMain, "device=D", [&, next](bool ok) {
        calls.push_back("user");
        EXPECT_TRUE(ok);
        store->sendResultRequest(kRequestTypeShop, next, "device=D", [&, next](bool shopOk) {
            calls.push_back(next);
            EXPECT_TRUE(shopOk);
        });
        // Reads the captured string after the nested send; it would be gone if the send had
        // destroyed the callback that is still running. The expected order also shows that the
        // shop answer does not arrive within the send itself.
        calls.push_back("sent " + next);
    });
    ASSERT_TRUE(waitFor([&] { return calls.size() == 3; }));
    EXPECT_EQ(calls, (std::vector<std::string>{"user", "sent shop/main", "shop/main"}));
    EXPECT_EQ(jsonText(store->m_shopDoc), R"({"result_code":0,"s":2})");
    EXPECT_FALSE(store->m_resultCallback);
}

// Unlike a bad answer, these failures bring no usable body at all, yet the result is the same:
// false, one alert, and document and code as they were.
TEST_F(GameDataTest, ATransportFailureShowsOneAlertAndChangesNothing) {
    GameData* store = GameData::getInstance();
    const struct {
        const char* name;
        std::optional<RouteOverride> override;  // nullopt: the server is gone
    } cases[] = {
        {"dropped connection", RouteOverride::dropConnection()},
        {"HTTP 500 with a page", RouteOverride::serverError()},
        {"refused", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        closeAllDialogs();
        setDocument(store->m_userDoc, R"({"result_code":0,"g_user_info":{"coin":5}})");
        store->m_resultCode = kEarlierCode;
        if (c.override) {
            server->setOverride(kUserMain, *c.override);
        } else {
            // This row has to stay last, since no server is left to take an override for a later
            // one.
            serverGoesAway();
        }
        EXPECT_EQ(sendAndWait(kRequestTypeUser, kUserMain), false);
        EXPECT_EQ(shownCount("Error"), 1u);
        EXPECT_EQ(shownCount("Network Error"), 1u);
        EXPECT_EQ(jsonText(store->m_userDoc), R"({"result_code":0,"g_user_info":{"coin":5}})");
        EXPECT_EQ(store->getResultCode(), kEarlierCode);
    }
}

// A failed text request is reported only through the empty text: no alert appears, so telling the
// player is up to the caller.
TEST_F(GameDataTest, ATextRequestHandsOverTheRawAnswerOrTheEmptyText) {
    GameData* store = GameData::getInstance();
    std::vector<std::string> answers;
    auto record = [&](const std::string& text) { answers.push_back(text); };
    server->setOverride("clan/chat_list", RouteOverride::cannedText("not json at all"));
    store->sendDataRequest("clan/chat_list", "device=D", record);
    ASSERT_TRUE(waitFor([&] { return answers.size() == 1; }));
    server->setOverride("clan/chat_list", RouteOverride::dropConnection());
    store->sendDataRequest("clan/chat_list", "device=D", record);
    ASSERT_TRUE(waitFor([&] { return answers.size() == 2; }));
    EXPECT_EQ(answers, (std::vector<std::string>{"not json at all", ""}));
    EXPECT_EQ(shownCount("Network Error"), 0u);
    // Sending a text request sets the type as well, which is what getInfoCallbackData later
    // checks.
    EXPECT_EQ(store->m_requestType, kRequestTypeData);
}

// The body is deliberately no JSON. Parsing it would raise the Network Error alert, so a count of
// 0 shows that the type was turned down first.
TEST_F(GameDataTest, ATypeWithoutADocumentGivesFalseWithoutParsing) {
    server->setOverride(kUserMain, RouteOverride::cannedText("not json"));
    EXPECT_EQ(sendAndWait(static_cast<RequestType>(9), kUserMain), false);
    EXPECT_EQ(sendAndWait(kRequestTypeData, kUserMain), false);
    EXPECT_EQ(shownCount("Network Error"), 0u);
}

TEST_F(GameDataSceneTest, TheSlotDispatchersUseTheRequestTypeAndEmptyTheirSlot) {
    GameData* store = GameData::getInstance();
    int resultCalls = 0;
    int dataCalls = 0;
    store->m_requestType = kRequestTypeUser;
    // A false outcome adds 100, so the expected 1 means exactly one call and that call with true.
    store->m_resultCallback = [&](bool ok) { resultCalls += ok ? 1 : 100; };
    store->m_dataCallback = [&](const std::string&) { ++dataCalls; };
    // Does nothing while the type is a yes/no one. It must also leave the data slot filled,
    // because the call further down still needs that callback.
    store->getInfoCallbackData("ignored: a yes/no request is awaited");
    store->getInfoCallbackResult(R"({"result_code":0})");
    // The first call has emptied the slot, so the second finds no callback and must not fail or
    // count again.
    store->getInfoCallbackResult(R"({"result_code":0})");
    EXPECT_EQ(resultCalls, 1);
    EXPECT_EQ(dataCalls, 0);
    EXPECT_FALSE(store->m_resultCallback);

    store->m_requestType = kRequestTypeData;
    store->getInfoCallbackData("text");
    EXPECT_EQ(dataCalls, 1);
    EXPECT_FALSE(store->m_dataCallback);
}

// A screen that waits for an answer.
class WaitingScreen : public engine::Node {
public:
    // The node comes back owned by the autorelease pool, so a caller has to add it to a parent or
    // hold it in a RefPtr before the pool is drained.
    static WaitingScreen* create() {
        auto* node = new WaitingScreen();
        return engine::autoreleaseIfInitialized(node, node->init());
    }
    void responseResult(bool ok) { results.push_back(ok); }
    void responseData(const std::string& text) { texts.push_back(text); }

    std::vector<bool> results;
    std::vector<std::string> texts;
};

// Three screens cover the three fates: one stays, one is destroyed, and one leaves the canvas but
// lives on in a RefPtr. Being alive in memory is not enough, as the third must not be called
// either.
TEST_F(GameDataTest, ACallbackBoundToARemovedScreenIsNotCalled) {
    GameData* store = GameData::getInstance();
    // Held until every screen has been dealt with.
    server->setOverride(kUserMain,
                        RouteOverride::held(RouteOverride::cannedText(R"({"result_code":0})")));
    server->setOverride("clan/chat_list", RouteOverride::held(RouteOverride::cannedText("t")));

    WaitingScreen* kept = WaitingScreen::create();
    WaitingScreen* destroyed = WaitingScreen::create();
    WaitingScreen* detached = WaitingScreen::create();
    for (WaitingScreen* screen : {kept, destroyed, detached}) root->getCanvas()->addChild(screen);
    engine::RefPtr<WaitingScreen> holder(detached);
    app->stepFrames(1);  // the autorelease pool lets go: the canvas owns the screens

    int lambdaCalls = 0;
    // Three requests per screen make nine in all: six to user/main and three to clan/chat_list,
    // the numbers waited for and released below. Member functions and a plain lambda are both
    // bound, since bindAlive takes either.
    for (WaitingScreen* screen : {kept, destroyed, detached}) {
        store->sendResultRequest(kRequestTypeUser, kUserMain, "device=D",
                                 bindAlive(screen, &WaitingScreen::responseResult));
        store->sendDataRequest("clan/chat_list", "device=D",
                               bindAlive(screen, &WaitingScreen::responseData));
        store->sendResultRequest(kRequestTypeUser, kUserMain, "device=D",
                                 bindAlive(screen, [&](bool) { ++lambdaCalls; }));
    }
    destroyed->removeFromParent();  // gone for good
    detached->removeFromParent();   // off the screen, still held elsewhere
    // The removals come before the releases, so no answer can reach a screen while it is still in
    // place.
    ASSERT_TRUE(server->waitForRequests(9, 5s));
    server->release(kUserMain, 6);
    server->release("clan/chat_list", 3);
    // Waits until everything is delivered; otherwise an empty list could just mean that an answer
    // was late.
    ASSERT_TRUE(settle());

    EXPECT_EQ(kept->results, std::vector<bool>{true});
    EXPECT_EQ(kept->texts, std::vector<std::string>{"t"});
    // Only the lambda bound to the kept screen ran. The destroyed screen is judged by this count,
    // as its pointer must not be used any more.
    EXPECT_EQ(lambdaCalls, 1);
    EXPECT_TRUE(holder->results.empty());
    EXPECT_TRUE(holder->texts.empty());
}

TEST_F(GameDataTest, NeitherTheBodyNorTheDeviceParameterIsLogged) {
    GameData::setParamDevice("DEVICEPARAMSECRET");
    server->setOverride("user/bank", RouteOverride::cannedText(R"({"result_code":0})"));
    // Capturing starts before the send, so the lines written while the request goes out are
    // included.
    engine::Log::Capture log;
    int calls = 0;
    GameData::getInstance()->sendResultRequest(
        kRequestTypeUser, "user/bank", "device=" + GameData::getParamDevice() + "&coin=31337",
        [&](bool) { ++calls; });
    ASSERT_TRUE(waitFor([&] { return calls == 1; }));
    ASSERT_EQ(server->requestLog().size(), 1u);
    // Proves that the parameter really reached the server; without this the log check would also
    // pass if it had never been sent.
    EXPECT_EQ(server->requestLog()[0].field("device"), "DEVICEPARAMSECRET");
    for (const std::string& line : log.lines()) {
        EXPECT_EQ(line.find("DEVICEPARAMSECRET"), std::string::npos) << line;
        EXPECT_EQ(line.find("31337"), std::string::npos) << line;
    }
}

// Zero and positive codes return true without a dialog, even 12, and a code sent as the text "5"
// counts as 5. An answer without a code is treated like a negative one and shows its message.
TEST_F(GameDataSceneTest, TheResultCodeAlertShowsTheServerMessageForNegativeCodesOnly) {
    const struct {
        const char* answer;
        bool result;
        // Null means that no dialog may appear; otherwise this is the message expected in it.
        const char* shown;
    } cases[] = {
        {R"({"result_code":0,"result_msg":"zero"})", true, nullptr},
        {R"({"result_code":12,"result_msg":"positive"})", true, nullptr},
        {R"({"result_code":"5","result_msg":"text five"})", true, nullptr},
        {R"({"result_code":-3,"result_msg":"Banned for now"})", false, "Banned for now"},
        {R"({"result_msg":"No code"})", false, "No code"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        closeAllDialogs();
        rapidjson::Document answer;
        setDocument(answer, c.answer);
        EXPECT_EQ(GameData::alertFailHttpRequest(answer), c.result);
        EXPECT_EQ(shownCount("Error"), c.shown ? 1u : 0u);
        if (c.shown) {
            EXPECT_EQ(shownCount(c.shown), 1u);
        }
    }
}

// Going back drops the newest entry and returns the one below it, or -1 when there is none. The
// page just left becomes m_previousPage.
TEST_F(GameDataSceneTest, PageHistoryRefusesTheSamePageAndStepsBack) {
    GameData* store = GameData::getInstance();
    EXPECT_EQ(store->backPageHistory(), -1);
    EXPECT_TRUE(store->addPageHistory(0));
    EXPECT_EQ(store->backPageHistory(), -1);  // one entry: nowhere to go
    EXPECT_TRUE(store->addPageHistory(4));
    EXPECT_FALSE(store->addPageHistory(4));
    EXPECT_EQ(store->m_currentPage, 4);
    EXPECT_EQ(store->m_previousPage, 0);
    EXPECT_TRUE(store->addPageHistory(7));
    // Page 4 is accepted again because only the newest entry counts for the refusal, and that is 7
    // by now.
    EXPECT_TRUE(store->addPageHistory(4));
    EXPECT_EQ(store->m_pageHistory, (std::vector<int32_t>{0, 4, 7, 4}));
    // From {0, 4, 7, 4} the last 4 is dropped, which leaves 7 as the current page and 4 as the
    // previous one. The next step drops 7 and swaps the two.
    EXPECT_EQ(store->backPageHistory(), 7);
    EXPECT_EQ(store->m_previousPage, 4);
    EXPECT_EQ(store->backPageHistory(), 4);
    EXPECT_EQ(store->m_currentPage, 4);
    EXPECT_EQ(store->m_previousPage, 7);
    engine::Log::Capture log;
    store->clearHistory();
    EXPECT_TRUE(log.contains("page history remove"));
    EXPECT_TRUE(store->m_pageHistory.empty());
    // Clearing empties only the list; the current and the previous page keep their values.
    EXPECT_EQ(store->m_currentPage, 4);
    EXPECT_EQ(store->m_previousPage, 7);
    // Accepted although m_currentPage is already 4, so the refusal looks at the list, now empty,
    // and not at that member.
    EXPECT_TRUE(store->addPageHistory(4));
}

}  // namespace
