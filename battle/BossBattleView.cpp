/*
 * Draws the screen of one boss raid from the join document held by GameData, and carries out the
 * player's attacks on that boss. The rows are added in order: title, battle field with the health
 * bar, a bottom box that depends on the raid's state, the world or summoned section, and the tab
 * content. An attack takes two taps: a power button stores its tag and reveals the attack types,
 * and a type sends the request. An accepted answer replaces the join document, and endAttackAni
 * then updates the bar, the box and the tab from it. The document must therefore be filled before
 * create() is called.
 */
#include "battle/BossBattleView.h"

#include <string>

#include "battle/BossHealth.h"
#include "core/AnswerParser.h"
#include "core/BindAlive.h"
#include "core/EncryptUtil.h"
#include "core/GameData.h"
#include "core/TextFiller.h"
#include "core/VtLangHandler.h"
#include "engine/Actions.h"
#include "engine/Label.h"
#include "engine/LayerColor.h"
#include "engine/Log.h"
#include "engine/Menu.h"
#include "engine/MenuItemImage.h"
#include "engine/ParticleSystem.h"
#include "engine/ProgressTimer.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"
#include "scenes/MainView.h"
#include "ui/ColorRole.h"
#include "ui/Common.h"
#include "ui/CommonButton.h"
#include "ui/CommonTab2.h"
#include "ui/TextLabel.h"

namespace {
// With the left edge at x 40 the text ends at 630 at the latest, 10 short of the 640 wide screen.
constexpr float kTextWrap = 590.0f;
constexpr int kDeleteTag = 1;

// The attack powers: the button's picture by tag.
struct PowerButton {
    const char* image;
    // Handed to the button as its tag; clickAttackPower reads it back from there, so the tag must
    // stay equal to the power that is sent.
    int power;
    // The three places are 210 apart and symmetric about 320, the middle of the 640 wide box.
    float x;
};
constexpr PowerButton kPowerButtons[] = {
    {"image/boss/boss_btn1", 1, 110.0f},
    {"image/boss/boss_btn2", 10, 320.0f},
    {"image/boss/boss_btn4", 100, 530.0f},
};

const rapidjson::Value& member(const rapidjson::Value& object, const char* name) {
    return GameData::getSubDictionary_json(object, name);
}

// The reference leads into shared data that responseAttack parses anew. Values taken from it must
// not be kept across an accepted attack; fetch them again instead.
const rapidjson::Value& joinDocument() {
    return GameData::getInstance()->m_bossJoinDoc;
}

// Looked up on each call rather than stored, so that callers see the new state as soon as an
// attack answer has replaced the document. That answer has to bring its own boss_info for this
// reason.
const rapidjson::Value& bossInfo() {
    return member(joinDocument(), "boss_info");
}

// A left-aligned text wrapped at the screen's width, its left edge at x 40.
engine::Label* paragraph(const std::string& content) {
    engine::Label* made =
        engine::Label::create(content, textFont(), 18.0f, engine::Size(kTextWrap, 0.0f));
    made->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
    made->setPosition(40.0f, 0.0f);
    return made;
}

// boss_hp is the health that is left, the value isRaidOn and the outcome text also test; hp is the
// amount it is measured against.
float healthPercent() {
    return BossHealth::barPercent(getInt64(member(bossInfo(), "boss_hp")),
                                  getInt64(member(bossInfo(), "hp")));
}

// Can be null, so callers test the result before they use it.
MainView* mainView() {
    return MainView::runningMainView();
}

}  // namespace

BossBattleView* BossBattleView::create() {
    auto* screen = new BossBattleView;
    return engine::autoreleaseIfInitialized(screen, screen->initScreen());
}

BossBattleView::~BossBattleView() = default;

bool BossBattleView::initScreen() {
    // Alpha 0 keeps the yellow from showing. The height starts at 0 because the content is added
    // row by row in renderInit.
    if (!initWithColor(engine::Color4B(255, 255, 0, 0), 640.0f, 0.0f)) return false;
    m_tab = kTabDamage;
    renderInit();
    return true;
}

bool BossBattleView::isWorldBoss() const {
    return getInt(member(bossInfo(), "type")) == kWorldBossType;
}

// Both conditions are needed: a boss with health left but a kill_date of 0 or more is no longer
// open to attack. With boss_hp 500 and kill_date -1 the raid is on; with 500 and 0, or with 0 and
// -1, it is over.
bool BossBattleView::isRaidOn() const {
    return getInt64(member(bossInfo(), "boss_hp")) >= 1 &&
           getInt(member(bossInfo(), "kill_date")) < 0;
}

// Builds the rows from the first to the last and sums up in m_headerHeight the heights of the
// title, the field and the bottom box. A new row above the tab content has to be counted there as
// well.
void BossBattleView::renderInit() {
    m_scrollToTop = true;
    m_headerHeight = 0.0f;
    m_page = 1;
    if (MainView* view = mainView()) view->setMainBG(2);
    addTitleRow();
    addFieldRow();
    m_bottomBox = engine::LayerColor::create(engine::Color4B(0, 0, 0, 0), 640.0f, 0.0f);
    // Filled before it is added as a row, because its final height is read for m_headerHeight just
    // below.
    fillBottomBox();
    CommonLayer::addChildRow(this, m_bottomBox, 10.0f);
    // The 10 is the gap passed to addChildRow one line up; the two must be changed together.
    m_headerHeight += m_bottomBox->getContentSize().height + 10.0f;
    if (isWorldBoss()) {
        renderWorldBoss();
    } else {
        renderBoss();
    }
    m_tabContent = engine::LayerColor::create(engine::Color4B(0, 0, 0, 0), 640.0f, 0.0f);
    renderDamageList();
    CommonLayer::addChildRow(this, m_tabContent, 10.0f);
}

// --- Rows ---------------------------------------------------------------------------------------

void BossBattleView::addTitleRow() {
    engine::Sprite* bar = spriteOrPlaceholder("image/common/tap_section.png");
    bar->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
    bar->setPosition(0.0f, 0.0f);
    const engine::Size size = bar->getContentSize();
    if (isWorldBoss()) {
        engine::Label* title =
            TextLabel::create(VtLangHandler::valueForKey("wolrdboss"), textFont(), 25.0f);
        title->setPosition(size.width / 2.0f, size.height / 2.0f);
        bar->addChild(title);
    } else {
        engine::Label* summoner =
            TextLabel::create(GameData::getString_json(bossInfo(), "user_name"), textFont(), 25.0f,
                              ColorRole::kHighlight);
        engine::Label* suffix =
            TextLabel::create(VtLangHandler::valueForKey("boss_battle_title"), textFont(), 25.0f);
        suffix->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
        suffix->setPosition(summoner->getContentSize().width,
                            summoner->getContentSize().height / 2.0f);
        // As a child of the name the suffix moves with it, so only the name has to be placed in
        // the bar.
        summoner->addChild(suffix);
        const float w1 = summoner->getContentSize().width;
        const float w2 = suffix->getContentSize().width;
        summoner->setPosition(size.width / 2.0f + (w1 - w2) / 2.0f, size.height / 2.0f);
        bar->addChild(summoner);
    }
    m_backButton = CommonButton::create("", "image/common/btn_back", this,
                                        &BossBattleView::clickHistoryBack, 25, 0);
    if (m_backButton) {
        m_backButton->setPosition(60.0f, size.height / 2.0f);
        bar->addChild(m_backButton);
    }
    CommonLayer::addChildRow(this, bar, 0.0f);
    m_headerHeight += size.height;
}

void BossBattleView::addFieldRow() {
    engine::Sprite* frame = spriteOrPlaceholder("image/boss/boss_ani_skin.png");
    engine::Sprite* field = engine::Sprite::create();
    // An empty sprite has no size of its own. It takes the frame's, which is then also the height
    // counted for this row.
    field->setContentSize(frame->getContentSize());
    field->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
    field->setPosition(0.0f, 0.0f);
    frame->setPosition(Common::getCP(field));
    // The frame has order 10 and the background 9, so the frame's border, the boss name and the
    // health bar are drawn over the scenery.
    field->addChild(frame, 10);

    m_fieldBackground = spriteOrPlaceholder(EncryptUtil::string_format(
        "image/boss/boss_bg%d.png", getInt(member(bossInfo(), "unit_type"))));
    m_fieldBackground->setPosition(320.0f, m_fieldBackground->getContentSize().height / 2.0f);
    field->addChild(m_fieldBackground, 9);
    m_bossSprite = spriteOrPlaceholder(EncryptUtil::string_format(
        "image/boss/boss_%d.png", getInt(member(bossInfo(), "boss_id"))));
    m_bossSprite->setPosition(Common::getCP(m_fieldBackground));
    // The boss is a child of the background, like the attack menu, so their positions can be
    // compared directly in aniHitLeaderUnit.
    m_fieldBackground->addChild(m_bossSprite);
    addAttackTypeButtons(m_fieldBackground);

    engine::Label* name =
        TextLabel::create(GameData::getString_json(bossInfo(), "boss_name"), textFont(), 20.0f);
    name->setPosition(320.0f, 56.0f);
    frame->addChild(name);
    m_hpBar = engine::ProgressTimer::create(spriteOrPlaceholder("image/boss/boss_hp_bar.png"));
    m_hpBar->setMidpoint(engine::Vec2(0.0f, 0.5f));
    m_hpBar->setBarChangeRate(engine::Vec2(1.0f, 0.0f));
    m_hpBar->setPosition(320.0f, 20.0f);
    m_hpBar->setPercentage(healthPercent());
    frame->addChild(m_hpBar);
    CommonLayer::addChildRow(this, field, 0.0f);
    m_headerHeight += field->getContentSize().height;
}

// Creates the four attack types hidden; clickAttackPower shows them and responseAttack hides them
// again. Each item carries its type as tag, which is sent with the attack and later used to find
// the tapped button.
void BossBattleView::addAttackTypeButtons(engine::Node* background) {
    const engine::Size size = background->getContentSize();
    m_attackTypeMenu = engine::Menu::create();
    m_attackTypeMenu->setContentSize(size);
    m_attackTypeMenu->setPosition(0.0f, 0.0f);
    m_attackTypeMenu->setVisible(false);
    for (int type = 1; type <= 4; ++type) {
        engine::MenuItemImage* item = engine::MenuItemImage::create(
            EncryptUtil::string_format("image/boss/boss_btn_%d.png", type),
            EncryptUtil::string_format("image/boss/boss_btn_%d_on.png", type),
            [this](engine::Ref* sender) { clickAttackType(sender); });
        // A button that can't be made leaves a gap, while the others keep their places, since each
        // position is worked out from the type alone.
        if (!item) continue;
        item->setTag(type);
        const float x = type % 2 == 1 ? 80.0f : 560.0f;
        // The integer division puts two types on a line: 1 and 2 give 1, so y is the height minus
        // 100; 3 and 4 give 2, so y is the height minus 230. Odd types stand on the left, even
        // ones on the right.
        item->setPosition(x, size.height + 30.0f - 130.0f * static_cast<float>((type + 1) / 2));
        engine::Label* caption = TextLabel::create(
            VtLangHandler::valueForKey(EncryptUtil::string_format("unit_type_%d", type).c_str()),
            textFont(), 18.0f);
        caption->enableOutline(engine::Color4B(0, 0, 0, 255), 2);
        caption->setPosition(item->getContentSize().width / 2.0f,
                             caption->getContentSize().height / 2.0f + 40.0f);
        item->addChild(caption);
        m_attackTypeMenu->addChild(item);
    }
    background->addChild(m_attackTypeMenu);
    m_attackHint = engine::Label::create(VtLangHandler::valueForKey("attack_type_desc"), textFont(),
                                         18.0f, engine::Size(), engine::TextHAlignment::Center);
    m_attackHint->setTextColor(ColorRole::kHighlight);
    m_attackHint->setPosition(Common::getCP(background));
    m_attackHint->setVisible(false);
    background->addChild(m_attackHint);
}

// The running raid is tested first because both kinds of boss share the power buttons; only a
// finished raid differs by kind.
void BossBattleView::fillBottomBox() {
    if (isRaidOn()) {
        addPowerButtons();
    } else if (isWorldBoss()) {
        addWorldRewardBox();
    } else {
        addSummonedOutcome();
    }
}

void BossBattleView::addPowerButtons() {
    engine::Node* first = nullptr;
    for (const PowerButton& row : kPowerButtons) {
        CommonButton* button = CommonButton::create(
            "", row.image, this, &BossBattleView::clickAttackPower, 30, row.power, true);
        if (!button) continue;
        const float half = button->getContentSize().height / 2.0f;
        // Only the first button that could be made is added as a row. The others are plain
        // children at its height, since a row for each would stack them instead of setting them
        // side by side.
        if (!first) {
            button->setPosition(row.x, half);
            CommonLayer::addChildRow(m_bottomBox, button, 0.0f);
            first = button;
        } else {
            button->setPosition(row.x, first->getPositionY());
            m_bottomBox->addChild(button);
        }
    }
    const char* key = isWorldBoss() ? "world_boss_clear_desc" : "boss_clear_desc";
    CommonLayer::addChildRow(m_bottomBox, paragraph(VtLangHandler::valueForKey(key)), 10.0f);
}

void BossBattleView::addSummonedOutcome() {
    // Tells the two ways a raid can end apart: with health at 0 the success text is used, with 500
    // left the failure text. Both have the boss name filled in.
    const bool killed = getInt64(member(bossInfo(), "boss_hp")) <= 0;
    const std::string outcome = TextFiller::fill(
        VtLangHandler::valueForKey(killed ? "boss_clear_success" : "boss_clear_fail"),
        {GameData::getString_json(bossInfo(), "boss_name")});
    CommonLayer::addChildRow(m_bottomBox, paragraph(outcome), 0.0f);
    CommonButton* remove =
        CommonButton::create(VtLangHandler::valueForKey("boss_delete"), "image/common/btn_03", this,
                             &BossBattleView::clickBossDelete, 30, kDeleteTag);
    if (remove) {
        remove->setPosition(320.0f, remove->getContentSize().height / 2.0f);
        CommonLayer::addChildRow(m_bottomBox, remove, 20.0f);
    }
    CommonLayer::addChildRow(m_bottomBox, paragraph(VtLangHandler::valueForKey("boss_delete_desc")),
                             20.0f);
}

void BossBattleView::addWorldRewardBox() {
    const rapidjson::Value& mine = member(joinDocument(), "battle_my_info");
    if (!mine.IsObject()) return;
    const std::string rewardText = GameData::getString_json(mine, "reward");
    rapidjson::Document reward;
    // The reward is JSON stored as a string inside the join document, so it needs a parse of its
    // own. If that fails, the text is logged and the box is left out while the rest of the screen
    // stands.
    if (!AnswerParser::parse(reward, rewardText) || !reward.IsObject()) {
        engine::Log::print("parse error %s", rewardText.c_str());
        return;
    }
    // The corners are 36 on each side: 36 + 568 + 36 = 640 across and 36 + 8 + 36 = 80 down. At
    // the height of 180 set below, only the middle band grows, from 8 to 108, and the corners keep
    // their shape.
    engine::Scale9Sprite* box = engine::Scale9Sprite::create(
        "image/common/box/box1.png", engine::Rect(0, 0, 640, 80), engine::Rect(36, 36, 568, 8));
    if (!box) return;
    box->setContentSize(engine::Size(640.0f, 180.0f));
    box->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
    box->setPosition(0.0f, 0.0f);
    renderWorldBossRewardUnit(box, 0, member(reward, "damage"));
    renderWorldBossRewardUnit(box, 1, member(reward, "attack_count"));
    CommonLayer::addChildRow(m_bottomBox, box, 10.0f);
}

// --- Attacks ------------------------------------------------------------------------------------

void BossBattleView::clickAttackPower(engine::Ref* sender) {
    auto* node = dynamic_cast<engine::Node*>(sender);
    if (!node) return;
    m_attackPower = node->getTag();
    // For this power the constant is both the tag and the least cash required. With less, the
    // result message is shown and the method returns without revealing the attack types.
    if (m_attackPower == kCashPower) {
        const int64_t cash =
            getInt64(member(member(GameData::getInstance()->m_userDoc, "g_user_info"), "cash"));
        if (cash < kCashPower) {
            if (MainView* view = mainView()) view->renderCommonResult(9004, "");
            return;
        }
    }
    m_attackTypeMenu->setVisible(true);
    m_attackHint->setVisible(true);
}

void BossBattleView::clickAttackType(engine::Ref* sender) {
    auto* node = dynamic_cast<engine::Node*>(sender);
    if (!node) return;
    m_scrollToTop = true;
    m_attackType = node->getTag();
    // Stays up until responseAttack ends it, which it does before looking at the answer, so a
    // failed request does not leave the screen loading.
    if (MainView* view = mainView()) view->loadingStart(true);
    GameData::getInstance()->getBossAttack(bindAlive(this, &BossBattleView::responseAttack),
                                           getInt(member(bossInfo(), "battle_id")), m_attackType,
                                           m_attackPower);
}

void BossBattleView::responseAttack(const std::string& answer) {
    // Hiding leaves the items in the menu, so the tapped button can still be found by its tag
    // further down.
    m_attackTypeMenu->setVisible(false);
    m_attackHint->setVisible(false);
    MainView* view = mainView();
    if (view) view->loadingEnd(nullptr);
    rapidjson::Document parsed;
    if (!AnswerParser::parse(parsed, answer) || !parsed.IsObject()) {
        GameData::alertFailHttpRequest();
        return;
    }
    const int code = getInt(member(parsed, "result_code"));
    if (code != 0) {
        if (view) view->renderCommonResult(code, GameData::getString_json(parsed, "result_msg"));
        return;
    }
    // The answer is first parsed into a local document and reaches the shared one only now. A
    // refused or unreadable answer thus leaves the shown raid's data intact.
    AnswerParser::parse(GameData::getInstance()->m_bossJoinDoc, answer);
    // Without damage there is no hit to play, but the bar, the box and the tab still have to
    // follow the new document, so the closing step runs at once.
    if (getInt64(member(member(joinDocument(), "attack_info"), "damage")) == 0) {
        endAttackAni();
        return;
    }
    if (view) {
        // Loading is started again for the length of the animation, with its layer made fully
        // transparent so that the field stays visible; endAttackAni ends it.
        if (engine::LayerColor* blocker = view->loadingStart(false)) blocker->setOpacity(0);
    }
    if (engine::Node* button = m_attackTypeMenu->getChildByTag(m_attackType)) {
        button->runAction(engine::Sequence::create(
            engine::Delay::create(0.5f),
            engine::CallBack::create([this, button] { aniHitLeaderUnit(button, m_bossSprite); })));
    }
    GameData::playEffect(
        EncryptUtil::string_format("sound/effect/attack_type_%d.mp3", m_attackType));
    // Runs beside the button's action. The hit starts after 0.5 s and its movement takes another
    // 1.8 s, so kHitDuration has to cover about 2.3 s if the boss is to be at rest when the result
    // appears.
    runAction(engine::Sequence::create(engine::Delay::create(kHitDuration),
                                       engine::CallBack::create([this] { endAttackAni(); })));
}

void BossBattleView::aniHitLeaderUnit(engine::Node* attackButton, engine::Node* boss) {
    const int plus = getInt(member(bossInfo(), "plus"));
    engine::Log::print("dddd=%d", plus);
    static constexpr const char* kHitSounds[] = {
        "sound/effect/weak_point.mp3", "sound/effect/weak_point_woman.wav",
        "sound/effect/weak_point_santa.wav", "sound/effect/weak_point_sheep.mp3"};
    // Values from 1 to 3 choose their own sound; anything else falls back to the first entry,
    // which keeps the index inside the table. A plus of 2 plays entry 2, a plus of 7 entry 0.
    GameData::playEffect(kHitSounds[plus >= 1 && plus <= 3 ? plus : 0]);
    if (engine::ParticleSystem* fire = engine::ParticleSystem::create("particle/hellfire.plist")) {
        fire->setPosition(320.0f, 0.0f);
        m_fieldBackground->addChild(fire, 0, m_attackType);
    }
    const engine::Vec2 home = boss->getPosition();
    // The boss is pushed away from the tapped button: one at x 560, right of the boss, gives
    // direction 1 and a target 20 to the left, one at x 80 a target 20 to the right.
    const float direction = attackButton->getPositionX() > home.x ? 1.0f : -1.0f;
    const engine::Vec2 pushed(home.x - 20.0f * direction, home.y);
    boss->runAction(
        engine::Sequence::create(engine::Delay::create(0.2f),
                                 engine::EaseElasticOut::create(
                                     engine::Sequence::create(engine::MoveTo::create(0.4f, pushed),
                                                              engine::MoveTo::create(0.8f, pushed),
                                                              engine::MoveTo::create(0.4f, home)),
                                     0.1f)));
}

// Expects the join document to hold the attack's answer already. The user data is merged first,
// because the top user info is refreshed at the end.
void BossBattleView::endAttackAni() {
    GameData::getInstance()->mergeUserInfo(joinDocument(), "user_info");
    m_hpBar->setPercentage(healthPercent());
    if (getInt64(member(bossInfo(), "boss_hp")) == 0) {
        m_bottomBox->removeAllChildren();
        // Removing the children does not reset the size, so the height goes back to 0, the state
        // in which renderInit filled the box.
        m_bottomBox->setContentSize(engine::Size(640.0f, 0.0f));
        // The box keeps its place; only its content changes.
        if (isWorldBoss()) {
            addWorldRewardBox();
        } else {
            addSummonedOutcome();
        }
    }
    const rapidjson::Value& mine = member(joinDocument(), "battle_my_info");
    if (mine.IsObject() && getInt(member(mine, "boss_id")) > 1000) writeWorldPersonalLines();
    if (!isWorldBoss()) writeOwnShareLines();
    const rapidjson::Value& attack = member(joinDocument(), "attack_info");
    floatNumber(getInt64(member(attack, "damage")), ColorRole::kLoss, 0.0f);
    // Both numbers start from the same point. The damage is visible for 0.9 s, so with a delay of
    // 0.8 s the coins appear when it has risen about 80 and is fading, and the two do not cover
    // each other.
    floatNumber(getInt64(member(attack, "coin")), ColorRole::kBossCoin, 0.8f);
    MainView* view = mainView();
    if (view) view->loadingEnd(nullptr);
    m_tab = kTabDamage;
    if (m_tabBar) m_tabBar->selectTab(kTabDamage);
    selectTabRender();
    if (view) view->refresh_pTopUserInfoLayer();
}

void BossBattleView::floatNumber(int64_t value, engine::Color3B colour, float delay) {
    engine::Label* number = TextLabel::create(std::to_string(value), kNumberFont, 30.0f, colour);
    number->enableOutline(engine::Color4B(0, 0, 0, 255), 1);
    // Keeps the number invisible during its delay, until the fade-in begins.
    number->setOpacity(0);
    number->setPosition(Common::getCP(m_fieldBackground));
    m_fieldBackground->addChild(number);
    number->runAction(engine::Sequence::create(
        engine::Delay::create(delay),
        engine::Spawn::create(engine::FadeIn::create(0.2f),
                              engine::MoveBy::create(0.7f, engine::Vec2(0.0f, 70.0f))),
        engine::Spawn::create(engine::FadeOut::create(0.2f),
                              engine::MoveBy::create(0.2f, engine::Vec2(0.0f, 20.0f))),
        engine::RemoveSelf::create()));
}

// --- Delete, back, paging -----------------------------------------------------------------------

void BossBattleView::clickBossDelete(engine::Ref*) {
    if (MainView* view = mainView()) view->loadingStart(true);
    GameData::getInstance()->getBossDelete(bindAlive(this, &BossBattleView::responseBossDelete),
                                           getInt(member(bossInfo(), "battle_id")));
}

void BossBattleView::responseBossDelete(const std::string& answer) {
    MainView* view = mainView();
    if (!view) return;
    view->loadingEnd(nullptr);
    // A refusal is shown before going back, so that it never reads as a deletion.
    rapidjson::Document parsed;
    if (AnswerParser::parse(parsed, answer) && parsed.IsObject()) {
        const int code = getInt(member(parsed, "result_code"));
        if (code != 0)
            view->renderCommonResult(code, GameData::getString_json(parsed, "result_msg"));
    } else {
        GameData::alertFailHttpRequest();
    }
    // Reached after a deletion, a refusal and an unreadable answer alike; only a missing main view
    // ends the method earlier.
    view->historyBack(-1);
}

// The button itself plays the click.
void BossBattleView::clickHistoryBack(engine::Ref*) {
    if (MainView* view = mainView()) view->historyBack(-1);
}

void BossBattleView::movePage(engine::Ref* sender) {
    auto* node = dynamic_cast<engine::Node*>(sender);
    // Tag 1 goes back a page, any other sender goes forward: from page 3 to 2 or to 4. The page
    // changes before the request because the request carries the new number.
    m_page += node && node->getTag() == 1 ? -1 : 1;
    if (MainView* view = mainView()) view->loadingStart(true);
    // The last argument chooses the list to page through: 2 for the attack count tab, 1 for any
    // other tab.
    GameData::getInstance()->getBattleJoinUsers(bindAlive(this, &BossBattleView::responseBattleTab),
                                                getInt(member(bossInfo(), "battle_id")), m_page,
                                                m_tab == kTabAttackCount ? 2 : 1);
}
