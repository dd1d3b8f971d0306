#pragma once

#include <cstdint>
#include <vector>

#include "battle/PlayerListView.h"
#include "core/Json.h"
#include "engine/RefPtr.h"

namespace engine {
class Label;
}  // namespace engine

class CommonButton;
class OpponentCard;

// The Alliance Revenge tab of the battle screen: the players on whom the player's allies asked
// for revenge (battle/alliance_wanted_list). A request stays open for a day from its posting;
// each card counts its time down every second and, at the end, disables its Battle. Battle
// attacks with the request's hit_id.
//
// The seconds left live in the view, one countdown a card, so that an answer of the wanted list
// (which fills the same document) never moves a countdown to another player's row.
//
// Transparent, 640 wide, as high as its rows; the last row of its battle screen.
class BattleAllianceWantedListView : public PlayerListView {
public:
    // How long a revenge request stays open, in seconds.
    static constexpr int32_t kOpenSeconds = 86400;

    // Asks for the list at once; the flag is not read.
    static BattleAllianceWantedListView* create(bool unused);

    void requestBattleList();
    void renderList(bool ok);
    // One countdown step; every second while the list is shown.
    void scheduleLimitTime(float dt);
    void renderBattleResult(bool ok);

protected:
    BattleAllianceWantedListView() = default;

private:
    struct Countdown {
        engine::RefPtr<engine::Label> label;
        engine::RefPtr<CommonButton> battle;
        int32_t secondsLeft;
    };

    bool initView();
    void renderInit();
    OpponentCard* revengeCard(const rapidjson::Value& row, int32_t secondsLeft);
    void addApplicant(OpponentCard* card, const rapidjson::Value& row);
    // The countdown label.
    engine::Label* addTimeLeft(OpponentCard* card, int32_t secondsLeft);

    // The cards drawn, in drawing order.
    std::vector<Countdown> m_countdowns;
};
