#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GameData.h"
#include "engine/Label.h"
#include "engine/Node.h"
#include "engine/ScrollView.h"
#include "engine/Sprite.h"
#include "engine/headless/NodeFinder.h"
#include "scenes/MainView.h"
#include "tests/scenes/DialogTestFixture.h"

namespace economy {

// The main scene with a player on the local game server, as the dialogs' tests have it, and
// the ways an economy test reaches what the screens show: scrolling a text into view as a
// finger would, tapping a picture button, reading a label.
class EconomyTest : public dialogs::DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        // The action tokens are enciphered as the server reads them.
        ASSERT_TRUE(useClientCipher());
    }

    // From the top of the page, drags it up 200 units at a time (at most 40 times) until the node
    // is in view; false when it never is.
    bool scrollToNode(const engine::Node* node) {
        if (!app->isShown(node)) {
            if (MainView* view = MainView::runningMainView()) scrollToTop(view);
        }
        for (int i = 0; i < 40 && !app->isShown(node); ++i) {
            app->drag(engine::Vec2(320.0f, 300.0f), engine::Vec2(320.0f, 500.0f));
            app->step(1.0);
        }
        return app->isShown(node);
    }
    // Drags the page up (at most 20 times) until a label showing `text` is in view; false when
    // none comes.
    bool scrollToText(const std::string& text) {
        for (int i = 0; i < 20 && !app->findShownText(text); ++i) {
            app->drag(engine::Vec2(320.0f, 250.0f), engine::Vec2(320.0f, 550.0f));
            app->step(1.0);
        }
        return app->findShownText(text) != nullptr;
    }
    // The page back at its top.
    void scrollToTop(MainView* view) {
        view->getScrollView()->jumpToTop();
        app->stepFrames(1);
    }

    // Taps the shown button whose picture is `image` (the last one drawn when several are).
    void tapImage(const std::string& image) {
        engine::Node* found = nullptr;
        for (auto* sprite : app->findByType<engine::Sprite>()) {
            if (sprite->getFile() == image && app->isShown(sprite)) found = sprite;
        }
        ASSERT_NE(found, nullptr) << "no picture shown: " << image;
        app->tap(found);
    }

    // The text of the shown label under a node, or "" (the first found).
    static std::string labelText(engine::Node* node) {
        auto* label = dynamic_cast<engine::Label*>(node);
        return label ? label->getString() : std::string();
    }

    // Every shown text under the node.
    static std::vector<std::string> textsUnder(const engine::Node* node) {
        return engine::headless::NodeFinder::shownTexts(node);
    }

    // The one popup of type T on the canvas, or null.
    template <class T>
    T* popupOf(MainView* view) const {
        auto popups = engine::headless::NodeFinder::byType<T>(view->getCanvas());
        return popups.size() == 1 ? popups.front() : nullptr;
    }

    // The field of the newest request to a route, deciphered action included.
    std::string lastAction(const std::string& route) const {
        const auto requests = requestsTo(route);
        if (requests.empty() || !requests.back().action) return "";
        return *requests.back().action;
    }
};

}  // namespace economy
