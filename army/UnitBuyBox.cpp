#include "army/UnitBuyBox.h"

#include <string>
#include <tuple>

#include "core/GameData.h"
#include "core/TextFiller.h"
#include "core/VtCommonUtils.h"
#include "core/VtLangHandler.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "ui/ColorRole.h"
#include "ui/Common.h"
#include "ui/CommonButton.h"
#include "ui/CommonLayer.h"
#include "ui/ProfileThumb.h"
#include "ui/TextLabel.h"

namespace {

constexpr const char* kBoxImage = "image/common/box/box1.png";
constexpr engine::Rect kBoxSourceRect{0.0f, 0.0f, 640.0f, 80.0f};
constexpr engine::Rect kBoxCapInsets{36.0f, 36.0f, 568.0f, 8.0f};

constexpr engine::Vec2 kPortraitPosition{75.0f, 100.0f};
constexpr float kTextX = 140.0f;
constexpr float kNameY = 140.0f;
constexpr float kGradeY = 110.0f;
constexpr float kAttackY = 80.0f;
constexpr float kDefenseY = 55.0f;
constexpr float kUpkeepY = 28.0f;
constexpr float kUpkeepValueY = 25.0f;
constexpr float kLockedNoteY = 110.0f;
constexpr float kNameFontSize = 20.0f;
constexpr float kLineFontSize = 18.0f;
constexpr float kNumberFontSize = 20.0f;
constexpr float kBold = 0.5f;

constexpr float kCostX = 435.0f;
constexpr float kHoldX = 555.0f;
constexpr float kCaptionY = 150.0f;
constexpr float kFigureY = 120.0f;
constexpr float kIconPriceX = 450.0f;
constexpr float kIconX = -17.0f;
constexpr float kButtonY = 60.0f;
constexpr int kButtonFontSize = 25;
constexpr const char* kBuyImageBase = "image/common/btn_04";
// The prices in the order the box shows the first of them that is 1 or more.
struct PriceStyle {
    const char* member;
    engine::Color3B colour;
    const char* icon;  // null: "$ " before the figure instead
};
constexpr PriceStyle kPrices[] = {
    {"coin", ColorRole::kWin, nullptr},
    {"cash", {5, 255, 252}, "image/common/icon_cash.png"},
    {"oil", {255, 233, 86}, "image/common/icon_oil.png"},
};

int32_t intOf(const rapidjson::Value& record, const char* member) {
    return GameData::getInt_json(record, member);
}

engine::Label* addLabel(engine::Node* box, const std::string& text, const std::string& font,
                        float fontSize, engine::Vec2 position, engine::Vec2 anchor,
                        engine::Color3B colour) {
    engine::Label* label = TextLabel::create(text, font, fontSize, colour);
    label->setAnchorPoint(anchor);
    label->setPosition(position);
    box->addChild(label);
    return label;
}

engine::Label* addLine(engine::Node* box, const std::string& text, float fontSize, float y,
                       engine::Color3B colour) {
    return addLabel(box, text, textFont(), fontSize, engine::Vec2(kTextX, y),
                    engine::Vec2(0.0f, 0.5f), colour);
}

engine::Label* addCentred(engine::Node* box, const std::string& text, const std::string& font,
                          engine::Vec2 position, engine::Color3B colour) {
    return addLabel(box, text, font, kNameFontSize, position, engine::Vec2(0.5f, 0.5f), colour);
}

}  // namespace

bool UnitBuyBox::isAvailable(const rapidjson::Value& record, int32_t level) {
    if (level < intOf(record, "min_level")) return false;
    for (const PriceStyle& price : kPrices) {
        if (intOf(record, price.member) >= 1) return true;
    }
    return false;
}

UnitBuyBox* UnitBuyBox::create(const rapidjson::Value& record, bool available, Callback onBuy,
                               Callback onSell) {
    auto* box = new UnitBuyBox;
    return engine::autoreleaseIfInitialized(
        box, box->initUnit(record, available, std::move(onBuy), std::move(onSell)));
}

UnitBuyBox* UnitBuyBox::createLocked(const rapidjson::Value& record) {
    auto* box = new UnitBuyBox;
    return engine::autoreleaseIfInitialized(box, box->initLocked(record));
}

bool UnitBuyBox::initUnit(const rapidjson::Value& record, bool available, Callback onBuy,
                          Callback onSell) {
    if (!initBox()) return false;
    addPortrait(record, false);
    addDescription(record);
    addUpkeep(record);
    addHolding(record);
    addPrice(record);
    addButtons(record, available, std::move(onBuy), std::move(onSell));
    return true;
}

bool UnitBuyBox::initLocked(const rapidjson::Value& record) {
    if (!initBox()) return false;
    addPortrait(record, true);
    addLockedNote(record);
    return true;
}

bool UnitBuyBox::initBox() {
    if (!initWithFile(kBoxImage, kBoxSourceRect, kBoxCapInsets)) return false;
    setContentSize(engine::Size(kWidth, kHeight));
    setAnchorPoint(engine::Vec2(0.0f, 0.0f));
    return true;
}

void UnitBuyBox::addPortrait(const rapidjson::Value& record, bool greyed) {
    ProfileThumb* portrait =
        ProfileThumb::create(intOf(record, "unit_id"), intOf(record, "unit_type"),
                             intOf(record, "grade"), intOf(record, "plus"), false);
    if (!portrait) return;
    portrait->setPosition(kPortraitPosition);
    if (greyed) portrait->setColor(ColorRole::kDim);
    addChild(portrait);
}

void UnitBuyBox::addDescription(const rapidjson::Value& record) {
    const int32_t grade = intOf(record, "grade");
    const engine::Color3B gradeColour = GameData::getGradeColor(grade);
    addLine(this, GameData::getString_json(record, "unit_name"), kNameFontSize, kNameY,
            gradeColour);
    engine::Label* gradeLine =
        addLine(this, VtLangHandler::valueForKey("grade_name_" + std::to_string(grade)),
                kLineFontSize, kGradeY, engine::Color3B::WHITE);
    CommonLayer::bold(gradeLine, kBold);
    gradeLine->setTextColor(engine::Color4B(gradeColour, 255));
    for (const auto& [key, member, y] :
         {std::tuple{"Attack", "attack", kAttackY}, std::tuple{"Defense", "defense", kDefenseY}}) {
        engine::Label* line = addLine(this,
                                      VtLangHandler::valueForKey(key) + ": " +
                                          VtCommonUtils::addCommas(intOf(record, member), false),
                                      kLineFontSize, y, engine::Color3B::WHITE);
        CommonLayer::bold(line, kBold);
    }
}

void UnitBuyBox::addUpkeep(const rapidjson::Value& record) {
    const int32_t upkeep = intOf(record, "upkeep");
    if (upkeep > 0) {
        engine::Label* caption = addLine(this, VtLangHandler::valueForKey("Upkeep") + ": ",
                                         kLineFontSize, kUpkeepY, ColorRole::kLoss);
        addLabel(this, VtCommonUtils::addCommas(upkeep, true), kNumberFont, kNumberFontSize,
                 engine::Vec2(kTextX + caption->getContentSize().width, kUpkeepValueY),
                 engine::Vec2(0.0f, 0.5f), ColorRole::kLoss);
    }
    if (intOf(record, "oil") > 0) {
        addLine(this, "(" + VtLangHandler::valueForKey("Expendable") + ")", kLineFontSize, kUpkeepY,
                ColorRole::kLoss);
    }
}

void UnitBuyBox::addHolding(const rapidjson::Value& record) {
    addCentred(this, VtLangHandler::valueForKey("Cost"), textFont(),
               engine::Vec2(kCostX, kCaptionY), engine::Color3B::WHITE);
    addCentred(this, VtLangHandler::valueForKey("Hold"), textFont(),
               engine::Vec2(kHoldX, kCaptionY), engine::Color3B::WHITE);
    m_holdLabel = addCentred(this, VtCommonUtils::addCommas(intOf(record, "unit_count"), false),
                             kNumberFont, engine::Vec2(kHoldX, kFigureY), engine::Color3B::WHITE);
}

void UnitBuyBox::addPrice(const rapidjson::Value& record) {
    for (const PriceStyle& price : kPrices) {
        const int32_t value = intOf(record, price.member);
        if (value < 1) continue;
        engine::Label* label =
            addCentred(this, VtCommonUtils::addCommas(value, price.icon == nullptr), kNumberFont,
                       engine::Vec2(price.icon ? kIconPriceX : kCostX, kFigureY), price.colour);
        if (price.icon) {
            engine::Sprite* icon = spriteOrPlaceholder(price.icon);
            icon->setPosition(kIconX, label->getContentSize().height * 0.5f);
            label->addChild(icon);
        }
        return;
    }
    addCentred(this, VtLangHandler::valueForKey("Not available"), textFont(),
               engine::Vec2(kCostX, kFigureY), ColorRole::kLoss);
}

void UnitBuyBox::addButtons(const rapidjson::Value& record, bool available, Callback onBuy,
                            Callback onSell) {
    m_buyButton = CommonButton::create(VtLangHandler::valueForKey("BUY"), kBuyImageBase,
                                       std::move(onBuy), kButtonFontSize, 0);
    if (m_buyButton) {
        m_buyButton->setPosition(kCostX, kButtonY);
        m_buyButton->setEnabled(available);
        addChild(m_buyButton);
    }
    m_sellButton = CommonButton::create(VtLangHandler::valueForKey("SELL"), std::move(onSell),
                                        kButtonFontSize, 0);
    if (m_sellButton) {
        m_sellButton->setPosition(kHoldX, kButtonY);
        m_sellButton->setEnabled(intOf(record, "unit_count") > 0);
        addChild(m_sellButton);
    }
}

void UnitBuyBox::addLockedNote(const rapidjson::Value& record) {
    addLine(this,
            TextFiller::fill(VtLangHandler::valueForKey("open_unit_limit_level"),
                             {intOf(record, "min_level")}),
            kNameFontSize, kLockedNoteY, engine::Color3B::WHITE);
}
