// The info card of a unit, a building, a wonder or an achievement.

#include <gtest/gtest.h>

#include <string>

#include "DialogTestFixture.h"
#include "engine/Label.h"
#include "engine/RefPtr.h"
#include "engine/Sprite.h"
#include "popups/InfoPopup.h"

namespace {

using dialogs::DialogTest;

// Card (z 1000, black at 100): cover > box > title bar (the record's name), the kind's picture
// and lines, CLOSE.
class InfoPopupTest : public DialogTest {
protected:
    // The language table is set before the scene opens, and its texts are short so that the
    // expected lines can be written out. Some entries feed others: grade 4 is looked up as
    // grade_name_4, and its text fills the Grade line.
    void SetUp() override {
        DialogTest::SetUp();
        useLanguageTable({{"unit_info_desc1", "Held %d"},
                          {"unit_info_desc2", "Grade %s"},
                          {"grade_name_4", "Veteran"},
                          {"unit_info_desc3", "Type %s"},
                          {"unit_type_2", "Armour"},
                          {"unit_info_desc4", "Attack %d"},
                          {"unit_info_desc5", "Defense %d"},
                          {"unit_info_desc6", "Upkeep %d"},
                          {"building_info_desc", "%d built, +%s a day for $%s"},
                          {"achieve_4_desc", "Win %d battles"}});
        m_view = openWithPlayer();
    }

    // Shows the card of the record (JSON) and lets it pop in.
    InfoPopup* show(int kind, const std::string& json, int flag = 0) {
        // Parsing replaces the previous record. The document is a member, not a local, so it is
        // still there after this method has returned the card.
        m_record.Parse(json.c_str());
        // Null if what was shown is not an InfoPopup, which is why a caller can check the result.
        auto* card = dynamic_cast<InfoPopup*>(m_view->showInfoPopup(kind, m_record, flag));
        app->step(1.0);
        return card;
    }

    // The card's sprites of the file.
    std::vector<engine::Sprite*> spritesOf(InfoPopup* card, const std::string& file) const {
        // Matches the whole file path, so an expected picture with another number or folder is not
        // counted.
        std::vector<engine::Sprite*> found;
        for (auto* sprite : engine::headless::NodeFinder::byType<engine::Sprite>(card)) {
            if (sprite->getFile() == file) found.push_back(sprite);
        }
        return found;
    }

    // One scene serves a whole test, so a test that shows several cards has to take each one away
    // before the next.
    MainView* m_view = nullptr;
    rapidjson::Document m_record;
};

// The lines stand 40 apart, starting at 680. With flag 0 the owned count takes 680 and the grade
// 640; with flag 1 the count is left out and everything below moves up by one line. For flag 0 and
// oil 30 that gives type 600, attack 560, defense 520, upkeep 480 and the red mark 440.
TEST_F(InfoPopupTest, UnitLinesStandBelowTheOwnedCountUnlessItIsHidden) {
    struct Case {
        int flag;
        int oil;
        float gradeY;
    };
    // Oil 0 and 1 sit on either side of the limit for the mark, which appears from 1 upwards; 30
    // shows that a larger amount changes nothing more.
    for (const Case c :
         {Case{0, 0, 640.0f}, Case{1, 0, 680.0f}, Case{1, 1, 680.0f}, Case{0, 30, 640.0f}}) {
        SCOPED_TRACE(testing::Message() << "flag " << c.flag << " oil " << c.oil);
        // Holds the card past CLOSE, so that its parent can be checked at the end of the pass.
        const engine::RefPtr<InfoPopup> card(
            show(kInfoPopupUnit,
                 R"({"unit_name":"Light Tank","unit_id":202,"unit_count":7,)"
                 R"("grade":4,"unit_type":2,"attack":26,"defense":19,"upkeep":6,)"
                 R"("oil":)" +
                     std::to_string(c.oil) + "}",
                 c.flag));
        ASSERT_NE(card.get(), nullptr);
        EXPECT_EQ(card->getLocalZOrder(), MainView::kOverlayZOrder);
        EXPECT_EQ(card->getFillColor().a, 100);
        EXPECT_NE(app->findShownText("Light Tank"), nullptr);
        EXPECT_EQ(spritesOf(card.get(), "image/unit/unit_202.png").size(), 1u);

        engine::Node* count = app->findShownText("Held 7");
        EXPECT_EQ(count != nullptr, c.flag == 0);
        if (count) {
            EXPECT_EQ(count->getPositionY(), 680.0f);
        }
        engine::Node* grade = shown("Grade Veteran");
        ASSERT_NE(grade, nullptr);
        EXPECT_EQ(grade->getPosition(), engine::Vec2(300.0f, c.gradeY));
        EXPECT_EQ(grade->getColor(), GameData::getGradeColor(4));
        EXPECT_EQ(shown("Type Armour")->getPositionY(), c.gradeY - 40.0f);
        EXPECT_EQ(shown("Attack 26")->getPositionY(), c.gradeY - 80.0f);
        EXPECT_EQ(shown("Defense 19")->getPositionY(), c.gradeY - 120.0f);
        EXPECT_EQ(shown("Upkeep 6")->getPositionY(), c.gradeY - 160.0f);
        engine::Node* mark = app->findShownText("(Expendable)");
        EXPECT_EQ(mark != nullptr, c.oil >= 1);
        if (mark) {
            EXPECT_EQ(mark->getPositionY(), c.gradeY - 200.0f);
            EXPECT_EQ(mark->getColor(), engine::Color3B::RED);
        }

        app->tapText("CLOSE");
        EXPECT_EQ(card->getParent(), nullptr);
    }
}

// A number the record lacks is shown as -1 instead of hiding its line. Missing oil stays below the
// limit of 1, so no mark appears.
TEST_F(InfoPopupTest, MissingMembersShowMinusOne) {
    show(kInfoPopupUnit, R"({"unit_name":"Ghost"})", 0);
    EXPECT_NE(app->findShownText("Held -1"), nullptr);
    EXPECT_NE(app->findShownText("Attack -1"), nullptr);
    EXPECT_EQ(app->findShownText("(Expendable)"), nullptr);
}

// The count goes in as a plain number, while the daily gain and the price are put in as text with
// thousands separators: 12500 becomes 12,500.
TEST_F(InfoPopupTest, BuildingDescriptionTakesTheCountAndTwoSeparatedFigures) {
    InfoPopup* card = show(kInfoPopupBuilding, R"({"building_name":"Refinery","building_id":4,)"
                                               R"("building_count":3,"plus_point":12500,)"
                                               R"("coin":1500000})");
    EXPECT_NE(app->findShownText("Refinery"), nullptr);
    EXPECT_NE(app->findShownText("3 built, +12,500 a day for $1,500,000"), nullptr);
    EXPECT_EQ(spritesOf(card, "image/building/building_4.png").size(), 1u);
}

// The effect line's figures come from the wonder's id, level and effect value; the currency
// icon stands left of the line for the yielding wonders 100 to 199.
TEST_F(InfoPopupTest, WonderEffectLineAndItsCurrencyIcon) {
    struct Case {
        int id;
        int level;
        int effect;
        const char* description;
        const char* line;
        const char* icon;  // null: none
    };
    // The expected figures follow different rules by id. Wonders 222 and 232 raise the effect
    // value to the level: 2 to the 3rd is 8, and 10 to the 12th needs more than 32 bits. Wonders
    // 10 and 100 multiply the two and double that for a second figure: 4 * 5 gives 20 and 40.
    // Wonder 2 gets its figure even though its effect value is 0. Ids 99, 100, 109, 110, 199 and
    // 200 mark the borders of the icons: cash up to 109, oil from 110.
    const Case cases[] = {
        {2, 12, 0, "Income +%d", "Income +2000", nullptr},
        {222, 3, 2, "Defense x%d", "Defense x8", nullptr},
        {232, 12, 10, "Power %d", "Power 1000000000000", nullptr},
        {10, 4, 5, "%d to %d", "20 to 40", nullptr},
        {99, 1, 5, "%d", "5", nullptr},
        {100, 2, 7, "+%d cash, %d%% more", "+14 cash, 28% more", "image/common/icon_cash.png"},
        {109, 1, 1, "%d", "1", "image/common/icon_cash.png"},
        {110, 1, 1, "%d", "1", "image/common/icon_oil.png"},
        {199, 1, 1, "%d", "1", "image/common/icon_oil.png"},
        {200, 1, 1, "%d", "1", nullptr},
        // Only "%d" takes a figure: anything else in the server's text stays as written.
        {222, 3, 2, "%s %n %d", "%s %n 8", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        InfoPopup* card =
            show(kInfoPopupWonder,
                 R"({"wonder_name":"Obelisk","wonder_id":)" + std::to_string(c.id) +
                     R"(,"wonder_level":)" + std::to_string(c.level) + R"(,"effect_value":)" +
                     std::to_string(c.effect) + R"(,"description":")" + c.description + R"("})");
        EXPECT_NE(app->findShownText("Lv. " + std::to_string(c.level) + "\nObelisk"), nullptr);
        engine::Node* line = shown(c.line);
        ASSERT_NE(line, nullptr);
        // With an icon the line moves 10 to the right, to make room on its left.
        EXPECT_EQ(line->getPosition(), engine::Vec2(c.icon ? 330.0f : 320.0f, 450.0f));
        // Both icons are counted together, so a wonder with one currency must not show the other
        // as well.
        const size_t icons = spritesOf(card, "image/common/icon_cash.png").size() +
                             spritesOf(card, "image/common/icon_oil.png").size();
        EXPECT_EQ(icons, c.icon ? 1u : 0u);
        if (c.icon) {
            const auto icon = spritesOf(card, c.icon);
            ASSERT_EQ(icon.size(), 1u);
            EXPECT_EQ(icon[0]->getPosition(),
                      engine::Vec2(310.0f - line->getContentSize().width / 2.0f, 450.0f));
        }
        // Several cases expect the same text, such as 1, so a card left standing could answer for
        // the next one.
        card->removeFromParent();
    }
}

TEST_F(InfoPopupTest, AchievementShowsTheNextStepUntilItIsComplete) {
    struct Case {
        int level;
        const char* goal;
        int litStars;
        const char* progress;  // null: complete
        const char* skill;
        const char* cash;
    };
    // The level counts the steps already reached, and the card describes the one after it: level 0
    // shows level_1 with its rewards, level 2 shows level_3. At level 3 no step is left, so the
    // goal stays at 100 and the star count of -1 is never compared.
    const Case cases[] = {
        {0, "Win 10 battles", 0, "4/10", "1 SkillPoint", "5"},
        {2, "Win 100 battles", 2, "4/100", "3 SkillPoint", "50"},
        {3, "Win 100 battles", -1, nullptr, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        InfoPopup* card = show(
            kInfoPopupAchieve,
            R"({"achieve_name":"Warlord","achieve_id":4,"point":4,"level":)" +
                std::to_string(c.level) +
                R"(,"level_1":10,"level_2":50,"level_3":100,"reward_skill_1":1,"reward_skill_2":2,)"
                R"("reward_skill_3":3,"reward_cash_1":5,"reward_cash_2":20,"reward_cash_3":50})");
        // The achievement's number is padded to two digits in the file name, unlike the building's
        // and the unit's.
        EXPECT_EQ(spritesOf(card, "image/profile/achieve_04.png").size(), 1u);
        EXPECT_NE(app->findShownText("Level: " + std::to_string(c.level)), nullptr);
        EXPECT_NE(shown(c.goal), nullptr);
        const size_t lit = spritesOf(card, "image/profile/star_on.png").size();
        const size_t unlit = spritesOf(card, "image/profile/star_off.png").size();
        // A completed achievement swaps the stars and the progress for one closing line, so both
        // kinds of star must be absent.
        if (!c.progress) {
            EXPECT_NE(app->findShownText("Achieve Completed!"), nullptr);
            EXPECT_EQ(lit + unlit, 0u);
            EXPECT_EQ(app->findShownText("Progress: "), nullptr);
        } else {
            EXPECT_EQ(app->findShownText("Achieve Completed!"), nullptr);
            // One star is lit for each step reached and the rest of the three stay dark: level 2
            // gives 2 lit and 1 unlit.
            EXPECT_EQ(lit, static_cast<size_t>(c.litStars));
            EXPECT_EQ(unlit, 3u - c.litStars);
            EXPECT_NE(shown(c.progress), nullptr);
            EXPECT_NE(shown(c.skill), nullptr);
            EXPECT_NE(shown(c.cash), nullptr);
        }
        // The next card repeats texts of this one, so this one must not stay on the canvas.
        card->removeFromParent();
    }
}

}  // namespace
