// The skill-point popup: five skills, each raised one step or ten steps at a time through
// user/update_skill_point; the popup is rebuilt from g_user_info after every answer.

#include <array>
#include <string>

#include "core/GameData.h"
#include "core/TextFiller.h"
#include "core/VtLangHandler.h"
#include "engine/Label.h"
#include "engine/LayerColor.h"
#include "engine/Menu.h"
#include "engine/MenuItemImage.h"
#include "engine/RefPtr.h"
#include "engine/Sprite.h"
#include "popups/PopupFrame.h"
#include "scenes/MainView.h"
#include "scenes/PageIndex.h"
#include "ui/CommonButton.h"
#include "ui/CommonLayer.h"

namespace {

// One skill row of the popup, top to bottom.
struct SkillRow {
    float y;
    const char* icon;
    float iconY;
    const char* nameKey;
    const char* descriptionKey;
    const char* perPointKey;
    int pointsPerStep;
    int gainPerStep;
    const char* valueMember;
    const char* oneStepImage;
    const char* tenStepImage;
    int oneStepCost;
    int tenStepCost;
    // A button is enabled when skill_point is above its threshold.
    int oneStepAbove;
    int tenStepAbove;
    void (MainView::*operation)(engine::Ref*);
};

const std::array<SkillRow, 5> kSkillRows = {{
    {570.0f, "image/common/skill_att.png", 80.0f, "Attack", "attack_desc", "value_per_skillpoint",
     1, 3, "atk", "image/common/btn_skillpoint3.png", "image/common/btn_skillpoint30.png", 1, 10, 0,
     9, &MainView::updateSkillPointAT},
    {460.0f, "image/common/skill_def.png", 80.0f, "Defense", "defense_desc", "value_per_skillpoint",
     1, 3, "def", "image/common/btn_skillpoint3.png", "image/common/btn_skillpoint30.png", 1, 10, 0,
     9, &MainView::updateSkillPointDF},
    {350.0f, "image/common/skill_health.png", 80.0f, "Health", "health_desc",
     "value_per_skillpoint", 1, 10, "max_health", "image/common/btn_skillpoint10.png",
     "image/common/btn_skillpoint100.png", 1, 10, 0, 9, &MainView::updateSkillPointHEALTH},
    {240.0f, "image/common/skill_energy.png", 80.0f, "Energy", "energy_desc",
     "value_per_skillpoint", 1, 10, "max_energy", "image/common/btn_skillpoint10.png",
     "image/common/btn_skillpoint100.png", 1, 10, 0, 9, &MainView::updateSkillPointENERGY},
    {130.0f, "image/common/skill_ammo.png", 82.0f, "Stamina", "stamina_desc",
     "values_per_skillpoint", 2, 1, "max_stamina", "image/common/btn_skillpoint1.png",
     "image/common/btn_skillpoint10.png", 2, 20, 1, 19, &MainView::updateSkillPointSTAMINA},
}};

// The flags of user/update_skill_point, in the order the request takes them.
enum SkillFlag { kAddAttack, kAddDefense, kAddEnergy, kAddHealth, kAddStamina, kFlagCount };

constexpr int kLevelThatOpensBattle = 3;
constexpr float kPointsY = 685.0f;
constexpr engine::Color4B kPointsColour{172, 218, 11, 255};
constexpr engine::Size kRowSize{640.0f, 115.0f};
constexpr float kIconX = 40.0f;
constexpr engine::Vec2 kNamePosition{120.0f, 80.0f};
constexpr engine::Vec2 kDescriptionPosition{40.0f, 40.0f};
constexpr engine::Size kDescriptionSize{340.0f, 48.0f};
constexpr engine::Color4B kDescriptionColour{255, 195, 91, 255};
constexpr engine::Vec2 kPerPointPosition{40.0f, 15.0f};
constexpr engine::Color4B kPerPointColour{33, 255, 191, 255};
constexpr engine::Vec2 kValuePosition{520.0f, 85.0f};
constexpr float kOneStepX = 470.0f;
constexpr float kTenStepX = 570.0f;
constexpr float kButtonRaise = 35.0f;
constexpr float kCostY = 16.0f;
constexpr float kBoldWidth = 0.5f;
constexpr int kOneStepTag = 1;
constexpr int kTenStepTag = 10;

const rapidjson::Value& userInfo() {
    return GameData::getSubDictionary_json(GameData::getInstance()->m_userDoc, "g_user_info");
}

int32_t userFigure(const char* name) {
    return getInt(GameData::getSubDictionary_json(userInfo(), name));
}

std::string pressedImageOf(const std::string& image) {
    const size_t dot = image.rfind(".png");
    return dot == std::string::npos ? image : image.substr(0, dot) + "_on.png";
}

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

    engine::Label* description = engine::Label::create(
        VtLangHandler::valueForKey(skill.descriptionKey), textFont(), 18.0f, kDescriptionSize,
        engine::TextHAlignment::Left, engine::TextVAlignment::Center);
    description->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
    description->setPosition(kDescriptionPosition);
    description->setTextColor(kDescriptionColour);
    row->addChild(description);

    engine::Label* perPoint =
        rowLabel(TextFiller::fill(VtLangHandler::valueForKey(skill.perPointKey),
                                  {skill.pointsPerStep, skill.gainPerStep}),
                 18.0f, kPerPointPosition);
    perPoint->setTextColor(kPerPointColour);
    row->addChild(perPoint);

    engine::Label* value =
        PopupFrame::textLabel(std::to_string(userFigure(skill.valueMember)), 22.0f);
    CommonLayer::bold(value, kBoldWidth);
    value->setPosition(kValuePosition);
    row->addChild(value);
}

}  // namespace

void MainView::showSkillPoint() {
    if (engine::LayerColor* open = m_skillPointPopup.get()) open->removeFromParent();
    PopupFrame* popup = PopupFrame::createEmpty(
        engine::Size(static_cast<float>(m_canvasWidth), static_cast<float>(m_canvasHeight)),
        PopupFrame::kClearCover);
    if (!popup) return;
    m_canvas->addChild(popup, kPopupZOrder);
    m_skillPointPopup = popup;
    m_skillPointBox = popup->getBox();
    renderSkillPointPopup(false);
    popup->popIn();
}

void MainView::renderSkillPointPopup(bool /*ok*/) {
    refresh_pTopUserInfoLayer();
    engine::Sprite* box = m_skillPointBox.get();
    if (box) {
        box->removeAllChildren();
        PopupFrame::addTitleBar(box, VtLangHandler::valueForKey("Upgrade"));
        addSkillPointRows(box);
        addSkillPointCloseButton(box);
    }
    loadingEnd(nullptr);
}

void MainView::addSkillPointRows(engine::Node* box) {
    const int32_t points = userFigure("skill_point");
    engine::Label* pointsLine = PopupFrame::textLabel(
        VtLangHandler::valueForKey("SkillPoint") + ": " + std::to_string(points), 25.0f);
    pointsLine->setTextColor(kPointsColour);
    pointsLine->setPosition(box->getContentSize().width * 0.5f, kPointsY);
    box->addChild(pointsLine);

    engine::Menu* menu = engine::Menu::create();
    menu->setPosition(0.0f, 0.0f);
    box->addChild(menu);

    for (const SkillRow& skill : kSkillRows) {
        engine::Node* row = engine::Node::create();
        row->setContentSize(kRowSize);
        row->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
        row->setPosition(0.0f, skill.y);
        box->addChild(row);
        addRowTexts(row, skill);

        addSkillPointButton(menu, skill.oneStepImage, kOneStepTag, skill.oneStepCost,
                            engine::Vec2(kOneStepX, skill.y + kButtonRaise),
                            points > skill.oneStepAbove, skill.operation);
        addSkillPointButton(menu, skill.tenStepImage, kTenStepTag, skill.tenStepCost,
                            engine::Vec2(kTenStepX, skill.y + kButtonRaise),
                            points > skill.tenStepAbove, skill.operation);
    }
}

void MainView::addSkillPointButton(engine::Node* menu, const std::string& image, int tag, int cost,
                                   engine::Vec2 position, bool enabled,
                                   void (MainView::*operation)(engine::Ref*)) {
    const std::string pressed = pressedImageOf(image);
    engine::WeakRef<MainView> weak(this);
    engine::MenuItemImage* button = engine::MenuItemImage::create(
        image, pressed, pressed, [weak, operation](engine::Ref* sender) {
            if (MainView* view = weak.get()) (view->*operation)(sender);
        });
    if (!button) return;
    button->setTag(tag);
    button->setPosition(position);

    engine::Label* costLabel = PopupFrame::textLabel(
        VtLangHandler::valueForKey("Cost") + ": " + std::to_string(cost), 18.0f);
    CommonLayer::bold(costLabel, kBoldWidth);
    costLabel->setPosition(button->getContentSize().width * 0.5f, kCostY);
    button->addChild(costLabel);

    button->setEnabled(enabled);
    menu->addChild(button);
}

void MainView::addSkillPointCloseButton(engine::Node* box) {
    engine::WeakRef<MainView> weak(this);
    CommonButton* close = CommonButton::create(
        VtLangHandler::valueForKey("CLOSE"), PopupFrame::kCloseImageBase,
        [weak](engine::Ref*) {
            if (MainView* view = weak.get()) view->closeSkillPointPopup();
        },
        PopupFrame::kCloseFontSize, 0, true);
    if (!close) return;
    close->setPosition(PopupFrame::kCloseX, PopupFrame::kCloseY);
    if (engine::Label* label = close->getLabel()) label->setTextColor(engine::Color4B::WHITE);
    box->addChild(close);
}

void MainView::closeSkillPointPopup() {
    if (engine::LayerColor* popup = m_skillPointPopup.get())
        popup->removeFromParentAndCleanup(true);
    m_skillPointPopup = nullptr;
    m_skillPointBox = nullptr;
    if (userFigure("level") == kLevelThatOpensBattle) movePage(kPageIndexBattle, false, -1, -1);
}

void MainView::updateSkillPointAT(engine::Ref* sender) {
    requestSkillPoint(sender, kAddAttack);
}

void MainView::updateSkillPointDF(engine::Ref* sender) {
    requestSkillPoint(sender, kAddDefense);
}

void MainView::updateSkillPointHEALTH(engine::Ref* sender) {
    requestSkillPoint(sender, kAddHealth);
}

void MainView::updateSkillPointENERGY(engine::Ref* sender) {
    requestSkillPoint(sender, kAddEnergy);
}

void MainView::updateSkillPointSTAMINA(engine::Ref* sender) {
    requestSkillPoint(sender, kAddStamina);
}

void MainView::requestSkillPoint(engine::Ref* sender, int flag) {
    loadingStart(true);
    GameData::playEffect(CommonButton::kClickSound);
    auto* button = dynamic_cast<engine::MenuItem*>(sender);
    if (button) button->setEnabled(false);
    const int count = button ? button->getTag() : kOneStepTag;

    std::array<int, kFlagCount> flags{};
    flags[static_cast<size_t>(flag)] = 1;
    engine::WeakRef<MainView> weak(this);
    GameData::getInstance()->getOfficeSkillPointAdd(
        [weak](bool ok) {
            if (MainView* view = weak.get()) view->responseSkillPoint(ok);
        },
        count, flags[kAddAttack], flags[kAddDefense], flags[kAddEnergy], flags[kAddHealth],
        flags[kAddStamina]);
}

void MainView::responseSkillPoint(bool ok) {
    renderSkillPointPopup(ok);
    // The popup already shows the unchanged figures; a refusal is also said.
    GameData* store = GameData::getInstance();
    if (!ok || store->getResultCode() == 0) return;
    renderCommonResult(store->getResultCode(),
                       GameData::getString_json(store->m_userDoc, "result_msg"));
}
