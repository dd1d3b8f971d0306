/*
 * Supplies the clan war's part of the live view, while EventViewLayer runs the tabs. The top
 * display is a podium filled from clan_war_ranking in the common document. The join_users and chat
 * requests both hand over tabCallback, so their answers return to the shared tab code. That code
 * must set the selected team and the page before it asks for the joined players, as the request
 * reads both members.
 */
#include "events/GuildWarViewLayer.h"

#include "core/GameData.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "events/EventRecords.h"
#include "events/EventStyles.h"
#include "ui/Common.h"
#include "ui/NamePattern.h"
#include "ui/ScreenLabel.h"

namespace {

constexpr const char* kBoard = "image/team_battle/gw_bg.jpg";
constexpr const char* kNamePlate = "image/team_battle/gw_name.png";
constexpr const char* kScorePlate = "image/team_battle/gw_score.png";
constexpr const char* kNoClan = "image/team_battle/btn_noguild.png";
constexpr const char* kClanLogo = "image/symbol/symbol_%02d.png";
// The logos of ranks 1, 2 and 3: the middle, the left and the right of the podium.
constexpr engine::Vec2 kPodium[] = {{316.0f, 300.0f}, {131.0f, 260.0f}, {506.0f, 260.0f}};

// A picture that cannot be created is left out, and the rest of the podium is still drawn.
void addSprite(engine::Node* parent, const char* file, engine::Vec2 position) {
    if (engine::Sprite* sprite = engine::Sprite::create(file)) {
        sprite->setPosition(position);
        parent->addChild(sprite);
    }
}

}  // namespace

GuildWarViewLayer::GuildWarViewLayer()
    : EventViewLayer(EventStyles::view(EventRecords::kGuildWar)) {}

GuildWarViewLayer* GuildWarViewLayer::create() {
    auto* view = new GuildWarViewLayer;
    return engine::autoreleaseIfInitialized(view, view->initView());
}

engine::Sprite* GuildWarViewLayer::renderTopDisplay() {
    engine::Sprite* board = spriteOrPlaceholder(kBoard);
    board->setPosition(board->getContentSize().width / 2.0f, board->getContentSize().height / 2.0f);
    for (int place = 0; place < 3; ++place) addPodiumPlace(board, place);
    return board;
}

void GuildWarViewLayer::addPodiumPlace(engine::Node* board, int place) {
    const engine::Vec2 at = kPodium[place];
    const rapidjson::Value& ranking =
        EventRecords::list(EventRecords::commonDocument(), "clan_war_ranking");
    // The podium is drawn in full for a short ranking: with two clans, places 0 and 1 show them
    // and place 2 shows the empty picture.
    if (static_cast<rapidjson::SizeType>(place) >= ranking.Size()) {
        addSprite(board, kNoClan, at - engine::Vec2(1.0f, 0.0f));
        return;
    }
    const rapidjson::Value& clan = ranking[static_cast<rapidjson::SizeType>(place)];
    // The name built here is a temporary string; its pointer stays valid until the call returns,
    // so it must not be kept.
    addSprite(board,
              NamePattern::numbered(kClanLogo, EventRecords::number(clan, "clan_logo")).c_str(),
              at);
    addSprite(board, kNamePlate, at + engine::Vec2(0.0f, -50.0f));
    addSprite(board, kScorePlate, at + engine::Vec2(0.0f, 110.0f));
    engine::Label* name =
        ScreenLabel::text(GameData::getString_json(clan, "clan_name"), 19.0f,
                          engine::Vec2(0.5f, 0.5f), at + engine::Vec2(0.0f, -50.0f), board);
    name->enableOutline(engine::Color4B(0, 0, 0, 255), 1);
    addFigure(board, "Score", at + engine::Vec2(-10.0f, 120.0f),
              EventRecords::number(clan, "clan_point"), at + engine::Vec2(10.0f, 120.0f), true);
    addFigure(board, "Member", at + engine::Vec2(-10.0f, 100.0f),
              EventRecords::number(clan, "member_count"), at + engine::Vec2(10.0f, 100.0f), false);
}

void GuildWarViewLayer::requestJoinUsers() {
    GameData::getInstance()->getGuildWarJoinUsers(tabCallback(), EventRecords::eventId(getKind()),
                                                  m_selectedTeam, m_rankPage);
}

void GuildWarViewLayer::sendChat(const rapidjson::Value& ownRecord, const std::string& msg) {
    // The event and group ids come from the player's own record, so callers look the record up
    // first and send nothing without one.
    GameData::getInstance()->getGuildWarChat(
        tabCallback(), EventRecords::number(ownRecord, getKind().idKey),
        EventRecords::number(ownRecord, getKind().groupKey), msg);
}

void GuildWarViewLayer::addAttackButton() {
    addBoxAttackButton([this](engine::Ref* sender) { clickJoinGuildWar(sender); });
}

void GuildWarViewLayer::clickJoinGuildWar(engine::Ref*) {
    sendAttack(0);
}
