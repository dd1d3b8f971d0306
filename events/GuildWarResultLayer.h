#pragma once

#include "events/EventResultLayer.h"

// The attack result of a clan war (page 56), drawn from the battle_proc answer in
// m_battleProcDoc.
class GuildWarResultLayer : public EventResultLayer {
public:
    // Null when the layer cannot be initialised.
    static GuildWarResultLayer* create();

    // The cards of the player and of the opponent, from m_battleProcDoc.
    static engine::Sprite* createUserInfoNode();
    static engine::Sprite* createEnemyInfoNode();

protected:
    GuildWarResultLayer();
};
