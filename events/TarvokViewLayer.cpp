#include "events/TarvokViewLayer.h"

#include "core/GameData.h"
#include "core/VtCommonUtils.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "events/EventRecords.h"
#include "ui/ColorRole.h"
#include "ui/Common.h"
#include "ui/CommonTab.h"
#include "ui/ScreenParts.h"

namespace {

constexpr EventRankLine kBattleRanks[] = {
    {"MyRank", EventRecords::kRank, {40.0f, 95.0f}},
};
constexpr EventRankLine kEndRanks[] = {
    {"MyRank", EventRecords::kRank, {40.0f, 115.0f}},
};
constexpr engine::Vec2 kBoxCentre{-1.0f, -1.0f};

const EventViewStyle kStyle = {
    .kind = &EventRecords::kTarvok,
    .titleOutlined = true,
    .stripOnBoard = false,
    .timeLabel = {false, 25.0f, true, {77.0f, 27.0f}},
    .descWidth = 580,
    .descLineSpacing = 0.0f,
    .descByDimensions = true,
    .descPlacedAtOnce = true,
    .rewrapsNotice = true,
    .battleRanks = kBattleRanks,
    .valuesInTextFont = true,
    .pointCaptionSize = 22.0f,
    .pointTimeSize = 25.0f,
    .pointTime = {310.0f, 35.0f},
    .attackButton = {505.0f, 77.0f},
    .attackCaption = {false, 22.0f, true, {505.0f, 105.0f}},
    .attackCount = {false, 22.0f, true, {530.0f, 49.0f}},
    .endRanks = kEndRanks,
    .logsRewardParseError = true,
    .notJoinedNotice = {19.0f, 600, true, kBoxCentre},
    .waitNotice = {18.0f, 0, false, {320.0f, 95.0f}},
    .selector = EventViewStyle::Selector::kNone,
    .ranksByPosition = false,
    .unrankedText = " - ",
    .outlinesRowNames = true,
    .lastRowFirst = true,
    .scrollsToTopAfterRebuild = true,
    .tabClicks = false,
    .rewardSections = 1,
    .rewardTitleSize = 23.0f,
    .rewardRowsOutlined = true,
    .rewardUnitOutlined = true,
    .rewardsOil = true,
};

constexpr const char* kMap = "image/map/map_%d.jpg";
constexpr const char* kMarker = "image/leader/thum_%02d.png";
constexpr const char* kNamePlate = "image/map/bg_name.png";
constexpr const char* kTrophyPlate = "image/map/bg_trophy.png";
constexpr float kMarkerTextSize = 16.0f;
constexpr float kOwnMarkerScale = 1.2f;
}  // namespace

TarvokViewLayer::TarvokViewLayer() : EventViewLayer(kStyle) {}

TarvokViewLayer* TarvokViewLayer::create() {
    auto* view = new TarvokViewLayer;
    return engine::autoreleaseIfInitialized(view, view->initView());
}

engine::Sprite* TarvokViewLayer::renderTopDisplay() {
    m_enemyId = 0;
    const int mapNumber = EventRecords::number(EventRecords::detail(getKind()), EventRecords::kMap);
    engine::Sprite* map = spriteOrPlaceholder(ScreenParts::numbered(kMap, mapNumber));
    map->setPosition(map->getContentSize().width / 2.0f, map->getContentSize().height / 2.0f);
    const rapidjson::Document& common = EventRecords::commonDocument();
    const rapidjson::Value& members = jsonMember(common, EventRecords::kJoinUsers);
    if (EventRecords::number(common, EventRecords::kJoinUsersCount) <= 0 || !members.IsArray()) {
        return map;
    }
    const int ownUserId =
        EventRecords::number(GameData::getInstance()->userInfo(), EventRecords::kUserId);
    for (const auto& member : members.GetArray()) addMarker(map, mapNumber, member, ownUserId);
    return map;
}

void TarvokViewLayer::addMarker(engine::Node* map, int mapNumber, const rapidjson::Value& member,
                                int ownUserId) {
    engine::Sprite* marker = engine::Sprite::create(
        ScreenParts::numbered(kMarker, EventRecords::number(member, EventRecords::kNationId)));
    if (!marker) return;
    const bool own = EventRecords::number(member, EventRecords::kUserId) == ownUserId;
    marker->setPosition(
        GameData::getMapLocation(mapNumber, EventRecords::number(member, EventRecords::kLocation)));
    const engine::Size size = marker->getContentSize();
    engine::Sprite* namePlate = spriteOrPlaceholder(kNamePlate);
    namePlate->setPosition(size.width / 2.0f, -10.0f);
    marker->addChild(namePlate);
    engine::Sprite* trophyPlate = spriteOrPlaceholder(kTrophyPlate);
    trophyPlate->setPosition(size.width / 2.0f, size.height + 10.0f);
    marker->addChild(trophyPlate);

    const engine::Size plate = namePlate->getContentSize();
    engine::Label* name =
        ScreenParts::text(GameData::getString_json(member, EventRecords::kUserName),
                          kMarkerTextSize, engine::Vec2(0.5f, 0.5f),
                          engine::Vec2(plate.width / 2.0f, plate.height / 2.0f - 2.0f), namePlate);
    const engine::Size trophy = trophyPlate->getContentSize();
    engine::Label* points = ScreenParts::label(
        VtCommonUtils::addCommas(EventRecords::number(member, EventRecords::kPoint), false),
        kNumberFont, kMarkerTextSize, engine::Vec2(0.5f, 0.5f),
        engine::Vec2(trophy.width / 2.0f + 15.0f, trophy.height / 2.0f - 4.0f), trophyPlate);
    if (own) {
        marker->setScale(kOwnMarkerScale);
        ScreenParts::coloured(name, ScreenParts::kNameColour);
        ScreenParts::coloured(points, ScreenParts::kRewardColour);
    }
    CommonLayer::bold(name, 1.0f);
    ScreenParts::bold(points);
    map->addChild(marker);
}

void TarvokViewLayer::requestJoinUsers() {
    GameData::getInstance()->getTarvokJoinUsers(tabCallback(), EventRecords::eventId(getKind()));
}

void TarvokViewLayer::sendChat(const rapidjson::Value& ownRecord, const std::string& msg) {
    GameData::getInstance()->getTarvokChat(tabCallback(),
                                           EventRecords::number(ownRecord, getKind().idKey), msg);
}

void TarvokViewLayer::addAttackButton() {
    addBoxAttackButton([this](engine::Ref* sender) { clickJoinTarvok(sender); });
}

void TarvokViewLayer::clickJoinTarvok(engine::Ref*) {
    sendAttack(m_enemyId);
}

void TarvokViewLayer::clickTab(engine::Ref* sender) {
    if (auto* tab = dynamic_cast<engine::Node*>(sender)) clickTab(tab->getTag());
}

// The arena keeps the older tab bar: selected id 1 when made, then the current tab once the
// divider is in.
void TarvokViewLayer::addTabBar() {
    m_tabBar = CommonTab::create(tabLabels(), "0#1#2", this, &TarvokViewLayer::clickTab, 1, 27, 0,
                                 ColorRole::kDim, engine::Color3B::WHITE);
    if (!m_tabBar) return;
    m_tabBar->setAnchorPoint(engine::Vec2(0.5f, 0.0f));
    m_tabBar->setPosition(Common::kDesignWidth / 2.0f, 0.0f);
    addChildRow(this, m_tabBar, 10.0f);
}

void TarvokViewLayer::afterDivider() {
    if (m_tabBar) m_tabBar->selectTab(m_tabIndex);
}
