/*
 * Turns the scout_info record into a finished dialog on top of PopupFrame. Both side panels read
 * the same fields from their own record, and the total and wonder shown there also feed the chance
 * in the strip. That chance sets the verdict, its colour and, together with the player's isAtk
 * flag, whether an Attack button exists. A tap on the button goes through attack, which removes
 * the dialog and then hands the target's id to the callback. Adding the dialog to a parent and
 * running popIn is left to the caller.
 */
#include "popups/ScoutResultPopup.h"

#include <cstdio>
#include <string>

#include "core/BindAlive.h"
#include "core/GameData.h"
#include "core/VtCommonUtils.h"
#include "core/VtLangHandler.h"
#include "engine/Label.h"
#include "engine/RefPtr.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"
#include "engine/WeakRef.h"
#include "popups/ScoutWinChance.h"
#include "ui/ColorRole.h"
#include "ui/Common.h"
#include "ui/CommonButton.h"
#include "ui/CommonLayer.h"

namespace {

// The two panels stand 150 units either side of x 320, where the frame also puts its close button.
constexpr float kPlayerPanelX = 170.0f;
constexpr float kTargetPanelX = 470.0f;
constexpr float kPanelY = 510.0f;
constexpr float kLabelX = 20.0f;
constexpr float kValueMargin = 20.0f;
constexpr float kBoldWidth = 0.5f;
// The centred lines at the top of a panel.
constexpr float kNameY = 355.0f;
constexpr float kUnitsInBattleY = 295.0f;
constexpr float kKindY = 245.0f;
// The figure rows below them.
constexpr float kSkillY = 205.0f;
constexpr float kUnitsY = 165.0f;
constexpr float kClassY = 125.0f;
constexpr float kTotalY = 75.0f;
constexpr float kWonderY = 32.0f;

constexpr engine::Vec2 kWinRatePosition{60.0f, 100.0f};
constexpr engine::Vec2 kChancePosition{60.0f, 60.0f};
constexpr float kStripFontSize = 25.0f;
constexpr const char* kAttackImageBase = "image/common/btn_01";
constexpr float kAttackX = 530.0f;
constexpr int kAttackFontSize = 25;

// Shows the bonus as a span from the value to twice the value: 5 gives "+5~10%". Zero gives a dash
// instead of "+0~0%".
std::string wonderText(int32_t wonder) {
    if (wonder == 0) return "-";
    char text[64];
    std::snprintf(text, sizeof text, "+%d~%d%%", wonder, 2 * wonder);
    return text;
}

bool isAttackScout(const rapidjson::Value& side) {
    const rapidjson::Value& flag = jsonMember(side, "isAtk");
    // Only a JSON true counts. A number 1 or a string "true" is treated as a defence scout.
    return flag.IsBool() && flag.GetBool();
}

// Takes the same total and wonder that addSidePanel prints, so the chance rests on the figures the
// player sees.
ScoutWinChance::Range rangeOfSide(const rapidjson::Value& side) {
    return ScoutWinChance::rangeOf(getInt64(jsonMember(side, "total")),
                                   getInt(jsonMember(side, "wonder")));
}

}  // namespace

// The record is read only while the dialog is being built; the Attack button keeps its own copy of
// the id. The caller may therefore drop scoutInfo once create has returned.
ScoutResultPopup* ScoutResultPopup::create(engine::Size canvasSize,
                                           const rapidjson::Value& scoutInfo,
                                           AttackCallback onAttack) {
    auto* popup = new ScoutResultPopup;
    popup->m_onAttack = std::move(onAttack);
    return engine::autoreleaseIfInitialized(popup, popup->initReport(canvasSize, scoutInfo));
}

bool ScoutResultPopup::initReport(engine::Size canvasSize, const rapidjson::Value& scoutInfo) {
    // Has to come first: getBox() is null until the frame is initialised, and the parts below are
    // added to it.
    if (!initFrame(canvasSize, kDarkCover)) return false;
    const rapidjson::Value& player = jsonMember(scoutInfo, "user_info");
    const rapidjson::Value& target = jsonMember(scoutInfo, "enemy_info");
    addTitleBar(getBox(), VtLangHandler::valueForKey("Scout Result"));
    addSidePanel(player, kPlayerPanelX, true);
    addSidePanel(target, kTargetPanelX, false);
    addChanceStrip(player, target);
    addCloseButton(VtLangHandler::valueForKey("CLOSE"));
    return true;
}

void ScoutResultPopup::addSidePanel(const rapidjson::Value& side, float x, bool isPlayer) {
    engine::Sprite* panel = spriteOrPlaceholder(kPanelImage);
    panel->setPosition(x, kPanelY);
    getBox()->addChild(panel);
    // Taken from the panel picture, so the centred lines here and the right-aligned figures in
    // addFigureRow follow a picture of another width.
    const float width = panel->getContentSize().width;
    const engine::Color4B sideColour = isPlayer ? ColorRole::kWin : ColorRole::kEmphasis;

    engine::Label* nameLabel = textLabel(GameData::getString_json(side, "name"), 25.0f);
    nameLabel->setTextColor(sideColour);
    CommonLayer::bold(nameLabel, kBoldWidth);
    nameLabel->setPosition(width / 2.0f, kNameY);
    panel->addChild(nameLabel);

    engine::Label* unitsInBattle =
        textLabel(VtLangHandler::valueForKey("Battleworthy Units") + ": " +
                      std::to_string(getInt(jsonMember(side, "unit_battle"))),
                  20.0f);
    unitsInBattle->setPosition(width / 2.0f, kUnitsInBattleY);
    panel->addChild(unitsInBattle);

    // Each side is labelled by its own isAtk flag, not by whether it is the player or the target.
    engine::Label* kind = textLabel(
        VtLangHandler::valueForKey(isAttackScout(side) ? "atk_value" : "def_value"), 25.0f);
    kind->setPosition(width / 2.0f, kKindY);
    panel->addChild(kind);

    const int64_t unit = getInt64(jsonMember(side, "unit"));
    const int64_t nation = getInt64(jsonMember(side, "nation"));
    const engine::Color4B white = engine::Color4B::WHITE;
    addFigureRow(panel, "Skill", kSkillY, std::to_string(getInt64(jsonMember(side, "skill"))),
                 25.0f, false, white);
    // The "unit" field includes the "nation" part, which has a row of its own below. A unit of 120
    // with a nation of 20 shows as 100 and 20, so the two rows add up to the field again.
    addFigureRow(panel, "Units", kUnitsY, std::to_string(unit - nation), 25.0f, false, white);
    addFigureRow(panel, "class", kClassY, std::to_string(nation), 25.0f, false, white);
    addFigureRow(panel, "SUM", kTotalY,
                 VtCommonUtils::addCommas(getInt64(jsonMember(side, "total")), false), 30.0f, true,
                 sideColour);
    addFigureRow(panel, "Wonder", kWonderY, wonderText(getInt(jsonMember(side, "wonder"))), 25.0f,
                 true, ColorRole::kCaption);
}

// Adds a caption at the left and its figure at the right of the same line. fontSize, bold and
// colour apply to the figure alone; the caption stays at 25 units.
void ScoutResultPopup::addFigureRow(engine::Node* panel, const std::string& labelKey, float y,
                                    const std::string& value, float fontSize, bool bold,
                                    engine::Color4B colour) {
    engine::Label* label = textLabel(VtLangHandler::valueForKey(labelKey), 25.0f);
    label->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
    label->setPosition(kLabelX, y);
    panel->addChild(label);

    engine::Label* figure = engine::Label::create(value, kNumberFont, fontSize);
    figure->setTextColor(colour);
    if (bold) CommonLayer::bold(figure, kBoldWidth);
    // Anchored at the right edge, so figures of any length end 20 units inside the panel. The
    // vertical anchor of 0.5 lines up the middle of the 30-unit total with its 25-unit caption.
    figure->setAnchorPoint(engine::Vec2(1.0f, 0.5f));
    figure->setPosition(panel->getContentSize().width - kValueMargin, y);
    panel->addChild(figure);
}

void ScoutResultPopup::addChanceStrip(const rapidjson::Value& player,
                                      const rapidjson::Value& target) {
    engine::Scale9Sprite* strip = addStrip(getBox());
    engine::Label* title = textLabel(VtLangHandler::valueForKey("win_rate"), kStripFontSize);
    title->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
    title->setPosition(kWinRatePosition);
    strip->addChild(title);

    // Held as a fraction and multiplied by 100 only for display: 0.625 is printed as "62.50%". The
    // tests below use the unrounded value.
    m_chance = ScoutWinChance::chance(rangeOfSide(player), rangeOfSide(target));
    char text[256];
    // snprintf cuts the text at 255 bytes, so a long translated verdict cannot run past the
    // buffer. The temporary string behind c_str() lives until the call is over.
    std::snprintf(text, sizeof text, "%.02f%% (%s)", m_chance * 100.0,
                  VtLangHandler::valueForKey(ScoutWinChance::verdictKey(m_chance)).c_str());
    engine::Label* line = textLabel(text, kStripFontSize);
    line->setTextColor(ScoutWinChance::isWinSide(m_chance) ? ColorRole::kWin : ColorRole::kLoss);
    line->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
    line->setPosition(kChancePosition);
    CommonLayer::bold(line, kBoldWidth);
    strip->addChild(line, 2);

    // Uses the same win-side test as the colour above, so the button appears only beside a line in
    // the win colour. In a defence scout m_attackButton stays null whatever the chance.
    if (ScoutWinChance::isWinSide(m_chance) && isAttackScout(player))
        addAttackButton(strip, target);
}

void ScoutResultPopup::addAttackButton(engine::Node* strip, const rapidjson::Value& target) {
    // The button reaches its dialog through the callback rather than as its user object: a
    // node held by its own descendant would keep the dialog alive after it is closed.
    const std::string enemyId = std::to_string(getInt(jsonMember(target, "id")));
    // enemyId is captured by value because target belongs to the caller's record, which may be
    // gone by the time of the tap.
    m_attackButton = CommonButton::create(
        VtLangHandler::valueForKey("Attack"), kAttackImageBase,
        bindAlive(this, [this, enemyId](engine::Ref*) { attack(enemyId); }), kAttackFontSize, 0);
    if (!m_attackButton) return;
    m_attackButton->setPosition(kAttackX, strip->getContentSize().height * 0.5f);
    strip->addChild(m_attackButton);
}

void ScoutResultPopup::attack(const std::string& enemyId) {
    // Removal from the parent may release the last other reference. Without this one the dialog,
    // and m_onAttack with it, could be destroyed before the callback is reached.
    engine::RefPtr<ScoutResultPopup> keep(this);
    // Removes the dialog directly instead of through close(), so an action set with setOnClose
    // does not run on an attack.
    removeFromParentAndCleanup(true);
    if (m_onAttack) m_onAttack(enemyId);
}
