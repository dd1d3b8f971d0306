#pragma once

#include <cstdint>
#include <string>

#include "battle/PlayerListView.h"
#include "core/Json.h"

namespace engine {
class LayerColor;
class Node;
class Ref;
}  // namespace engine

class CommonButton;
class OpponentCard;

// The Opponent tab of the battle screen: a header, then the trainer card while the player is at
// the tutorial's battle step, else the "Opponent Search" bar, whose OK asks the server for
// opponents (battle/battle_list); the answer replaces the bar or card with one card a player,
// each with Battle and, by the player's own level, Raid or Spy. Entering the view for the first
// time asks for the Wanted count of the battle screen's tab.
//
// Transparent, 640 wide, as high as its rows; the last row of its battle screen, whose height it
// changes with its own.
class BattleListView : public PlayerListView {
public:
    // Above this level of their own players raid in place of spying.
    static constexpr int32_t kRaidLevel = 75;
    // The tutorial's opponent, the trainer.
    static constexpr const char* kTrainerId = "0";

    // loadNow: the first entry asks for the opponents in place of the Wanted count.
    static BattleListView* create(bool loadNow);

    void onEnter() override;

    // The opponents, behind the loading overlay; asked for before the view is on screen, they
    // are asked for right after its first entry.
    void requestBattleList();
    void renderList(bool ok);
    void requestWantedCount();
    void responseWantedCount(const std::string& answer);
    // Battle (stamina 0) and Raid (BattleStart::kRaidStamina) of a card.
    void clickStartBattle(const std::string& enemyId, int stamina);
    // Spy of a card: the spy popup for the player of the sender's tag (the cards' own Spy does
    // the same through OpponentCard).
    void clickStartSpy(engine::Ref* sender);

    // The attack other screens start on a player (decimal user id), taken only while owner
    // lives: a raid spending stamina, or a plain battle.
    static void requestBattle(const std::string& enemyId, int stamina, engine::Node* owner);
    static void requestBattle(const std::string& enemyId, engine::Node* owner);

protected:
    BattleListView() = default;

private:
    bool initView(bool loadNow);
    void renderInit();
    void addHeader();
    void addTrainer();
    void addTutorialBox();
    void addTrainerCard();
    void addSearchBar();
    OpponentCard* opponentCard(const rapidjson::Value& row, int32_t ownLevel);
    void addClanLines(OpponentCard* card, const rapidjson::Value& row);
    void addTrophy(OpponentCard* card, int32_t trophy);
    CommonButton* raidButton(const std::string& enemyId);

    bool m_loadNow = false;
    bool m_entered = false;
    bool m_listWaitsForEntry = false;
};
