#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "army/MissionLayer.h"
#include "battle/BattleLayer.h"
#include "battle/BattleResultLayer.h"
#include "battle/BossBattleView.h"
#include "core/GameData.h"
#include "core/VtLangHandler.h"
#include "economy/BankLayer.h"
#include "economy/BuildingLayer.h"
#include "economy/HomeLayer.h"
#include "economy/HospitalLayer.h"
#include "economy/ShopLayer.h"
#include "economy/TransferLayer.h"
#include "engine/Application.h"
#include "engine/AudioEngine.h"
#include "engine/Config.h"
#include "engine/FileUtils.h"
#include "engine/HttpClient.h"
#include "engine/ImageSource.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/RecordingAudioEngine.h"
#include "engine/Scene.h"
#include "engine/ScrollView.h"
#include "engine/SettingsStore.h"
#include "engine/TaskQueue.h"
#include "engine/TaskRunner.h"
#include "engine/headless/HeadlessApp.h"
#include "engine/headless/NodeFinder.h"
#include "events/GuildWarLayer.h"
#include "events/GuildWarResultLayer.h"
#include "events/GuildWarViewLayer.h"
#include "events/TarvokLayer.h"
#include "events/TarvokResultLayer.h"
#include "events/TarvokViewLayer.h"
#include "events/TeamBattleLayer.h"
#include "events/TeamBattleResultLayer.h"
#include "events/TeamBattleViewLayer.h"
#include "scenes/MainView.h"
#include "server/GameServer.h"
#include "server/http/RouteOverride.h"
#include "social/AllianceLayer.h"
#include "social/UserInfoLayer.h"
#include "tests/support/GameTest.h"
#include "tests/support/StoreDocuments.h"

namespace mainscene {

using testsupport::jsonText;
using testsupport::setDocument;
using testsupport::userInfo;
using testsupport::userInt;

// A player past the tutorial with a little of everything.
inline constexpr const char* kPlayer =
    R"({"user_id":7,"user_name":"Ada","level":12,"exp":150,"level_exp_start":100,)"
    R"("level_exp_end":300,"rank":0,"nation_id":3,"coin":123456,"cash":1500,"oil":2500,)"
    R"("health":90,"max_health":100,"health_time":30,"health_interval":300,)"
    R"("energy":50,"max_energy":100,"energy_time":20,"energy_interval":180,)"
    R"("stamina":5,"max_stamina":10,"stamina_time":40,"stamina_interval":120,)"
    R"("net_income":500,"coin_time":100,"radar_time":0,"skill_point":0,"news_count":0,)"
    R"("tutorial_step":5})";

// The main scene against the local game server on 127.0.0.1 (ephemeral port), headless on a
// 640 x 960 window, so that window points are canvas units. Without a language file every text
// is its key.
class MainSceneTest : public testsupport::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        ASSERT_TRUE(startServer(serverSeed()));
        useFixtureAssets();
        // A popup box large enough to hold its buttons, as the real picture does.
        engine::ImageSource::instance().setListedSize("image/common/pop_box.png", {600, 830});
        GameData::setParamDevice(server->cipher().encipherWithBase64("main scene test device"));
        answerLoads();
        app = std::make_unique<engine::headless::HeadlessApp>(engine::Size(640.0f, 960.0f));
    }

    // The seed of the server's draws: a fixture whose test needs an outcome of the draws (a won
    // attack) picks a seed that gives it.
    virtual uint32_t serverSeed() const { return kDefaultServerSeed; }

    // The player record the main scene starts with, and the one user/main answers with.
    void setUserInfo(const std::string& userInfo) {
        const std::string answer =
            R"({"result_code":0,"result_msg":"","g_user_info":)" + userInfo + "}";
        setDocument(GameData::getInstance()->m_userDoc, answer);
        answerWith("user/main", answer);
    }
    // The missions' document loads, answered for a player that has no record on the server.
    void answerLoads() {
        answerWith("mission/main",
                   R"({"result_code":0,"result_msg":"","mission_main_data":{"mission_list":[]},)"
                   R"("mission_type":[]})");
        answerWith("unit/main", R"({"result_code":0,"result_msg":"","unit_list":{}})");
    }
    void answerWith(const std::string& route, const std::string& text) {
        server->setOverride(route, gameserver::RouteOverride::cannedText(text));
    }

    // Runs the main scene on page `page` and lets its first requests come back.
    MainView* openMainView(int page) {
        engine::Scene* scene = MainView::scene(page);
        EXPECT_NE(scene, nullptr);
        app->runScene(scene);
        app->stepFrames(1);  // a scene replacing another enters at the next frame
        settle();
        return MainView::runningMainView();
    }

    // Routes the server received since the last clear, oldest first.
    std::vector<std::string> routes() const {
        std::vector<std::string> names;
        for (const auto& entry : server->requestLog()) names.push_back(entry.route);
        return names;
    }

    // The event screens by their class, the entry screens with their page as their stand-ins
    // named them; "" for any other screen.
    static std::string eventScreenName(engine::Node* screen) {
        const auto entry = [](const char* name, const EventEntryLayer* layer) {
            return std::string(name) + "(" + std::to_string(layer->getPage()) + ")";
        };
        if (auto* entryScreen = dynamic_cast<TeamBattleLayer*>(screen)) {
            return entry("TeamBattleLayer", entryScreen);
        }
        if (auto* entryScreen = dynamic_cast<GuildWarLayer*>(screen)) {
            return entry("GuildWarLayer", entryScreen);
        }
        if (auto* entryScreen = dynamic_cast<TarvokLayer*>(screen)) {
            return entry("TarvokLayer", entryScreen);
        }
        if (dynamic_cast<TeamBattleViewLayer*>(screen)) return "TeamBattleViewLayer()";
        if (dynamic_cast<GuildWarViewLayer*>(screen)) return "GuildWarViewLayer()";
        if (dynamic_cast<TarvokViewLayer*>(screen)) return "TarvokViewLayer()";
        if (dynamic_cast<TeamBattleResultLayer*>(screen)) return "TeamBattleResultLayer()";
        if (dynamic_cast<GuildWarResultLayer*>(screen)) return "GuildWarResultLayer()";
        if (dynamic_cast<TarvokResultLayer*>(screen)) return "TarvokResultLayer()";
        return "";
    }

    // The caption of the screen the scroll view holds ("BankLayer(26)"), or "" without one. A
    // screen that is built names itself as its stand-in's caption did.
    static std::string screenCaption(MainView* view) {
        engine::Node* screen = view->getCurrentScreen();
        if (!screen) return "";
        if (auto* battle = dynamic_cast<BattleLayer*>(screen)) {
            return "BattleLayer(" + std::to_string(battle->getCurrentPage()) + ")";
        }
        if (dynamic_cast<HomeLayer*>(screen)) return "HomeLayer()";
        if (dynamic_cast<BossBattleView*>(screen)) return "BossBattleView()";
        if (auto* missions = dynamic_cast<MissionLayer*>(screen)) {
            return "MissionLayer(" + std::to_string(missions->getMissionType()) + ")";
        }
        if (auto* buildings = dynamic_cast<BuildingLayer*>(screen)) {
            return "BuildingLayer(" + std::to_string(buildings->getPage()) + ")";
        }
        if (auto* shop = dynamic_cast<ShopLayer*>(screen)) {
            return "ShopLayer(" + std::to_string(shop->getPage()) + ")";
        }
        if (dynamic_cast<BattleResultLayer*>(screen)) return "BattleResultLayer()";
        if (dynamic_cast<BankLayer*>(screen)) return "BankLayer(26)";
        if (dynamic_cast<HospitalLayer*>(screen)) return "HospitalLayer()";
        if (dynamic_cast<TransferLayer*>(screen)) return "TransferLayer(61)";
        if (auto* alliances = dynamic_cast<AllianceLayer*>(screen)) {
            return "AllianceLayer(" + std::to_string(alliances->getTab()) + ")";
        }
        if (auto* profile = dynamic_cast<UserInfoLayer*>(screen)) {
            const int32_t id = profile->getTargetUserId();
            return "UserInfoLayer(29, " + std::to_string(profile->showsActions() ? -id : id) + ")";
        }
        if (std::string name = eventScreenName(screen); !name.empty()) return name;
        for (auto* label : engine::headless::NodeFinder::byType<engine::Label>(screen)) {
            if (!label->getString().empty()) return label->getString();
        }
        return "";
    }
};

}  // namespace mainscene
