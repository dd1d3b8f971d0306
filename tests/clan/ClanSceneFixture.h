#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "clan/GuildLayer.h"
#include "engine/EditBox.h"
#include "engine/ScrollView.h"
#include "engine/headless/NodeFinder.h"
#include "scenes/PageIndex.h"
#include "tests/scenes/DialogTestFixture.h"

namespace clanscene {

using engine::headless::NodeFinder;

// The veteran's clan world (server/data/players/veteran.json): clan 301 with the veteran (2001)
// as leader, Mara Quill (2002) and Sera Dunmoor (2901) as elders, six members (Tobin Sark 2003,
// Ilse Varn 2004, 2902 to 2905) and three applications (Jory Vance 2906, 2907, 2908); Dren Holt
// (2005) has no clan and has applied to Red Lanterns (304).
inline constexpr int kLeader = 2001;
inline constexpr int kElder = 2002;
inline constexpr int kMember = 2003;
inline constexpr int kNoClan = 2005;
inline constexpr int kApplicant = 2906;

// The main scene, headless, against the local game server playing the veteran's world as one
// of its players.
class ClanSceneTest : public dialogs::DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        ASSERT_TRUE(useClientCipher());  // the donation's action token
    }

    // This device plays the world as that player; the user and shop documents are loaded, with
    // the changes given to g_user_info first.
    void seatAs(int userId, const std::string& changes = "{}") {
        std::string error;
        ASSERT_TRUE(server->seatFixture(kDevice, "veteran", error, userId)) << error;
        loadPlayer(changes);
    }
    // The world seated again for this device with another leader of clan 301, the old one an
    // elder: what the server holds changes under a screen that still shows the old roster.
    void handLeadershipOnServer(int leaderId) {
        std::ifstream file(std::string(GAME_SOURCE_DIR) + "/server/data/players/veteran.json");
        std::stringstream text;
        text << file.rdbuf();
        rapidjson::Document world;
        world.Parse(text.str().c_str());
        ASSERT_FALSE(world.HasParseError());
        rapidjson::Value& clan = world["world"]["clan"]["clans"][0];
        const int oldLeader = clan["master_user_id"].GetInt();
        clan["master_user_id"].SetInt(leaderId);
        for (auto& member : clan["members"].GetArray()) {
            const int id = member["user_id"].GetInt();
            if (id == oldLeader) member["grade"].SetInt(GuildLayer::kGuildGradeElder);
            if (id == leaderId) member["grade"].SetInt(GuildLayer::kGuildGradeLeader);
        }
        std::string error;
        ASSERT_TRUE(server->seatPlayer(kDevice, testsupport::jsonText(world), error)) << error;
    }
    // The main scene on a clan page, its request answered.
    GuildLayer* openClanPage(int page) {
        MainView* view = openMainView(kPageIndexBank);
        app->step(2.0);  // the bars' entry
        view->movePage(page, false, -1, -1);
        EXPECT_TRUE(settle());
        app->stepFrames(1);
        server->clearLog();
        return screen();
    }
    GuildLayer* screen() const {
        return dynamic_cast<GuildLayer*>(MainView::runningMainView()->getCurrentScreen());
    }
    // Scrolls the main scene's scroll view so that the node is in its middle, or as near as the
    // screen's ends allow.
    void scrollToShow(const engine::Node* node) {
        engine::ScrollView* scroll = MainView::runningMainView()->getScrollView();
        const engine::Vec2 centre =
            scroll->getInnerContainer()->convertToNodeSpace(NodeFinder::centreOf(node));
        const float view = scroll->getViewSize().height;
        const float lowest = view - scroll->getInnerContainerSize().height;
        scroll->setInnerContainerPosition(
            engine::Vec2(0.0f, std::clamp(view / 2.0f - centre.y, lowest, 0.0f)));
    }
    // Taps the node, scrolled into view.
    void tapScrolled(const engine::Node* node) {
        scrollToShow(node);
        app->tap(node);
    }
    // Taps the first label `text` of the screen, scrolled into view.
    void tapOnScreen(const std::string& text) {
        const auto found =
            NodeFinder::byText(MainView::runningMainView()->getCurrentScreen(), text);
        ASSERT_FALSE(found.empty()) << text << " is not on the screen";
        tapScrolled(found.front());
    }
    // Whether the current screen holds a label `text`, scrolled into view or not.
    bool onScreen(const std::string& text) const {
        engine::Node* current = MainView::runningMainView()->getCurrentScreen();
        return current && !NodeFinder::byText(current, text).empty();
    }
    // Taps the label `text` on the member or application row of userId.
    void tapOnRow(int userId, const std::string& text) {
        engine::Node* row = screen()->subjectRow(userId);
        ASSERT_NE(row, nullptr) << "no row of " << userId;
        const auto found = NodeFinder::byText(row, text);
        ASSERT_FALSE(found.empty()) << text << " is not on the row of " << userId;
        tapScrolled(found.front());
    }
    bool rowShows(int userId, const std::string& text) const {
        engine::Node* row = screen()->subjectRow(userId);
        return row && !NodeFinder::byText(row, text).empty();
    }
    // Taps OK on the popup shown last and lets its request come back.
    void confirmPopup() {
        auto popups = canvasLayersAt(MainView::runningMainView(), MainView::kPopupZOrder);
        ASSERT_FALSE(popups.empty()) << "no popup";
        const auto ok = NodeFinder::byText(popups.back(), "OK");
        ASSERT_FALSE(ok.empty());
        app->step(1.0);  // the box's entry
        app->tap(ok.front());
        ASSERT_TRUE(settle());
        app->stepFrames(1);
    }
    size_t popupCount() const {
        return canvasLayersAt(MainView::runningMainView(), MainView::kPopupZOrder).size();
    }
    // The edit box of the popup shown last.
    engine::EditBox* popupEditBox() const {
        auto popups = canvasLayersAt(MainView::runningMainView(), MainView::kPopupZOrder);
        if (popups.empty()) return nullptr;
        auto boxes = NodeFinder::byType<engine::EditBox>(popups.back());
        return boxes.empty() ? nullptr : boxes.front();
    }
};

}  // namespace clanscene
