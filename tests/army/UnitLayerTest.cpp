// The units screen: its header picture, its tab bar and the three sub-screens it keeps.

#include <string>
#include <vector>

#include "army/UnitBuyLayer.h"
#include "army/UnitCombineLayer.h"
#include "army/UnitFusionLayer.h"
#include "army/UnitLayer.h"
#include "core/GameData.h"
#include "engine/RefPtr.h"
#include "engine/Sprite.h"
#include "scenes/PageIndex.h"
#include "tests/army/ArmyTestFixture.h"
#include "ui/CommonTab2.h"

namespace armytest {
namespace {

// Drives the units screen through its tab bar, its page index and the way back, and checks which
// sub-screen is attached, how high the screen is and what reaches the server and the page history.
// SetUp seats the veteran player after the base fixture is ready. The tests open a page with
// openArmyPage, fetch the UnitLayer from the main view and switch with tapTab, which settles
// before it returns. The server's log and the GameData store are shared by all steps of a test, so
// the steps that count entries depend on what was cleared before them.
class UnitLayerTest : public ArmyTest {
protected:
    void SetUp() override {
        ArmyTest::SetUp();
        seatVeteran();
    }

    // The tab bar's tab of that title (the bottom bar has a "Units" too).
    void tapTab(UnitLayer* screen, const std::string& title) {
        // The search stays inside the tab bar's own buttons, and the first label found ends it.
        // The label is scrolled into view first, since the tap lands where the label is.
        for (engine::Button* tab : screen->getTabBar()->getButtons()) {
            for (engine::Node* label : NodeFinder::byText(tab, title)) {
                scrollToShow(label);
                app->tap(label);
                ASSERT_TRUE(settle());
                return;
            }
        }
        FAIL() << "no tab " << title;
    }

    // The height the screen should have: the tab bar, the sub-screen and, while it is visible, the
    // picture. A hidden picture must give up its room, not leave a gap.
    static float rowsHeight(const UnitLayer* screen, const engine::Node* subScreen) {
        float height = CommonTab2::kHeight + subScreen->getContentSize().height;
        if (screen->getTopSprite()->isVisible()) {
            height += screen->getTopSprite()->getContentSize().height;
        }
        return height;
    }
};

// Units, Combine, Units: the same catalogue comes back with the type chosen, reloaded; the
// header shows above the catalogue only.
TEST_F(UnitLayerTest, TabsSwitchInPlaceAndKeepTheirSubScreens) {
    MainView* view = openArmyPage(kPageIndexUnit);
    UnitLayer* screen = unitLayer(view);
    ASSERT_NE(screen, nullptr);
    // Holds a reference of its own, because the Combine tab detaches the catalogue and the pointer
    // is compared again afterwards.
    const engine::RefPtr<UnitBuyLayer> catalogue(screen->getUnitBuyLayer());
    ASSERT_NE(catalogue.get(), nullptr);
    app->tapText("unit_type_4");
    EXPECT_EQ(catalogue->getSelectedType(), 4);
    GameData* store = GameData::getInstance();
    // Starts the history from one known entry, so that the whole list can be compared after the
    // two taps.
    store->m_pageHistory.clear();
    store->addPageHistory(kPageIndexUnit);

    tapTab(screen, "Combine");
    EXPECT_EQ(view->getCurrentScreen(), screen);
    // Detached from the screen but not dropped: the Units tab brings this same object back below.
    EXPECT_EQ(catalogue->getParent(), nullptr);
    ASSERT_NE(screen->getUnitCombineLayer(), nullptr);
    EXPECT_EQ(screen->getUnitCombineLayer()->getParent(), screen);
    EXPECT_FALSE(screen->getTopSprite()->isVisible());
    EXPECT_EQ(screen->getContentSize().height, rowsHeight(screen, screen->getUnitCombineLayer()));

    tapTab(screen, "Units");
    EXPECT_EQ(screen->getUnitBuyLayer(), catalogue.get());
    EXPECT_EQ(catalogue->getParent(), screen);
    EXPECT_EQ(catalogue->getSelectedType(), 4);
    EXPECT_TRUE(screen->getTopSprite()->isVisible());
    EXPECT_EQ(screen->getContentSize().height, rowsHeight(screen, catalogue.get()));
    // The picture stands above the tab bar again, which stands above the catalogue.
    EXPECT_EQ(screen->getTabBar()->getPositionY(), catalogue->getContentSize().height);
    EXPECT_GT(screen->getTopSprite()->getPositionY(), screen->getTabBar()->getPositionY());

    // Keeping the catalogue does not spare the request: unit/main stands in the log twice by now.
    EXPECT_EQ(requestsTo("unit/main").size(), 2u);
    // The seeded entry, then one for each tap.
    EXPECT_EQ(store->m_pageHistory,
              (std::vector<int32_t>{kPageIndexUnit, kPageIndexUnitCombine, kPageIndexUnit}));
    EXPECT_EQ(screen->getPageIndex(), kPageIndexUnit);
    EXPECT_EQ(view->getLoadingLayer(), nullptr);

    // The tab shown takes no touch.
    server->clearLog();
    tapTab(screen, "Units");
    EXPECT_TRUE(routes().empty());
}

TEST_F(UnitLayerTest, APageOfCombineOrFusionOpensWithoutTheHeader) {
    for (int page : {kPageIndexUnitCombine, kPageIndexUnitFusion}) {
        SCOPED_TRACE(page);
        MainView* view = openArmyPage(page);
        UnitLayer* screen = unitLayer(view);
        ASSERT_NE(screen, nullptr);
        EXPECT_FALSE(screen->getTopSprite()->isVisible());
        // Opening on another tab does not build the catalogue in advance.
        EXPECT_EQ(screen->getUnitBuyLayer(), nullptr);
        // The two sub-screens are of different classes, so one branch is cast to Node to give the
        // conditional a common type.
        engine::Node* shown = page == kPageIndexUnitCombine
                                  ? static_cast<engine::Node*>(screen->getUnitCombineLayer())
                                  : screen->getUnitFusionLayer();
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(screen->getContentSize().height,
                  CommonTab2::kHeight + shown->getContentSize().height);
        EXPECT_EQ(GameData::getInstance()->m_pageHistory.back(), page);
    }
}

// Back from the Combine tab reached from the Units tab: a new units screen on the Units tab.
TEST_F(UnitLayerTest, BackFromATabBuildsANewScreenOnThePreviousTab) {
    MainView* view = openArmyPage(kPageIndexUnit);
    // Keeps the old screen alive past its removal. Were it freed, the new one could be allocated
    // at the same address and the comparison of the two pointers would mean nothing.
    const engine::RefPtr<UnitLayer> first(unitLayer(view));
    tapTab(first.get(), "Combine");
    view->historyBack(-1);
    ASSERT_TRUE(settle());
    UnitLayer* second = unitLayer(view);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first.get());
    EXPECT_EQ(second->getPageIndex(), kPageIndexUnit);
    EXPECT_NE(second->getUnitBuyLayer(), nullptr);
    // The new screen starts with the one sub-screen its page needs; the Combine view of the old
    // screen is not carried over.
    EXPECT_EQ(second->getUnitCombineLayer(), nullptr);
}

TEST_F(UnitLayerTest, AnotherPageOnlyBecomesThePageIndex) {
    MainView* view = openArmyPage(kPageIndexUnit);
    UnitLayer* screen = unitLayer(view);
    const float height = screen->getContentSize().height;
    const auto history = GameData::getInstance()->m_pageHistory;
    // The bank is none of the three tabs. The index is stored, while the sub-screen, the header,
    // the height and the history stay as they were.
    screen->selectIndex(kPageIndexBank);
    EXPECT_EQ(screen->getPageIndex(), kPageIndexBank);
    EXPECT_EQ(screen->getContentSize().height, height);
    EXPECT_TRUE(screen->getTopSprite()->isVisible());
    EXPECT_EQ(screen->getUnitBuyLayer()->getParent(), screen);
    EXPECT_EQ(GameData::getInstance()->m_pageHistory, history);
    // Nothing clears the log in this test, so it also counts on openArmyPage leaving none of its
    // own requests there.
    EXPECT_TRUE(routes().empty());
}

}  // namespace
}  // namespace armytest
