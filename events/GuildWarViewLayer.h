#pragma once

#include "events/EventViewLayer.h"

// The live view of a clan war (page 55), drawn from clanwar/view in m_commonDoc: the podium of the
// three leading clans, the own ranks and battle points, and the rank tab with the buttons of up
// to twenty clans.
class GuildWarViewLayer : public EventViewLayer {
public:
    // Null when the layer cannot be initialised.
    static GuildWarViewLayer* create();

    // The Attack button of the rank box.
    void clickJoinGuildWar(engine::Ref* sender);

protected:
    GuildWarViewLayer();

    engine::Sprite* renderTopDisplay() override;
    void requestJoinUsers() override;
    void sendChat(const rapidjson::Value& ownRecord, const std::string& msg) override;
    void addAttackButton() override;

private:
    // One podium place: the clan of rank `place` (from 0) or the empty place.
    void addPodiumPlace(engine::Node* board, int place);
};
