/*
 * Fills the hooks of the shared view screen for a team battle. renderTopDisplay walks the teams
 * from 1 to kTeamCount, finds each one's place in kBlocks and its figures in the stored detail
 * record. The rank request follows the team and page selected on the screen, while chat follows
 * the player's own record. The attack button calls clickJoinTeamBattle, which passes the attack on
 * to sendAttack.
 */
#include "events/TeamBattleViewLayer.h"

#include "core/GameData.h"
#include "core/VtLangHandler.h"
#include "engine/Button.h"
#include "engine/Label.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"
#include "events/EventRecords.h"
#include "events/EventStyles.h"
#include "ui/Common.h"
#include "ui/NamePattern.h"

namespace {

constexpr const char* kBoard = "image/team_battle/team_bg.png";
constexpr const char* kHighlight = "image/team_battle/team_bg_on.png";
constexpr const char* kAttackPicture = "image/team_battle/btn_team.png";
// Puts the caption and the count above the button's own picture.
constexpr float kAttackZ = 100.0f;

// Where a team's block lies on the board.
struct TeamBlock {
    engine::Vec2 highlight;
    engine::Vec2 scoreCaption;
    engine::Vec2 score;
    engine::Vec2 countCaption;
    engine::Vec2 count;
};
// In team order, team 1 at index 0. The first two blocks set a figure to the right of its caption
// (x 290 and 350 at one height), the last two below it (y 152 and 128 at one x). A higher
// kTeamCount would compile, but leave the added teams at 0, 0.
constexpr TeamBlock kBlocks[EventRecords::kTeamCount] = {
    {{310, 357}, {290, 344}, {350, 344}, {290, 314}, {350, 314}},
    {{330, 130}, {290, 114}, {350, 114}, {290, 84}, {350, 84}},
    {{550, 357}, {550, 152}, {550, 128}, {550, 100}, {550, 76}},
    {{90, 357}, {90, 152}, {90, 128}, {90, 100}, {90, 76}},
};

}  // namespace

TeamBattleViewLayer::TeamBattleViewLayer()
    : EventViewLayer(EventStyles::view(EventRecords::kTeamBattle)) {}

TeamBattleViewLayer* TeamBattleViewLayer::create() {
    auto* view = new TeamBattleViewLayer;
    return engine::autoreleaseIfInitialized(view, view->initView());
}

engine::Sprite* TeamBattleViewLayer::renderTopDisplay() {
    engine::Sprite* board = spriteOrPlaceholder(kBoard);
    board->setPosition(board->getContentSize().width / 2.0f, board->getContentSize().height / 2.0f);
    const rapidjson::Value& detail = EventRecords::detail(getKind());
    const int ownTeam = ownGroup();
    for (int team = 1; team <= EventRecords::kTeamCount; ++team) {
        const TeamBlock& block = kBlocks[team - 1];
        // Added before the block's figures, so that at equal z it lies beneath them. An own group
        // outside the team numbers highlights nothing.
        if (team == ownTeam) {
            engine::Sprite* highlight = spriteOrPlaceholder(kHighlight);
            highlight->setPosition(block.highlight);
            board->addChild(highlight);
        }
        // Puts the team's number into the key pattern. The temporary string lives until number
        // returns, so its c_str is good for the call.
        const auto figure = [&](const char* pattern) {
            return EventRecords::number(detail, NamePattern::numbered(pattern, team).c_str());
        };
        addFigure(board, "Score", block.scoreCaption, figure(EventRecords::kTeamPointPattern),
                  block.score, true);
        addFigure(board, "join_count", block.countCaption, figure(EventRecords::kTeamCountPattern),
                  block.count, false);
    }
    return board;
}

void TeamBattleViewLayer::requestJoinUsers() {
    GameData::getInstance()->getTeamBattleJoinUsers(tabCallback(), EventRecords::eventId(getKind()),
                                                    m_selectedTeam, m_rankPage);
}

// Both the battle and the team come from the player's own record, so a line goes to the own team
// even while m_selectedTeam names another.
void TeamBattleViewLayer::sendChat(const rapidjson::Value& ownRecord, const std::string& msg) {
    GameData::getInstance()->getTeamBattleChat(
        tabCallback(), EventRecords::number(ownRecord, getKind().idKey),
        EventRecords::number(ownRecord, getKind().groupKey), msg);
}

// The team battle's Attack is a widget button that carries its caption and count itself.
void TeamBattleViewLayer::addAttackButton() {
    engine::Button* attack = engine::Button::create(kAttackPicture);
    // Without the picture the rank box simply has no Attack button.
    if (!attack) return;
    attack->setZoomScale(-0.05f);
    attack->addClickEventListener([this](engine::Ref* sender) { clickJoinTeamBattle(sender); });
    attack->setPosition(m_style.attackButton);
    const engine::Vec2 middle = Common::getCP(attack);
    attack->addChild(
        styledLabel(VtLangHandler::valueForKey("Attack"), m_style.attackCaption, nullptr, middle),
        kAttackZ);
    attack->addChild(styledLabel("1", m_style.attackCount, nullptr, middle), kAttackZ);
    // The rank box must exist before this hook runs.
    m_rankBox->addChild(attack);
}

// A widget button plays no sound of its own.
void TeamBattleViewLayer::clickJoinTeamBattle(engine::Ref*) {
    GameData::playEffect(CommonButton::kClickSound);
    // 0 names no opponent and leaves the choice to the server.
    sendAttack(0);
}
