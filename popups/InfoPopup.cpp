/*
 * Builds a card from one JSON record, choosing by kind which members to read and where to put
 * them. create makes the popup; initInfo sets up the frame, lets one add method fill the box for
 * the kind, then adds the title bar and the Close button. The add methods read numbers through
 * intOf, turn them into language keys and picture names with numbered, and place labels and
 * sprites at the fixed positions below. The card has no way to refresh, so a changed record needs
 * a new card.
 */
#include "popups/InfoPopup.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "core/GameData.h"
#include "core/TextFiller.h"
#include "core/VtCommonUtils.h"
#include "core/VtLangHandler.h"
#include "core/WonderEffect.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "popups/AchieveInfoPopup.h"
#include "ui/ColorRole.h"
#include "ui/Common.h"

namespace {

constexpr float kLineFontSize = 25.0f;
constexpr float kLineGap = 40.0f;
constexpr engine::Size kWrapBox{350.0f, 400.0f};
constexpr engine::Vec2 kTopMiddle{0.5f, 1.0f};
constexpr engine::Vec2 kTopLeft{0.0f, 1.0f};
// Unit card.
constexpr engine::Vec2 kUnitPicturePosition{160.0f, 680.0f};
constexpr float kUnitPictureScale = 2.0f;
constexpr float kUnitTextX = 300.0f;
constexpr float kUnitTopY = 680.0f;
// One kLineGap below kUnitTopY: the owned-count line takes the slot at 680 and the grade line
// moves down to 640.
constexpr float kUnitTopYWithCount = 640.0f;
// The lines under the grade line, each kLineGap lower: type, attack, defense, upkeep.
struct UnitLine {
    const char* formatKey;
    // Name of the integer member of the unit record that fills the text.
    const char* member;
};
// The order here is the order on the card. Entry i, counted from 0, stands at top - (2 + i) *
// kLineGap, so with the count line shown attack is at 560, defense at 520 and upkeep at 480.
constexpr UnitLine kUnitFigures[] = {
    {"unit_info_desc4", "attack"},
    {"unit_info_desc5", "defense"},
    {"unit_info_desc6", "upkeep"},
};
// Five line gaps below the grade line, the first free slot after the three figures: with top at
// 640 the mark stands at 440. A further entry in kUnitFigures would land at the same height, so
// this distance has to grow with the table.
constexpr float kExpendableDrop = 200.0f;

// Building card.
constexpr engine::Vec2 kBuildingPicturePosition{170.0f, 680.0f};
constexpr engine::Vec2 kBuildingTextPosition{330.0f, 680.0f};

// Wonder card.
constexpr engine::Vec2 kWonderPicturePosition{185.0f, 680.0f};
constexpr engine::Vec2 kWonderHeadingPosition{350.0f, 680.0f};
constexpr float kPictureScale = 1.5f;
constexpr float kEffectFontSize = 20.0f;
constexpr float kEffectY = 450.0f;
constexpr float kEffectX = 320.0f;
constexpr float kEffectXWithIcon = 330.0f;
// The icon's x before addWonder moves it left by half the width of the effect text.
constexpr float kEffectIconRight = 310.0f;
// Wonders that yield a currency, and which.
constexpr int32_t kFirstYieldWonder = 100;
// Splits the yield range in two: wonders 100 to 109 get the cash icon and 110 to 199 the oil icon.
// An id of 99 or 200 gets neither.
constexpr int32_t kFirstOilWonder = 110;
constexpr int32_t kLastYieldWonder = 199;
constexpr const char* kCashIcon = "image/common/icon_cash.png";
constexpr const char* kOilIcon = "image/common/icon_oil.png";

// Achievement card.
constexpr engine::Vec2 kAchievePicturePosition{140.0f, 590.0f};
constexpr float kAchieveTextX = 250.0f;
constexpr float kAchieveLevelY = 660.0f;
constexpr float kAchieveGoalHeadingY = 610.0f;
constexpr float kAchieveGoalY = 580.0f;
constexpr engine::Size kAchieveGoalBox{350.0f, 80.0f};
constexpr float kAchieveProgressHeadingY = 510.0f;
constexpr float kAchieveProgressY = 480.0f;
constexpr float kAchieveRewardHeadingY = 430.0f;
constexpr float kAchieveStarsX = 80.0f;
constexpr float kAchieveStarsY = 460.0f;
constexpr float kAchieveSkillY = 400.0f;
constexpr engine::Vec2 kAchieveCashIconPosition{265.0f, 350.0f};
constexpr engine::Vec2 kAchieveCashPosition{285.0f, 365.0f};
// Steps count from 1 to 3 and are part of the record's member names, such as level_2 and
// reward_cash_2. A level of 3 or more counts as completed.
constexpr int32_t kLastAchieveStep = 3;

int32_t intOf(const rapidjson::Value& record, const char* name) {
    return GameData::getInt_json(record, name);
}

// The format must hold exactly one conversion that takes an int, as nothing here checks it.
// snprintf cuts the result at 63 characters plus the terminator; the longest format in use, the
// building picture's, needs at most 39.
std::string numbered(const char* format, int32_t number) {
    char text[64];
    std::snprintf(text, sizeof text, format, number);
    return text;
}

// "image/unit/unit_%d.png" and the like: a picture of the card, anchored at its middle top.
void addPicture(engine::Node* box, const std::string& image, engine::Vec2 position, float scale) {
    engine::Sprite* picture = spriteOrPlaceholder(image);
    // Anchored at the top, the picture hangs down from its position, so its upper edge stays level
    // with the text at 680 whatever the image's height or scale.
    picture->setAnchorPoint(kTopMiddle);
    picture->setScale(scale);
    picture->setPosition(position);
    box->addChild(picture);
}

// A wrapped 25-unit text anchored at its top-left corner.
engine::Label* addWrapped(engine::Node* box, const std::string& text, engine::Vec2 position,
                          engine::Size size) {
    engine::Label* label =
        engine::Label::create(text, textFont(), kLineFontSize, size, engine::TextHAlignment::Left);
    label->setAnchorPoint(kTopLeft);
    label->setPosition(position);
    box->addChild(label);
    return label;
}

}  // namespace

InfoPopup* InfoPopup::create(engine::Size canvasSize, int kind, const rapidjson::Value& record,
                             int flag) {
    auto* popup = new InfoPopup;
    return engine::autoreleaseIfInitialized(popup, popup->initInfo(canvasSize, kind, record, flag));
}

bool InfoPopup::initInfo(engine::Size canvasSize, int kind, const rapidjson::Value& record,
                         int flag) {
    // The frame comes first because the add methods put their nodes into getBox().
    if (!initFrame(canvasSize, kDarkCover)) return false;
    const char* nameMember = "";
    switch (kind) {
        case kInfoPopupUnit:
            nameMember = "unit_name";
            // The flag hides and showCount shows, so the test turns the sense round: 0 becomes
            // true.
            addUnit(record, flag == 0);
            break;
        case kInfoPopupBuilding:
            nameMember = "building_name";
            addBuilding(record);
            break;
        case kInfoPopupWonder:
            nameMember = "wonder_name";
            addWonder(record);
            break;
        case kInfoPopupAchieve:
            nameMember = "achieve_name";
            addAchievement(record);
            break;
        default:
            // No other kind is ever asked for: an empty card with its Close button.
            break;
    }
    // The title comes from the member the switch chose, so a new kind has to set nameMember as
    // well as call its add method.
    addTitleBar(getBox(), GameData::getString_json(record, nameMember));
    addCloseButton(VtLangHandler::valueForKey("CLOSE"));
    return true;
}

engine::Label* InfoPopup::addLine(const std::string& text, float x, float y) {
    engine::Label* label = textLabel(text, kLineFontSize);
    label->setHorizontalAlignment(engine::TextHAlignment::Left);
    label->setAnchorPoint(kTopLeft);
    label->setPosition(x, y);
    getBox()->addChild(label);
    // Returned so that a caller can colour the line after it has been placed.
    return label;
}

void InfoPopup::addUnit(const rapidjson::Value& unit, bool showCount) {
    engine::Node* box = getBox();
    addPicture(box, numbered("image/unit/unit_%d.png", intOf(unit, "unit_id")),
               kUnitPicturePosition, kUnitPictureScale);
    if (showCount) {
        addWrapped(box,
                   TextFiller::fill(VtLangHandler::valueForKey("unit_info_desc1"),
                                    {intOf(unit, "unit_count")}),
                   engine::Vec2(kUnitTextX, kUnitTopY), kWrapBox);
    }
    // This is the height of the grade line. The lines below are measured from it, so they shift
    // together when the count line is shown.
    const float top = showCount ? kUnitTopYWithCount : kUnitTopY;

    const int32_t grade = intOf(unit, "grade");
    // Two lookups make this line: grade 3 gives the key grade_name_3, and the text found there is
    // put into the unit_info_desc2 text. The type line works the same way with the unit_type_
    // keys.
    engine::Label* gradeLine =
        addLine(TextFiller::fill(VtLangHandler::valueForKey("unit_info_desc2"),
                                 {VtLangHandler::valueForKey(numbered("grade_name_%d", grade))}),
                kUnitTextX, top);
    gradeLine->setTextColor(engine::Color4B(GameData::getGradeColor(grade), 255));

    addLine(TextFiller::fill(
                VtLangHandler::valueForKey("unit_info_desc3"),
                {VtLangHandler::valueForKey(numbered("unit_type_%d", intOf(unit, "unit_type")))}),
            kUnitTextX, top - kLineGap);
    float y = top - 2 * kLineGap;
    for (const UnitLine& line : kUnitFigures) {
        addLine(TextFiller::fill(VtLangHandler::valueForKey(line.formatKey),
                                 {intOf(unit, line.member)}),
                kUnitTextX, y);
        y -= kLineGap;
    }
    // A missing oil member reads as -1 and so leaves the mark out, just as 0 does.
    if (intOf(unit, "oil") >= 1) {
        engine::Label* mark = addLine("(" + VtLangHandler::valueForKey("Expendable") + ")",
                                      kUnitTextX, top - kExpendableDrop);
        mark->setTextColor(engine::Color4B(engine::Color3B::RED, 255));
    }
}

void InfoPopup::addBuilding(const rapidjson::Value& building) {
    engine::Node* box = getBox();
    addPicture(box, numbered("image/building/building_%d.png", intOf(building, "building_id")),
               kBuildingPicturePosition, kPictureScale);
    // The values carry no names, only an order, so count, plus_point and coin have to stay in the
    // order building_info_desc expects.
    const std::string description =
        TextFiller::fill(VtLangHandler::valueForKey("building_info_desc"),
                         {intOf(building, "building_count"),
                          VtCommonUtils::addCommas(intOf(building, "plus_point"), false),
                          VtCommonUtils::addCommas(intOf(building, "coin"), false)});
    addWrapped(box, description, kBuildingTextPosition, kWrapBox);
}

void InfoPopup::addWonder(const rapidjson::Value& wonder) {
    engine::Node* box = getBox();
    const int32_t wonderId = intOf(wonder, "wonder_id");
    const int32_t level = intOf(wonder, "wonder_level");
    addPicture(box, numbered("image/wonder/wonder_%d.png", wonderId), kWonderPicturePosition,
               kPictureScale);
    // Level and name share one label with a line break between them, so a long name wraps
    // downwards and leaves the level where it is.
    addWrapped(box,
               VtLangHandler::valueForKey("Lv.") + " " + std::to_string(level) + "\n" +
                   GameData::getString_json(wonder, "wonder_name"),
               kWonderHeadingPosition, kWrapBox);

    const bool yields = wonderId >= kFirstYieldWonder && wonderId <= kLastYieldWonder;
    // The effect text is made before the icon because the icon's place depends on the text's
    // width.
    engine::Label* effect =
        textLabel(WonderEffect::text(GameData::getString_json(wonder, "description"), wonderId,
                                     level, intOf(wonder, "effect_value")),
                  kEffectFontSize);
    effect->setPosition(yields ? kEffectXWithIcon : kEffectX, kEffectY);
    box->addChild(effect);
    // Wonders outside the yield range end here, with their effect text already in the box.
    if (!yields) return;
    engine::Sprite* icon = spriteOrPlaceholder(wonderId < kFirstOilWonder ? kCashIcon : kOilIcon);
    // A wider text pushes the icon farther left: an effect 100 wide puts it at 260, one 200 wide
    // at 210.
    icon->setPosition(kEffectIconRight - effect->getContentSize().width / 2.0f, kEffectY);
    box->addChild(icon);
}

void InfoPopup::addAchievement(const rapidjson::Value& achievement) {
    engine::Node* box = getBox();
    const int32_t achieveId = intOf(achievement, "achieve_id");
    const int32_t level = intOf(achievement, "level");
    // No anchor is set here, unlike in addPicture, so this position can't be compared with the
    // top-anchored ones of the other cards.
    engine::Sprite* picture =
        spriteOrPlaceholder(numbered("image/profile/achieve_%02d.png", achieveId));
    picture->setScale(kPictureScale);
    picture->setPosition(kAchievePicturePosition);
    box->addChild(picture);

    addLine(VtLangHandler::valueForKey("Level") + ": " + std::to_string(level), kAchieveTextX,
            kAchieveLevelY);
    addLine(VtLangHandler::valueForKey("Goal") + ": ", kAchieveTextX, kAchieveGoalHeadingY);
    // The goal of the next step; a completed achievement shows its last one.
    const int32_t goalStep = level >= kLastAchieveStep ? kLastAchieveStep : level + 1;
    // At level 1 the text is filled from level_2, at level 3 or above from level_3. The string
    // from numbered is a temporary that lives until the whole expression ends, so its c_str()
    // stays valid during the lookup.
    engine::Label* goal = addWrapped(
        box,
        TextFiller::fill(VtLangHandler::valueForKey(numbered("achieve_%d_desc", achieveId)),
                         {intOf(achievement, numbered("level_%d", goalStep).c_str())}),
        engine::Vec2(kAchieveTextX, kAchieveGoalY), kAchieveGoalBox);
    goal->setTextColor(ColorRole::kWin);

    // A completed achievement has no next step. Returning here keeps addAchievementStep from
    // asking for members of step 4, and the one line takes the place of the Progress heading.
    if (level >= kLastAchieveStep) {
        addLine(VtLangHandler::valueForKey("Achieve Completed!"), kAchieveTextX,
                kAchieveProgressHeadingY)
            ->setTextColor(ColorRole::kWin);
        return;
    }
    addAchievementStep(achievement, level);
}

// Expects a level below kLastAchieveStep. The members read belong to the step being worked on:
// level 1 takes its target from level_2 and its rewards from reward_skill_2 and reward_cash_2.
// With 40 points and a target of 100 the progress line reads 40/100.
void InfoPopup::addAchievementStep(const rapidjson::Value& achievement, int level) {
    engine::Node* box = getBox();
    const int32_t step = level + 1;
    addLine(VtLangHandler::valueForKey("Progress") + ": ", kAchieveTextX, kAchieveProgressHeadingY);
    addLine(std::to_string(intOf(achievement, "point")) + "/" +
                std::to_string(intOf(achievement, numbered("level_%d", step).c_str())),
            kAchieveTextX, kAchieveProgressY)
        ->setTextColor(ColorRole::kWin);
    addLine(VtLangHandler::valueForKey("Reward") + ": ", kAchieveTextX, kAchieveRewardHeadingY);
    AchieveInfoPopup::addStars(box, level, kAchieveStarsX, kAchieveStarsY);
    addLine(std::to_string(intOf(achievement, numbered("reward_skill_%d", step).c_str())) + " " +
                VtLangHandler::valueForKey("SkillPoint"),
            kAchieveTextX, kAchieveSkillY)
        ->setTextColor(ColorRole::kWin);

    engine::Sprite* cashIcon = spriteOrPlaceholder(kCashIcon);
    cashIcon->setPosition(kAchieveCashIconPosition);
    box->addChild(cashIcon);
    // The amount uses the number font, so it is made directly and not through addLine. Its
    // top-left anchor lets a longer amount grow to the right, away from the icon at 265.
    engine::Label* cash = engine::Label::create(
        std::to_string(intOf(achievement, numbered("reward_cash_%d", step).c_str())), kNumberFont,
        kLineFontSize);
    cash->setTextColor(ColorRole::kWin);
    cash->setAnchorPoint(kTopLeft);
    cash->setPosition(kAchieveCashPosition);
    box->addChild(cash);
}
