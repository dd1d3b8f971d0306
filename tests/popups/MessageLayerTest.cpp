// The message list and its composer: which cards a tab shows, and what a send puts in the form
// body and on the screen.

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/VtLangHandler.h"
#include "engine/EditBox.h"
#include "engine/FileUtils.h"
#include "engine/RefPtr.h"
#include "engine/ScrollView.h"
#include "popups/MessageLayer.h"
#include "popups/NewsBox.h"
#include "tests/scenes/DialogTestFixture.h"
#include "tests/support/ScratchDirectory.h"

namespace {

using engine::headless::NodeFinder;
using gameserver::RouteOverride;
using testsupport::setDocument;

// The details travel as JSON text inside the JSON record, so their quotes carry backslashes. The
// comment is pasted in unescaped and must hold no quote or backslash of its own. isWin is there
// for type 2, whose card draws no battle lines without an outcome.
std::string newsItem(int type, const std::string& comment) {
    return R"({"sender_id":2003,"news_type":)" + std::to_string(type) +
           R"(,"sender_name":"Tobin Sark","nation_id":3,"create_datetime":"today",)"
           R"("news_data":"{\"comment\":\")" +
           comment + R"(\",\"isWin\":true}"})";
}

// A comma goes before each item but the first, so no items give an empty news_list. The same text
// serves as the stored news document and as the server's answer to a send.
std::string newsAnswer(const std::vector<std::string>& items) {
    std::string list;
    for (const auto& item : items) list += (list.empty() ? "" : ",") + item;
    return R"({"result_code":0,"result_msg":"","news_data":{"news_list":[)" + list + "]}}";
}

class MessageLayerTest : public dialogs::DialogTest {
protected:
    // The list of a tab in the main scene's scroll view, drawn from the news answer.
    MessageLayer* showList(int tab, const std::string& answer, int target = 0) {
        // The answer goes in before the list is created: create takes only the tab and the target,
        // so the cards come from this document.
        setDocument(GameData::getInstance()->m_newsDoc, answer);
        MainView* view = MainView::runningMainView();
        // The previous list leaves with its scroll view; otherwise its texts could still be found
        // on screen and blur the next check.
        view->removeScrollView();
        MessageLayer* list = MessageLayer::create(tab, target);
        // Not an ASSERT, because gtest's fatal checks need a function that returns void.
        EXPECT_NE(list, nullptr);
        view->addToScrollView(list);
        view->resizeScrollView(true, 0.0f);
        return list;
    }
    static std::vector<std::string> cardTypes(const MessageLayer* list) {
        std::vector<std::string> types;
        for (auto* card : NodeFinder::byType<NewsBox>(list)) {
            types.push_back(std::to_string(card->getNewsType()));
        }
        return types;
    }
};

TEST_F(MessageLayerTest, EachTabShowsItsOwnType) {
    openWithPlayer();
    // Five items of four types in a jumbled order: tab 42 must keep the two of type 1, and tab 19
    // all five in the answer's order.
    const std::string mixed = newsAnswer({newsItem(2, "b1"), newsItem(1, "m1"), newsItem(4, "c1"),
                                          newsItem(1, "m2"), newsItem(3, "x")});
    struct Case {
        int tab;
        std::vector<std::string> types;
        bool composer;
    };
    for (const Case& c :
         {Case{40, {"2"}, false}, Case{41, {"3"}, false}, Case{42, {"1", "1"}, true},
          Case{43, {"4"}, true}, Case{19, {"2", "1", "4", "1", "3"}, false}}) {
        SCOPED_TRACE(c.tab);
        MessageLayer* list = showList(c.tab, mixed);
        EXPECT_EQ(cardTypes(list), c.types);
        EXPECT_EQ(list->getEditBox() != nullptr, c.composer);
        EXPECT_EQ(app->findShownText("broadcast_desc") != nullptr, c.tab == 43);
        EXPECT_EQ(app->findShownText("no_message"), nullptr);
    }
    // No item of the tab's type: nothing at all, not even the notice.
    MessageLayer* onlyBattles = showList(42, newsAnswer({newsItem(2, "b1")}));
    EXPECT_TRUE(cardTypes(onlyBattles).empty());
    EXPECT_EQ(app->findShownText("no_message"), nullptr);
    // A missing or empty list: the notice.
    for (const char* answer : {R"({"result_code":0,"news_data":{"news_list":[]}})",
                               R"({"result_code":0,"news_data":{}})",
                               R"({"result_code":0,"news_data":{"news_list":"none"}})"}) {
        // The third answer has a text where the list belongs; it counts as no list, just like the
        // missing one.
        showList(40, answer);
        EXPECT_NE(app->findShownText("no_message"), nullptr) << answer;
    }
}

// The cards of a list share their language texts, for that list only: a card or a list built
// after the language file changed shows the new texts.
TEST_F(MessageLayerTest, EachListShowsTheLanguageTextsOfItsOwnTime) {
    ScratchDirectory assets;
    std::filesystem::create_directories(assets.path() / "lang");
    // Rewriting the file is not enough: texts already loaded stay in use until unload drops them.
    // The stream is a temporary, closed at the end of its statement, so the file is complete by
    // then.
    const auto useLanguage = [&](const std::string& join) {
        std::ofstream(assets.file("lang/0.plist"))
            << R"(<?xml version="1.0" encoding="UTF-8"?><plist version="1.0"><dict>)"
            << "<key>Join</key><string>" << join << "</string></dict></plist>";
        VtLangHandler::unload();
    };
    engine::FileUtils::instance().setAssetRoot(assets.path().string());
    useLanguage("Enter");
    openWithPlayer();
    const std::string bosses = newsAnswer({newsItem(3, "a"), newsItem(3, "b")});
    EXPECT_EQ(NodeFinder::byText(showList(41, bosses), "Enter").size(), 2u);
    useLanguage("Go in");
    rapidjson::Document item;
    item.Parse(newsItem(3, "c").c_str());
    // This card is never added to a parent, so the RefPtr is what keeps it alive for the checks.
    engine::RefPtr<NewsBox> alone(NewsBox::create(item));
    ASSERT_TRUE(alone);
    EXPECT_EQ(NodeFinder::byText(alone.get(), "Go in").size(), 1u);
    MessageLayer* later = showList(41, bosses);
    EXPECT_EQ(NodeFinder::byText(later, "Go in").size(), 2u);
    EXPECT_TRUE(NodeFinder::byText(later, "Enter").empty());
    // The asset root and the loaded texts outlive the test, so both are put back for whichever
    // test runs next.
    engine::FileUtils::instance().setAssetRoot(GAME_TEST_FIXTURES);
    VtLangHandler::unload();
}

TEST_F(MessageLayerTest, MessageGoesTrimmedAndEncodedToThePlayerHimself) {
    openWithPlayer();
    // The delay keeps the request under way long enough to check the box and the loading layer
    // before the answer arrives.
    server->setOverride("news/news_send", RouteOverride::delayed(std::chrono::milliseconds(200)));
    MessageLayer* list = showList(42, newsAnswer({}));
    app->typeText("  a&b=c \t");
    app->tapText("OK");
    EXPECT_EQ(list->getEditBox()->getText(), "a&b=c") << "the trimmed text, while it is sent";
    EXPECT_NE(MainView::runningMainView()->getLoadingLayer(), nullptr);
    ASSERT_TRUE(settle());
    const auto sent = requestsTo("news/news_send");
    ASSERT_EQ(sent.size(), 1u);
    // The raw body shows the encoding: a bare & would end the msg field after "a". Here & becomes
    // %26 and = becomes %3D.
    EXPECT_NE(sent[0].body.find("&msg=a%26b%3Dc&msg_type=1"), std::string::npos) << sent[0].body;
    // The list was made with target 0, and the request carries the player's own id instead.
    EXPECT_EQ(sent[0].field("target_id"), std::to_string(testsupport::userInt("user_id")));
}

TEST_F(MessageLayerTest, BlankMessageSendsNothingAndTheBoxTakesAHundredCharacters) {
    openWithPlayer();
    MessageLayer* list = showList(43, newsAnswer({}));
    list->getEditBox()->setText(" \t\r\n\v ");
    app->tapText("OK");
    EXPECT_EQ(list->getEditBox()->getText(), "");
    EXPECT_EQ(MainView::runningMainView()->getLoadingLayer(), nullptr);
    // The blank send has left the box empty, so of these 101 characters the first 100 fit and the
    // last is dropped.
    app->typeText(std::string(101, 'w'));
    EXPECT_EQ(list->getEditBox()->getText(), std::string(100, 'w'));
    // Settling first gives a wrongly sent request time to reach the log before it is checked for
    // being empty.
    ASSERT_TRUE(settle());
    EXPECT_TRUE(requestsTo("news/broadcast_message").empty());
}

TEST_F(MessageLayerTest, GoodSendRebuildsFromTheAnswerAndARefusalKeepsTheText) {
    openWithPlayer();
    MessageLayer* list = showList(43, newsAnswer({newsItem(4, "old")}), 0);
    server->setOverride("news/broadcast_message",
                        RouteOverride::cannedText(R"({"result_code":-3,"result_msg":"No"})"));
    app->typeText("Rally");
    tapAndSettle("OK");
    EXPECT_EQ(list->getEditBox()->getText(), "Rally") << "refused: kept";
    EXPECT_EQ(app->findShownText("No"), nullptr) << "refused silently";
    EXPECT_EQ(cardTypes(list).size(), 1u);

    // This replaces the refusal for the same route. The text still in the box is sent again
    // without retyping.
    server->setOverride(
        "news/broadcast_message",
        RouteOverride::cannedText(newsAnswer({newsItem(4, "Rally"), newsItem(4, "old")})));
    tapAndSettle("OK");
    // The log was not cleared, so it holds the refused send at index 0 and the accepted one at
    // index 1.
    ASSERT_EQ(requestsTo("news/broadcast_message").size(), 2u);
    EXPECT_EQ(requestsTo("news/broadcast_message")[1].field("comment"), "Rally");
    // The list object is the same one, rebuilt in place, but its edit box is asked for again
    // because the composer is new.
    EXPECT_EQ(list->getEditBox()->getText(), "") << "a fresh composer";
    EXPECT_EQ(cardTypes(list).size(), 2u);
    EXPECT_NE(app->findShownText("Rally"), nullptr);
    // The scroll view holds the grown list from its top.
    engine::ScrollView* scroll = MainView::runningMainView()->getScrollView();
    // The inner container is never shorter than the view. With a view of 600, a list of 900 gives
    // 900 and a list of 400 gives 600.
    EXPECT_FLOAT_EQ(scroll->getInnerContainerSize().height,
                    std::max(list->getContentSize().height, scroll->getViewSize().height));
    // Y counts upwards, so the list's top meets the container's: a list of 400 in a container of
    // 600 sits at 200, and one that fills it sits at 0.
    EXPECT_FLOAT_EQ(list->getPositionY(),
                    scroll->getInnerContainerSize().height - list->getContentSize().height);
}

}  // namespace
