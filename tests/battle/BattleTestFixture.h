#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/BattleLayer.h"
#include "core/GameData.h"
#include "engine/Button.h"
#include "engine/Menu.h"
#include "engine/MenuItem.h"
#include "scenes/MainView.h"
#include "scenes/PageIndex.h"
#include "scenes/TopUserInfoLayer.h"
#include "tests/scenes/DialogTestFixture.h"
#include "ui/CommonButton.h"
#include "ui/CommonTab2.h"

namespace battletest {

// The main scene with a player on the local game server (DialogTest), and the ways a player
// reaches the battle screens: its tabs, the top bar's back button, the texts on the cards.
class BattleTest : public dialogs::DialogTest {
protected:
    // The tabs in strip order.
    enum Tab { kOpponent = 0, kWanted = 1, kRevenge = 2, kBoss = 3 };

    BattleLayer* battleScreen(MainView* view) const {
        return dynamic_cast<BattleLayer*>(view->getCurrentScreen());
    }

    // Taps a tab of the battle screen shown and lets its requests come back.
    void tapTab(MainView* view, Tab tab) {
        BattleLayer* screen = battleScreen(view);
        ASSERT_NE(screen, nullptr);
        ASSERT_NE(screen->getTabStrip(), nullptr);
        app->tap(screen->getTabStrip()->getButtons().at(static_cast<size_t>(tab)));
        ASSERT_TRUE(settle());
        app->stepFrames(1);
    }

    // The top bar's back button.
    void tapBack(MainView* view) {
        for (const auto& child : view->getTopUserInfoLayer()->getChildren()) {
            auto* menu = dynamic_cast<engine::Menu*>(child.get());
            if (!menu || dynamic_cast<CommonButton*>(menu)) continue;
            if (auto* back = dynamic_cast<engine::MenuItem*>(menu->getChildByTag(0))) {
                app->tap(back);
                ASSERT_TRUE(settle());
                app->stepFrames(1);
                return;
            }
        }
        FAIL() << "no back button";
    }

    // Taps the Nth shown text (from 0, in the dump's order) and lets the requests come back.
    void tapNth(const std::string& text, size_t n) {
        const auto found =
            engine::headless::NodeFinder::shownByTextInDumpOrder(app->runningScene(), text);
        ASSERT_GT(found.size(), n) << text;
        app->tap(found[n]);
        ASSERT_TRUE(settle());
        app->stepFrames(1);
    }

    std::vector<int32_t> history() const { return GameData::getInstance()->m_pageHistory; }
};

}  // namespace battletest
