/*
 * Sets up the entry screen of clan wars by giving EventInfoLayer the clan war's kind and a fixed
 * style; create then initialises it for a page.
 */
#include "events/GuildWarLayer.h"

#include "events/EventRecords.h"

namespace {

const EventInfoStyle kStyle = {
    .listKey = "clan_war_info",
    .countCaptionKey = "Guild",
    .countsTeams = false,
    .idsAtPress = false,
    .outlinesBoxLabels = true,
};

}  // namespace

GuildWarLayer::GuildWarLayer() : EventInfoLayer(EventRecords::kGuildWar, kStyle) {}

GuildWarLayer* GuildWarLayer::create(int page) {
    auto* screen = new GuildWarLayer;
    return engine::autoreleaseIfInitialized(screen, screen->initScreen(page));
}
