#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "MainSceneFixture.h"
#include "core/GameData.h"
#include "engine/LayerColor.h"
#include "engine/headless/NodeFinder.h"
#include "scenes/MainView.h"
#include "scenes/PageIndex.h"
#include "server/http/RequestLogEntry.h"

namespace dialogs {

// The main scene with a real player on the local game server: the server plays every route by
// its rules (no canned answers unless a test sets one), and the store holds the player's user
// and shop documents as user/main and shop/main gave them.
class DialogTest : public mainscene::MainSceneTest {
protected:
    static constexpr const char* kDevice = "main scene test device";

    void SetUp() override {
        MainSceneTest::SetUp();
        server->clearOverrides();
        ASSERT_TRUE(server->createPlayer(kDevice));
        ASSERT_TRUE(server->mergeUserInfo(kDevice, R"({"tutorial_step":5})"));
    }

    // Sets members of the player's g_user_info on the server (a JSON object) and loads the user
    // and shop documents into the store.
    void loadPlayer(const std::string& changes = "{}") {
        ASSERT_TRUE(server->mergeUserInfo(kDevice, changes));
        GameData* store = GameData::getInstance();
        bool userLoaded = false;
        bool shopLoaded = false;
        store->getUserInfo([&](bool ok) { userLoaded = ok; });
        ASSERT_TRUE(settle());
        store->getShopInfo([&](bool ok) { shopLoaded = ok; });
        ASSERT_TRUE(settle());
        ASSERT_TRUE(userLoaded && shopLoaded);
        server->clearLog();
    }

    // The player loaded, then the main scene on a page that needs no data (the bank).
    MainView* openWithPlayer(const std::string& changes = "{}", int page = kPageIndexBank) {
        loadPlayer(changes);
        MainView* view = openMainView(page);
        app->step(2.0);  // the bars' entry
        server->clearLog();
        return view;
    }

    // The requests of one route since the last clear, oldest first.
    std::vector<gameserver::RequestLogEntry> requestsTo(const std::string& route) const {
        std::vector<gameserver::RequestLogEntry> found;
        for (const auto& entry : server->requestLog()) {
            if (entry.route == route) found.push_back(entry);
        }
        return found;
    }

    // The player's g_user_info member on the server.
    std::optional<long long> serverInfo(const char* member) const {
        const auto text = server->userInfo(kDevice);
        if (!text) return std::nullopt;
        rapidjson::Document info;
        info.Parse(text->c_str());
        const rapidjson::Value& value = GameData::getSubDictionary_json(info, member);
        if (!value.IsInt64()) return std::nullopt;
        return value.GetInt64();
    }

    // The shown label with exactly this text, or a test failure.
    engine::Node* shown(const std::string& text) const {
        engine::Node* node = app->findShownText(text);
        EXPECT_NE(node, nullptr) << "not shown: " << text;
        return node;
    }
    // Popups and overlays on the canvas at a z order.
    std::vector<engine::LayerColor*> canvasLayersAt(MainView* view, int z) const {
        std::vector<engine::LayerColor*> layers;
        for (const auto& child : view->getCanvas()->getChildren()) {
            auto* layer = dynamic_cast<engine::LayerColor*>(child.get());
            if (layer && child->getLocalZOrder() == z) layers.push_back(layer);
        }
        return layers;
    }

    // Scrolls the page up, a finger's drag at a time, until the node is on screen.
    void scrollTo(const engine::Node* node) {
        for (int drag = 0; drag < 10 && !app->isShown(node); ++drag) {
            app->drag(engine::Vec2(320.0f, 300.0f), engine::Vec2(320.0f, 500.0f));
            app->step(0.5);
        }
        ASSERT_TRUE(app->isShown(node));
    }
    // Taps the text and lets the request it starts come back.
    void tapAndSettle(const std::string& text) {
        app->tapText(text);
        ASSERT_TRUE(settle());
        app->stepFrames(1);
    }
};

}  // namespace dialogs
