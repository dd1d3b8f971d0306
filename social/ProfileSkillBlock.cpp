/*
 * Redraws the skill block from the user info held by GameData. render clears the block, then
 * stacks header, skill rows and upgrade button in that order, so the same node can be drawn again
 * when the figures change. The rows come from a table and have a fixed height, so a larger value
 * or a multiplier that appears does not alter the layout. What an upgrade does is left to the
 * caller's callback.
 */
#include "social/ProfileSkillBlock.h"

#include <string>

#include "core/GameData.h"
#include "core/VtLangHandler.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "ui/ColorRole.h"
#include "ui/Common.h"
#include "ui/CommonButton.h"
#include "ui/CommonLayer.h"
#include "ui/ScreenBoxes.h"
#include "ui/ScreenLabel.h"

namespace {

constexpr float kWidth = 640.0f;
constexpr float kHeaderGap = 30.0f;
constexpr float kTitleFontSize = 25.0f;
constexpr float kTitleX = 50.0f;
constexpr float kPointsX = 590.0f;
constexpr float kPointsFontSize = 20.0f;
constexpr engine::Size kRowSize{640.0f, 100.0f};
constexpr float kRowMiddle = 57.0f;
constexpr float kIconX = 40.0f;
constexpr float kLabelX = 120.0f;
constexpr float kLabelFontSize = 30.0f;
constexpr engine::Vec2 kDescriptionPosition{40.0f, 20.0f};
constexpr float kDescriptionFontSize = 16.0f;
constexpr float kValueX = 394.0f;
constexpr float kValueFontSize = 25.0f;
constexpr float kMultiplierGap = 10.0f;
constexpr float kMultiplierFontSize = 18.0f;
// A wonder multiplier is shown from this value on.
constexpr int32_t kShownMultiplier = 2;
constexpr const char* kUpgradeImage = "image/profile/btn_upgrade";
constexpr int kUpgradeFontSize = 25;
constexpr engine::Vec2 kUpgradePosition{320.0f, 45.0f};

// A row of the block: its icon, label and description keys, its member of g_user_info and the
// wonder_effect member of its multiplier (none for the maxima).
struct SkillRow {
    const char* icon;
    const char* key;
    const char* descriptionKey;
    const char* member;
    const char* multiplier;
};
// The order here is the order of stacking. Another entry would add a further row of height 100 and
// needs either a multiplier key or nullptr.
constexpr SkillRow kRows[] = {
    {"image/common/skill_att.png", "Attack", "attack_desc", "atk", "SKILL_ATTACK"},
    {"image/common/skill_def.png", "Defense", "defense_desc", "def", "SKILL_DEFENSE"},
    {"image/common/skill_health.png", "Health", "health_desc", "max_health", nullptr},
    {"image/common/skill_energy.png", "Energy", "energy_desc", "max_energy", nullptr},
    {"image/common/skill_ammo.png", "Stamina", "stamina_desc", "max_stamina", nullptr},
};

engine::Label* leftLabel(const std::string& text, float fontSize, engine::Vec2 at,
                         engine::Node* parent) {
    return ScreenLabel::text(text, fontSize, engine::Vec2(0.0f, 0.5f), at, parent);
}

}  // namespace

int32_t ProfileSkillBlock::skillPoints() {
    return getInt(jsonMember(GameData::getInstance()->userInfo(), "skill_point"));
}

// The old children must go first, or they would stay in the block together with the new ones; the
// height goes back to 0 because the rows are stacked anew. The points are read once, so the number
// in the header and the one returned are the same, and a caller can compare the result with a
// later skillPoints() to see whether the header is out of date.
int32_t ProfileSkillBlock::render(engine::Node* block, std::function<void()> onUpgrade) {
    block->removeAllChildrenWithCleanup(true);
    block->setContentSize(engine::Size(kWidth, 0.0f));
    const int32_t points = skillPoints();
    addHeader(block, points);
    addRows(block);
    addUpgradeButton(block, std::move(onUpgrade));
    return points;
}

void ProfileSkillBlock::addHeader(engine::Node* block, int32_t points) {
    engine::Sprite* header =
        ScreenBoxes::sectionBar(VtLangHandler::valueForKey("Skill Info"), kTitleFontSize, kTitleX);
    // Anchored at its right edge, the text ends at x 590 and grows to the left with more digits.
    ScreenLabel::coloured(
        ScreenLabel::text(VtLangHandler::valueForKey("SkillPoint") + " : " + std::to_string(points),
                          kPointsFontSize, engine::Vec2(1.0f, 0.5f),
                          engine::Vec2(kPointsX, Common::getCP(header).y), header),
        ColorRole::kSkillPoints);
    CommonLayer::addChildRow(block, header, kHeaderGap);
}

void ProfileSkillBlock::addRows(engine::Node* block) {
    const rapidjson::Value& info = GameData::getInstance()->userInfo();
    for (const SkillRow& skill : kRows) {
        engine::Node* row = engine::Node::create();
        row->setContentSize(kRowSize);
        row->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
        engine::Sprite* icon = spriteOrPlaceholder(skill.icon);
        icon->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
        icon->setPosition(kIconX, kRowMiddle);
        row->addChild(icon);
        leftLabel(VtLangHandler::valueForKey(skill.key), kLabelFontSize,
                  engine::Vec2(kLabelX, kRowMiddle), row);
        ScreenLabel::coloured(leftLabel(VtLangHandler::valueForKey(skill.descriptionKey),
                                        kDescriptionFontSize, kDescriptionPosition, row),
                              ColorRole::kHint);
        // Kept in a variable because the multiplier mark needs the width of the finished label.
        engine::Label* value =
            ScreenLabel::bold(leftLabel(std::to_string(getInt(jsonMember(info, skill.member))),
                                        kValueFontSize, engine::Vec2(kValueX, kRowMiddle), row));
        // Rows without a multiplier key get 0, which is below the limit of 2, so they show no
        // mark.
        const int32_t multiplier =
            skill.multiplier
                ? getInt(jsonMember(jsonMember(info, "wonder_effect"), skill.multiplier))
                : 0;
        if (multiplier >= kShownMultiplier) {
            // The mark follows the value: after a value label 60 wide it starts at 394 + 60 + 10 =
            // 464.
            ScreenLabel::coloured(
                ScreenLabel::bold(
                    leftLabel("(x" + std::to_string(multiplier) + ")", kMultiplierFontSize,
                              engine::Vec2(kValueX + value->getContentSize().width + kMultiplierGap,
                                           kRowMiddle),
                              row)),
                engine::Color3B::YELLOW);
        }
        CommonLayer::addChildRow(block, row, 0.0f);
    }
}

void ProfileSkillBlock::addUpgradeButton(engine::Node* block, std::function<void()> onUpgrade) {
    // The callback is moved into the closure because the tap comes after this call has returned;
    // an empty one makes the tap do nothing.
    CommonButton* upgrade = CommonButton::create(
        VtLangHandler::valueForKey("UPGRADE"), kUpgradeImage,
        [onUpgrade = std::move(onUpgrade)](engine::Ref*) {
            if (onUpgrade) onUpgrade();
        },
        kUpgradeFontSize, 0);
    // Without a button the block ends after the skill rows.
    if (!upgrade) return;
    upgrade->setPosition(kUpgradePosition);
    // The colour is set here because the button makes its own label, and it is skipped when there
    // is none.
    if (engine::Label* label = upgrade->getLabel()) {
        label->setTextColor(engine::Color4B(ColorRole::kHint, 255));
    }
    CommonLayer::addChildRow(block, upgrade, 0.0f);
}
