/*
 * Assembles the part of the user/main answer that is not the player's own figures: the members of
 * the catalogue's extras are copied in, then the world chat lines and the notification flags are
 * filled from the current state. The copy comes first, since the flags go into the notification
 * object it can bring.
 */
#include "server/rules/HomeRules.h"

#include "server/rules/BossRules.h"
#include "server/rules/EventRules.h"
#include "server/rules/NewsRules.h"
#include "server/rules/RuleContext.h"
#include "server/world/Catalogue.h"
#include "server/world/JsonTools.h"

#include <string>
#include <string_view>

namespace gameserver {

namespace {

// The banners with the address of every picture of the server's own made whole.
void completeBannerAddresses(const RuleContext& context, rapidjson::Value& banners,
                             JsonTools::Allocator& allocator) {
    if (!banners.IsArray()) return;
    for (auto& banner : banners.GetArray()) {
        // A picture named pictures/a.png becomes the server's own address followed by
        // pictures/a.png; an img with another beginning stays as it is.
        const std::string img = JsonTools::text(banner, "img");
        if (!img.starts_with(HomeRules::kOwnPicturePrefix)) continue;
        JsonTools::setText(banner, "img", std::string(context.ownAddress) + img, allocator);
    }
}

}  // namespace

void HomeRules::addHomeMembers(RuleContext& context, const PlayerRecord& record,
                               rapidjson::Document& answer) {
    auto& allocator = answer.GetAllocator();
    for (const auto& member : context.catalogue.userMainExtras().GetObject()) {
        const std::string_view name(member.name.GetString(), member.name.GetStringLength());
        // A deep copy, so completing the banner addresses below changes this answer and not the
        // catalogue's fixture.
        rapidjson::Value value(member.value, allocator);
        if (name == "banner") completeBannerAddresses(context, value, allocator);
        JsonTools::set(answer, name, std::move(value), allocator);
    }
    JsonTools::set(answer, "world_msg",
                   NewsRules::newestWorldLines(context, kTickerLines, allocator), allocator);
    // Without a notification object in the answer no flags are written, and none is created here.
    if (auto* notification = JsonTools::member(answer, "notification");
        notification && notification->IsObject()) {
        JsonTools::setInteger(*notification, "boss_battle",
                              BossRules::hasRunningFight(context, record) ? 1 : 0, allocator);
        EventRules::addNotifications(context, *notification, allocator);
    }
}

}  // namespace gameserver
