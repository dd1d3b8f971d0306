/*
 * Builds tab bars from '#'-separated labels and ids, taps them through the headless app, and reads
 * the outcome back from the toggles in the bar's menu. The bar's callback appends the tag of the
 * chosen toggle to chosen, so that vector records the choices in order. The helpers toggles, xs
 * and states read the menu afresh at each call, so they show the bar as it is at that moment.
 * SetUp lists the image sizes before a bar is made, because the expected positions and text scales
 * are worked out from them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/MenuItemToggle.h"
#include "tests/ui/UiKitTestFixture.h"
#include "ui/CommonTab.h"

namespace ui::test {
namespace {

constexpr engine::Color3B kNormalText{120, 120, 120};
constexpr engine::Color3B kSelectedText{255, 220, 0};

// scene
//   CommonTab "image/common/tap_bg.png" 640 x 80, its bottom-left corner at (0, 0)
//     Menu at (0, 0), z 4
//       toggle per tab: "image/common/tap2.png" 300 wide / "tap2_on.png" 320 wide
class CommonTabTest : public UiKitTest {
protected:
    void SetUp() override {
        UiKitTest::SetUp();
        auto& images = engine::ImageSource::instance();
        images.setListedSize("image/common/tap_bg.png", {640, 80});
        images.setListedSize("image/common/tap2.png", {300, 80});
        images.setListedSize("image/common/tap2_on.png", {320, 80});
    }

    CommonTab* makeBar(const std::string& labels, const std::string& ids, int selectedId,
                       int fontSize = 20) {
        CommonTab* bar = CommonTab::create(
            labels, ids,
            [this](engine::Ref* sender) {
                chosen.push_back(static_cast<engine::Node*>(sender)->getTag());
            },
            selectedId, fontSize, 0, kNormalText, kSelectedText);
        bar->setAnchorPoint(engine::Vec2(0, 0));
        scene->addChild(bar);
        return bar;
    }
    static std::vector<engine::MenuItemToggle*> toggles(const CommonTab* bar) {
        std::vector<engine::MenuItemToggle*> found;
        // A child that is not a toggle would become a null entry here, and xs and states use the
        // entries unchecked, so they rely on a menu holding nothing but toggles.
        for (const auto& child : bar->getMenu()->getChildren())
            found.push_back(dynamic_cast<engine::MenuItemToggle*>(child.get()));
        return found;
    }
    static std::vector<float> xs(const CommonTab* bar) {
        std::vector<float> positions;
        for (auto* toggle : toggles(bar)) positions.push_back(toggle->getPositionX());
        return positions;
    }
    static std::vector<size_t> states(const CommonTab* bar) {
        std::vector<size_t> found;
        for (auto* toggle : toggles(bar)) found.push_back(toggle->getSelectedIndex());
        return found;
    }

    std::vector<int> chosen;
};

TEST_F(CommonTabTest, TwoTabsShareTheWidthUntilATapPacksThem) {
    // The id -1 matches neither tab, so both start in state 0 and the bar is laid out without a
    // selection.
    CommonTab* bar = makeBar("Map#Ranking", "10#11", -1);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->getMenu()->getLocalZOrder(), 4);
    // Half of 640 is 320 per tab, and each toggle is centred in its half: 160 and 320 + 160 = 480.
    EXPECT_EQ(xs(bar), (std::vector<float>{160, 480}));
    EXPECT_EQ(states(bar), (std::vector<size_t>{0, 0}));
    EXPECT_EQ(toggles(bar)[0]->getTag(), 10);
    EXPECT_EQ(toggles(bar)[1]->getTag(), 11);

    app->tapText("Ranking");

    EXPECT_EQ(chosen, std::vector<int>{11});
    EXPECT_EQ(states(bar), (std::vector<size_t>{0, 1}));
    EXPECT_TRUE(toggles(bar)[0]->isEnabled());
    EXPECT_FALSE(toggles(bar)[1]->isEnabled());
    // Packed from x 0 by the widths they now show: 300, then 320.
    EXPECT_EQ(xs(bar), (std::vector<float>{150, 460}));
    EXPECT_TRUE(effectsPlayed().empty());

    EXPECT_FALSE(app->tapText("Ranking"));  // the selected tab takes no touch
    app->tapText("Map");
    EXPECT_EQ(chosen, (std::vector<int>{11, 10}));
    EXPECT_EQ(states(bar), (std::vector<size_t>{1, 0}));
}

TEST_F(CommonTabTest, TheSelectedIdStartsSelectedAndEachStateHasItsColour) {
    CommonTab* bar = makeBar("Map#Ranking", "10#11", 11);
    EXPECT_EQ(states(bar), (std::vector<size_t>{0, 1}));
    EXPECT_FALSE(toggles(bar)[1]->isEnabled());
    for (size_t i = 0; i < 2; ++i) {
        engine::MenuItem* shown = toggles(bar)[i]->getSelectedItem();
        auto* label =
            dynamic_cast<engine::Label*>(shown->getChildByTag(CommonTab::kToggleLabelTag));
        ASSERT_NE(label, nullptr);
        // Only the second tab, id 11, is selected, so index 1 is the one expected in the selected
        // colour.
        EXPECT_EQ(label->getColor(), i == 1 ? kSelectedText : kNormalText);
        EXPECT_EQ(label->getOutlineWidth(), 1);
        EXPECT_EQ(label->getOutlineColor(), engine::Color4B(label->getColor(), 255));
    }
}

TEST_F(CommonTabTest, SelectTabCallsNothing) {
    CommonTab* bar = makeBar("Map#Ranking", "10#11", 10);
    // Selecting from code switches, disables and repacks the toggles as a tap does, but leaves the
    // callback out.
    bar->selectTab(11);
    EXPECT_EQ(states(bar), (std::vector<size_t>{0, 1}));
    EXPECT_TRUE(toggles(bar)[0]->isEnabled());
    EXPECT_FALSE(toggles(bar)[1]->isEnabled());
    EXPECT_EQ(xs(bar), (std::vector<float>{150, 460}));
    EXPECT_EQ(chosen, std::vector<int>{});
}

TEST_F(CommonTabTest, AWideTextIsScaledAlikeInBothStates) {
    // 40 characters at size 20 are 400 wide; the image leaves 300 - 20 for it.
    CommonTab* bar = makeBar(std::string(40, 'W') + "#B", "1#2", -1);
    engine::MenuItemToggle* toggle = toggles(bar)[0];
    // Both states share the limit of the narrower image: 280 / 400 = 0.7. Measured against its own
    // 320 wide image, the selected state would get 300 / 400 = 0.75 and the text would change size
    // at a tap.
    for (const auto& item : toggle->getSubItems()) {
        engine::Node* label = item->getChildByTag(CommonTab::kToggleLabelTag);
        ASSERT_NE(label, nullptr);
        EXPECT_FLOAT_EQ(label->getScale(), 280.0f / 400.0f);
    }
    engine::Node* narrow = toggles(bar)[1]->getSelectedItem()->getChildByTag(100);
    // A text that fits keeps its size; it is not enlarged to fill the tab.
    EXPECT_FLOAT_EQ(narrow->getScale(), 1.0f);
}

TEST_F(CommonTabTest, AMissingBackgroundGivesNoBar) {
    engine::ImageSource::instance().setUnreadable("image/common/tap_bg.png");
    EXPECT_EQ(CommonTab::create("Map", "1", {}, 1, 20, 0, kNormalText, kSelectedText), nullptr);
}

}  // namespace
}  // namespace ui::test
