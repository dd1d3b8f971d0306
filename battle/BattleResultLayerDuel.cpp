// The battle result's leader duel: the two leaders breathe, throw fire at each other and shake
// when hit, over the whole canvas, before the popup chain starts.

#include <utility>

#include "battle/BattleResultLayer.h"
#include "core/GameData.h"
#include "engine/Actions.h"
#include "engine/LayerColor.h"
#include "engine/MenuItem.h"
#include "engine/ParticleSystem.h"
#include "engine/Sprite.h"
#include "scenes/MainView.h"
#include "ui/ColorRole.h"
#include "ui/Common.h"
#include "ui/CommonButton.h"
#include "ui/NamePattern.h"

namespace {
constexpr const char* kBackgroundImage = "image/dungeon/dungeon_bg.jpg";
constexpr const char* kLeaderPattern = "image/dragon/%d.png";
// Both leaders stand 170 from x 320, the player's on the left and the enemy's on the right.
constexpr float kPlayerX = 150.0f;
constexpr float kEnemyX = 490.0f;
// The schedule: the first attack, the gap to the second, the end after the last.
constexpr float kFirstAttack = 0.5f;
constexpr float kSecondAttack = 3.0f;
constexpr float kAfterAttack = 2.5f;

constexpr float kBreathSeconds = 0.8f;
constexpr float kBreathRise = 10.0f;
constexpr float kBreathSquash = 0.95f;

constexpr float kLunge = 20.0f;
constexpr float kLungeSeconds = 0.5f;
constexpr float kLungeBackSeconds = 0.1f;
constexpr float kFireOffset = 70.0f;
constexpr float kFireScale = 0.5f;
// As long as the forward lunge, so the fire leaves as the attacker reaches its furthest point.
// With the flight the hit falls one second after the attack begins.
constexpr float kFireWait = 0.5f;
constexpr float kFireFlight = 0.5f;
constexpr const char* kFireball = "particle/fire2.plist";
constexpr const char* kExplosion = "particle/fire1.plist";
constexpr const char* kHitSound = "sound/effect/hit.mp3";

constexpr float kShakeDelay = 0.2f;
constexpr float kShake = 20.0f;
// The shake goes out, across and back: 0.4 + 0.8 + 0.4 makes 1.6 seconds, after the delay.
constexpr float kShakeOut = 0.4f;
constexpr float kShakeAcross = 0.8f;
constexpr float kShakePeriod = 0.1f;

// A particle effect, or a plain node in its place when its file cannot be read, so that the
// duel keeps its timing.
engine::Node* effect(const char* file, int32_t unitType) {
    // The unit type sets the colour of the particles; the plain node has nothing to colour, but
    // can be moved and tagged like an effect.
    if (engine::ParticleSystem* particles = engine::ParticleSystem::create(file)) {
        GameData::setAtkColor(particles, unitType);
        return particles;
    }
    return engine::Node::create();
}

}  // namespace

void BattleResultLayer::renderBattleAnimation() {
    const rapidjson::Value& player = jsonMember(battleResult(), "user_battle_info");
    const rapidjson::Value& enemy = jsonMember(battleResult(), "enemy_battle_info");
    const int32_t playerLeader = getInt(jsonMember(player, "leader_unit_id"));
    const int32_t enemyLeader = getInt(jsonMember(enemy, "leader_unit_id"));
    MainView* view = MainView::runningMainView();
    // One leader is enough for a duel. Without any, with the animation off or without a main view,
    // the popup chain has to start here, since no end of a duel will start it.
    if (!duelRuns() || (playerLeader == 0 && enemyLeader == 0) || !view) {
        createLevelUp();
        return;
    }
    GameData* store = GameData::getInstance();
    engine::LayerColor* duel =
        engine::LayerColor::create(ColorRole::kShade, store->m_canvasWidth, store->m_canvasHeight);
    modalLayer(duel);
    duel->setPosition(0.0f, 0.0f);
    engine::Sprite* background = spriteOrPlaceholder(kBackgroundImage);
    background->setPosition(Common::getCP(duel));
    duel->addChild(background);
    const float middle = store->m_canvasHeight / 2.0f;
    // The player's leader is mirrored, and the mirroring later tells aniAtkLeaderUnit which way to
    // attack.
    m_playerLeader = duelLeader(playerLeader, player, true);
    m_playerLeader->setPosition(kPlayerX, middle);
    m_enemyLeader = duelLeader(enemyLeader, enemy, false);
    m_enemyLeader->setPosition(kEnemyX, middle);
    duel->addChild(m_playerLeader);
    duel->addChild(m_enemyLeader);
    aniNormalLeaderUnit(m_playerLeader);
    aniNormalLeaderUnit(m_enemyLeader);
    // Set before any attack can run, because the attack and hit steps do nothing without it.
    m_duelNode = duel;

    // The time of the next step. With two leaders the attacks start at 0.5 and 3.0 and the duel
    // ends at 5.5. With only one, whichever side it is on, the attack starts at 0.5 and the duel
    // ends at 3.0.
    float end = kFirstAttack;
    if (playerLeader >= 1) {
        runAfter(kFirstAttack, [this] { aniAtkLeaderUnit(m_playerLeader, m_enemyLeader); });
        end = kSecondAttack;
    }
    if (enemyLeader >= 1) {
        runAfter(end, [this] { aniAtkLeaderUnit(m_enemyLeader, m_playerLeader); });
        end += kAfterAttack;
    }
    runAfter(end, [this] { removeBattleAnimation(); });
    // The canvas is its parent, not the page, so it covers the whole view but does not go away
    // with the page; onExit sees to that.
    view->getCanvas()->addChild(duel, MainView::kOverlayZOrder);
}

engine::Sprite* BattleResultLayer::duelLeader(int32_t leaderId, const rapidjson::Value& side,
                                              bool mirrored) {
    // The empty sprite still has a position, so the other leader's fire has somewhere to fly. It
    // never attacks, as attacks are scheduled only for ids from 1.
    if (leaderId < 1) return engine::Sprite::create();
    engine::Sprite* leader = spriteOrPlaceholder(NamePattern::numbered(kLeaderPattern, leaderId));
    // The player's leader faces right.
    if (mirrored) leader->setScaleX(-1.0f);
    // The tag carries the unit type to the effects, which are coloured by it.
    leader->setTag(getInt(jsonMember(side, "leader_unit_type")));
    return leader;
}

void BattleResultLayer::runAfter(float seconds, std::function<void()> call) {
    // The wait runs on the page, not on the duel's layer, so the schedule belongs to the page.
    runAction(engine::Sequence::create(engine::Delay::create(seconds),
                                       engine::CallBack::create(std::move(call))));
}

void BattleResultLayer::aniNormalLeaderUnit(engine::Sprite* leader) {
    if (!leader) return;
    // Kept through the breathing: for the mirrored leader it is -1, and scaling to 1 would turn
    // the picture round.
    const float scaleX = leader->getScaleX();
    // One breath takes 1.6 seconds. The rise and the fall cancel out, so the leader does not drift
    // however often it repeats.
    leader->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::Spawn::create(
            engine::MoveBy::create(kBreathSeconds, engine::Vec2(0.0f, kBreathRise)),
            engine::ScaleTo::create(kBreathSeconds, scaleX, kBreathSquash)),
        engine::Spawn::create(
            engine::MoveBy::create(kBreathSeconds, engine::Vec2(0.0f, -kBreathRise)),
            engine::ScaleTo::create(kBreathSeconds, scaleX, 1.0f)))));
}

void BattleResultLayer::aniAtkLeaderUnit(engine::Node* attacker, engine::Sprite* target) {
    engine::LayerColor* duel = m_duelNode.get();
    // The duel may have been taken down before a scheduled attack comes due.
    if (!attacker || !target || !duel) return;
    // Only the player's leader has a negative x scale. From 150 it lunges to 170 and its fire
    // starts at 220; the enemy at 490 lunges to 470 and its fire starts at 420.
    const bool facesRight = attacker->getScaleX() < 0.0f;
    const float lunge = facesRight ? kLunge : -kLunge;
    const float offset = facesRight ? kFireOffset : -kFireOffset;
    engine::Node* fireball = effect(kFireball, attacker->getTag());
    fireball->setPosition(attacker->getPosition() + engine::Vec2(offset, 0.0f));
    fireball->setScale(kFireScale);
    // Hands the unit type on, so that aniHitLeaderUnit can colour the explosion like the fire.
    fireball->setTag(attacker->getTag());
    duel->addChild(fireball);
    attacker->runAction(engine::Sequence::create(
        engine::MoveBy::create(kLungeSeconds, engine::Vec2(lunge, 0.0f)),
        engine::MoveBy::create(kLungeBackSeconds, engine::Vec2(-lunge, 0.0f))));
    // The target's position is taken now, not when the flight starts, so the fire does not follow
    // the target's breathing.
    fireball->runAction(
        engine::Sequence::create(engine::Delay::create(kFireWait),
                                 engine::MoveTo::create(kFireFlight, target->getPosition()),
                                 engine::CallBack::create([this, fireball, target] {
                                     aniHitLeaderUnit(fireball, target);
                                 })));
}

void BattleResultLayer::aniHitLeaderUnit(engine::Node* fireball, engine::Sprite* target) {
    engine::LayerColor* duel = m_duelNode.get();
    if (!fireball || !target || !duel) return;
    // Hidden rather than removed: this call comes from the fireball's own action, and its tag and
    // position are still needed below. It goes when the duel's layer goes.
    fireball->setVisible(false);
    GameData::playEffect(kHitSound);
    engine::Node* explosion = effect(kExplosion, fireball->getTag());
    explosion->setPosition(fireball->getPosition());
    duel->addChild(explosion);
    // The spot at the moment of the hit, to which the shake returns. A target at x 490 moves to
    // 470, then 510, then back to 490.
    const engine::Vec2 at = target->getPosition();
    target->runAction(engine::Sequence::create(
        engine::Delay::create(kShakeDelay),
        engine::EaseElasticOut::create(
            engine::Sequence::create(
                engine::MoveTo::create(kShakeOut, at - engine::Vec2(kShake, 0.0f)),
                engine::MoveTo::create(kShakeAcross, at + engine::Vec2(kShake, 0.0f)),
                engine::MoveTo::create(kShakeOut, at)),
            kShakePeriod)));
}

void BattleResultLayer::onExit() {
    // Unlike removeBattleAnimation this does not start the popup chain: on a page being left, the
    // achievements must not open.
    if (engine::LayerColor* duel = m_duelNode.get()) duel->removeFromParentAndCleanup(true);
    m_duelNode = nullptr;
    CommonLayer::onExit();
}

void BattleResultLayer::clickBattleAnimation(engine::MenuItem* item) {
    GameData::playEffect(CommonButton::kClickSound);
    // The setting is saved even when no item is given; the item only matters for its mark.
    const bool on = !GameData::getBattleAnimation();
    GameData::setBattleAnimation(on);
    if (!item) return;
    if (engine::Node* mark = item->getChildByTag(kAnimationMarkTag)) mark->setVisible(on);
}

void BattleResultLayer::removeBattleAnimation() {
    // The layer goes first, so that the popups do not open with the duel still over the page.
    if (engine::LayerColor* duel = m_duelNode.get()) duel->removeFromParentAndCleanup(true);
    m_duelNode = nullptr;
    // The leaders were children of the removed layer, so these plain pointers must not outlast it.
    m_playerLeader = nullptr;
    m_enemyLeader = nullptr;
    createLevelUp();
}
