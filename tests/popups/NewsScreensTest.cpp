// The news screen and the world chat as the veteran plays them against the local game server.

#include <memory>
#include <string>
#include <vector>

#include "engine/Button.h"
#include "engine/EditBox.h"
#include "engine/HeadlessTextMeasurer.h"
#include "engine/Label.h"
#include "engine/MenuItem.h"
#include "engine/Sprite.h"
#include "popups/MessageLayer.h"
#include "popups/NewsBox.h"
#include "popups/NewsLayer.h"
#include "popups/WorldMsgLayer.h"
#include "server/world/PlayerStore.h"
#include "tests/scenes/DialogTestFixture.h"
#include "ui/CommonTab2.h"

namespace {

using engine::headless::NodeFinder;
using gameserver::RouteOverride;

// The veteran (2001, news_count 2: a battle report and a message unread) seated on this device.
class NewsScreensTest : public dialogs::DialogTest {
protected:
    // The base set-up has to run first, because the seating below works on its server. If the
    // fixture can't be seated, the test stops here with the server's error text.
    void SetUp() override {
        DialogTest::SetUp();
        std::string error;
        ASSERT_TRUE(server->seatFixture(kDevice, "veteran", error)) << error;
    }
    // The page parameter goes to the news screen as movePage's third argument. A helper that
    // returns a value can't use ASSERT, so a failed settle is recorded here and the caller carries
    // on with the view.
    MainView* openNews(int param = -1) {
        MainView* view = openWithPlayer();
        view->movePage(kPageIndexNewsBattle, false, param, -1);
        EXPECT_TRUE(settle());
        app->stepFrames(1);
        return view;
    }
    // Null when the current screen is of another type, which is how the tests notice that the page
    // didn't open.
    NewsLayer* news(MainView* view) const {
        return dynamic_cast<NewsLayer*>(view->getCurrentScreen());
    }
    // Taps the tab of the news screen with that id.
    void tapTab(NewsLayer* screen, int id) {
        // The tab bar's ids and buttons run in parallel, so the position of the id picks the
        // button. The id must be in the bar: for an unknown one the position would lie past the
        // last button.
        const auto& ids = screen->getTabBar()->getIds();
        const auto at = std::find(ids.begin(), ids.end(), id) - ids.begin();
        app->tap(screen->getTabBar()->getButtons()[static_cast<size_t>(at)]);
        // A failed ASSERT leaves only this helper, and the calling test goes on.
        ASSERT_TRUE(settle());
        app->stepFrames(1);
    }
    // The selected tab is recognised by its button no longer taking touches. The id must be one of
    // the bar's.
    static bool highlighted(NewsLayer* screen, int id) {
        const auto& ids = screen->getTabBar()->getIds();
        const auto at = std::find(ids.begin(), ids.end(), id) - ids.begin();
        return !screen->getTabBar()->getButtons()[static_cast<size_t>(at)]->isTouchEnabled();
    }
    static std::string worldDevice(int userId) {
        return gameserver::PlayerStore::kWorldPlayerPrefix + std::to_string(userId);
    }
    // Reads the count from the server's own record of that device, not from the screen. A device
    // without a record is parsed as an empty object.
    long long newsCountOf(const std::string& device) const {
        rapidjson::Document info;
        info.Parse(server->userInfo(device).value_or("{}").c_str());
        return getInt(GameData::getSubDictionary_json(info, "news_count"));
    }
};

TEST_F(NewsScreensTest, TabsAskForTheirTypeAndReadingClearsTheBadge) {
    MainView* view = openNews();
    NewsLayer* screen = news(view);
    ASSERT_NE(screen, nullptr);
    struct Case {
        int tab;
        const char* type;
        const char* shown;
    };
    // The type asked for doesn't follow the tab order: tab 40 sends 2, while tab 42 sends 1.
    const Case cases[] = {
        {40, "2", "msg_battle_lose"},
        {41, "3", "Iron Colossus[Lv. 10]"},
        {42, "1", "The eastern wall needs more guns."},
        {43, "4", "Muster at the river crossing at dawn."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tab);
        // Tab 40 is already open after openNews, and its request is the one checked in the first
        // round.
        if (c.tab != 40) tapTab(screen, c.tab);
        const auto asked = requestsTo("news/main");
        ASSERT_FALSE(asked.empty());
        // The log keeps growing over the rounds, so the last entry is the request of the current
        // tab.
        EXPECT_EQ(asked.back().field("type"), c.type);
        EXPECT_EQ(asked.back().field("target_id"), "0");
        EXPECT_EQ(screen->getTabIndex(), c.tab);
        EXPECT_NE(app->findShownText(c.shown), nullptr);
        if (c.tab == 40) {
            // The battle report read, the message not yet: the badge shows 1.
            app->step(1.0);
            ASSERT_NE(view->getNewsBadge(), nullptr);
            EXPECT_TRUE(view->getNewsBadge()->isVisible());
            EXPECT_EQ(view->getNewsBadgeLabel()->getString(), "1");
        }
    }
    // The message read: news_count 0 from the answer hides the badge within a second.
    EXPECT_EQ(testsupport::userInt("news_count"), 0);
    app->step(1.0);
    // Either a missing badge or a hidden one passes.
    EXPECT_FALSE(view->getNewsBadge() && view->getNewsBadge()->isVisible());
}

TEST_F(NewsScreensTest, RefusedTabPutsTheShownListsTabBack) {
    MainView* view = openNews();
    NewsLayer* screen = news(view);
    ASSERT_NE(screen, nullptr);
    // Set only after the screen has opened, so the battle reports load normally and just the
    // tapped tab is refused.
    server->setOverride("news/main",
                        RouteOverride::cannedText(R"({"result_code":-3,"result_msg":"Busy"})"));
    tapTab(screen, kPageIndexNewsMsg);
    EXPECT_NE(app->findShownText("Busy"), nullptr);
    EXPECT_EQ(screen->getTabIndex(), kPageIndexNewsBattle);
    EXPECT_TRUE(highlighted(screen, kPageIndexNewsBattle));
    EXPECT_FALSE(highlighted(screen, kPageIndexNewsMsg));
    // The screen and the list layer each report a tab index, and both must be back on the battle
    // tab.
    EXPECT_EQ(screen->getMessageLayer()->getTabIndex(), kPageIndexNewsBattle);
    EXPECT_NE(app->findShownText("msg_battle_lose"), nullptr) << "the battle reports stay";
    EXPECT_EQ(view->getLoadingLayer(), nullptr);
}

TEST_F(NewsScreensTest, PageParameterIsTheMessageTabsRecipient) {
    for (int param : {-1, 0, 2002}) {
        MainView* view = openNews(param);
        ASSERT_NE(news(view), nullptr);
        // Any negative parameter counts as no recipient: -1 gives 0, while 0 and 2002 come through
        // unchanged.
        EXPECT_EQ(news(view)->getTargetUserId(), param < 0 ? 0 : param);
    }
}

TEST_F(NewsScreensTest, BroadcastReachesTheAlliesAndShowsAtOnce) {
    MainView* view = openNews();
    NewsLayer* screen = news(view);
    tapTab(screen, kPageIndexNewsBroadcast);
    app->typeText(" a&b ");
    app->tapText("OK");
    ASSERT_TRUE(settle());
    app->stepFrames(1);
    const auto sent = requestsTo("news/broadcast_message");
    ASSERT_EQ(sent.size(), 1u);
    // The blanks are trimmed and the ampersand is escaped, since a raw one would end the field
    // after "a". The ampersands around the pattern show that nothing else is left in the value.
    EXPECT_NE(sent[0].body.find("&comment=a%26b&"), std::string::npos) << sent[0].body;
    EXPECT_NE(app->findShownText("a&b"), nullptr);
    EXPECT_EQ(screen->getMessageLayer()->getEditBox()->getText(), "");
    EXPECT_EQ(newsCountOf(worldDevice(2003)), 1);
    EXPECT_EQ(newsCountOf(worldDevice(2006)), 1);
}

TEST_F(NewsScreensTest, MessageFromAProfileGoesToThatPlayer) {
    MainView* view = openNews(2002);
    tapTab(news(view), kPageIndexNewsMsg);
    app->typeText("Hold fast");
    app->tapText("OK");
    ASSERT_TRUE(settle());
    const auto sent = requestsTo("news/news_send");
    ASSERT_EQ(sent.size(), 1u);
    // The recipient comes from the page parameter given to openNews; nothing on the message tab
    // chooses it.
    EXPECT_EQ(sent[0].field("target_id"), "2002");
    EXPECT_EQ(newsCountOf(worldDevice(2002)), 1);
}

// --- World chat
// -----------------------------------------------------------------------------------

class WorldChatTest : public NewsScreensTest {
protected:
    MainView* openChat() {
        MainView* view = openWithPlayer();
        view->movePage(kPageIndexWorldMsg, false, -1, -1);
        EXPECT_TRUE(settle());
        app->stepFrames(1);
        return view;
    }
    static WorldMsgLayer* chat(MainView* view) {
        return dynamic_cast<WorldMsgLayer*>(view->getCurrentScreen());
    }
};

TEST_F(WorldChatTest, SendingPostsTheTrimmedLineAndShowsTheNewFirstPage) {
    MainView* view = openChat();
    const auto opened = requestsTo("user/worldmsg");
    // Opening the chat already posts to the route that sending uses, with an empty msg. That
    // request is counted again below.
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].field("page"), "1");
    EXPECT_EQ(opened[0].field("msg"), "");
    ASSERT_NE(chat(view), nullptr);
    EXPECT_NE(app->findShownText("no_message"), nullptr);
    EXPECT_NE(app->findShownText("world_msg_desc"), nullptr);

    // Blanks only: nothing is sent and the box is emptied.
    chat(view)->getEditBox()->setText(" \t \v");
    app->tapText("OK");
    EXPECT_EQ(chat(view)->getEditBox()->getText(), "");
    // No loading layer means no request was started. The count of two further down confirms it:
    // the opening and the one real line.
    EXPECT_EQ(view->getLoadingLayer(), nullptr);

    app->typeText("  x&y  ");
    app->tapText("OK");
    ASSERT_TRUE(settle());
    app->stepFrames(1);
    const auto sent = requestsTo("user/worldmsg");
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1].field("msg"), "x&y");
    // The field above is the decoded value; the raw body shows that the ampersand was escaped on
    // the way.
    EXPECT_NE(sent[1].body.find("msg=x%26y"), std::string::npos);
    EXPECT_NE(app->findShownText("x&y"), nullptr);
    EXPECT_NE(app->findShownText("Commander Vey"), nullptr);
    EXPECT_EQ(app->findShownText("no_message"), nullptr);
    EXPECT_EQ(chat(view)->getEditBox()->getText(), "") << "a fresh composer";

    // A refused line stays typed, and nothing is said.
    server->setOverride("user/worldmsg",
                        RouteOverride::cannedText(R"({"result_code":-6,"result_msg":"No"})"));
    app->typeText("again");
    app->tapText("OK");
    ASSERT_TRUE(settle());
    EXPECT_EQ(chat(view)->getEditBox()->getText(), "again");
    EXPECT_EQ(app->findShownText("No"), nullptr);
}

// Every code point is one point wide while it is installed, so that a line's width is its
// length.
class UnitWidthMeasurer : public engine::HeadlessTextMeasurer {
public:
    // Font and size are ignored, so 400 points hold exactly 400 letters and the line breaks can be
    // worked out by hand.
    float lineWidth(std::string_view utf8, const std::string&, float) const override {
        return static_cast<float>(codePointCount(utf8));
    }
    // The measurer is shared by all labels, so the destructor puts a standard one back even when
    // an ASSERT leaves the test early. Otherwise later tests would measure with unit widths.
    struct Installed {
        Installed() { engine::Label::setTextMeasurer(std::make_shared<UnitWidthMeasurer>()); }
        ~Installed() {
            engine::Label::setTextMeasurer(std::make_shared<engine::HeadlessTextMeasurer>());
        }
    };
};

TEST_F(WorldChatTest, LinesWrapAtFourHundredPoints) {
    // Two messages around the limit: 800 letters fill two lines of 400 exactly, and the 801st
    // needs a third.
    const std::string answer =
        R"({"result_code":0,"result_msg":"","news_data":{"news_list":[)"
        R"({"sender_id":2003,"sender_name":"Tobin Sark","nation_id":1,"news_data":")" +
        std::string(800, 'a') +
        R"(","create_datetime":"today"},)"
        R"({"sender_id":2006,"sender_name":"Kael Orsik","nation_id":5,"news_data":")" +
        std::string(801, 'b') + R"(","create_datetime":"today"}]}})";
    server->setOverride("user/worldmsg", RouteOverride::cannedText(answer));
    // Must be in place before the chat opens and builds its labels. It needs a name, as an unnamed
    // temporary would be destroyed at the end of this statement.
    const UnitWidthMeasurer::Installed unitWidths;
    MainView* view = openChat();
    // Only the width is overridden, so the line height is still the headless measurer's own.
    const float line = engine::Label::getTextMeasurer().lineHeight("", 20.0f);
    for (const auto& [text, lines] :
         {std::pair{std::string(800, 'a'), 2}, std::pair{std::string(801, 'b'), 3}}) {
        engine::Node* label = app->findShownText(text);
        ASSERT_NE(label, nullptr);
        // The width is 400 for both texts, although the last line of the longer one holds a single
        // letter.
        EXPECT_FLOAT_EQ(label->getContentSize().width, 400.0f);
        EXPECT_FLOAT_EQ(label->getContentSize().height, line * static_cast<float>(lines));
    }
    EXPECT_NE(chat(view), nullptr);
}

TEST_F(WorldChatTest, PortraitOpensTheProfileAndBackGoesHome) {
    MainView* view = openChat();
    // A line has to be sent first so that the chat has a portrait to tap. Its sender is the
    // player, hence 2001 in the caption below.
    app->typeText("hello");
    app->tapText("OK");
    ASSERT_TRUE(settle());
    // The portrait's invisible button, tag 1.
    engine::Node* portrait = nullptr;
    for (auto* item : NodeFinder::byType<engine::MenuItem>(chat(view))) {
        if (item->getTag() == 1) portrait = item;
    }
    ASSERT_NE(portrait, nullptr);
    app->tap(portrait);
    ASSERT_TRUE(settle());
    EXPECT_EQ(mainscene::MainSceneTest::screenCaption(view), "UserInfoLayer(29, 2001)");

    openChat();
    // Cleared after the chat has loaded, so the first route in the log is the one the back button
    // caused.
    server->clearLog();
    engine::Node* back = nullptr;
    // The chat is looked up in the running main view, since it was opened a second time. The back
    // button is found through its picture, and the tap goes to the sprite's parent.
    for (auto* sprite : NodeFinder::byType<engine::Sprite>(chat(MainView::runningMainView()))) {
        if (sprite->getFile() == "image/common/btn_back.png") back = sprite->getParent();
    }
    ASSERT_NE(back, nullptr);
    app->tap(back);
    ASSERT_TRUE(settle());
    EXPECT_EQ(GameData::getInstance()->m_pageHistory.back(), kPageIndexHome);
    // Taking the front of an empty list would be undefined, so this check has to stop the test
    // first.
    ASSERT_FALSE(routes().empty());
    EXPECT_EQ(routes().front(), "user/main") << "the home page loads the player";
}

}  // namespace
