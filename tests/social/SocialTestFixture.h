#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GameData.h"
#include "engine/ScrollView.h"
#include "engine/headless/NodeFinder.h"
#include "scenes/MainView.h"
#include "scenes/PageIndex.h"
#include "server/world/PlayerRecord.h"
#include "tests/scenes/DialogTestFixture.h"
#include "ui/CommonTab2.h"

namespace socialtest {

using engine::headless::NodeFinder;

// The veteran of the saved players (user 2001, level 12, clan 301, allies 2003 and 2006, an
// invitation from 2005) as the test device's player, on the main scene, against the local game
// server's rules; and the ways a player reaches the alliance and profile screens.
class SocialTest : public dialogs::DialogTest {
protected:
    static constexpr int32_t kVeteran = 2001;

    void seatVeteran() {
        std::string error;
        EXPECT_TRUE(server->seatFixture(kDevice, "veteran", error)) << error;
    }
    // The veteran seated, its documents loaded, the main scene on the bank.
    MainView* openAsVeteran(const std::string& changes = "{}") {
        seatVeteran();
        return openWithPlayer(changes);
    }

    // Moves to a page and lets its requests come back.
    void moveTo(MainView* view, int page, int param = -1) {
        view->movePage(page, false, param, -1);
        ASSERT_TRUE(settle());
        app->stepFrames(1);
    }

    // The tab of a tab bar with this id, and whether the bar marks it (the marked tab takes no
    // touches).
    static engine::Button* tabOf(CommonTab2* bar, int id) {
        const auto& ids = bar->getIds();
        for (size_t i = 0; i < ids.size(); ++i) {
            if (ids[i] == id) return bar->getButtons().at(i);
        }
        return nullptr;
    }
    static bool marks(CommonTab2* bar, int id) {
        engine::Button* tab = tabOf(bar, id);
        return tab && !tab->isTouchEnabled();
    }
    void tapTab(CommonTab2* bar, int id) {
        engine::Button* tab = tabOf(bar, id);
        ASSERT_NE(tab, nullptr);
        bringIntoView(MainView::runningMainView(), tab);
        app->tap(tab);
        ASSERT_TRUE(settle());
        app->stepFrames(1);
    }

    // Scrolls the main scene until the node's centre is in the middle of the scroll view.
    static void bringIntoView(MainView* view, const engine::Node* node) {
        engine::ScrollView* scroll = view->getScrollView();
        const float offset = (NodeFinder::centreOf(scroll).y - NodeFinder::centreOf(node).y) /
                             view->getCanvasScale();
        engine::Vec2 position = scroll->getInnerContainerPosition();
        position.y += offset;
        scroll->setInnerContainerPosition(position);
    }
    // Taps the nth node under root showing exactly text (from 0, in the dump's order), scrolled
    // into view first, and lets the requests it starts come back.
    void tapIn(MainView* view, const engine::Node* root, const std::string& text, size_t n = 0) {
        const auto found = NodeFinder::byText(root, text);
        ASSERT_GT(found.size(), n) << text;
        bringIntoView(view, found[n]);
        app->tap(found[n]);
        ASSERT_TRUE(settle());
        app->stepFrames(1);
    }
    // Answers the confirm dialog shown.
    void answerConfirm(bool yes) { tapAndSettle(yes ? "Yes" : "No"); }

    // How many nodes under root show exactly text.
    static size_t countIn(const engine::Node* root, const std::string& text) {
        return NodeFinder::byText(root, text).size();
    }
    // The sum of the heights of the node's children that are rows (stacked from y 0 up).
    static float heightOfChildren(const engine::Node* node) {
        float top = 0.0f;
        for (const auto& child : node->getChildren()) {
            const float childTop = child->getPositionY() + child->getContentSize().height *
                                                               (1.0f - child->getAnchorPoint().y);
            top = std::max(top, childTop);
        }
        return top;
    }

    static std::string codeOf(int64_t userId) { return gameserver::PlayerRecord::userCode(userId); }
};

}  // namespace socialtest
