// The news card: what each kind of news item draws, and where its buttons and portrait lead.

#include <fstream>
#include <string>
#include <vector>

#include "core/VtLangHandler.h"
#include "engine/FileUtils.h"
#include "engine/Label.h"
#include "engine/MenuItemImage.h"
#include "engine/Sprite.h"
#include "popups/NewsBox.h"
#include "server/http/RouteOverride.h"
#include "tests/scenes/DialogTestFixture.h"
#include "tests/support/ScratchDirectory.h"

namespace {

using engine::headless::NodeFinder;
using testsupport::setDocument;

// The texts a card shows, in drawing order.
std::vector<std::string> cardTexts(const engine::Node* card) {
    std::vector<std::string> texts;
    for (auto* label : NodeFinder::byType<engine::Label>(card)) {
        if (!label->getString().empty()) texts.push_back(label->getString());
    }
    return texts;
}

bool contains(const std::vector<std::string>& texts, const std::string& text) {
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

engine::Label* labelOf(const engine::Node* card, const std::string& text) {
    for (auto* label : NodeFinder::byType<engine::Label>(card)) {
        if (label->getString() == text) return label;
    }
    return nullptr;
}

// The portrait of a card from nation 4: the image item showing its picture.
engine::MenuItemImage* portraitOf(const engine::Node* card) {
    for (auto* item : NodeFinder::byType<engine::MenuItemImage>(card)) {
        for (auto* sprite : NodeFinder::byType<engine::Sprite>(item)) {
            if (sprite->getFile() == "image/leader/thum_04.png") return item;
        }
    }
    return nullptr;
}

// A news item of a type from a sender, with its details as the server sends them: a text.
std::string item(int type, const std::string& details, int sender = 1234) {
    rapidjson::Document record(rapidjson::kObjectType);
    auto& allocator = record.GetAllocator();
    record.AddMember("sender_id", sender, allocator);
    record.AddMember("news_type", type, allocator);
    record.AddMember("sender_name", "Dren Holt", allocator);
    record.AddMember("nation_id", 4, allocator);
    record.AddMember("create_datetime", "2024-03-02 18:40", allocator);
    record.AddMember("news_data", rapidjson::Value(details.c_str(), allocator), allocator);
    return testsupport::jsonText(record);
}

class NewsBoxTest : public dialogs::DialogTest {
protected:
    // A card built from the record's text, on the main scene's canvas so that it can be tapped.
    NewsBox* showCard(const std::string& record) {
        rapidjson::Document parsed;
        parsed.Parse(record.c_str());
        NewsBox* card = NewsBox::create(parsed);
        EXPECT_NE(card, nullptr);
        if (card) MainView::runningMainView()->getCanvas()->addChild(card, MainView::kPopupZOrder);
        return card;
    }
};

struct CardCase {
    const char* name;
    int type;
    const char* details;
    int level;
    std::vector<std::string> shown;
    std::vector<std::string> absent;
    float height;
};

// Heights: the headless text is 24 high a line at 20 points and a button 70 (the size list's);
// every card ends in 10 of space.
const CardCase kCards[] = {
    // 24+20 headline, 24 win line, 24 figures, topped up to 120; 24+5 time; 70+10 buttons.
    {"RaidWin",
     2,
     R"({"isWin":true,"use_stamina":50,"xp":1200,"health":-5,"enemy_trophy_change":0})",
     76,
     {"msg_raid_attack", "msg_raid_win", "+1,200 EXP", "-5 Health", "+0 Trophy", "2024-03-02 18:40",
      "Battle", "Raid"},
     {"msg_battle_attack"},
     239.0f},
    {"BattleLossWithOil",
     2,
     R"({"isWin":false,"use_stamina":49,"coin":-500,"oil":-300,"health":7,)"
     R"("enemy_trophy_change":-12})",
     75,
     {"msg_battle_attack", "msg_battle_lose", "-$ 500", "7 Health", "-12 Trophy", "-300", "Battle"},
     {"Raid", "msg_raid_lose"},
     239.0f},
    {"BattleLossWithoutOil",
     2,
     R"({"isWin":1,"use_stamina":51,"coin":1234567,"oil":0,"health":0,"enemy_trophy_change":3})",
     12,
     {"msg_battle_lose", "$ 1,234,567", "+3 Trophy"},
     {"0"},
     239.0f},
    {"BattleWithoutOutcome", 2, R"({"xp":5})", 80, {}, {"msg_battle_attack", "Battle"}, 10.0f},
    // 25+20 header, 65+5 comment, 24+10 time: never topped up.
    {"Message",
     1,
     R"({"comment":"Hold the bridge"})",
     12,
     {"Dren Holt", "'s message :", "Hold the bridge", "2024-03-02 18:40"},
     {},
     159.0f},
    {"MessageWithoutDetails", 1, "not json", 12, {"Dren Holt", "2024-03-02 18:40"}, {}, 89.0f},
    {"Broadcast",
     4,
     R"({"comment":"Rally at dawn"})",
     12,
     {"'s message :", "Rally at dawn"},
     {},
     159.0f},
    // 25+20 header, 24+24 boss lines, topped up to 120; 24+5 time; a 70 high Join; 10.
    {"Boss",
     3,
     R"({"boss_id":"7","battle_id":88})",
     12,
     {"user_boss_start", "Boss : ", "Ironclad[Lv. 30]", "Reward : ", "$ 5,000", "Join"},
     {},
     229.0f},
    {"BossTheAnswerDoesNotDescribe",
     3,
     R"({"boss_id":"8"})",
     12,
     {"user_boss_start", "Join"},
     {"Boss : "},
     229.0f},
    {"TypeZero", 0, R"({"comment":"x"})", 12, {}, {"x", "Dren Holt"}, 10.0f},
    {"TypeFive", 5, R"({"comment":"x"})", 12, {}, {"x", "Dren Holt"}, 10.0f},
};

TEST_F(NewsBoxTest, EachKindOfItemDrawsItsLines) {
    openWithPlayer();
    setDocument(GameData::getInstance()->m_newsDoc,
                R"({"result_code":0,"boss_data":{"7":{"boss_name":"Ironclad","level":30,)"
                R"("grade":7,"reward":5000}}})");
    for (const CardCase& c : kCards) {
        SCOPED_TRACE(c.name);
        GameData::getInstance()->m_userDoc["g_user_info"]["level"].SetInt(c.level);
        NewsBox* card = showCard(item(c.type, c.details));
        ASSERT_NE(card, nullptr);
        const auto texts = cardTexts(card);
        for (const auto& text : c.shown) EXPECT_TRUE(contains(texts, text)) << text;
        for (const auto& text : c.absent) EXPECT_FALSE(contains(texts, text)) << text;
        EXPECT_FLOAT_EQ(card->getContentSize().height, c.height);
        EXPECT_FLOAT_EQ(card->getContentSize().width, 640.0f);
        EXPECT_NE(portraitOf(card), nullptr);
        card->removeFromParent();
    }
}

TEST_F(NewsBoxTest, LinesTakeTheirColoursAndPlaces) {
    openWithPlayer();
    NewsBox* loss = showCard(
        item(2, R"({"isWin":false,"coin":-500,"oil":-300,"health":7,"enemy_trophy_change":-12})"));
    engine::Label* coin = labelOf(loss, "-$ 500");
    engine::Label* health = labelOf(loss, "7 Health");
    engine::Label* trophy = labelOf(loss, "-12 Trophy");
    ASSERT_TRUE(coin && health && trophy);
    EXPECT_EQ(coin->getTextColor(), engine::Color4B(255, 59, 18, 255));
    EXPECT_EQ(coin->getFontFile(), kNumberFont);
    EXPECT_FLOAT_EQ(health->getPositionX(), coin->getContentSize().width + 180.0f);
    EXPECT_FLOAT_EQ(trophy->getPositionX(),
                    health->getPositionX() + 20.0f + health->getContentSize().width);
    EXPECT_FLOAT_EQ(trophy->getPositionY(), coin->getPositionY()) << "one row";
    engine::Label* oil = labelOf(loss, "-300");
    ASSERT_NE(oil, nullptr);
    ASSERT_EQ(oil->getChildren().size(), 1u);
    EXPECT_EQ(dynamic_cast<engine::Sprite*>(oil->getChildren()[0].get())->getFile(),
              "image/common/icon_oil.png");

    // The portrait's top-left corner is 25 in from the left and 30 down from the top.
    engine::MenuItemImage* portrait = portraitOf(loss);
    ASSERT_NE(portrait, nullptr);
    const engine::Size size = portrait->getContentSize();
    EXPECT_FLOAT_EQ(portrait->getPositionX() - size.width / 2.0f, 25.0f);
    EXPECT_FLOAT_EQ(portrait->getPositionY() + size.height / 2.0f,
                    loss->getContentSize().height - 30.0f);
}

// Language texts are formats that take the sender's name; the name itself is never a format.
TEST_F(NewsBoxTest, HeadlineFillsTheSendersNameIntoTheLanguageText) {
    ScratchDirectory assets;
    std::filesystem::create_directories(assets.path() / "lang");
    std::ofstream(assets.file("lang/0.plist"))
        << R"(<?xml version="1.0" encoding="UTF-8"?><plist version="1.0"><dict>)"
        << R"(<key>msg_battle_attack</key><string>%s attacked you %n%d</string>)"
        << "</dict></plist>";
    engine::FileUtils::instance().setAssetRoot(assets.path().string());
    VtLangHandler::unload();
    openWithPlayer();
    rapidjson::Document record;
    record.Parse(item(2, R"({"isWin":true})").c_str());
    record["sender_name"].SetString("Evil %s%n");
    NewsBox* card = NewsBox::create(record);
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(contains(cardTexts(card), "Evil %s%n attacked you %n%d"));
    engine::FileUtils::instance().setAssetRoot(GAME_TEST_FIXTURES);
    VtLangHandler::unload();
}

TEST_F(NewsBoxTest, ButtonsAttackRaidAndJoin) {
    // Every attack takes place, whoever the sender is.
    answerWith("battle/battle_proc", R"({"result_code":0,"result_msg":""})");
    openWithPlayer(R"({"level":80})");
    showCard(item(2, R"({"isWin":true})"));
    tapAndSettle("Battle");
    tapAndSettle("Raid");
    const auto attacks = requestsTo("battle/battle_proc");
    ASSERT_EQ(attacks.size(), 2u);
    EXPECT_EQ(attacks[0].field("enemy_id"), "1234");
    EXPECT_EQ(attacks[0].field("stamina"), std::nullopt);
    EXPECT_EQ(attacks[1].field("enemy_id"), "1234");
    EXPECT_EQ(attacks[1].field("stamina"), "50");

    // The join is answered as accepted: the card's part ends with the request.
    server->setOverride("battle/boss_join",
                        gameserver::RouteOverride::cannedText(R"({"result_code":0})"));
    for (const char* details : {R"({"boss_id":"7","battle_id":88})", R"({"boss_id":"7"})"}) {
        server->clearLog();
        NewsBox* boss = showCard(item(3, details));
        tapAndSettle("Join");
        boss->removeFromParent();
        const auto joins = requestsTo("battle/boss_join");
        ASSERT_EQ(joins.size(), 1u);
        EXPECT_EQ(joins[0].field("battle_id"),
                  std::string(details).find("88") == std::string::npos ? "-1" : "88");
    }
}

// A battle report's portrait opens the attacker's profile with its action buttons (a negative
// id); any other card's the sender's own.
TEST_F(NewsBoxTest, PortraitOpensTheSendersProfile) {
    MainView* view = openWithPlayer();
    for (int type : {2, 1, 4}) {
        NewsBox* card = showCard(item(type, R"({"isWin":true,"comment":"hi"})"));
        ASSERT_TRUE(app->tap(portraitOf(card)));
        ASSERT_TRUE(settle());
        EXPECT_EQ(mainscene::MainSceneTest::screenCaption(view),
                  type == 2 ? "UserInfoLayer(29, -1234)" : "UserInfoLayer(29, 1234)");
        card->removeFromParent();
    }
}

}  // namespace
