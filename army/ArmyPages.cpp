// The army's pages of the main scene: the missions and the units screen's tabs.

#include "army/MissionLayer.h"
#include "army/UnitLayer.h"
#include "core/GameData.h"
#include "engine/Log.h"
#include "scenes/PageIndex.h"
#include "scenes/PageRegistry.h"

namespace {

using namespace PageRows;

// The mission type is read from GameData at the moment the page is built, so the call's own data
// goes unused.
engine::Node* missionScreen(const PageCall&) {
    const int missionType = GameData::getMissionType();
    engine::Log::print("move type : %d", missionType);
    return MissionLayer::create(missionType);
}

engine::Node* unitScreen(const PageCall& call) {
    return UnitLayer::create(call.page);
}

// The constant exists for its initialiser: add runs while the program's statics are set up. The
// three unit pages share unitScreen, which tells them apart by the page it passes on.
[[maybe_unused]] const bool kRegistered = PageRegistry::add({
    {.page = kPageIndexMission,
     .highlight = Group::kMissions,
     .build = missionScreen,
     .placement = kAdd},
    {.page = kPageIndexUnit, .highlight = Group::kUnits, .build = unitScreen, .placement = kRow},
    {.page = kPageIndexUnitCombine,
     .highlight = Group::kUnits,
     .build = unitScreen,
     .placement = kRow},
    {.page = kPageIndexUnitFusion,
     .highlight = Group::kUnits,
     .build = unitScreen,
     .placement = kRow},
});

}  // namespace
