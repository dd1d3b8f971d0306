// The battle result's detail panel: one side's name, units, usage and points.

#include <string>

#include "battle/BattleResultLayer.h"
#include "core/GameData.h"
#include "core/TextFiller.h"
#include "core/VtLangHandler.h"
#include "engine/Label.h"
#include "ui/ColorRole.h"
#include "ui/Common.h"
#include "ui/CommonLayer.h"
#include "ui/ProfileThumb.h"
#include "ui/ScreenLabel.h"

namespace {

constexpr float kFontSize = 20.0f;
constexpr engine::Size kNameRowSize{640.0f, 45.0f};
constexpr float kTextX = 30.0f;
// Added to the name's width alone, while the name itself starts at 30, so 5 remain between them: a
// name 100 wide ends at 130 and the count starts at 135.
constexpr float kAllyCountGap = 35.0f;
// The second figure of the ally count: the most allies a player may have.
constexpr int kMaxAllies = 24;
constexpr float kNameGap = 20.0f;
constexpr size_t kUnitsPerRow = 5;
constexpr engine::Size kUnitRowSize{640.0f, 150.0f};
constexpr float kUnitLeft = 25.0f;
constexpr float kUnitSpacing = 10.0f;
// Lifts the portraits off the row's lower edge to make room for the count, whose centre is
// kCountDrop below each portrait.
constexpr float kUnitRaise = 40.0f;
constexpr float kCountDrop = 15.0f;
constexpr float kUsageGap = 20.0f;
constexpr float kUsageX = 28.0f;
constexpr int kWrapWidth = 590;
constexpr float kUnitPointsGap = 10.0f;
constexpr float kOtherPointsGap = 5.0f;
constexpr float kClosingGap = 20.0f;
// What the opponent's points show.
constexpr const char* kHidden = "?";

engine::Label* leftLabel(const std::string& text, const std::string& font, float x) {
    engine::Label* label = engine::Label::create(text, font, kFontSize);
    label->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
    // With the anchor at the left middle, half the height puts the label's lower edge at 0 of its
    // parent.
    label->setPosition(x, label->getContentSize().height / 2.0f);
    return label;
}

}  // namespace

void BattleResultLayer::renderBattleInfoDetail(engine::Node* panel, const rapidjson::Value& side,
                                               bool own) {
    addSideName(panel, side);
    // No node, only distance: the null row separates the name from the units.
    CommonLayer::addChildRow(panel, nullptr, kNameGap);
    addSideUnits(panel, jsonMember(side, "join_unit_array"));

    engine::Label* usage =
        leftLabel(TextFiller::fill(VtLangHandler::valueForKey("total_used_unit"),
                                   {getInt(jsonMember(side, "user_unit_use_count")),
                                    getInt(jsonMember(side, "user_allowed_unit_count"))}),
                  textFont(), kUsageX);
    CommonLayer::setDimensions(usage, kWrapWidth);
    // Wrapping can change the label's height, and leftLabel placed it by the unwrapped one, so the
    // y has to be worked out again before the row is added.
    usage->setPositionY(usage->getContentSize().height / 2.0f);
    CommonLayer::addChildRow(panel, usage, kUsageGap);

    const int64_t unitPoints = getInt64(jsonMember(side, "user_unit_battle_point"));
    // The answer has the total and the units' share; the rest is the difference. A total of 1500
    // with 1100 from units leaves 400 for the second line.
    const int64_t otherPoints = getInt64(jsonMember(side, "total_battle_point")) - unitPoints;
    // The player's side is captioned as attack and the opponent's as defence. The opponent's
    // figures are replaced by kHidden, so the player sees that they exist but not their size.
    addPointsLine(panel, own ? "dragon_atk" : "dragon_def",
                  own ? std::to_string(unitPoints) : kHidden, kUnitPointsGap);
    addPointsLine(panel, own ? "skill_atk" : "skill_def",
                  own ? std::to_string(otherPoints) : kHidden, kOtherPointsGap);
    CommonLayer::addChildRow(panel, nullptr, kClosingGap);
}

void BattleResultLayer::addSideName(engine::Node* panel, const rapidjson::Value& side) {
    engine::Node* row = engine::Node::create();
    row->setContentSize(kNameRowSize);
    // A user id of 0 stands for an opponent without a player name, who gets the general word from
    // the language texts.
    const std::string name = getInt(jsonMember(side, "user_id")) == 0
                                 ? VtLangHandler::valueForKey("trainer")
                                 : GameData::getString_json(side, "user_name");
    engine::Label* nameLabel =
        ScreenLabel::coloured(leftLabel(name, textFont(), kTextX), ColorRole::kName);
    row->addChild(nameLabel);
    row->addChild(
        leftLabel(TextFiller::fill(VtLangHandler::valueForKey("user_used_unit"),
                                   {getInt(jsonMember(side, "friend_count")), kMaxAllies}),
                  textFont(), nameLabel->getContentSize().width + kAllyCountGap));
    CommonLayer::addChildRow(panel, row, 0.0f);
}

void BattleResultLayer::addSideUnits(engine::Node* panel, const rapidjson::Value& units) {
    // A side without a unit list simply has no portrait rows; the usage and points still follow.
    if (!units.IsArray()) return;
    engine::Node* row = nullptr;
    for (rapidjson::SizeType i = 0; i < units.Size(); ++i) {
        const rapidjson::Value& unit = units[i];
        // Opens a row at units 0, 5, 10 and so on: seven units make two rows, the second with two
        // portraits. An empty list opens none.
        if (i % kUnitsPerRow == 0) {
            row = engine::Node::create();
            row->setContentSize(kUnitRowSize);
            CommonLayer::addChildRow(panel, row, 0.0f);
        }
        ProfileThumb* portrait = ProfileThumb::create(
            getInt(jsonMember(unit, "unit_id")), getInt(jsonMember(unit, "unit_type")),
            getInt(jsonMember(unit, "grade")), getInt(jsonMember(unit, "plus")), false);
        // The column comes from the index, so a portrait that cannot be made leaves its place
        // empty and the others do not move up. The row exists already, so the next unit can still
        // use it.
        if (!portrait) continue;
        const engine::Size size = portrait->getContentSize();
        const float column = static_cast<float>(i % kUnitsPerRow);
        // For portraits 100 wide the centres are at 75, 185, 295, 405 and 515, which keeps the
        // fifth inside the 640 wide row.
        portrait->setPosition(size.width / 2.0f + kUnitLeft + (size.width + kUnitSpacing) * column,
                              size.height / 2.0f + kUnitRaise);
        // A child of the portrait, so the count is placed from the portrait's own lower edge and
        // moves with it.
        ScreenLabel::bold(ScreenLabel::label(
            "X" + std::to_string(getInt(jsonMember(unit, "unit_count"))), kNumberFont, kFontSize,
            engine::Vec2(0.5f, 0.5f), engine::Vec2(size.width / 2.0f, -kCountDrop), portrait));
        row->addChild(portrait);
    }
}

// "<key>: " and beside it, on the panel itself so that it stays on the line, the value.
void BattleResultLayer::addPointsLine(engine::Node* panel, const char* key,
                                      const std::string& value, float gap) {
    engine::Label* caption = leftLabel(VtLangHandler::valueForKey(key) + ": ", textFont(), kTextX);
    CommonLayer::addChildRow(panel, caption, gap);
    // The caption starts at kTextX, so its width plus kTextX is exactly where it ends: after a
    // caption 120 wide the value starts at 150.
    engine::Label* figure = ScreenLabel::coloured(
        leftLabel(value, textFont(), caption->getContentSize().width + kTextX), ColorRole::kHint);
    panel->addChild(figure);
}
