/*
 * Checks CommonTab2, a bar of tabs built from labels and ids that are either joined with "#" or
 * given as a table. SetUp lists the image sizes first, because the widths of the tabs come from
 * them. A tap selects a tab and then passes its id to the callback, which makeBar() points at
 * chosen; selectTab() changes the selection without the callback. selectedTabs() reads the state
 * back from the buttons themselves, so the tests compare what the bar shows and not just what it
 * stores.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Button.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "tests/ui/UiKitTestFixture.h"
#include "ui/CommonTab2.h"

namespace ui::test {
namespace {

constexpr engine::Color3B kWhite{255, 255, 255};
constexpr engine::Color3B kGreyTitle{100, 100, 100};
constexpr engine::Color3B kPressed{166, 166, 166};

// The three tab widths; tap3 is not a whole number of units wide, so the layout after a
// selection (whole units) differs from the first one.
class CommonTab2Test : public UiKitTest {
protected:
    // Each width fills 630 of the bar's 640 units: three tabs of 210, two of 315 or four of 157.5.
    // The normal and "_on" images share a size, so selecting a tab does not change its width.
    void SetUp() override {
        UiKitTest::SetUp();
        auto& images = engine::ImageSource::instance();
        for (const char* state : {"", "_on"}) {
            images.setListedSize(std::string("image/common/tap1") + state + ".png", {210, 80});
            images.setListedSize(std::string("image/common/tap2") + state + ".png", {315, 80});
            images.setListedSize(std::string("image/common/tap3") + state + ".png", {157.5f, 80});
        }
    }

    CommonTab2* makeBar(const std::string& labels, const std::string& ids, int selectedId) {
        CommonTab2* bar = CommonTab2::create(
            labels, ids, [this](int id) { chosen.push_back(id); }, selectedId);
        scene->addChild(bar);
        return bar;
    }
    static std::string imageOf(engine::Button* button) {
        return button->getNormalImage()->getFile();
    }
    // Which tabs show selected, checked on image, title colour and touchability together.
    static std::vector<bool> selectedTabs(const CommonTab2* bar, int imageNumber) {
        std::vector<bool> selected;
        const std::string base = "image/common/tap" + std::to_string(imageNumber);
        for (engine::Button* button : bar->getButtons()) {
            // The image decides whether a tab counts as selected; the title colour and
            // touchability must then agree with it, and a mismatch fails the calling test.
            const bool on = imageOf(button) == base + "_on.png";
            EXPECT_EQ(imageOf(button), on ? base + "_on.png" : base + ".png");
            EXPECT_EQ(button->getTitleColor(), on ? kWhite : kGreyTitle);
            EXPECT_EQ(button->isTouchEnabled(), !on);
            selected.push_back(on);
        }
        return selected;
    }

    std::vector<int> chosen;
};

struct BuildCase {
    const char* name;
    const char* labels;
    const char* ids;
    int selectedId;
    // The number in the tab image's name, which follows the count of labels: 1 for three, 2 for
    // one or two, 3 for four or more. Three labels with two ids still use image 1 although only
    // two tabs appear.
    int imageNumber;
    std::vector<bool> selected;  // one entry a tab
    std::vector<int32_t> storedIds;
    size_t storedLabels;
};

// Tabs are made for at most four labels, and only for those with an id, but all labels and ids are
// kept. An id that does not start with a digit reads as 0, so selecting 0 finds the tab of "x1".
TEST_F(CommonTab2Test, TabsFollowTheLabelsIdsAndSelection) {
    const BuildCase cases[] = {
        {"three tabs, the second selected",
         "Units#Buy#Sell",
         "38#39#40",
         39,
         1,
         {false, true, false},
         {38, 39, 40},
         3},
        {"-1 selects the first tab whatever its id",
         "Map#Rank",
         "7#3",
         -1,
         2,
         {true, false},
         {7, 3},
         2},
        {"five labels: four tabs, all five kept",
         "A#B#C#D#E",
         "1#2#3#4#5",
         3,
         3,
         {false, false, true, false},
         {1, 2, 3, 4, 5},
         5},
        {"a single tab", "Only", "12", 12, 2, {true}, {12}, 1},
        {"an id written with letters reads 0", "A#B", "x1#9", 0, 2, {true, false}, {0, 9}, 2},
        {"no tab has the id", "A#B#C", "1#2#3", 77, 1, {false, false, false}, {1, 2, 3}, 3},
        {"labels without an id get no tab", "A#B#C", "1#2", 1, 1, {true, false}, {1, 2}, 3},
    };
    for (const BuildCase& c : cases) {
        SCOPED_TRACE(c.name);
        CommonTab2* bar = makeBar(c.labels, c.ids, c.selectedId);
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(bar->getContentSize(), engine::Size(640, 80));
        EXPECT_EQ(bar->getFillColor(), engine::Color4B(0, 0, 0, 0));
        EXPECT_EQ(selectedTabs(bar, c.imageNumber), c.selected);
        EXPECT_EQ(bar->getIds(), c.storedIds);
        EXPECT_EQ(bar->getLabels().size(), c.storedLabels);
        // The first tab starts at 5 and each next one where the last ended: three tabs stand at 5,
        // 215 and 425.
        float x = 5.0f;
        for (size_t i = 0; i < bar->getButtons().size(); ++i) {
            engine::Button* button = bar->getButtons()[i];
            // The tag is the tab's position in the bar, not its id.
            EXPECT_EQ(button->getTag(), static_cast<int>(i));
            EXPECT_EQ(button->getPosition(), engine::Vec2(x, 0));
            EXPECT_EQ(button->getAnchorPoint(), engine::Vec2(0, 0));
            EXPECT_EQ(button->getTitleText(), bar->getLabels()[i]);
            x += button->getContentSize().width;
        }
        bar->removeFromParent();
    }
}

// A screen's table of tabs: each titled with the text of its key, the ids in table order.
TEST_F(CommonTab2Test, ATableOfTabsIsTitledByItsKeys) {
    // "Alliance" is left out of the table on purpose of the check below: a key without a text is
    // shown as it is.
    useLanguageTable({{"Invite", "Einladen"}, {"Broadcast", "Rundruf"}});
    const CommonTab2::Tab tabs[] = {{"Invite", 18}, {"Alliance", 17}, {"Broadcast", 19}};
    CommonTab2* bar = CommonTab2::create(tabs, nullptr, 17);
    ASSERT_NE(bar, nullptr);
    scene->addChild(bar);
    EXPECT_EQ(bar->getLabels(), (std::vector<std::string>{"Einladen", "Alliance", "Rundruf"}));
    EXPECT_EQ(bar->getIds(), (std::vector<int32_t>{18, 17, 19}));
    EXPECT_EQ(selectedTabs(bar, 1), (std::vector<bool>{false, true, false}));
}

TEST_F(CommonTab2Test, TheTitleFitsTheLowerPartOfItsTab) {
    CommonTab2* bar = makeBar("Units#Buy#Sell", "38#39#40", 39);
    engine::Label* title = bar->getButtons()[0]->getTitleLabel();
    // The tab is 210 x 80: the title is 15 narrower and 0.6 of the height, aligned to the bottom.
    // A longer text shrinks to stay inside.
    EXPECT_EQ(title->getDimensions(), engine::Size(195, 48));
    EXPECT_FLOAT_EQ(title->getFontSize(), 27.0f);
    EXPECT_EQ(title->getVerticalAlignment(), engine::TextVAlignment::Bottom);
    EXPECT_EQ(title->getHorizontalAlignment(), engine::TextHAlignment::Center);
    EXPECT_EQ(title->getOverflow(), engine::LabelOverflow::Shrink);
    EXPECT_FALSE(title->isLineBreakWithoutSpace());
    EXPECT_EQ(title->getFontFile(), "fonts/OrbitronNanum-Black.ttf");
}

TEST_F(CommonTab2Test, ATapSelectsTheTabThenCallsBackWithItsId) {
    // Declared before the bar is created because the callback captures it by reference and reads
    // it at the tap, when it has been set.
    CommonTab2* bar = nullptr;
    std::vector<bool> shownAtCallback;
    bar = CommonTab2::create(
        "Units#Buy#Sell", "38#39#40",
        [&](int id) {
            chosen.push_back(id);
            // Recorded inside the callback to prove the order: the new tab already shows as
            // selected when the handler runs.
            shownAtCallback = selectedTabs(bar, 1);
        },
        39);
    scene->addChild(bar);

    app->tapText("Sell");

    EXPECT_EQ(chosen, std::vector<int>{40});
    EXPECT_EQ(shownAtCallback, (std::vector<bool>{false, false, true}));
    EXPECT_EQ(selectedTabs(bar, 1), (std::vector<bool>{false, false, true}));
    EXPECT_EQ(bar->getButtons()[2]->getDisplayedColor(), kWhite);
    EXPECT_TRUE(effectsPlayed().empty());  // tab bars are silent
}

TEST_F(CommonTab2Test, APressTintsTheTabAndOnlyAReleaseOnItChooses) {
    CommonTab2* bar = makeBar("Units#Buy#Sell", "38#39#40", 38);
    engine::Button* buy = bar->getButtons()[1];
    // A point inside the second tab, which is 210 x 80, turned into screen coordinates for the
    // touches.
    const engine::Vec2 onBuy = buy->convertToWorldSpace(engine::Vec2(100, 40));

    app->touchDown(onBuy);
    EXPECT_EQ(buy->getColor(), kPressed);
    // A y of 500 is far above the 80-high tab, so the release restores the colour and chooses
    // nothing.
    app->touchMove({onBuy.x, 500});
    app->touchUp({onBuy.x, 500});  // released off the tab: cancelled
    EXPECT_EQ(buy->getColor(), kWhite);
    EXPECT_EQ(chosen, std::vector<int>{});
    EXPECT_EQ(selectedTabs(bar, 1), (std::vector<bool>{true, false, false}));

    app->touchDown(onBuy);
    app->touchUp(onBuy);
    EXPECT_EQ(buy->getColor(), kWhite);
    EXPECT_EQ(chosen, std::vector<int>{39});
}

TEST_F(CommonTab2Test, TheSelectedTabTakesNoTouch) {
    makeBar("Units#Buy#Sell", "38#39#40", 39);
    EXPECT_FALSE(app->tapText("Buy"));
    EXPECT_EQ(chosen, std::vector<int>{});
}

TEST_F(CommonTab2Test, SelectTabShowsASelectionAndLaysTheTabsOutInWholeUnits) {
    CommonTab2* bar = makeBar("A#B#C#D", "1#2#3#4", -1);
    bar->selectTab(3);
    EXPECT_EQ(selectedTabs(bar, 3), (std::vector<bool>{false, false, true, false}));
    // Selecting from code does not call back, so a screen can set the tab without handling it as a
    // tap.
    EXPECT_EQ(chosen, std::vector<int>{});
    std::vector<float> xs;
    for (engine::Button* button : bar->getButtons()) xs.push_back(button->getPositionX());
    // The width of 157.5 is cut to 157 here, so the tabs stand 157 apart; before the call they
    // were at 5, 162.5, 320 and 477.5.
    EXPECT_EQ(xs, (std::vector<float>{5, 162, 319, 476}));

    // Here -1 matches no id and clears the selection, whereas at creation it picks the first tab.
    bar->selectTab(-1);
    EXPECT_EQ(selectedTabs(bar, 3), (std::vector<bool>{false, false, false, false}));
}

TEST_F(CommonTab2Test, SetTabLabelChangesOnlyAKnownTab) {
    CommonTab2* bar = makeBar("A#B#C#D#E", "1#2#3#4#5", 1);
    bar->setTabLabel(42, "Nothing");
    EXPECT_EQ(bar->getLabels(), (std::vector<std::string>{"A", "B", "C", "D", "E"}));

    // The first argument is an id, not a position: id 2 belongs to the label at index 1.
    bar->setTabLabel(2, "News (3)");
    EXPECT_EQ(bar->getLabels()[1], "News (3)");
    EXPECT_EQ(bar->getButtons()[1]->getTitleText(), "News (3)");

    bar->setTabLabel(5, "Fifth");  // stored; it has no tab to show it on
    EXPECT_EQ(bar->getLabels()[4], "Fifth");
    EXPECT_NE(app->findShownText("News (3)"), nullptr);
}

TEST_F(CommonTab2Test, AMissingTabImageEndsTheRowOfTabs) {
    // The selected first tab uses the "_on" image and is built. The second needs the unreadable
    // normal image, and the row stops there, but the bar itself is still created.
    engine::ImageSource::instance().setUnreadable("image/common/tap1.png");
    CommonTab2* bar = makeBar("Units#Buy#Sell", "38#39#40", 38);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->getButtons().size(), 1u);  // only the selected one, on its "_on" image
}

}  // namespace
}  // namespace ui::test
