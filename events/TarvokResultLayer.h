#pragma once

#include "events/EventResultLayer.h"

// The attack result of a arena (page 59), drawn from the battle_proc answer in
// m_battleProcDoc.
class TarvokResultLayer : public EventResultLayer {
public:
    // Null when the layer cannot be initialised.
    static TarvokResultLayer* create();

    // The cards of the player and of the opponent, from m_battleProcDoc.
    static engine::Sprite* createUserInfoNode();
    static engine::Sprite* createEnemyInfoNode();

    // Attack again and back (the button's handlers).
    void clickJoinTarvok(engine::Ref* sender) { clickAttackAgain(sender); }
    void clickHistoryBack(engine::Ref* sender) { clickBack(sender); }

protected:
    TarvokResultLayer();
};
