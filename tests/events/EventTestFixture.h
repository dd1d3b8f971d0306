#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GameData.h"
#include "engine/Label.h"
#include "engine/RecordingAudioEngine.h"
#include "engine/headless/NodeFinder.h"
#include "events/EventRecords.h"
#include "events/EventViewLayer.h"
#include "scenes/MainView.h"
#include "scenes/PageIndex.h"
#include "tests/economy/EconomyTestFixture.h"

namespace events {

// The fixture's running team battle on the server's clock: begun an hour ago, a day long.
inline constexpr int kRunningBattle = 702;
inline constexpr long long kStart = 1'700'000'000;
inline constexpr long long kBattleLeft = 86400 - 3600;

// A player on the local game server with the events placed on its fixed clock, and the ways to
// open and read the event pages.
class EventTest : public economy::EconomyTest {
protected:
    void SetUp() override {
        EconomyTest::SetUp();
        server->clock().set(kStart);
        // The veteran, whose army wins some of its attacks.
        std::string error;
        ASSERT_TRUE(server->seatFixture(kDevice, "veteran", error)) << error;
    }

    // The team battle's live view as its entry screen's Battle opens it; the player takes part.
    MainView* openTeamBattleView(const std::string& player = "{}") {
        MainView* view = openWithPlayer(player);
        view->requestTeamBattleView(kRunningBattle);
        EXPECT_TRUE(settle());
        app->stepFrames(1);
        server->clearLog();
        audio().clearCalls();
        return view;
    }
    template <class T>
    T* screen(MainView* view) const {
        return dynamic_cast<T*>(view->getCurrentScreen());
    }
    // Taps the shown text (scrolled into view first) and lets its request come back.
    void tapShown(const std::string& text) {
        ASSERT_TRUE(scrollToText(text)) << "never shown: " << text;
        tapAndSettle(text);
    }
    // The texts of the labels under a node, in the order they were added.
    static std::vector<std::string> labelTexts(engine::Node* node) {
        std::vector<std::string> texts;
        for (auto* label : engine::headless::NodeFinder::byType<engine::Label>(node)) {
            texts.push_back(label->getString());
        }
        return texts;
    }
    size_t clicks() const {
        size_t count = 0;
        for (const auto& call : audio().callsOf(engine::RecordingAudioEngine::Op::PlayEffect)) {
            if (call.path == "sound/effect/click.mp3") ++count;
        }
        return count;
    }
    std::string field(const std::string& route, const std::string& name, size_t index = 0) const {
        const auto requests = requestsTo(route);
        if (requests.size() <= index) return "<none>";
        return requests[index].field(name).value_or("<missing>");
    }
};

}  // namespace events
