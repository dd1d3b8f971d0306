#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GameData.h"
#include "engine/Label.h"
#include "engine/MenuItemSprite.h"
#include "engine/headless/NodeFinder.h"
#include "events/EventViewLayer.h"
#include "scenes/MainView.h"
#include "scenes/PageIndex.h"
#include "server/http/RequestLogEntry.h"
#include "tests/scenes/MainSceneFixture.h"
#include "ui/CommonButton.h"

namespace eventtest {

using engine::headless::NodeFinder;

// The main scene against the local game server, for the event screens: the answers canned per
// case (or played by the server's rules once a test clears them), the scene's clock stepped by
// whole seconds.
class EventScreenTest : public mainscene::MainSceneTest {
protected:
    void SetUp() override {
        MainSceneTest::SetUp();
        setUserInfo(mainscene::kPlayer);
    }

    MainView* view() const { return MainView::runningMainView(); }
    engine::Node* screen() const { return view() ? view()->getCurrentScreen() : nullptr; }
    template <typename T>
    T* screenAs() const {
        return dynamic_cast<T*>(screen());
    }

    // The main scene on an entry page, its main answer canned.
    void openEntry(int page, const char* route, const std::string& answer) {
        answerWith(route, answer);
        openMainView(page);
        server->clearLog();
    }
    // The main scene on a live view page built from this view answer in m_commonDoc, as the
    // main scene stores one.
    void openView(int page, const std::string& answer) {
        openMainView(kPageIndexBank);
        server->clearLog();
        deliverView(page, answer);
    }
    // A view answer as the main scene's view request hands it over.
    void deliverView(int page, const std::string& answer) {
        switch (page) {
            case kPageIndexTeamBattleView:
                view()->responseTeamBattleView(answer);
                break;
            case kPageIndexGuildWarView:
                view()->responseGuildWarView(answer);
                break;
            default:
                view()->responseTarvokView(answer);
                break;
        }
        settle();
    }

    // Moves the scene's clock on, a second at a time, letting the answers come back.
    void stepSeconds(int seconds) {
        for (int i = 0; i < seconds; ++i) {
            app->step(1.0);
            settle();
        }
    }

    std::vector<gameserver::RequestLogEntry> sent(const std::string& route) const {
        std::vector<gameserver::RequestLogEntry> found;
        for (const auto& entry : server->requestLog()) {
            if (entry.route == route) found.push_back(entry);
        }
        return found;
    }

    // Taps the first shown node with this text and lets the requests come back.
    void tapText(const std::string& text) {
        engine::Node* node = app->findShownText(text);
        ASSERT_NE(node, nullptr) << "not shown: " << text;
        app->tap(node);
        settle();
        app->stepFrames(1);
    }
    void tapButton(CommonButton* button) {
        ASSERT_NE(button, nullptr);
        app->tap(button->getItem());
        settle();
        app->stepFrames(1);
    }
    // The view's back button, the one button without a caption.
    void tapBack(EventViewLayer* layer) {
        ASSERT_NE(layer, nullptr);
        for (auto* button : NodeFinder::byType<CommonButton>(layer)) {
            if (button->getLabel() && button->getLabel()->getString().empty()) {
                tapButton(button);
                return;
            }
        }
        FAIL() << "no back button";
    }
    bool isOnScreen(const std::string& text) const {
        for (engine::Node* node : NodeFinder::byText(app->runningScene(), text)) {
            if (node->isVisibleInTree()) return true;
        }
        return false;
    }
    // Scrolls the page to its bottom.
    void scrollToBottom() {
        view()->getScrollView()->setInnerContainerPosition(engine::Vec2(0.0f, 0.0f));
        app->stepFrames(1);
    }
    // The texts of the tab content in the order they are drawn, top to bottom, scrolled into
    // view or not.
    static std::vector<std::string> tabTexts(const EventViewLayer* layer) {
        std::vector<std::string> texts;
        if (layer) collectTexts(layer->getTabLayer(), texts);
        return texts;
    }
    static void collectTexts(const engine::Node* node, std::vector<std::string>& texts) {
        if (auto* label = dynamic_cast<const engine::Label*>(node)) {
            texts.push_back(label->getString());
        }
        for (const auto& child : node->getChildren()) collectTexts(child.get(), texts);
    }

    static rapidjson::Document& common() { return GameData::getInstance()->m_commonDoc; }
    static int commonNumber(const char* member, const char* key) {
        return getInt(GameData::getSubDictionary_json(
            GameData::getSubDictionary_json(common(), member), key));
    }
};

// Rows of joined players: "P1" to "Pn" with points from n down to 1 (or 0 from `unranked`).
inline std::string joinRows(int n, int unranked = 1 << 30, int first = 1) {
    std::string rows = "[";
    for (int i = 0; i < n; ++i) {
        if (i) rows += ",";
        const int number = first + i;
        rows += R"({"user_id":)" + std::to_string(9000 + number) + R"(,"user_name":"P)" +
                std::to_string(number) + R"(","level":3,"nation_id":2,"location":)" +
                std::to_string(i % 6) + R"(,"point":)" +
                std::to_string(number >= unranked ? 0 : n - i) + "}";
    }
    return rows + "]";
}

}  // namespace eventtest
