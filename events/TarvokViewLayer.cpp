/*
 * Fills the hooks of the shared view screen for an arena. renderTopDisplay draws the map and hands
 * each record of battle_join_users to addMarker, while the member and chat requests pass
 * tabCallback to GameData for their answers. An attack goes from the button through
 * clickJoinTarvok to sendAttack with m_enemyId. addTabBar makes the tab bar and afterDivider
 * selects its tab, so the bar must be made, or have failed, by then.
 */
#include "events/TarvokViewLayer.h"

#include "core/GameData.h"
#include "core/VtCommonUtils.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "events/EventRecords.h"
#include "events/EventStyles.h"
#include "ui/ColorRole.h"
#include "ui/Common.h"
#include "ui/CommonTab.h"
#include "ui/NamePattern.h"
#include "ui/ScreenLabel.h"

namespace {

constexpr const char* kMap = "image/map/map_%d.jpg";
// Padded to two digits: nation 3 gives thum_03.png.
constexpr const char* kMarker = "image/leader/thum_%02d.png";
constexpr const char* kNamePlate = "image/map/bg_name.png";
constexpr const char* kTrophyPlate = "image/map/bg_trophy.png";
constexpr float kMarkerTextSize = 16.0f;
constexpr float kOwnMarkerScale = 1.2f;
}  // namespace

TarvokViewLayer::TarvokViewLayer() : EventViewLayer(EventStyles::view(EventRecords::kTarvok)) {}

TarvokViewLayer* TarvokViewLayer::create() {
    auto* view = new TarvokViewLayer;
    return engine::autoreleaseIfInitialized(view, view->initView());
}

engine::Sprite* TarvokViewLayer::renderTopDisplay() {
    m_enemyId = 0;
    // The same number picks the picture and, in addMarker, turns locations into positions; the two
    // must agree or the markers land in the wrong places.
    const int mapNumber = EventRecords::number(EventRecords::detail(getKind()), "map");
    engine::Sprite* map = spriteOrPlaceholder(NamePattern::numbered(kMap, mapNumber));
    map->setPosition(map->getContentSize().width / 2.0f, map->getContentSize().height / 2.0f);
    const rapidjson::Document& common = EventRecords::commonDocument();
    const rapidjson::Value& members = jsonMember(common, "battle_join_users");
    // A count of 0 leaves the bare map, and so does a member list that is not an array, on which
    // GetArray must not be called.
    if (EventRecords::number(common, "battle_join_users_count") <= 0 || !members.IsArray()) {
        return map;
    }
    const int ownUserId = EventRecords::number(GameData::getInstance()->userInfo(), "user_id");
    for (const auto& member : members.GetArray()) addMarker(map, mapNumber, member, ownUserId);
    return map;
}

void TarvokViewLayer::addMarker(engine::Node* map, int mapNumber, const rapidjson::Value& member,
                                int ownUserId) {
    engine::Sprite* marker = engine::Sprite::create(
        NamePattern::numbered(kMarker, EventRecords::number(member, "nation_id")));
    // A member whose nation has no picture is left off the map; the others are still drawn.
    if (!marker) return;
    const bool own = EventRecords::number(member, "user_id") == ownUserId;
    marker->setPosition(
        GameData::getMapLocation(mapNumber, EventRecords::number(member, "location")));
    const engine::Size size = marker->getContentSize();
    engine::Sprite* namePlate = spriteOrPlaceholder(kNamePlate);
    // The plates are children of the marker and placed in its coordinates, 10 outside its edges:
    // on a marker 60 high the name plate is centred at y -10 and the trophy plate at y 70.
    namePlate->setPosition(size.width / 2.0f, -10.0f);
    marker->addChild(namePlate);
    engine::Sprite* trophyPlate = spriteOrPlaceholder(kTrophyPlate);
    trophyPlate->setPosition(size.width / 2.0f, size.height + 10.0f);
    marker->addChild(trophyPlate);

    const engine::Size plate = namePlate->getContentSize();
    engine::Label* name = ScreenLabel::text(
        GameData::getString_json(member, "user_name"), kMarkerTextSize, engine::Vec2(0.5f, 0.5f),
        engine::Vec2(plate.width / 2.0f, plate.height / 2.0f - 2.0f), namePlate);
    const engine::Size trophy = trophyPlate->getContentSize();
    engine::Label* points = ScreenLabel::label(
        VtCommonUtils::addCommas(EventRecords::number(member, "point"), false), kNumberFont,
        kMarkerTextSize, engine::Vec2(0.5f, 0.5f),
        engine::Vec2(trophy.width / 2.0f + 15.0f, trophy.height / 2.0f - 4.0f), trophyPlate);
    if (own) {
        // Scales the plates and texts along with the marker, so the 16 point name shows at 19.2.
        marker->setScale(kOwnMarkerScale);
        ScreenLabel::coloured(name, ColorRole::kName);
        ScreenLabel::coloured(points, ColorRole::kWin);
    }
    CommonLayer::bold(name, 1.0f);
    ScreenLabel::bold(points);
    map->addChild(marker);
}

// Names the arena alone, with no group or page.
void TarvokViewLayer::requestJoinUsers() {
    GameData::getInstance()->getTarvokJoinUsers(tabCallback(), EventRecords::eventId(getKind()));
}

// The arena's id comes from the player's own record here, not from eventId.
void TarvokViewLayer::sendChat(const rapidjson::Value& ownRecord, const std::string& msg) {
    GameData::getInstance()->getTarvokChat(tabCallback(),
                                           EventRecords::number(ownRecord, getKind().idKey), msg);
}

void TarvokViewLayer::addAttackButton() {
    // The handler captures this, so the button must not outlive the view.
    addBoxAttackButton([this](engine::Ref* sender) { clickJoinTarvok(sender); });
}

void TarvokViewLayer::clickJoinTarvok(engine::Ref*) {
    sendAttack(m_enemyId);
}

// A sender that is not a node is ignored. The tag goes to the inherited overload that takes a tab
// id, which the using declaration in the header keeps visible beside this one.
void TarvokViewLayer::clickTab(engine::Ref* sender) {
    if (auto* tab = dynamic_cast<engine::Node*>(sender)) clickTab(tab->getTag());
}

// The arena keeps the older tab bar: selected id 1 when made, then the current tab once the
// divider is in.
void TarvokViewLayer::addTabBar() {
    m_tabBar = CommonTab::create(tabLabels(), "0#1#2", this, &TarvokViewLayer::clickTab, 1, 27, 0,
                                 ColorRole::kDim, engine::Color3B::WHITE);
    // Without a bar the row is left out, and afterDivider checks the pointer again for the same
    // reason.
    if (!m_tabBar) return;
    m_tabBar->setAnchorPoint(engine::Vec2(0.5f, 0.0f));
    m_tabBar->setPosition(Common::kDesignWidth / 2.0f, 0.0f);
    addChildRow(this, m_tabBar, 10.0f);
}

void TarvokViewLayer::afterDivider() {
    if (m_tabBar) m_tabBar->selectTab(m_tabIndex);
}
