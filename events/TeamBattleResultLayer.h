#pragma once

#include "events/EventResultLayer.h"

// The attack result of a team battle (page 24), drawn from the battle_proc answer in
// m_battleProcDoc.
class TeamBattleResultLayer : public EventResultLayer {
public:
    // Null when the layer cannot be initialised.
    static TeamBattleResultLayer* create();

    // The cards of the player and of the opponent, from m_battleProcDoc.
    static engine::Sprite* createUserInfoNode();
    static engine::Sprite* createEnemyInfoNode();

    // Attack again and back (the button's handlers).
    void clickJoinTeamBattle(engine::Ref* sender) { clickAttackAgain(sender); }
    void clickHistoryBack(engine::Ref* sender) { clickBack(sender); }

protected:
    TeamBattleResultLayer();
};
