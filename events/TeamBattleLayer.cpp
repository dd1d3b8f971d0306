/*
 * Sets up the shared event entry screen for team battles through kStyle, which names the
 * team_battle_info list and turns on counting by teams; the base class draws it.
 */
#include "events/TeamBattleLayer.h"

#include "events/EventRecords.h"

namespace {

const EventInfoStyle kStyle = {
    .listKey = "team_battle_info",
    .countCaptionKey = "join_count",
    .countsTeams = true,
    .idsAtPress = true,
    .outlinesBoxLabels = false,
};

}  // namespace

TeamBattleLayer::TeamBattleLayer() : EventInfoLayer(EventRecords::kTeamBattle, kStyle) {}

TeamBattleLayer* TeamBattleLayer::create(int page) {
    auto* screen = new TeamBattleLayer;
    return engine::autoreleaseIfInitialized(screen, screen->initScreen(page));
}
