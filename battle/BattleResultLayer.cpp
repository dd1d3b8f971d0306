/*
 * Builds the battle result page in one pass from the answer held in GameData::m_battleProcDoc.
 * create runs initScreen, which merges the player's new figures into the user document, and
 * renderInit then adds the rows, resizes the scroll view and hands over to the duel or straight to
 * the popup chain. The page keeps no copy of the result: rows, buttons and popups read the shared
 * document again when they need it. Attack again sends a new battle, whose answer comes back to
 * renderBattleResult.
 */
#include "battle/BattleResultLayer.h"

#include <cstdint>
#include <limits>
#include <string>
#include <utility>

#include "battle/BattleStart.h"
#include "core/BindAlive.h"
#include "core/GameData.h"
#include "core/TextFiller.h"
#include "core/VtCommonUtils.h"
#include "core/VtLangHandler.h"
#include "engine/Label.h"
#include "engine/LayerColor.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"
#include "popups/TutorialPopup.h"
#include "scenes/MainView.h"
#include "scenes/PageIndex.h"
#include "ui/ColorRole.h"
#include "ui/Common.h"
#include "ui/CommonButton.h"
#include "ui/NamePattern.h"
#include "ui/ScreenBoxes.h"
#include "ui/ScreenLabel.h"

namespace {

constexpr float kWidth = 640.0f;
constexpr int kBackground = 2;
// The step that follows the tutorial's battle.
constexpr int32_t kTutorialAfterBattle = 3;
constexpr int kBattleTutorial = 2;
constexpr float kRowGap = 10.0f;
constexpr int kButtonFontSize = 25;

constexpr float kTitleFontSize = 25.0f;
constexpr float kTitleRaise = 5.0f;
constexpr const char* kBackImageBase = "image/common/btn_back";
constexpr float kBackX = 90.0f;

constexpr engine::Size kBountyBoxSize{640.0f, 200.0f};
constexpr float kBountyFontSize = 20.0f;
constexpr engine::Vec2 kBountyTitlePosition{30.0f, 165.0f};
constexpr engine::Vec2 kBountyTextPosition{28.0f, 125.0f};
constexpr engine::Vec2 kBountyNotePosition{30.0f, 85.0f};
constexpr engine::Vec2 kBountyAmountPosition{320.0f, 40.0f};
// Text starting at x 28 or 30 ends at 618 or 620 at the latest, inside the 640 wide boxes.
constexpr int kWrapWidth = 590;

constexpr float kTutorialOkX = 530.0f;

// The y values below count up from the panel's lower edge: picture at 440, texts from 345, figures
// from 250 down to 190, loss lines from 160, then the buttons.
constexpr engine::Size kResultBoxSize{640.0f, 540.0f};
constexpr engine::Vec2 kPicturePosition{320.0f, 440.0f};
constexpr float kLineFontSize = 20.0f;
constexpr engine::Vec2 kMessagePosition{30.0f, 345.0f};
// The top edge of the text, not its middle: the wrapped lines grow down from here towards the coin
// line at 250.
constexpr engine::Vec2 kDescriptionPosition{30.0f, 330.0f};
constexpr float kFigureFontSize = 25.0f;
constexpr float kFigureX = 320.0f;
constexpr float kCoinY = 250.0f;
constexpr float kExperienceY = 220.0f;
constexpr float kTrophyY = 190.0f;
constexpr float kLossLineY = 160.0f;
// The same step as between the figures above, so the loss lines continue their column: 190, then
// 160, then 130.
constexpr float kLineStep = 30.0f;
constexpr float kIconGap = 25.0f;
constexpr const char* kOilIcon = "image/common/icon_oil.png";
constexpr const char* kUnitPattern = "image/unit/unit_%d.png";
constexpr float kLostUnitScale = 0.3f;
constexpr float kButtonsY = 120.0f;
constexpr const char* kButtonImageBase = "image/common/btn_03";
constexpr float kProfileX = 210.0f;
constexpr float kAttackAgainX = 430.0f;
constexpr engine::Size kDividerSize{600.0f, 3.0f};
constexpr float kDividerX = 20.0f;

// Shared by all result pages and never null: setDuelSwitch puts the default back in place of a
// null pointer.
BattleResultLayer::DuelSwitch g_duelSwitch = &GameData::getBattleAnimation;

std::string key(const char* name) {
    return VtLangHandler::valueForKey(name);
}

// "+ " or "- " before the amount without its sign, in groups of three.
std::string signedFigure(int64_t amount, const std::string& unit) {
    // The smallest int64_t has no positive counterpart, and negating it would overflow, so the
    // largest value stands in for it. -1500 with the unit "$ " gives "- $ 1,500", and zero takes
    // the plus sign.
    const int64_t magnitude = amount >= 0 ? amount
                                          : (amount == std::numeric_limits<int64_t>::min()
                                                 ? std::numeric_limits<int64_t>::max()
                                                 : -amount);
    return std::string(amount < 0 ? "- " : "+ ") + unit +
           VtCommonUtils::addCommas(magnitude, false);
}

// Centred on x 320, the middle of the panel. The label is returned so that the caller can colour
// it or hang an icon on it.
engine::Label* figureLabel(const std::string& text, const std::string& font, float y,
                           engine::Node* panel) {
    return ScreenLabel::bold(ScreenLabel::label(
        text, font, kFigureFontSize, engine::Vec2(0.5f, 0.5f), engine::Vec2(kFigureX, y), panel));
}

// A picture beside a figure line, as the line's child.
void addIcon(engine::Label* line, const std::string& file, float scale) {
    engine::Sprite* icon = spriteOrPlaceholder(file);
    icon->setScale(scale);
    const engine::Size size = line->getContentSize();
    icon->setPosition(size.width + kIconGap, size.height / 2.0f);
    line->addChild(icon);
}

// A figure of the player's g_user_info.
int32_t ownFigure(const char* member) {
    // Read after setDocBattleInfo has merged the answer, so the figures are those after the
    // battle.
    return GameData::getInt_json(GameData::getInstance()->userInfo(), member);
}

}  // namespace

BattleResultLayer* BattleResultLayer::create() {
    auto* screen = new BattleResultLayer;
    // The whole page, a duel included, is set up inside initScreen, before the caller gets the
    // pointer and can place it.
    return engine::autoreleaseIfInitialized(screen, screen->initScreen());
}

void BattleResultLayer::setDuelSwitch(DuelSwitch duelSwitch) {
    // Null restores the setting of the game. The choice outlives the page, so a test that sets a
    // switch has to reset it.
    g_duelSwitch = duelSwitch ? duelSwitch : &GameData::getBattleAnimation;
}

bool BattleResultLayer::duelRuns() {
    // Asked once per page, by renderBattleAnimation; a later change of the setting affects the
    // next result page.
    return g_duelSwitch();
}

bool BattleResultLayer::initScreen() {
    // Alpha 0 leaves the layer see-through, so the background chosen in renderInit shows behind
    // the rows.
    if (!initWithColor(engine::Color4B(255, 255, 255, 0), kWidth, 0.0f)) return false;
    // Has to come before renderInit, which reads the tutorial step and the nation from the merged
    // user document.
    setDocBattleInfo();
    renderInit();
    return true;
}

const rapidjson::Value& BattleResultLayer::battleResult() const {
    // A reference into the shared document, not a copy. Fetch it anew in each method and do not
    // keep it across a request, since the next battle answer changes what lies behind it.
    return jsonMember(GameData::getInstance()->m_battleProcDoc, "battle_result");
}

bool BattleResultLayer::isRaid() const {
    // A raid is told by its stamina cost, the same constant that clickAttackAgain passes to start
    // one.
    return getInt(jsonMember(battleResult(), "use_stamina")) == BattleStart::kRaidStamina;
}

void BattleResultLayer::setDocBattleInfo() {
    GameData* store = GameData::getInstance();
    // The merge goes first so that the top bar is redrawn with the new figures. It also takes
    // place when no main view is running.
    store->mergeUserInfo(store->m_battleProcDoc);
    if (MainView* view = MainView::runningMainView()) view->refresh_pTopUserInfoLayer();
}

void BattleResultLayer::renderInit() {
    // The step is the one after the merge, so it already counts the battle just fought.
    const bool tutorial = ownFigure("tutorial_step") == kTutorialAfterBattle;
    const bool won = GameData::isTrue_json(battleResult(), "is_win");
    if (MainView* view = MainView::runningMainView()) view->setMainBG(kBackground);
    addTitleRow(won, tutorial);
    // Must precede the result panel, which needs the answer: a paid bounty is taken out of the
    // coin line and turns attack again off.
    const bool bountyPaid = addBountyRow();
    if (tutorial) addTutorialRow();
    addResultPanel(won, bountyPaid, tutorial);
    addDetailPanel();
    // Waits until the last row is in, as the rows decide the height. The duel lies on the canvas,
    // not in the page, and does not count.
    if (MainView* view = MainView::runningMainView()) view->resizeScrollView(true, 0.0f);
    renderBattleAnimation();
}

// --- Rows ---------------------------------------------------------------------------------------

void BattleResultLayer::addTitleRow(bool won, bool tutorial) {
    engine::Sprite* bar = ScreenBoxes::sectionBar();
    const float middle = bar->getContentSize().height / 2.0f;
    ScreenLabel::bold(ScreenLabel::text(key(won ? "battle_win" : "battle_lose"), kTitleFontSize,
                                        engine::Vec2(0.5f, 0.5f),
                                        engine::Vec2(kWidth / 2.0f, middle + kTitleRaise), bar));
    m_backButton = CommonButton::create("", kBackImageBase,
                                        bindAlive(this, [this](engine::Ref*) { clickBack(); }),
                                        kButtonFontSize, 0);
    // Without a button the bar is still added, so the title shows either way.
    if (m_backButton) {
        m_backButton->setPosition(kBackX, middle);
        // In the tutorial back, profile and attack again are all disabled, which leaves the OK of
        // the tutorial box as the one button that works.
        m_backButton->setEnabled(!tutorial);
        bar->addChild(m_backButton);
    }
    CommonLayer::addChildRow(this, bar, 0.0f);
}

bool BattleResultLayer::addBountyRow() {
    const rapidjson::Value& result = battleResult();
    const int64_t bounty = getInt64(jsonMember(result, "hit_coin_reward"));
    // A reward below 1 means there was no bounty on the target: no box, and nothing paid.
    if (bounty < 1) return false;
    const bool knockedOut = GameData::isTrue_json(result, "isKilled");
    const std::string target =
        GameData::getString_json(jsonMember(result, "enemy_battle_info"), "user_name");
    engine::Scale9Sprite* box = ScreenBoxes::contentBox(kBountyBoxSize);
    ScreenLabel::text(key("Wanted"), kBountyFontSize, engine::Vec2(0.0f, 0.5f),
                      kBountyTitlePosition, box);
    engine::Label* outcome = ScreenLabel::text(
        TextFiller::fill(key(knockedOut ? "wanted_ko" : "wanted_yet_live"), {target}),
        kBountyFontSize, engine::Vec2(0.0f, 0.5f), kBountyTextPosition, box);
    // The text contains a player's name of unknown length, so it has to be able to wrap.
    CommonLayer::setDimensions(outcome, kWrapWidth);
    ScreenLabel::text(key(knockedOut ? "give_reward" : "reward_need_atk"), kBountyFontSize,
                      engine::Vec2(0.0f, 0.5f), kBountyNotePosition, box);
    // The amount appears only when it was paid; for a target still standing the box has just the
    // three texts.
    if (knockedOut) {
        ScreenLabel::bold(ScreenLabel::label(VtCommonUtils::addCommas(bounty, true), kNumberFont,
                                             kFigureFontSize, engine::Vec2(0.5f, 0.5f),
                                             kBountyAmountPosition, box));
    }
    CommonLayer::addChildRow(this, box, kRowGap);
    // Tells whether the bounty was paid, not whether the box was added: a surviving target gives a
    // box and false.
    return knockedOut;
}

void BattleResultLayer::addTutorialRow() {
    engine::Sprite* box = ScreenBoxes::tutorialBox(ownFigure("nation_id"), key("wonderful"));
    // The box brings its own height, so the button is centred from that instead of a fixed y.
    const float middle = box->getContentSize().height / 2.0f;
    if (CommonButton* ok = CommonButton::create(
            key("OK"), bindAlive(this, [this](engine::Ref*) { nextTutorial(); }), kButtonFontSize,
            0)) {
        ok->setPosition(kTutorialOkX, middle);
        box->addChild(ok);
    }
    CommonLayer::addChildRow(this, box, 0.0f);
}

void BattleResultLayer::addResultPanel(bool won, bool bountyPaid, bool tutorial) {
    engine::Scale9Sprite* panel = ScreenBoxes::contentBox(kResultBoxSize);
    engine::Sprite* picture = spriteOrPlaceholder(won ? "image/common/result_victory.png"
                                                      : "image/common/result_failure.png");
    picture->setPosition(kPicturePosition);
    panel->addChild(picture);
    addResultLines(panel, won, bountyPaid);
    // addLossLines runs first, as an argument, because its count decides how far down the buttons
    // go. The panel keeps its 540 height in every case.
    addResultButtons(panel, addLossLines(panel), bountyPaid, tutorial);
    CommonLayer::addChildRow(this, panel, kRowGap);
}

void BattleResultLayer::addResultLines(engine::Node* panel, bool won, bool bountyPaid) {
    const rapidjson::Value& result = battleResult();
    // Raids and plain attacks have separate texts for winning and losing; a bounty battle uses the
    // plain ones.
    const char* message = isRaid() ? (won ? "raid_result_win_msg" : "raid_result_lose_msg")
                                   : (won ? "battle_result_win_msg" : "battle_result_lose_msg");
    ScreenLabel::coloured(ScreenLabel::text(key(message), kLineFontSize, engine::Vec2(0.0f, 0.5f),
                                            kMessagePosition, panel),
                          won ? ColorRole::kName : ColorRole::kLoss);
    // The order of the two figures matters to the text: the damage to the enemy fills the first
    // place, the player's own the second. Height 0 lets the label grow with its lines.
    engine::Label* description = engine::Label::create(
        TextFiller::fill(key("battle_result_desc_msg"),
                         {getInt(jsonMember(result, "enemy_health_damage")),
                          getInt(jsonMember(result, "user_health_damage"))}),
        textFont(), kLineFontSize, engine::Size(static_cast<float>(kWrapWidth), 0.0f),
        engine::TextHAlignment::Left);
    description->setAnchorPoint(engine::Vec2(0.0f, 1.0f));
    description->setPosition(kDescriptionPosition);
    panel->addChild(description);

    // A paid bounty has its own line in the bounty box.
    const int64_t coins = getInt64(jsonMember(result, "coin_reward")) -
                          (bountyPaid ? getInt64(jsonMember(result, "hit_coin_reward")) : 0);
    // coin_reward is treated as including the bounty. With 1200 in coin_reward and a paid bounty
    // of 1000 this line shows "+ $ 200"; without a paid bounty it shows the full 1200.
    figureLabel(signedFigure(coins, "$ "), kNumberFont, kCoinY, panel);
    ScreenLabel::coloured(
        figureLabel(
            "+ " + VtCommonUtils::addCommas(getInt64(jsonMember(result, "exp_reward")), false) +
                " " + key("EXP"),
            textFont(), kExperienceY, panel),
        ColorRole::kWin);
    const int64_t trophies = getInt64(jsonMember(result, "user_trophy_change"));
    // Trophies can go either way, so they take their sign from the amount, whereas experience has
    // a fixed plus. The colour is the same for both signs.
    ScreenLabel::coloured(
        figureLabel(signedFigure(trophies, "") + " " + key("Trophy"), textFont(), kTrophyY, panel),
        ColorRole::kHighlight);
}

int BattleResultLayer::addLossLines(engine::Node* panel) {
    const rapidjson::Value& result = battleResult();
    // Serves both as the result and as the slot of the next line, so a line that is not shown
    // leaves no hole.
    int lines = 0;
    if (isRaid()) {
        // The sign comes from the amount in the answer, so the line is not bound to show a loss.
        engine::Label* oil =
            figureLabel(signedFigure(getInt64(jsonMember(result, "oil_reward")), ""), kNumberFont,
                        kLossLineY, panel);
        addIcon(oil, kOilIcon, 1.0f);
        ++lines;
    }
    // No member, or any id below 1, is no unit lost.
    const int32_t lostUnit = getInt(jsonMember(result, "lost_unit_id"));
    if (lostUnit >= 1) {
        // One unit at most is reported, hence the fixed 1. The line sits at 160, or at 130 when
        // the oil line is above it.
        engine::Label* unit =
            figureLabel("- 1 x " + GameData::getString_json(result, "lost_unit_name"), textFont(),
                        kLossLineY - kLineStep * static_cast<float>(lines), panel);
        addIcon(unit, NamePattern::numbered(kUnitPattern, lostUnit), kLostUnitScale);
        ++lines;
    }
    return lines;
}

void BattleResultLayer::addResultButtons(engine::Node* panel, int linesAbove, bool bountyPaid,
                                         bool tutorial) {
    // With no loss line the buttons are at 120, with one at 90, with both at 60.
    const float y = kButtonsY - kLineStep * static_cast<float>(linesAbove);
    m_profileButton = CommonButton::create(
        key("object_info"), kButtonImageBase,
        bindAlive(this, [this](engine::Ref*) { clickProfile(); }), kButtonFontSize, 0);
    if (m_profileButton) {
        m_profileButton->setPosition(kProfileX, y);
        m_profileButton->setEnabled(!tutorial);
        panel->addChild(m_profileButton);
    }
    m_attackAgainButton = CommonButton::create(
        key("re_attack"), kButtonImageBase,
        bindAlive(this, [this](engine::Ref*) { clickAttackAgain(); }), kButtonFontSize, 0);
    if (m_attackAgainButton) {
        m_attackAgainButton->setPosition(kAttackAgainX, y);
        // After a paid bounty the target is already knocked out. An unpaid one leaves the button
        // on, and clickAttackAgain then goes for the bounty again.
        m_attackAgainButton->setEnabled(!tutorial && !bountyPaid);
        panel->addChild(m_attackAgainButton);
    }
}

void BattleResultLayer::addDetailPanel() {
    const rapidjson::Value& result = battleResult();
    // Starts at height 0, unlike the fixed boxes above, because the number of unit rows differs
    // from battle to battle.
    engine::Scale9Sprite* panel = ScreenBoxes::contentBox(engine::Size(kWidth, 0.0f));
    renderBattleInfoDetail(panel, jsonMember(result, "user_battle_info"), true);
    engine::LayerColor* divider =
        engine::LayerColor::create(ColorRole::kDivider, kDividerSize.width, kDividerSize.height);
    // 600 wide from x 20 leaves a margin of 20 on both sides.
    divider->setPosition(kDividerX, 0.0f);
    CommonLayer::addChildRow(panel, divider, 0.0f);
    renderBattleInfoDetail(panel, jsonMember(result, "enemy_battle_info"), false);
    // Goes into the page only once both sides are complete, so the panel is placed with all its
    // rows.
    CommonLayer::addChildRow(this, panel, kRowGap);
}

// --- Buttons and answers ------------------------------------------------------------------------

void BattleResultLayer::clickBack() {
    if (MainView* view = MainView::runningMainView()) {
        view->historyBack(getInt(jsonMember(battleResult(), "enemy_id")));
    }
}

void BattleResultLayer::clickProfile() {
    if (MainView* view = MainView::runningMainView()) {
        // The enemy's id is passed negated: enemy 57 goes out as -57.
        view->movePage(kPageIndexProfile, false, -getInt(jsonMember(battleResult(), "enemy_id")),
                       -1);
    }
}

void BattleResultLayer::clickAttackAgain() {
    const rapidjson::Value& result = battleResult();
    auto onAnswer = bindAlive(this, &BattleResultLayer::renderBattleResult);
    // Tested before the raid, so a battle with a bounty is repeated as a bounty attack whatever
    // stamina it used. A bounty already paid does not get here, since the button is disabled then.
    if (getInt64(jsonMember(result, "hit_coin_reward")) >= 1) {
        // A bounty still open: the ids as the answer has them, and no stamina.
        BattleStart::hit(BattleStart::idText(jsonMember(result, "enemy_id")),
                         BattleStart::idText(jsonMember(result, "hit_id")), std::move(onAnswer));
        return;
    }
    const std::string enemyId = std::to_string(getInt(jsonMember(result, "enemy_id")));
    if (isRaid()) {
        BattleStart::raid(enemyId, BattleStart::kRaidStamina, std::move(onAnswer));
    } else {
        BattleStart::attack(enemyId, std::move(onAnswer));
    }
}

void BattleResultLayer::renderBattleResult(bool ok) {
    // When the answer is not accepted no new result is opened and this page stays.
    if (BattleStart::accepted(ok)) BattleStart::openResult(true);
}

void BattleResultLayer::createLevelUp() {
    const rapidjson::Value& achievements =
        jsonMember(GameData::getInstance()->m_battleProcDoc, "achieve_level_up");
    // A missing or malformed list counts as empty and leads straight to the level-up check.
    const unsigned count = achievements.IsArray() ? achievements.Size() : 0;
    MainView* view = MainView::runningMainView();
    // Without a main view the chain stops here, before the index moves on.
    if (!view) return;
    if (m_achievementIndex < count) {
        // The index advances before the popup opens, so its callback finds the next entry. With
        // two achievements the first two calls show them and the third goes on to the level-up.
        const unsigned shown = m_achievementIndex++;
        view->showAchieveInfo(achievements[shown], bindAlive(this, [this] { createLevelUp(); }));
        return;
    }
    if (getInt(jsonMember(battleResult(), "level_up")) == 1) view->showLevelUp();
}

void BattleResultLayer::nextTutorial() {
    if (TutorialPopup* popup = TutorialPopup::showOnMainScene(kBattleTutorial)) popup->nextStatus();
}
