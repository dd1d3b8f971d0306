// The bottom bar's buttons, the news badge and the home menu, driven by taps.

#include "MainSceneFixture.h"
#include "engine/Menu.h"
#include "engine/MenuItemSprite.h"
#include "engine/Scale9Sprite.h"
#include "scenes/PageIndex.h"
#include "ui/GroupMenu.h"

namespace mainscene {
namespace {

// One item is enough for a successful answer that lets the shop page open.
constexpr const char* kShopAnswer =
    R"({"result_code":0,"result_msg":"","shop_data":[{"item_id":1,"price":10}]})";

class BottomBarTest : public MainSceneTest {
protected:
    // Opens the main view on a page with the bar ready to tap. The player and the answers must be
    // in place before the view opens, and the log is cleared last, so routes() then lists only
    // what the test itself causes.
    MainView* openWithBar(int page, const std::string& info = kPlayer) {
        setUserInfo(info);
        answerWith("shop/main", kShopAnswer);
        answerWith("news/main", R"({"result_code":0,"result_msg":"","news_data":{}})");
        MainView* view = openMainView(page);
        app->step(2.1);  // the bar has slid in
        server->clearLog();
        return view;
    }
    // Counts all effects recorded so far, so a test compares the number before and after a tap.
    static size_t clicks() {
        return audio().callsOf(engine::RecordingAudioEngine::Op::PlayEffect).size();
    }
};

// Edits the player's JSON as text: "3" gives "news_count":3, while an empty count renames the key
// so that the document has no news_count. The key must appear in kPlayer exactly as written here,
// or replace() throws.
std::string withNewsCount(const std::string& count) {
    std::string info = kPlayer;
    const std::string key = R"("news_count":0)";
    info.replace(info.find(key), key.size(),
                 count.empty() ? R"("no_news":0)" : R"("news_count":)" + count);
    return info;
}

TEST_F(BottomBarTest, EachButtonOpensItsPage) {
    struct ButtonCase {
        const char* text;
        // The requests are compared in order, so Science must ask for missions before units.
        std::vector<std::string> requests;
        const char* caption;
        int newest;
    };
    const std::vector<ButtonCase> cases = {
        // The news screen's first text is its Battle tab.
        {"News", {"news/main"}, "Battle", kPageIndexNewsBattle},
        {"Science", {"mission/main", "unit/main"}, "MissionLayer(0)", kPageIndexMission},
        {"Battle", {"battle/wanted_list_count"}, "BattleLayer(3)", kPageIndexBattleList},
        {"Units", {"unit/main"}, "Units", kPageIndexUnit},
        {"Shop", {"shop/main"}, "ShopLayer(44)", kPageIndexShopItem},
        {"Home", {"user/main"}, "HomeLayer()", kPageIndexHome},
    };
    // One view serves all the cases, so each button is tapped from the page the previous one
    // opened; Home comes last and is reached from the shop.
    MainView* view = openWithBar(kPageIndexBank);
    for (const ButtonCase& c : cases) {
        SCOPED_TRACE(c.text);
        server->clearLog();
        const size_t clicksBefore = clicks();
        app->tapText(c.text);
        settle();
        EXPECT_EQ(routes(), c.requests);
        EXPECT_EQ(screenCaption(view), c.caption);
        EXPECT_EQ(GameData::getInstance()->m_pageHistory.back(), c.newest);
        // One tap gives one click sound, however many requests the page makes.
        EXPECT_EQ(clicks(), clicksBefore + 1);
        // A blocker or loading layer left behind would show that the page change had not finished
        // cleanly.
        EXPECT_EQ(view->getPageBlocker(), nullptr);
        EXPECT_EQ(view->getLoadingLayer(), nullptr);
    }
}

TEST_F(BottomBarTest, ShopButtonAsksForTheShopEveryTime) {
    MainView* view = openWithBar(kPageIndexBank);
    // The shop document is already filled, yet the tap must still send a request: stored data does
    // not replace asking.
    setDocument(GameData::getInstance()->m_shopDoc, kShopAnswer);
    app->tapText("Shop");
    // Checked before settle(), while the answer is still outstanding.
    EXPECT_NE(view->getLoadingLayer(), nullptr);
    EXPECT_EQ(screenCaption(view), "BankLayer(26)");  // the page opens only on the answer
    settle();
    EXPECT_EQ(screenCaption(view), "ShopLayer(44)");
    app->tapText("Shop");
    settle();
    EXPECT_EQ(routes(), (std::vector<std::string>{"shop/main", "shop/main"}));
    EXPECT_EQ(view->getLoadingLayer(), nullptr);

    // A refusal keeps the page and shows why.
    view->movePage(kPageIndexBank, false, -1, -1);
    answerWith("shop/main", R"({"result_code":-4,"result_msg":"Shop closed"})");
    app->tapText("Shop");
    settle();
    EXPECT_EQ(screenCaption(view), "BankLayer(26)");
    EXPECT_EQ(shownCount("Shop closed"), 1u);
    EXPECT_EQ(view->getPageBlocker(), nullptr);
}

// A shop page whose first load was refused stays newest in the history; the shop button's
// answer must still open the shop rather than be refused as the page already shown.
TEST_F(BottomBarTest, ShopButtonOpensTheShopAfterARefusedShopPage) {
    MainView* view = openWithBar(kPageIndexBank);
    answerWith("shop/main", R"({"result_code":-4,"result_msg":"Shop closed"})");
    // Opened by movePage and not by the button, so the shop enters the history although its load
    // is refused.
    view->movePage(kPageIndexShopItem, false, -1, -1);
    settle();
    ASSERT_EQ(screenCaption(view), "BankLayer(26)");
    app->tapText("OK");  // the refusal's message closes
    app->step(0.5);
    // From here the server accepts the same request it has just refused.
    answerWith("shop/main", kShopAnswer);
    app->tapText("Shop");
    settle();
    EXPECT_EQ(screenCaption(view), "ShopLayer(44)");
    EXPECT_EQ(view->getPageBlocker(), nullptr);
}

TEST_F(BottomBarTest, NewsButtonOnTheNewsPageOnlyJumpsAndClicks) {
    MainView* view = openWithBar(kPageIndexBank);
    app->tapText("News");
    settle();
    // The reference keeps the old screen alive, so a new screen cannot take its address and pass
    // the comparison below by chance.
    const engine::RefPtr<engine::Node> screen(view->getCurrentScreen());
    const size_t clicksBefore = clicks();
    app->step(1.5);
    app->tapText("News");
    settle();
    EXPECT_EQ(view->getCurrentScreen(), screen.get());
    EXPECT_EQ(clicks(), clicksBefore + 1);
    // The selected icon of the news button is jumping.
    auto* newsItem = dynamic_cast<engine::MenuItemSprite*>(view->getBottomMenu()->getChildByTag(2));
    ASSERT_NE(newsItem, nullptr);
    // The jump runs on a child of the selected image, not on the menu item, so the running action
    // is looked for there.
    EXPECT_EQ(newsItem->getSelectedImage()->getChildByTag(100)->getNumberOfRunningActions(), 1u);
}

TEST_F(BottomBarTest, NewsBadgeShowsTheUnreadCount) {
    struct BadgeCase {
        std::string count;  // "" leaves news_count out
        bool visible;
        std::string text;
    };
    // The badge hides at zero only: a document without the count shows -1 and keeps the badge
    // visible.
    for (const BadgeCase& c :
         {BadgeCase{"0", false, "0"}, BadgeCase{"3", true, "3"}, BadgeCase{"", true, "-1"}}) {
        SCOPED_TRACE(c.text);
        // Every case starts from a cleared store, so the device parameter is set again before the
        // view opens.
        resetStore();
        GameData::setParamDevice(server->cipher().encipherWithBase64("main scene test device"));
        MainView* view = openWithBar(kPageIndexBank, withNewsCount(c.count));
        EXPECT_EQ(view->getNewsBadge()->isVisible(), c.visible);
        EXPECT_EQ(view->getNewsBadgeLabel()->getString(), c.text);
    }
}

TEST_F(BottomBarTest, NewsBadgeFollowsTheUserDocument) {
    MainView* view = openWithBar(kPageIndexBank, withNewsCount("3"));
    // The argument is added to the stored count: 3 and 2 make 5, in the label and in the document
    // alike.
    view->renderNewsCountBadge(2);
    EXPECT_EQ(view->getNewsBadgeLabel()->getString(), "5");
    EXPECT_EQ(userInt("news_count"), 5);

    // The bar's one-second tick brings the badge in line with the document.
    GameData::getInstance()->m_userDoc["g_user_info"]["news_count"].SetInt(0);
    app->step(1.0);
    EXPECT_FALSE(view->getNewsBadge()->isVisible());
    EXPECT_EQ(view->getNewsBadgeLabel()->getString(), "0");

    // The count is now 0, so adding -1 gives -1; it is not held at zero, and the badge shows
    // again.
    view->renderNewsCountBadge(-1);
    EXPECT_TRUE(view->getNewsBadge()->isVisible());
    EXPECT_EQ(view->getNewsBadgeLabel()->getString(), "-1");
}

TEST_F(BottomBarTest, HomeMenuOpensSettingsHospitalAndBank) {
    struct EntryCase {
        const char* text;
        const char* caption;
    };
    MainView* view = openWithBar(kPageIndexHome);
    for (const EntryCase& c :
         {EntryCase{"menu_pop_1", "Option"}, EntryCase{"menu_pop_2", "HospitalLayer()"},
          EntryCase{"menu_pop_3", "BankLayer(26)"}}) {
        SCOPED_TRACE(c.text);
        // The previous entry left the home page, so each pass goes back there before opening the
        // menu.
        view->movePage(kPageIndexHome, true, -1, -1);
        settle();
        view->showMenu();
        ASSERT_NE(view->getMenuPopup(), nullptr);
        EXPECT_EQ(view->getMenuPopup()->getLocalZOrder(), MainView::kPopupZOrder);
        app->step(1.0);  // popped in
        EXPECT_EQ(engine::headless::NodeFinder::byText(view->getMenuPopup(), "Menu").size(), 1u);
        app->tapText(c.text);
        settle();
        // Choosing an entry must also close the menu, and the count of its labels below confirms
        // that nothing of it is still shown.
        EXPECT_EQ(view->getMenuPopup(), nullptr);
        EXPECT_EQ(screenCaption(view), c.caption);
        EXPECT_EQ(shownCount("menu_pop_1"), 0u);
    }
}

TEST_F(BottomBarTest, HomeMenuEntriesStandInARowAndCloseLeavesThePage) {
    MainView* view = openWithBar(kPageIndexHome);
    view->showMenu();
    app->step(1.0);
    std::vector<float> xs;
    for (const char* text : {"menu_pop_1", "menu_pop_2", "menu_pop_3"}) {
        engine::Node* label = app->findShownText(text);
        ASSERT_NE(label, nullptr);
        // The label sits inside its entry, so the parent's position is the one that shows the row.
        xs.push_back(label->getParent()->getPositionX());
        EXPECT_EQ(label->getParent()->getPositionY(), 610.0f);
    }
    // Half of 600 is 300, so the entries stand at 120, 300 and 480.
    const float middle = 600.0f * 0.5f;  // the box's width in this test
    EXPECT_EQ(xs, (std::vector<float>{middle - 180.0f, middle, middle + 180.0f}));

    // The menu swallows every touch beneath it.
    server->clearLog();
    app->tapText("Battle");
    settle();
    EXPECT_EQ(screenCaption(view), "HomeLayer()");
    app->tapText("CLOSE");
    EXPECT_EQ(view->getMenuPopup(), nullptr);
    EXPECT_EQ(screenCaption(view), "HomeLayer()");
    EXPECT_TRUE(routes().empty());
}

TEST_F(BottomBarTest, SkillPointPopupAndHomeMenuKeepTheirOwnFields) {
    MainView* view = openWithBar(kPageIndexHome);
    view->showMenu();
    // Opened while the menu is still up, so both popups exist at once; a shared field would lose
    // one of them.
    view->showSkillPoint();
    ASSERT_NE(view->getMenuPopup(), nullptr);
    ASSERT_NE(view->getSkillPointPopup(), nullptr);
    app->step(1.0);
    app->tapText("CLOSE");  // the popup on top: skill points
    EXPECT_EQ(view->getSkillPointPopup(), nullptr);
    // The first CLOSE must remove only the skill point popup and leave the menu for the second.
    ASSERT_NE(view->getMenuPopup(), nullptr);
    app->tapText("CLOSE");
    EXPECT_EQ(view->getMenuPopup(), nullptr);
    // Both popups have a CLOSE button, so a count of zero means neither is left on the screen.
    EXPECT_EQ(shownCount("CLOSE"), 0u);
}

}  // namespace
}  // namespace mainscene
