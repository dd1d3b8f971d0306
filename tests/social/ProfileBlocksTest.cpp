// The blocks of the profile page: the own skill block and its check, the achievements and the
// holdings.

#include "SocialTestFixture.h"
#include "engine/Button.h"
#include "engine/ProgressTimer.h"
#include "engine/Sprite.h"
#include "popups/InfoPopup.h"
#include "social/UserInfoLayer.h"

namespace socialtest {
namespace {

using gameserver::RouteOverride;

// A profile answer for another player (user 2005) holding `members` beside its user_info.
std::string profileOf(const std::string& members) {
    // The members go inside g_target_info after user_info, so the comma is added just when there
    // are some; an empty string still gives valid JSON. The final two braces close g_target_info
    // and the answer itself.
    return R"({"result_code":0,"g_target_info":{"user_info":{"user_id":2005,"user_name":"Dren Holt",)"
           R"("level":10,"rank":0})" +
           (members.empty() ? "" : "," + members) + "}}";
}

// Opens the profile page either from the server's own answer (openProfile) or from a canned one
// (openCanned), then reads the node tree by text, type, file or tag. Both openers can return null,
// so the tests assert the screen before using it.
class ProfileBlocksTest : public SocialTest {
protected:
    // The stop at the bank makes the profile open from another page, and clearing the log after it
    // drops the bank's requests. Param 0 opens the player's own profile, 2005 that of another
    // player.
    UserInfoLayer* openProfile(MainView* view, int param) {
        moveTo(view, kPageIndexBank);
        server->clearLog();
        moveTo(view, kPageIndexProfile, param);
        return dynamic_cast<UserInfoLayer*>(view->getCurrentScreen());
    }
    UserInfoLayer* openCanned(MainView* view, const std::string& members) {
        // The override has to be in place before the page opens, because the page asks for
        // user/profile while moveTo settles. The 2005 opened below matches the user_id in the
        // canned answer.
        server->setOverride("user/profile", RouteOverride::cannedText(profileOf(members)));
        return openProfile(view, 2005);
    }
    // The node under root showing exactly text, or null.
    static engine::Node* labelIn(const engine::Node* root, const std::string& text) {
        // With several matches the first one is taken. A text that repeats on the page, such as
        // "Reward:", is therefore looked up under its own box and not under the whole screen.
        const auto found = NodeFinder::byText(root, text);
        return found.empty() ? nullptr : found[0];
    }
    static size_t spritesOf(const engine::Node* root, const std::string& file) {
        size_t count = 0;
        for (auto* sprite : NodeFinder::byType<engine::Sprite>(root))
            count += sprite->getFile() == file;
        return count;
    }
    // Writes straight into the user document without telling the screen, so the page can learn of
    // the change just by reading the document again. Both members must exist already, since
    // rapidjson's operator[] does not add a missing one; call it after the player is opened.
    static void setSkillPoints(int points) {
        rapidjson::Document& user = GameData::getInstance()->m_userDoc;
        user["g_user_info"]["skill_point"].SetInt(points);
    }
};

TEST_F(ProfileBlocksTest, TheSkillBlockFollowsThePointsSpentInThePopup) {
    MainView* view = openAsVeteran(R"({"skill_point":3,"atk":46})");
    UserInfoLayer* screen = openProfile(view, 0);
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(screen->getSkillNode(), nullptr);
    EXPECT_EQ(countIn(screen, "SkillPoint : 3"), 1u);
    // Kept to show later that redrawing the block leaves the page as tall as before.
    const float pageHeight = screen->getProfileNode()->getContentSize().height;

    tapIn(view, screen, "UPGRADE");
    ASSERT_NE(view->getSkillPointPopup(), nullptr);
    // Three taps at one point apiece use up the three points given above, 3 to 0.
    for (int i = 0; i < 3; ++i) tapAndSettle("Cost: 1");
    ASSERT_EQ(testsupport::userInt("skill_point"), 0);
    // Read back from the document after the spending, so the expectation below holds whatever the
    // points added to attack.
    const std::string attack = std::to_string(testsupport::userInt("atk"));
    EXPECT_EQ(countIn(screen, "SkillPoint : 3"), 1u) << "drawn again only by the check";
    // One second is enough for the check to see that 0 differs from the 3 drawn and to draw the
    // block again.
    app->step(1.0);
    EXPECT_EQ(countIn(screen, "SkillPoint : 0"), 1u);
    // Searched under the skill node, so the same number elsewhere on the page cannot count.
    EXPECT_EQ(countIn(screen->getSkillNode(), attack), 1u);
    EXPECT_EQ(screen->getShownSkillPoint(), 0);
    EXPECT_EQ(screen->getProfileNode()->getContentSize().height, pageHeight);

    // While the messages show there is no block to redraw; the profile brings a fresh one.
    tapAndSettle("CLOSE");
    app->step(1.0);
    ASSERT_EQ(view->getSkillPointPopup(), nullptr);
    tapTab(screen->getTabBar(), kPageIndexNewsMsg);
    ASSERT_NE(screen->getMessageNode(), nullptr);
    setSkillPoints(7);
    // Two seconds, twice what the check needed above, so it has had its chance to act. The shown
    // figure must stay 0 and not become 7, or the page would claim to have drawn points it has
    // not.
    app->step(2.0);
    EXPECT_EQ(screen->getSkillNode(), nullptr);
    EXPECT_EQ(screen->getShownSkillPoint(), 0);
    tapTab(screen->getTabBar(), kPageIndexProfile);
    EXPECT_EQ(countIn(screen, "SkillPoint : 7"), 1u);
}

TEST_F(ProfileBlocksTest, WonderMultipliersShowFromTwoRightOfTheirValue) {
    // Attack has a multiplier of 3 and defense one of 1, which puts one skill on either side of
    // the limit.
    MainView* view = openAsVeteran(
        R"({"atk":46,"def":43,"wonder_effect":{"SKILL_ATTACK":3,"SKILL_DEFENSE":1}})");
    UserInfoLayer* screen = openProfile(view, 0);
    ASSERT_NE(screen, nullptr);
    engine::Node* value = labelIn(screen->getSkillNode(), "46");
    engine::Node* multiplier = labelIn(screen->getSkillNode(), "(x3)");
    ASSERT_TRUE(value && multiplier);
    // The gap is measured from the value's own width, so the multiplier moves right as the number
    // gets wider. A value at x 200 that is 30 wide would put it at 240.
    EXPECT_EQ(multiplier->getPositionX(),
              value->getPositionX() + value->getContentSize().width + 10.0f);
    EXPECT_EQ(labelIn(screen->getSkillNode(), "(x1)"), nullptr);
}

TEST_F(ProfileBlocksTest, AnotherPlayerHasNoSkillBlockAndNoCheck) {
    MainView* view = openAsVeteran();
    UserInfoLayer* screen = openProfile(view, 2005);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->getSkillNode(), nullptr);
    // Changes the player's own document while another player's page is shown. If the check ran
    // here, the difference would make it draw a skill block on the wrong profile.
    setSkillPoints(9);
    app->step(2.0);
    EXPECT_EQ(countIn(screen, "Skill Info"), 0u);
}

TEST_F(ProfileBlocksTest, AchievementsShowTheirLevelAndTheNextStep) {
    // The %d in a description is filled with the goal of the step shown, which lets the cases
    // below tell which goal was picked.
    useLanguageTable({{"achieve_1_desc", "Reach %d"},
                      {"achieve_2_desc", "Win %d"},
                      {"achieve_3_desc", "Build %d"},
                      {"achieve_4_desc", "Find %d"}});
    // Builds one member keyed by its id, such as "1":{"achieve_id":1,"achieve_name":"Feat 1",...}.
    // The fields must not be empty, because a comma is written before them.
    auto record = [](int id, const std::string& fields) {
        return "\"" + std::to_string(id) + R"(":{"achieve_id":)" + std::to_string(id) +
               R"(,"achieve_name":"Feat )" + std::to_string(id) + "\"," + fields + "}";
    };
    // A record at level n is measured against level_(n+1) and offers that step's rewards. The
    // records cover the first step, a middle one, the top level, a goal of 0, and one whose
    // picture is tapped at the end.
    const std::string achieve =
        R"("achieve":{)" +
        record(1, R"("level":0,"point":30,"level_1":100,"reward_skill_1":1,"reward_cash_1":5)") +
        "," +
        record(2, R"("level":2,"point":70,"level_2":50,"level_3":200,"reward_skill_3":3,)"
                  R"("reward_cash_3":40)") +
        "," + record(3, R"("level":3,"point":900,"level_3":500,"reward_skill_3":3)") + "," +
        record(4, R"("level":0,"point":5,"level_1":0,"reward_skill_1":1,"reward_cash_1":2)") + "," +
        record(7, R"("level":1,"point":1,"level_2":9)") + "}";
    struct Case {
        const char* name;
        size_t stars;
        const char* description;
        const char* points;  // null: complete
        float percent;
        const char* skill;
        const char* cash;
    };
    // Feat 2 is at level 2, so its goal is level_3: 70 of 200 gives 35 percent. Feat 3 has reached
    // level 3 and keeps 500 in its description, with no bar or reward. Feat 4 has a goal of 0 and
    // must show 0 percent, not the result of a division by zero.
    const Case cases[] = {
        {"Feat 1", 0, "Reach 100", "30/100", 30.0f, "1 SkillPoint", "5"},
        {"Feat 2", 2, "Win 200", "70/200", 35.0f, "3 SkillPoint", "40"},
        {"Feat 3", 3, "Build 500", nullptr, 0.0f, nullptr, nullptr},
        {"Feat 4", 0, "Find 0", "5/0", 0.0f, "1 SkillPoint", "2"},
    };
    MainView* view = openAsVeteran();
    UserInfoLayer* screen = openCanned(view, achieve);
    ASSERT_NE(screen, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Node* name = labelIn(screen, c.name);
        ASSERT_NE(name, nullptr);
        // The box is the name label's parent. Looking under it keeps short texts such as "5" from
        // matching another achievement.
        engine::Node* box = name->getParent();
        EXPECT_EQ(spritesOf(box, "image/profile/star_on.png"), c.stars);
        EXPECT_EQ(spritesOf(box, "image/profile/star_off.png"), 3 - c.stars);
        EXPECT_NE(labelIn(box, c.description), nullptr);
        const auto bars = NodeFinder::byType<engine::ProgressTimer>(box);
        if (!c.points) {
            EXPECT_NE(labelIn(box, "Achieve Completed!"), nullptr);
            EXPECT_TRUE(bars.empty());
            EXPECT_EQ(labelIn(box, "Reward:"), nullptr);
            // The skill and cash of a completed case are null, so the checks below must not be
            // reached with them.
            continue;
        }
        EXPECT_NE(labelIn(box, c.points), nullptr);
        ASSERT_EQ(bars.size(), 1u);
        EXPECT_EQ(bars[0]->getPercentage(), c.percent);
        EXPECT_NE(labelIn(box, "Reward:"), nullptr);
        EXPECT_NE(labelIn(box, c.skill), nullptr);
        EXPECT_NE(labelIn(box, c.cash), nullptr);
    }
    // An achievement the answer lacks still has its box, at -1 and with no star.
    EXPECT_EQ(countIn(screen, "-1/-1"), 18u - 5u);

    // The picture of achievement 7 opens its record.
    const engine::Node* box = labelIn(screen, "Feat 7")->getParent();
    engine::Node* seventh = nullptr;
    // Tag 7 may also occur at other depths in the box, so the picture is picked as the tagged node
    // whose grandparent is the box.
    for (engine::Node* item : NodeFinder::byTag(box, 7)) {
        if (item->getParent()->getParent() == box) seventh = item;
    }
    ASSERT_NE(seventh, nullptr);
    bringIntoView(view, seventh);
    app->tap(seventh);
    app->stepFrames(1);
    const auto popups = NodeFinder::byType<InfoPopup>(view->getCanvas());
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_NE(labelIn(popups[0], "Feat 7"), nullptr);
}

TEST_F(ProfileBlocksTest, HoldingsFillTheirGridsInTheOrderOfTheAnswer) {
    // Unit 105 alone gets an oil value of 1; the colour check on its count relies on that.
    auto unit = [](int id, int count) {
        return "\"" + std::to_string(id) + R"(":{"unit_id":)" + std::to_string(id) +
               R"(,"unit_type":1,"unit_name":"U)" + std::to_string(id) + R"(","grade":2,"oil":)" +
               (id == 105 ? "1" : "0") + R"(,"unit_count":)" + std::to_string(count) + "}";
    };
    auto building = [](int id) {
        return "\"" + std::to_string(id) + R"(":{"building_id":)" + std::to_string(id) +
               R"(,"building_type":1,"building_name":"B)" + std::to_string(id) +
               R"(","building_count":2})";
    };
    auto wonder = [](int id) {
        return "\"" + std::to_string(id) + R"(":{"wonder_id":)" + std::to_string(id) +
               R"(,"wonder_type":1,"wonder_name":"W)" + std::to_string(id) +
               R"(","wonder_level":3})";
    };
    // The lists are grouped by type, then keyed by id. Unit 102 has a count of 0, so six units are
    // sent and five are expected on the page.
    const std::string members = R"("unit_list":{"1":{)" + unit(101, 4) + "," + unit(102, 0) + "," +
                                unit(103, 1) + "," + unit(104, 2) + "," + unit(105, 6) + "," +
                                unit(106, 3) + R"(}},"building_list":{"1":{)" + building(1) + "," +
                                building(2) + "," + building(3) + "," + building(4) + "," +
                                building(5) + R"(}},"wonder_list":{"1":{)" + wonder(1) + "," +
                                wonder(2) + "," + wonder(3) + "," + wonder(4) + "}}";
    MainView* view = openAsVeteran();
    UserInfoLayer* screen = openCanned(view, members);
    ASSERT_NE(screen, nullptr);

    // Units: the one with no count takes no place; five make a row of four and one of one.
    auto unitButton = [&](int id) {
        engine::Node* name = labelIn(screen, "U" + std::to_string(id));
        return name ? name->getParent() : nullptr;
    };
    EXPECT_EQ(unitButton(102), nullptr);
    const int shown[] = {101, 103, 104, 105, 106};
    for (int i = 0; i < 5; ++i) {
        engine::Node* button = unitButton(shown[i]);
        ASSERT_NE(button, nullptr) << shown[i];
        // Columns are 150 apart and start at 95: 95, 245, 395, 545. Unit 106 has index 4, and 4 %
        // 4 is 0, so it is back at 95.
        EXPECT_EQ(button->getPositionX(), 150.0f * static_cast<float>(i % 4) + 95.0f);
    }
    EXPECT_EQ(unitButton(101)->getParent(), unitButton(105)->getParent()) << "one row of four";
    EXPECT_NE(unitButton(106)->getParent(), unitButton(101)->getParent());
    EXPECT_EQ(labelIn(unitButton(105), "X6")->getColor(), engine::Color3B::RED) << "needs oil";
    EXPECT_EQ(labelIn(unitButton(104), "X2")->getColor(), engine::Color3B::WHITE);

    // Buildings four a row, the fifth a row lower by its own height and 20; wonders three a row.
    auto tile = [&](const std::string& name) { return labelIn(screen, name)->getParent(); };
    for (int i = 1; i <= 4; ++i)
        EXPECT_EQ(tile("B" + std::to_string(i))->getPositionY(), tile("B1")->getPositionY());
    EXPECT_EQ(tile("B1")->getPositionY() - tile("B5")->getPositionY(),
              tile("B5")->getContentSize().height + 20.0f);
    EXPECT_EQ(tile("B5")->getPositionX(), 95.0f);
    EXPECT_EQ(tile("W3")->getPositionY(), tile("W1")->getPositionY());
    // W3 stands in the third column at 550, and W4 starts the next row at the first column, 150.
    EXPECT_EQ(tile("W3")->getPositionX(), 550.0f);
    EXPECT_LT(tile("W4")->getPositionY(), tile("W1")->getPositionY());
    EXPECT_EQ(tile("W4")->getPositionX(), 150.0f);
    EXPECT_NE(labelIn(tile("W2"), "Lv. 3"), nullptr);

    // Another player's unit: the popup leaves out how many are owned.
    bringIntoView(view, unitButton(101));
    app->tap(unitButton(101));
    app->stepFrames(1);
    const auto popups = NodeFinder::byType<InfoPopup>(view->getCanvas());
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_NE(labelIn(popups[0], "U101"), nullptr);
    EXPECT_EQ(labelIn(popups[0], "unit_info_desc1"), nullptr);
}

TEST_F(ProfileBlocksTest, TheOwnUnitsPopupShowsTheCountOwned) {
    MainView* view = openAsVeteran();
    UserInfoLayer* screen = openProfile(view, 0);
    ASSERT_NE(screen, nullptr);
    // The first button of the profile node serves as the unit, so the test does not depend on
    // which units the veteran owns.
    const auto buttons = NodeFinder::byType<engine::Button>(screen->getProfileNode());
    ASSERT_FALSE(buttons.empty());
    bringIntoView(view, buttons[0]);
    app->tap(buttons[0]);
    app->stepFrames(1);
    const auto popups = NodeFinder::byType<InfoPopup>(view->getCanvas());
    ASSERT_EQ(popups.size(), 1u);
    // The counterpart of the check on another player's unit, where this text must be missing.
    EXPECT_NE(labelIn(popups[0], "unit_info_desc1"), nullptr);
}

}  // namespace
}  // namespace socialtest
