#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "army/UnitLayer.h"
#include "engine/MenuItemSprite.h"
#include "engine/headless/NodeFinder.h"
#include "scenes/MainView.h"
#include "tests/scenes/DialogTestFixture.h"
#include "ui/CommonButton.h"

namespace armytest {

using engine::headless::NodeFinder;

// The army pages against the local game server: the client enciphers action tokens with the
// server's test cipher, so the request log shows every token deciphered. A test either plays the
// veteran by the server's rules (seatVeteran) or answers the unit routes from small documents
// of its own (answerWith), with the player record it sets (setUserInfo).
class ArmyTest : public dialogs::DialogTest {
protected:
    static constexpr int kMostDrags = 20;

    void SetUp() override {
        DialogTest::SetUp();
        ASSERT_TRUE(useClientCipher());
    }

    // The saved veteran as this device's player.
    void seatVeteran() {
        std::string error;
        ASSERT_TRUE(server->seatFixture(kDevice, "veteran", error)) << error;
    }

    // The main scene on an army page with the player's documents loaded, its first unit/main
    // answered; the request log starts empty.
    MainView* openArmyPage(int page) {
        MainView* view = openWithPlayer("{}", page);
        settle();
        server->clearLog();
        return view;
    }

    // The main scene on an army page, the player record and the unit routes as the test set
    // them (setUserInfo, answerWith).
    MainView* openCannedArmyPage(int page) {
        MainView* view = openMainView(page);
        app->step(2.0);  // the bars' entry
        settle();
        server->clearLog();
        return view;
    }

    static UnitLayer* unitLayer(MainView* view) {
        return dynamic_cast<UnitLayer*>(view->getCurrentScreen());
    }

    // The deciphered action tokens sent to a route since the log was cleared.
    std::vector<std::string> actionsTo(const std::string& route) const {
        std::vector<std::string> found;
        for (const auto& entry : requestsTo(route)) found.push_back(entry.action.value_or(""));
        return found;
    }

    // Drags the main scene's page, as a player would, until the node shows: up for a node below
    // the middle of the window, down for one above it.
    void scrollToShow(const engine::Node* node) {
        const engine::Vec2 low(320.0f, 300.0f);
        const engine::Vec2 high(320.0f, 500.0f);
        for (int drag = 0; drag < kMostDrags && node && !app->isShown(node); ++drag) {
            const bool below = NodeFinder::centreOf(node).y < 480.0f;
            app->drag(below ? low : high, below ? high : low);
        }
    }

    // Brings a node into view and taps it (a button by its image), then lets the request it
    // starts come back.
    void tapNode(const engine::Node* node) {
        ASSERT_NE(node, nullptr);
        if (auto* button = dynamic_cast<const CommonButton*>(node)) node = button->getItem();
        scrollToShow(node);
        app->tap(node);
        ASSERT_TRUE(settle());
        app->stepFrames(1);
    }

    // The stepper button of the popup shown (UnitBuyPopupLayer::kPlusName or kMinusName).
    engine::Node* stepper(const char* name) const {
        auto found = app->findByName(name);
        auto* button = found.empty() ? nullptr : dynamic_cast<CommonButton*>(found.back());
        return button ? button->getItem() : nullptr;
    }

    // The label texts under a node, in draw order.
    static std::vector<std::string> textsUnder(const engine::Node* node) {
        std::vector<std::string> texts;
        for (auto* label : NodeFinder::byType<engine::Label>(node)) {
            texts.push_back(label->getString());
        }
        return texts;
    }
};

}  // namespace armytest
