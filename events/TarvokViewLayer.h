#pragma once

#include "events/EventViewLayer.h"

// The live view of an arena (page 58), drawn from tarvok/view in m_commonDoc: the arena's map
// with a marker for every member (the player's own one larger), the own rank and battle points,
// and the rank tab of the arena's members, the last listed first.
class TarvokViewLayer : public EventViewLayer {
public:
    // Null when the layer cannot be initialised.
    static TarvokViewLayer* create();

    // The Attack button of the rank box.
    void clickJoinTarvok(engine::Ref* sender);
    // The older tab bar's callback: the tab id is the sender's tag.
    using EventViewLayer::clickTab;
    void clickTab(engine::Ref* sender);

    // The opponent an attack names; 0, the server's choice.
    int getEnemyId() const { return m_enemyId; }

protected:
    TarvokViewLayer();

    engine::Sprite* renderTopDisplay() override;
    void requestJoinUsers() override;
    void sendChat(const rapidjson::Value& ownRecord, const std::string& msg) override;
    void addAttackButton() override;
    void addTabBar() override;
    void afterDivider() override;

private:
    // The marker of one member of the arena on the map.
    void addMarker(engine::Node* map, int mapNumber, const rapidjson::Value& member, int ownUserId);

    int m_enemyId = 0;
    class CommonTab* m_tabBar = nullptr;
};
