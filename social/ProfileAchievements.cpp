/*
 * Builds the achievements part of a profile page: a section bar, then one box for each number from
 * 1 to kCount, filled from the record stored under that number. The level in the record steers
 * each box. It sets the stars lit, the goal named in the description, and whether the right side
 * shows the completed text or the progress and the next reward. The methods keep nothing between
 * calls; taps go out through the caller's onTap.
 */
#include "social/ProfileAchievements.h"

#include <algorithm>
#include <string>

#include "core/GameData.h"
#include "core/TextFiller.h"
#include "core/VtLangHandler.h"
#include "engine/Label.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"
#include "social/ProfileBar.h"
#include "ui/ColorRole.h"
#include "ui/Common.h"
#include "ui/CommonButton.h"
#include "ui/CommonLayer.h"
#include "ui/NamePattern.h"
#include "ui/ScreenBoxes.h"
#include "ui/ScreenLabel.h"

namespace {

constexpr float kHeaderGap = 10.0f;
constexpr float kTitleFontSize = 25.0f;
constexpr float kTitleX = 50.0f;
// The positions below, up to kCashIconX, are measured inside a box of this size, not on the page.
constexpr engine::Size kBoxSize{640.0f, 185.0f};
constexpr float kBoxGap = 10.0f;
constexpr const char* kPicturePattern = "image/profile/achieve_%02d";
constexpr int kPictureFontSize = 20;
constexpr engine::Vec2 kPicturePosition{100.0f, 105.0f};
constexpr const char* kStarOn = "image/profile/star_on.png";
constexpr const char* kStarOff = "image/profile/star_off.png";
// One entry for each star. addStars indexes this up to kTopLevel - 1, so kTopLevel must not exceed
// 3 unless positions are added here.
constexpr float kStarXs[] = {60.0f, 100.0f, 140.0f};
constexpr float kStarY = 35.0f;
constexpr engine::Vec2 kNamePosition{195.0f, 135.0f};
constexpr float kNameFontSize = 25.0f;
constexpr engine::Vec2 kDescriptionPosition{195.0f, 95.0f};
constexpr engine::Size kDescriptionArea{300.0f, 80.0f};
constexpr float kDescriptionFontSize = 18.0f;
constexpr float kRightX = 600.0f;
constexpr float kCompleteY = 50.0f;
constexpr float kCompleteFontSize = 25.0f;
constexpr engine::Vec2 kBarPosition{300.0f, 65.0f};
constexpr engine::Vec2 kPointsPosition{295.0f, 45.0f};
constexpr float kPointsFontSize = 20.0f;
constexpr float kRewardFontSize = 18.0f;
constexpr float kRewardTitleY = 110.0f;
constexpr float kRewardSkillY = 80.0f;
constexpr float kRewardCashY = 50.0f;
constexpr float kCashIconX = 580.0f;
constexpr const char* kCashIcon = "image/common/icon_cash.png";

int32_t intOf(const rapidjson::Value& record, const std::string& key) {
    return getInt(jsonMember(record, key));
}

// "level_2", "reward_cash_3": a member of one level.
std::string levelKey(const char* pattern, int32_t level) {
    return NamePattern::numbered(pattern, level);
}

// Anchored at its right edge, so a longer text grows leftwards and the column stays flush at
// kRightX.
engine::Label* rightLabel(const std::string& text, const std::string& font, float fontSize, float y,
                          engine::Node* parent) {
    engine::Label* label = ScreenLabel::label(text, font, fontSize, engine::Vec2(1.0f, 0.5f),
                                              engine::Vec2(kRightX, y), parent);
    label->setHorizontalAlignment(engine::TextHAlignment::Right);
    return label;
}

}  // namespace

// The points needed for the next level: at level 1 this reads level_2. From the top level on, the
// key is held at kTopLevel, so a completed achievement still has a goal to name in its
// description.
int32_t ProfileAchievements::goalOf(const rapidjson::Value& achievement) {
    const int32_t level = intOf(achievement, "level");
    // Held in 64 bits: a level near the top of int cannot overflow the next one.
    const int64_t next = std::min<int64_t>(static_cast<int64_t>(level) + 1, kTopLevel);
    return intOf(achievement, levelKey("level_%d", static_cast<int32_t>(next)));
}

void ProfileAchievements::addTo(engine::Node* page, const rapidjson::Value& achieve,
                                const OnTap& onTap) {
    CommonLayer::addChildRow(page,
                             ScreenBoxes::sectionBar(VtLangHandler::valueForKey("Achievements"),
                                                     kTitleFontSize, kTitleX),
                             kHeaderGap);
    // The records are keyed by decimal text, "1" for the first. Nothing is skipped here, so the
    // page gets kCount boxes whatever achieve holds.
    for (int number = 1; number <= kCount; ++number) {
        addBox(page, number, jsonMember(achieve, std::to_string(number)), onTap);
    }
}

// Two numbers identify an achievement here: number, its place in the list, picks the picture and
// becomes the button's tag, while achieve_id from the record picks the description text.
void ProfileAchievements::addBox(engine::Node* page, int number,
                                 const rapidjson::Value& achievement, const OnTap& onTap) {
    engine::Scale9Sprite* box = ScreenBoxes::contentBox(kBoxSize);
    if (CommonButton* picture = CommonButton::create(
            "", NamePattern::numbered(kPicturePattern, number),
            [onTap](engine::Ref* sender) {
                // The lambda holds its own copy of onTap, as the button outlives this call and the
                // reference passed to it. An empty onTap makes a tap do nothing.
                if (onTap) onTap(sender);
            },
            kPictureFontSize, number, true)) {
        picture->setPosition(kPicturePosition);
        box->addChild(picture);
    }
    const int32_t level = intOf(achievement, "level");
    addStars(box, level);
    ScreenLabel::bold(ScreenLabel::text(GameData::getString_json(achievement, "achieve_name"),
                                        kNameFontSize, engine::Vec2(0.0f, 0.5f), kNamePosition,
                                        box));
    const int32_t goal = goalOf(achievement);
    // The fixed area wraps the text at 300 wide, from x 195 to 495, which leaves room for the
    // right column. With the text centred vertically, one line or several stay balanced around y
    // 95.
    engine::Label* description = engine::Label::create(
        TextFiller::fill(
            NamePattern::numberedText("achieve_%d_desc", intOf(achievement, "achieve_id")), {goal}),
        textFont(), kDescriptionFontSize, kDescriptionArea, engine::TextHAlignment::Left,
        engine::TextVAlignment::Center);
    description->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
    description->setPosition(kDescriptionPosition);
    ScreenLabel::coloured(description, ColorRole::kWin);
    box->addChild(description);
    // A level beyond the top one counts as completed too. This test also gives addProgress its
    // precondition, a level below kTopLevel.
    if (level >= kTopLevel) {
        ScreenLabel::coloured(rightLabel(VtLangHandler::valueForKey("Achieve Completed!"),
                                         textFont(), kCompleteFontSize, kCompleteY, box),
                              ColorRole::kWin);
    } else {
        addProgress(box, achievement, goal);
    }
    CommonLayer::addChildRow(page, box, kBoxGap);
}

void ProfileAchievements::addStars(engine::Node* box, int32_t level) {
    for (int star = 0; star < kTopLevel; ++star) {
        // Level 2 lights stars 0 and 1. A level of 0 or less lights none, and one at or above
        // kTopLevel lights them all.
        engine::Sprite* sprite = spriteOrPlaceholder(level > star ? kStarOn : kStarOff);
        sprite->setPosition(kStarXs[star], kStarY);
        box->addChild(sprite);
    }
}

void ProfileAchievements::addProgress(engine::Node* box, const rapidjson::Value& achievement,
                                      int32_t goal) {
    const int32_t point = intOf(achievement, "point");
    engine::Sprite* bar = ProfileBar::progressBar(ProfileBar::percentOf(point, goal));
    bar->setPosition(kBarPosition);
    box->addChild(bar);
    // Local z order 2 draws the count above siblings of a lower order, whichever was added first.
    ScreenLabel::text(std::to_string(point) + "/" + std::to_string(goal), kPointsFontSize,
                      engine::Vec2(0.5f, 0.5f), kPointsPosition, box)
        ->setLocalZOrder(2);
    // The reward of the next level; the level is below the top one here, so this never
    // overflows (a missing level, -1, names no reward).
    const int32_t next = intOf(achievement, "level") + 1;
    rightLabel(VtLangHandler::valueForKey("Reward") + ":", textFont(), kRewardFontSize,
               kRewardTitleY, box);
    // The keys use the same next level as goalOf: at level 1 the goal is level_2 and the rewards
    // are reward_skill_2 and reward_cash_2.
    ScreenLabel::coloured(
        rightLabel(std::to_string(intOf(achievement, levelKey("reward_skill_%d", next))) + " " +
                       VtLangHandler::valueForKey("SkillPoint"),
                   textFont(), kRewardFontSize, kRewardSkillY, box),
        ColorRole::kWin);
    engine::Label* cash = ScreenLabel::coloured(
        rightLabel(std::to_string(intOf(achievement, levelKey("reward_cash_%d", next))),
                   kNumberFont, kRewardFontSize, kRewardCashY, box),
        ColorRole::kWin);
    engine::Sprite* icon = spriteOrPlaceholder(kCashIcon);
    // Follows the width of the amount, so the label has to exist first. An amount 40 wide reaches
    // from 560 to 600 and puts the icon's centre at 540, which is 20 left of the digits at any
    // width.
    icon->setPosition(kCashIconX - cash->getContentSize().width, kRewardCashY);
    box->addChild(icon);
}
