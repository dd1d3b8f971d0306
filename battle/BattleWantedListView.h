#pragma once

#include <cstdint>

#include "battle/PlayerListView.h"
#include "core/Json.h"

class OpponentCard;

// The Wanted tab of the battle screen: the players with a bounty on them (battle/wanted_list),
// each card naming who posted it and the reward. Battle attacks with the bounty's hit_id. Every
// answer also sets the count of the battle screen's Wanted tab.
//
// Transparent, 640 wide, as high as its rows; the last row of its battle screen.
class BattleWantedListView : public PlayerListView {
public:
    // The flag is not read.
    static BattleWantedListView* create(bool unused);

    // The list behind the loading overlay; the battle screen asks whenever the tab is shown.
    void requestBattleList();
    void renderList(bool ok);

    // Rows of the last answer's battle_list, the player's own included.
    virtual int getWantedCount() const { return m_wantedCount; }

protected:
    BattleWantedListView() = default;

private:
    bool initView();
    void renderInit();
    OpponentCard* wantedCard(const rapidjson::Value& row);
    void addApplicant(OpponentCard* card, const rapidjson::Value& row);
    void addReward(OpponentCard* card, int64_t reward);

    int m_wantedCount = 0;
};
