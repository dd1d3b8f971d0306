/*
 * Taps a menu of three choices through the headless app and checks four results side by side:
 * which items look selected, which tags reach the callback, which sounds play, and what
 * getSelectedItem reports. SetUp adds the items and then marks the first as selected, so each test
 * starts from "Home". The look of an item and the reported choice are separate:
 * renderSelectAnimation changes the looks alone, while a tap changes both.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Label.h"
#include "engine/MenuItemImage.h"
#include "tests/ui/UiKitTestFixture.h"
#include "ui/GroupMenu.h"

namespace ui::test {
namespace {

// scene
//   GroupMenu at (0, 0)
//     item 1 "Home"   100 x 100 centred at (100, 50)
//     item 2 "Units"  centred at (250, 50)
//     item 3 "Battle" centred at (400, 50)
class GroupMenuTest : public UiKitTest {
protected:
    void SetUp() override {
        UiKitTest::SetUp();
        menu = GroupMenu::create([this](engine::Ref* sender) {
            chosen.push_back(static_cast<engine::Node*>(sender)->getTag());
        });
        const char* names[] = {"Home", "Units", "Battle"};
        for (int tag = 1; tag <= 3; ++tag) {
            const std::string base = "image/main/menu_" + std::to_string(tag);
            engine::MenuItemImage* item =
                engine::MenuItemImage::create(base + ".png", base + "_on.png");
            engine::Label* label = engine::Label::create(names[tag - 1], "f.ttf", 20.0f);
            // The text sits in the middle of its 100 x 100 item, so tapping the text hits the
            // item.
            label->setPosition(50.0f, 50.0f);
            item->addChild(label);
            item->setPosition(-50.0f + 150.0f * tag, 50.0f);
            menu->addChoice(item, tag);
            items.push_back(item);
        }
        scene->addChild(menu);
        // This must follow the addChoice calls, since it can only mark items already in the menu.
        menu->renderSelectAnimation(1);
    }

    std::vector<bool> selectedLooks() const {
        std::vector<bool> looks;
        for (engine::MenuItemImage* item : items) looks.push_back(item->isSelected());
        return looks;
    }
    // Counts every effect played, not just clicks, so an unexpected sound fails the test as well.
    size_t clicks() const { return effectsPlayed().size(); }

    GroupMenu* menu = nullptr;
    std::vector<engine::MenuItemImage*> items;
    std::vector<int> chosen;
};

TEST_F(GroupMenuTest, ChoosingAnotherItemSelectsOnlyIt) {
    ASSERT_EQ(selectedLooks(), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(chosen, std::vector<int>{});  // showing a selection calls nothing

    app->tapText("Battle");

    EXPECT_EQ(selectedLooks(), (std::vector<bool>{false, false, true}));
    EXPECT_TRUE(items[2]->getSelectedImage()->isVisible());
    EXPECT_EQ(chosen, std::vector<int>{3});
    EXPECT_EQ(effectsPlayed(), std::vector<std::string>{kClickSound});
    EXPECT_EQ(menu->getSelectedItem(), items[2]);
}

TEST_F(GroupMenuTest, TheSelectedItemAnswersAgain) {
    app->tapText("Home");
    // The selected item stays enabled, so a second tap calls back and clicks again while the look
    // stays the same.
    app->tapText("Home");
    EXPECT_EQ(chosen, (std::vector<int>{1, 1}));
    EXPECT_EQ(clicks(), 2u);
    EXPECT_EQ(selectedLooks(), (std::vector<bool>{true, false, false}));
}

TEST_F(GroupMenuTest, WithTheSoundOffTheChoiceIsSilent) {
    setSoundOn(false);
    app->tapText("Units");
    EXPECT_EQ(chosen, std::vector<int>{2});
    EXPECT_EQ(clicks(), 0u);
}

TEST_F(GroupMenuTest, ADisabledItemKeepsItsLookAndTakesNoTouch) {
    // Item 2 is given the selected look before it is disabled, so that a later choice has a look
    // it could wrongly clear.
    menu->renderSelectAnimation(2);
    items[1]->setEnabled(false);
    app->tapText("Units");
    EXPECT_EQ(chosen, std::vector<int>{});
    app->tapText("Battle");
    // Item 2 is disabled, so the new choice leaves its look alone.
    EXPECT_EQ(selectedLooks(), (std::vector<bool>{false, true, true}));
    EXPECT_EQ(chosen, std::vector<int>{3});
}

TEST_F(GroupMenuTest, ShowingATagNoItemHasUnselectsAllAndKeepsTheChoice) {
    app->tapText("Units");
    menu->renderSelectAnimation(99);
    EXPECT_EQ(selectedLooks(), (std::vector<bool>{false, false, false}));
    // The reported choice is still the item last tapped, although no item looks selected now.
    EXPECT_EQ(menu->getSelectedItem(), items[1]);
    EXPECT_EQ(chosen, std::vector<int>{2});

    // The selected item leaves the menu: it is no longer reported.
    items[1]->removeFromParent();
    // The items vector holds plain pointers that keep nothing alive, so items[1] must not be used
    // after the removal.
    EXPECT_EQ(menu->getSelectedItem(), nullptr);
}

}  // namespace
}  // namespace ui::test
