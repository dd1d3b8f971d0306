/*
 * Draws the skill box from the player record in g_user_info and hands each press to one of five
 * callbacks given to create(); the code here spends no points itself. render() empties the box and
 * builds it again, so a repeated call replaces the content instead of stacking on it. The rows
 * come from one table, kSkillRows, which ties a record member to its images, costs, thresholds and
 * callback. skill_point is read once per render() and passed down, so every button of one drawing
 * is judged against the same figure.
 */
#include "popups/SkillPointPopup.h"

#include <array>
#include <string>

#include "core/GameData.h"
#include "core/TextFiller.h"
#include "core/VtLangHandler.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/MenuItemImage.h"
#include "engine/Sprite.h"
#include "ui/ColorRole.h"
#include "ui/Common.h"
#include "ui/CommonLayer.h"

// One skill row of the popup, top to bottom.
struct SkillPointPopup::SkillRow {
    // Bottom of the row in box coordinates. The buttons use it as well, because they hang on the
    // shared menu and not on the row.
    float y;
    const char* icon;
    // Measured from the row's bottom, unlike y.
    float iconY;
    const char* nameKey;
    const char* descriptionKey;
    const char* perPointKey;
    // These two only fill the per-point text, in this order; the gain itself is not worked out
    // here.
    int pointsPerStep;
    int gainPerStep;
    // Member of g_user_info whose number is shown as the present value.
    const char* valueMember;
    const char* oneStepImage;
    const char* tenStepImage;
    // The costs are only printed on the buttons. The thresholds below decide what can be pressed,
    // so both have to change together: each threshold is the cost less 1.
    int oneStepCost;
    int tenStepCost;
    // A button is enabled when skill_point is above its threshold.
    int oneStepAbove;
    // For stamina the ten-step cost is 20 and this is 19, so 19 points leave the button disabled
    // and 20 enable it.
    int tenStepAbove;
    // A pointer to member lets this constant table name a callback that differs from popup to
    // popup; addSkillRow() applies it to m_upgrades.
    Upgrade Upgrades::*upgrade;
};

namespace {

using SkillRow = SkillPointPopup::SkillRow;

// The entries follow the field order of SkillRow, since the initialisers are positional. Rows sit
// 110 apart. The number in each button image is the gain of that button: attack gains 3 a step, so
// its images end in 3 and 30.
const std::array<SkillRow, 5> kSkillRows = {{
    {570.0f, "image/common/skill_att.png", 80.0f, "Attack", "attack_desc", "value_per_skillpoint",
     1, 3, "atk", "image/common/btn_skillpoint3.png", "image/common/btn_skillpoint30.png", 1, 10, 0,
     9, &SkillPointPopup::Upgrades::attack},
    {460.0f, "image/common/skill_def.png", 80.0f, "Defense", "defense_desc", "value_per_skillpoint",
     1, 3, "def", "image/common/btn_skillpoint3.png", "image/common/btn_skillpoint30.png", 1, 10, 0,
     9, &SkillPointPopup::Upgrades::defense},
    {350.0f, "image/common/skill_health.png", 80.0f, "Health", "health_desc",
     "value_per_skillpoint", 1, 10, "max_health", "image/common/btn_skillpoint10.png",
     "image/common/btn_skillpoint100.png", 1, 10, 0, 9, &SkillPointPopup::Upgrades::health},
    {240.0f, "image/common/skill_energy.png", 80.0f, "Energy", "energy_desc",
     "value_per_skillpoint", 1, 10, "max_energy", "image/common/btn_skillpoint10.png",
     "image/common/btn_skillpoint100.png", 1, 10, 0, 9, &SkillPointPopup::Upgrades::energy},
    {130.0f, "image/common/skill_ammo.png", 82.0f, "Stamina", "stamina_desc",
     "values_per_skillpoint", 2, 1, "max_stamina", "image/common/btn_skillpoint1.png",
     "image/common/btn_skillpoint10.png", 2, 20, 1, 19, &SkillPointPopup::Upgrades::stamina},
}};

constexpr float kPointsY = 685.0f;
constexpr engine::Size kRowSize{640.0f, 115.0f};
constexpr float kIconX = 40.0f;
constexpr engine::Vec2 kNamePosition{120.0f, 80.0f};
constexpr engine::Vec2 kDescriptionPosition{40.0f, 40.0f};
constexpr engine::Size kDescriptionSize{340.0f, 48.0f};
constexpr engine::Vec2 kPerPointPosition{40.0f, 15.0f};
constexpr engine::Vec2 kValuePosition{520.0f, 85.0f};
constexpr float kOneStepX = 470.0f;
constexpr float kTenStepX = 570.0f;
// Added to the row's y to place a button: the attack row at 570 has its buttons at 605.
constexpr float kButtonRaise = 35.0f;
constexpr float kCostY = 16.0f;
constexpr float kBoldWidth = 0.5f;

// Looks the record up on each call, so a render() after an update shows the new figures.
int32_t userFigure(const char* name) {
    const rapidjson::Value& info =
        GameData::getSubDictionary_json(GameData::getInstance()->m_userDoc, "g_user_info");
    return getInt(GameData::getSubDictionary_json(info, name));
}

// Turns "btn.png" into "btn_on.png". A name without ".png" comes back unchanged, so the button
// then has the same picture in each state.
std::string pressedImageOf(const std::string& image) {
    const size_t dot = image.rfind(".png");
    return dot == std::string::npos ? image : image.substr(0, dot) + "_on.png";
}

// The anchor is the middle of the left edge, so texts of different lengths line up on the left and
// grow to the right.
engine::Label* rowLabel(const std::string& text, float fontSize, engine::Vec2 position) {
    engine::Label* label = PopupFrame::textLabel(text, fontSize);
    label->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
    label->setPosition(position);
    return label;
}

void addRowTexts(engine::Node* row, const SkillRow& skill) {
    engine::Sprite* icon = spriteOrPlaceholder(skill.icon);
    icon->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
    icon->setPosition(kIconX, skill.iconY);
    row->addChild(icon);

    row->addChild(rowLabel(VtLangHandler::valueForKey(skill.nameKey), 30.0f, kNamePosition));

    // Built by hand because rowLabel() takes no size. The text area runs from x 40 to 380, which
    // keeps it left of the one-step button centred at 470.
    engine::Label* description = engine::Label::create(
        VtLangHandler::valueForKey(skill.descriptionKey), textFont(), 18.0f, kDescriptionSize,
        engine::TextHAlignment::Left, engine::TextVAlignment::Center);
    description->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
    description->setPosition(kDescriptionPosition);
    description->setTextColor(ColorRole::kHint);
    row->addChild(description);

    engine::Label* perPoint =
        rowLabel(TextFiller::fill(VtLangHandler::valueForKey(skill.perPointKey),
                                  {skill.pointsPerStep, skill.gainPerStep}),
                 18.0f, kPerPointPosition);
    perPoint->setTextColor(ColorRole::kPerPoint);
    row->addChild(perPoint);

    // Not made with rowLabel(), so the left-edge anchor of the other texts is not set on it.
    engine::Label* value =
        PopupFrame::textLabel(std::to_string(userFigure(skill.valueMember)), 22.0f);
    CommonLayer::bold(value, kBoldWidth);
    value->setPosition(kValuePosition);
    row->addChild(value);
}

}  // namespace

SkillPointPopup* SkillPointPopup::create(engine::Size canvasSize, Upgrades upgrades,
                                         std::function<void()> onClose) {
    auto* popup = new SkillPointPopup;
    // The callbacks have to be stored before initPopup(), which already draws the buttons and
    // passes these callbacks to them.
    popup->m_upgrades = std::move(upgrades);
    popup->setOnClose(std::move(onClose));
    return engine::autoreleaseIfInitialized(popup, popup->initPopup(canvasSize));
}

bool SkillPointPopup::initPopup(engine::Size canvasSize) {
    if (!initFrame(canvasSize, kClearCover)) return false;
    render();
    return true;
}

void SkillPointPopup::render() {
    engine::Sprite* box = getBox();
    // This also drops the buttons of the previous drawing, so a pointer to one of them, such as an
    // upgrade's sender, must not be relied on after render().
    box->removeAllChildren();
    addTitleBar(box, VtLangHandler::valueForKey("Upgrade"));
    const int32_t points = userFigure("skill_point");
    addPointsLine(points);

    // One menu at the box's origin holds the buttons of all rows, so their positions are given in
    // box coordinates.
    engine::Menu* menu = engine::Menu::create();
    menu->setPosition(0.0f, 0.0f);
    box->addChild(menu);
    for (const SkillRow& skill : kSkillRows) addSkillRow(menu, skill, points);

    addCloseButton(VtLangHandler::valueForKey("CLOSE"));
}

void SkillPointPopup::addPointsLine(int points) {
    engine::Label* line =
        textLabel(VtLangHandler::valueForKey("SkillPoint") + ": " + std::to_string(points), 25.0f);
    line->setTextColor(ColorRole::kPointsLeft);
    line->setPosition(getBox()->getContentSize().width * 0.5f, kPointsY);
    getBox()->addChild(line);
}

// The row node carries only the icon and texts; the two buttons go to the menu with the row's y
// added by hand. A change to how rows are placed must therefore cover both.
void SkillPointPopup::addSkillRow(engine::Menu* menu, const SkillRow& skill, int points) {
    engine::Node* row = engine::Node::create();
    row->setContentSize(kRowSize);
    row->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
    row->setPosition(0.0f, skill.y);
    getBox()->addChild(row);
    addRowTexts(row, skill);

    const Upgrade& upgrade = m_upgrades.*skill.upgrade;
    addButton(menu, skill.oneStepImage, kOneStepTag, skill.oneStepCost,
              engine::Vec2(kOneStepX, skill.y + kButtonRaise), points > skill.oneStepAbove,
              upgrade);
    addButton(menu, skill.tenStepImage, kTenStepTag, skill.tenStepCost,
              engine::Vec2(kTenStepX, skill.y + kButtonRaise), points > skill.tenStepAbove,
              upgrade);
}

void SkillPointPopup::addButton(engine::Menu* menu, const char* image, int tag, int cost,
                                engine::Vec2 position, bool enabled, const Upgrade& upgrade) {
    const std::string pressed = pressedImageOf(image);
    // The pressed picture is passed twice, so the third state looks the same as the second.
    engine::MenuItemImage* button = engine::MenuItemImage::create(image, pressed, pressed, upgrade);
    // Without a button the row keeps its texts and the rest of the popup is still built.
    if (!button) return;
    button->setTag(tag);
    button->setPosition(position);

    // The label is a child of the button, so it is centred on the button's own width and moves
    // along with it.
    engine::Label* costLabel =
        textLabel(VtLangHandler::valueForKey("Cost") + ": " + std::to_string(cost), 18.0f);
    CommonLayer::bold(costLabel, kBoldWidth);
    costLabel->setPosition(button->getContentSize().width * 0.5f, kCostY);
    button->addChild(costLabel);

    button->setEnabled(enabled);
    menu->addChild(button);
}
