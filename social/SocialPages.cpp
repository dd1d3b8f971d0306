// The social pages of the main scene: the alliances screen's tabs and the player profile.

#include "core/GameData.h"
#include "scenes/PageIndex.h"
#include "scenes/PageRegistry.h"
#include "social/AllianceLayer.h"
#include "social/UserInfoLayer.h"

namespace {

using namespace PageRows;

engine::Node* allianceScreen(const PageCall& call) {
    return tabbedScreen(AllianceLayer::create(call.page));
}

// The player's own profile for param -1 or 0, else the profile of that user id (negative: another
// player, with the action buttons).
engine::Node* profileScreen(const PageCall& call) {
    const int userId = call.param == -1 ? 0 : call.param;
    return userId == 0 ? UserInfoLayer::create(kPageIndexProfile)
                       : UserInfoLayer::create(kPageIndexProfile, userId);
}

// Between the alliance list and the invite tab the alliances screen stays.
bool switchAllianceTab(MainView& view, int page) {
    const int previous = GameData::getInstance()->m_previousPage;
    auto* shown =
        dynamic_cast<AllianceLayer*>(view.containerChildWithTag(PageRow::kTabbedScreenTag));
    if (!shown || (previous != kPageIndexAlliance && previous != kPageIndexAllianceInvite)) {
        return false;
    }
    shown->selectIndex(page);
    return true;
}

[[maybe_unused]] const bool kRegistered = PageRegistry::add({
    {.page = kPageIndexAlliance,
     .switchTab = switchAllianceTab,
     .build = allianceScreen,
     .placement = kAdd},
    {.page = kPageIndexAllianceInvite,
     .switchTab = switchAllianceTab,
     .build = allianceScreen,
     .placement = kAdd},
    {.page = kPageIndexProfile,
     .highlight = Group::kHome,
     .build = profileScreen,
     .placement = kRow},
});

}  // namespace
