// The home screen: the card, the page buttons, the tickers and the tutorial's last step.

#include <string>
#include <vector>

#include "HomeFixture.h"
#include "engine/Button.h"
#include "engine/LayerColor.h"
#include "engine/MenuItemSprite.h"
#include "engine/Sprite.h"
#include "engine/headless/NodeFinder.h"
#include "popups/TutorialPopup.h"
#include "ui/CommonButton.h"

namespace home {
namespace {

using engine::headless::NodeFinder;

constexpr const char* kPlayer =
    R"({"user_id":7,"user_name":"Ada","user_code":"1234567890","trophy":"1850","level":12,)"
    R"("nation_id":3,"friend_count":2,"tutorial_step":4,"cash":100,)"
    R"("wonder_effect":{"CASH":0}})";

// The player with members in front, where they win over the same members later on.
std::string playerWith(const std::string& members) {
    std::string player = kPlayer;
    player.insert(1, members + ",");
    return player;
}

template <class T>
std::vector<T*> shownOfType(const engine::Node* root) {
    std::vector<T*> shown;
    for (T* node : NodeFinder::byType<T>(root)) {
        if (NodeFinder::isShown(node)) shown.push_back(node);
    }
    return shown;
}

size_t spritesOf(const engine::Node* root, const std::string& file) {
    size_t count = 0;
    for (auto* sprite : shownOfType<engine::Sprite>(root)) count += sprite->getFile() == file;
    return count;
}

// The y of every line of a ticker layer, in the order the lines were placed.
std::vector<float> lineHeights(const engine::Node* layer) {
    std::vector<float> heights;
    for (const auto& line : layer->getChildren()) heights.push_back(line->getPositionY());
    return heights;
}

using HomeLayerTest = HomeTest;

struct ClanCase {
    const char* name;
    std::string members;
    std::string cardText;
    int page;
};

// The card's clan part: "No Guild" with the Join Guild button to the clan search, or the clan's
// name with its logo to the clan page.
TEST_F(HomeLayerTest, ClanPartFollowsTheClanRecord) {
    const std::vector<ClanCase> cases = {
        {"missing", "", "No Guild", kPageIndexGuildSearch},
        {"null", R"(,"g_clan_info":null)", "No Guild", kPageIndexGuildSearch},
        {"clan", R"(,"g_clan_info":{"clan_logo":3,"clan_name":"Iron Wolves"})", "Iron Wolves",
         kPageIndexGuildMain},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        answerUserMain(kPlayer, c.members);
        HomeLayer* home = openHome();
        ASSERT_NE(home, nullptr);
        EXPECT_NE(app->findShownText(c.cardText), nullptr);
        // The card's button is a menu item; the Guild page button carries page 30 too.
        std::vector<engine::Node*> items;
        for (const int page : {kPageIndexGuildSearch, kPageIndexGuildMain}) {
            for (engine::Node* node : NodeFinder::byTag(home, page)) {
                if (dynamic_cast<engine::MenuItemSprite*>(node)) items.push_back(node);
            }
        }
        ASSERT_EQ(items.size(), 1u);
        EXPECT_EQ(items.front()->getTag(), c.page);
        app->tap(items.front());
        settle();
        EXPECT_EQ(MainView::runningMainView()->getPageIndex(), c.page);
    }
}

TEST_F(HomeLayerTest, UserCodeIsShownInGroupsAndCopiedWhole) {
    const std::vector<std::pair<std::string, std::string>> codes = {
        {"1234567890", "123 456 7890"}, {"12345", "123 45 "}, {"", "  "}};
    for (const auto& [code, shown] : codes) {
        SCOPED_TRACE(code);
        answerUserMain(playerWith(R"("user_code":")" + code + "\""));
        HomeLayer* home = openHome();
        ASSERT_NE(home, nullptr);
        EXPECT_EQ(NodeFinder::byText(home, shown).size(), 1u);
    }
    answerUserMain(kPlayer);
    ASSERT_NE(openHome(), nullptr);
    host->clearCalls();
    ASSERT_TRUE(app->tapText("Copy"));
    const auto copies = host->callsOf(engine::HostBridge::Method::CopyToClipboard);
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(copies[0].arguments, (std::vector<std::string>{"AllianceCode", "1234567890"}));
    EXPECT_NE(app->findShownText("copied"), nullptr) << "the success alert";
}

// The card's trophy count, sent as text or as a number; and as the local server's rules send it.
TEST_F(HomeLayerTest, TrophyIsShownWhetherSentAsTextOrNumber) {
    const struct {
        const char* name;
        std::string trophy;  // JSON
        std::string shown;
    } cases[] = {
        {"text", R"("1850")", "1850"},
        {"number", "1850", "1850"},
        {"past 32 bits", "2147483648", "2147483648"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        answerUserMain(playerWith(R"("trophy":)" + c.trophy));
        HomeLayer* home = openHome();
        ASSERT_NE(home, nullptr);
        EXPECT_EQ(NodeFinder::byText(home, c.shown).size(), 1u);
    }

    server->clearOverrides();
    std::string error;
    ASSERT_TRUE(server->seatFixture("main scene test device", "veteran", error)) << error;
    HomeLayer* home = openHome();
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(NodeFinder::byText(home, "1850").size(), 1u) << "the veteran's trophies";
}

struct ButtonCase {
    const char* caption;
    int page;
    const char* route;  // the page's data request, or null
};

TEST_F(HomeLayerTest, PageButtonsMoveToTheirPages) {
    const std::vector<ButtonCase> cases = {
        {"BossBattle", kPageIndexBossWorldList, "battle/boss_world_list"},
        {"Building", kPageIndexBuilding, nullptr},
        {"Alliance", kPageIndexAllianceInvite, nullptr},
        {"Profile", kPageIndexProfile, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caption);
        answerUserMain(kPlayer);
        ASSERT_NE(openHome(), nullptr);
        server->clearLog();
        audio().clearCalls();
        ASSERT_TRUE(app->tapText(c.caption));
        settle();
        EXPECT_EQ(MainView::runningMainView()->getPageIndex(), c.page);
        const auto played = audio().callsOf(engine::RecordingAudioEngine::Op::PlayEffect);
        ASSERT_FALSE(played.empty());
        EXPECT_EQ(played.front().path, CommonButton::kClickSound);
        if (c.route) {
            EXPECT_EQ(routes(), (std::vector<std::string>{c.route}));
        }
    }
    answerUserMain(kPlayer);
    MainView* view = openMainView(kPageIndexHome);
    ASSERT_TRUE(app->tapText("Menu"));
    EXPECT_NE(view->getMenuPopup(), nullptr);
}

// Badges for running events and the gem count only where the figures say so.
TEST_F(HomeLayerTest, BadgesAndGemCountFollowTheirFigures) {
    answerUserMain(playerWith(R"("wonder_effect":{"CASH":5})"),
                   R"(,"notification":{"boss_battle":1,"team_battle":0,"guild_war":"2"})");
    HomeLayer* home = openHome();
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(spritesOf(home, "image/home/ing_en.png"), 2u) << "boss battle and clan war";
    EXPECT_NE(app->findShownText("5"), nullptr);
    EXPECT_NE(app->findShownText("2"), nullptr) << "the alliance count";

    answerUserMain(kPlayer);
    home = openHome();
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(spritesOf(home, "image/home/ing_en.png"), 0u);
    EXPECT_EQ(app->findShownText("0"), nullptr) << "no gem count of 0";
}

// The top ticker slides a notice in to x 40 in 1.5 s; the bottom one starts full, its first
// two lines at y 41 and 19 and the third entering at -3, each stepping up 22 in 1.5 s.
TEST_F(HomeLayerTest, TickersMoveWithTheClock) {
    answerUserMain(kPlayer,
                   R"(,"top_line_notice":[{"grade":9,"user_name":"Orrin","contents":"drew"}],)"
                   R"("world_msg":[{"user_name":"Ivo","contents":"hi"},)"
                   R"({"user_name":"Sela","contents":"yo"}])");
    HomeLayer* home = openHome();
    ASSERT_NE(home, nullptr);
    engine::Node* topLayer = home->getTopLineLayer();
    ASSERT_EQ(topLayer->getChildrenCount(), 1u);
    engine::Node* notice = topLayer->getChildren()[0].get();
    EXPECT_FLOAT_EQ(notice->getPositionX(), 675.0f);
    EXPECT_EQ(lineHeights(home->getBotLineLayer()), (std::vector<float>{41.0f, 19.0f, -3.0f}));
    EXPECT_EQ(home->getBotLineIndex(), 1) << "the third line wrapped to the first entry";

    app->step(1.5);
    EXPECT_FLOAT_EQ(notice->getPositionX(), 40.0f);
    EXPECT_EQ(lineHeights(home->getBotLineLayer()), (std::vector<float>{63.0f, 41.0f, 19.0f}));
    app->step(2.0);  // 3.5 s: the next notice and the next line
    EXPECT_EQ(topLayer->getChildrenCount(), 2u);
    EXPECT_FLOAT_EQ(topLayer->getChildren()[1]->getPositionX(), 675.0f);
    EXPECT_EQ(home->getBotLineLayer()->getChildrenCount(), 4u);
    EXPECT_FLOAT_EQ(home->getBotLineLayer()->getChildren()[3]->getPositionY(), -3.0f);
}

TEST_F(HomeLayerTest, SingleWorldMessageFillsBothFirstLines) {
    answerUserMain(kPlayer, R"(,"world_msg":[{"user_name":"Ivo","contents":"hi"}])");
    HomeLayer* home = openHome();
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(lineHeights(home->getBotLineLayer()), (std::vector<float>{41.0f, 41.0f, -3.0f}));
    EXPECT_EQ(home->getTopLineLayer()->getChildrenCount(), 0u) << "no notices, no line";
}

TEST_F(HomeLayerTest, TutorialStepThreeOpensTheTutorialAndNoBanner) {
    answerUserMain(playerWith(R"("tutorial_step":3)"),
                   R"(,"banner_no":1,"banner":[{"img":")" + pictureUrl("banner_world_boss.jpg") +
                       R"(","file":"boss","type":2,"link":""}])");
    HomeLayer* home = openHome();
    ASSERT_NE(home, nullptr);
    EXPECT_FALSE(NodeFinder::byType<TutorialPopup>(MainView::runningMainView()).empty());
    EXPECT_EQ(home->getBannerPopup(), nullptr);
    EXPECT_EQ(picturesRequested(), 0u);
}

}  // namespace
}  // namespace home
