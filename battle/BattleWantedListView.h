#pragma once

#include <cstdint>

#include "core/Json.h"
#include "ui/CommonLayer.h"

namespace engine {
class LayerColor;
}  // namespace engine

class OpponentCard;

// The Wanted tab of the battle screen: the players with a bounty on them (battle/wanted_list),
// each card naming who posted it and the reward. Battle attacks with the bounty's hit_id. Every
// answer also sets the count of the battle screen's Wanted tab.
//
// Transparent, 640 wide, as high as its rows; the last row of its battle screen.
class BattleWantedListView : public CommonLayer {
public:
    // The flag is not read.
    static BattleWantedListView* create(bool unused);

    // The list behind the loading overlay; the battle screen asks whenever the tab is shown.
    void requestBattleList();
    void renderList(bool ok);

    // Rows of the last answer's battle_list, the player's own included.
    virtual int getWantedCount() const { return m_wantedCount; }
    engine::LayerColor* getListContainer() const { return m_container; }

protected:
    BattleWantedListView() = default;

private:
    bool initView();
    void renderInit();
    OpponentCard* wantedCard(const rapidjson::Value& row);
    void addApplicant(OpponentCard* card, const rapidjson::Value& row);
    void addReward(OpponentCard* card, int64_t reward);
    void removeContainer();
    void placeContainer();
    void showWantedCount(int count);

    // Owned by the node tree; null until the first answer.
    engine::LayerColor* m_container = nullptr;
    int m_wantedCount = 0;
};
