#pragma once

#include "events/EventViewLayer.h"

// The live view of a team battle (page 23), drawn from teambattle/view in m_commonDoc: the board
// of the four teams with their scores and players (the player's own team highlighted), the own
// ranks and battle points, and the rank tab with its four team buttons.
class TeamBattleViewLayer : public EventViewLayer {
public:
    // Null when the layer cannot be initialised.
    static TeamBattleViewLayer* create();

    // The Attack button of the rank box.
    void clickJoinTeamBattle(engine::Ref* sender);

protected:
    TeamBattleViewLayer();

    engine::Sprite* renderTopDisplay() override;
    void requestJoinUsers() override;
    void sendChat(const rapidjson::Value& ownRecord, const std::string& msg) override;
    void addAttackButton() override;
};
