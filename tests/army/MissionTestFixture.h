#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "army/MissionLayer.h"
#include "army/MissionResult.h"
#include "army/MissionRow.h"
#include "engine/Button.h"
#include "engine/Label.h"
#include "engine/ScrollView.h"
#include "tests/scenes/DialogTestFixture.h"

namespace missions {

// The mission page of the main scene against the local game server's rules, with the player
// the dialogs' fixture makes (past the tutorial). Its world: Border Patrol (type 0, level 1)
// with missions 1 (5 Rifle Squads, 5 runs to master) and 13 (6 Scout Cars), then missions of
// levels 2 and 3; six types opening at levels 1, 4, 7, 10, 13 and 16.
class MissionTest : public dialogs::DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        // Purchases carry action tokens, which the server must decipher.
        ASSERT_TRUE(useClientCipher());
    }

    // The player with these g_user_info members, the mission and unit documents loaded as the
    // main scene loads them, and page 1 shown.
    MissionLayer* openMissions(const std::string& changes = "{}") {
        m_view = openWithPlayer(changes);
        m_view->movePageMission();
        EXPECT_TRUE(settle());
        app->stepFrames(1);
        server->clearLog();
        return screen();
    }
    // Page 1 from documents the test gives, without the server's.
    MissionLayer* openWithDocuments(const std::string& missionDocument,
                                    const std::string& unitDocument,
                                    const std::string& changes = "{}") {
        m_view = openWithPlayer(changes);
        testsupport::setDocument(GameData::getInstance()->m_missionDoc, missionDocument);
        testsupport::setDocument(GameData::getInstance()->m_unitDoc, unitDocument);
        m_view->movePage(kPageIndexMission, true, -1, -1);
        app->stepFrames(1);
        return screen();
    }

    MissionLayer* screen() const {
        return dynamic_cast<MissionLayer*>(m_view ? m_view->getCurrentScreen() : nullptr);
    }
    std::vector<MissionRow*> rows() const {
        return engine::headless::NodeFinder::byType<MissionRow>(screen()->getMissionList());
    }
    // The row's label of exactly this text, or null.
    static engine::Label* rowLabel(MissionRow* row, const std::string& text) {
        for (auto* label : engine::headless::NodeFinder::byType<engine::Label>(row)) {
            if (label->getString() == text) return label;
        }
        return nullptr;
    }
    MissionResult* result() const {
        auto found = engine::headless::NodeFinder::byType<MissionResult>(m_view->getCanvas());
        return found.empty() ? nullptr : found.front();
    }

    // Scrolls the page so that the node stands in the middle of the scroll view, as a player
    // would drag it there.
    void bringIntoView(engine::Node* node) const {
        engine::ScrollView* view = m_view->getScrollView();
        engine::Node* container = view->getInnerContainer();
        const engine::Vec2 inContainer = container->convertToNodeSpace(
            node->convertToWorldSpace(engine::Vec2(0.0f, node->getContentSize().height / 2.0f)));
        const float lowest = view->getViewSize().height - container->getContentSize().height;
        const float y = std::clamp(view->getViewSize().height / 2.0f - inContainer.y, lowest, 0.0f);
        view->setInnerContainerPosition(engine::Vec2(0.0f, y));
    }
    // The row's "Do it", in view.
    engine::Label* doItOf(size_t index) {
        const auto shown = rows();
        if (index >= shown.size()) return nullptr;
        engine::Label* doIt = rowLabel(shown[index], "Do it");
        if (doIt) bringIntoView(doIt);
        return doIt;
    }
    // Taps "Do it" on the row of the list's index, and lets the answer come back.
    void runRow(size_t index) {
        engine::Label* doIt = doItOf(index);
        ASSERT_NE(doIt, nullptr);
        ASSERT_TRUE(app->tap(doIt));
        ASSERT_TRUE(settle());
        app->stepFrames(1);
    }

    // g_user_info's member in the store.
    static long long stored(const char* member) {
        return getInt64(GameData::getSubDictionary_json(testsupport::userInfo(), member));
    }

    MainView* m_view = nullptr;
};

}  // namespace missions
