/*
 * Builds the shop box of one unit in either of two forms: a full one with stats, price, number
 * held and buy and sell buttons, or a locked one with a greyed portrait and the level needed. Both
 * start with initBox, which must succeed before children are added, and then read the UnitFields
 * once to make their labels. isAvailable is a separate test: create takes its answer as a flag and
 * does not run it. It shares the kPrices table with addPrice, so both agree on what counts as a
 * price.
 */
#include "army/UnitBuyBox.h"

#include <string>
#include <tuple>

#include "army/UnitCaptions.h"
#include "army/UnitFields.h"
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

// Made once for the run rather than once a box.
const std::string kBoxImage = "image/common/box/box1.png";
constexpr engine::Rect kBoxSourceRect{0.0f, 0.0f, 640.0f, 80.0f};
// The insets mark the middle that stretches and leave a border of 36 on each side: 36 + 568 + 36 =
// 640 across and 36 + 8 + 36 = 80 down. They must be changed together with the source rect.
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
const std::string kBuyImageBase = "image/common/btn_04";
const std::string kFigureFont = kNumberFont;
// The prices in the order the box shows the first of them that is 1 or more.
struct PriceStyle {
    UnitFields::Field field;
    engine::Color3B colour;
    const char* icon;  // null: "$ " before the figure instead
};
// The order matters, as addPrice stops at the first match: coin 0, cash 5 and oil 20 show cash 5
// and no oil. An entry added here also makes its units available in isAvailable.
constexpr PriceStyle kPrices[] = {
    {UnitFields::kCoin, ColorRole::kWin, nullptr},
    {UnitFields::kCash, {5, 255, 252}, "image/common/icon_cash.png"},
    {UnitFields::kOil, {255, 233, 86}, "image/common/icon_oil.png"},
};

engine::Label* addLabel(engine::Node* box, const std::string& text, const std::string& font,
                        float fontSize, engine::Vec2 position, engine::Vec2 anchor,
                        engine::Color3B colour) {
    engine::Label* label = TextLabel::create(text, font, fontSize, colour);
    label->setAnchorPoint(anchor);
    label->setPosition(position);
    box->addChild(label);
    return label;
}

// A line of the left-hand text column: it starts at kTextX and grows to the right, with y at the
// middle of its height.
engine::Label* addLine(engine::Node* box, const std::string& text, const std::string& font,
                       float fontSize, float y, engine::Color3B colour) {
    return addLabel(box, text, font, fontSize, engine::Vec2(kTextX, y), engine::Vec2(0.0f, 0.5f),
                    colour);
}

// Grows equally to both sides of its position, which keeps caption and figure centred on their
// column whatever their length.
engine::Label* addCentred(engine::Node* box, const std::string& text, const std::string& font,
                          engine::Vec2 position, engine::Color3B colour) {
    return addLabel(box, text, font, kNameFontSize, position, engine::Vec2(0.5f, 0.5f), colour);
}

}  // namespace

// Needs both the level and a price. With a minimum level of 10, level 10 passes and level 9 fails;
// a unit whose coin, cash and oil are all below 1 is refused at every level.
bool UnitBuyBox::isAvailable(const UnitFields& unit, int32_t level) {
    if (level < unit.integer(UnitFields::kMinLevel)) return false;
    for (const PriceStyle& price : kPrices) {
        if (unit.integer(price.field) >= 1) return true;
    }
    return false;
}

// The captions are used only while the labels are built, so one object can serve many boxes in
// turn; the callbacks are moved on to the buttons.
UnitBuyBox* UnitBuyBox::create(const UnitFields& unit, bool available, UnitCaptions& captions,
                               Callback onBuy, Callback onSell) {
    auto* box = new UnitBuyBox;
    return engine::autoreleaseIfInitialized(
        box, box->initUnit(unit, available, captions, std::move(onBuy), std::move(onSell)));
}

// Takes no captions or callbacks: this form has no stats, price or buttons, so the hold label and
// button members are not assigned on this path.
UnitBuyBox* UnitBuyBox::createLocked(const UnitFields& unit) {
    auto* box = new UnitBuyBox;
    return engine::autoreleaseIfInitialized(box, box->initLocked(unit));
}

bool UnitBuyBox::initUnit(const UnitFields& unit, bool available, UnitCaptions& captions,
                          Callback&& onBuy, Callback&& onSell) {
    if (!initBox()) return false;
    addPortrait(unit, false);
    addDescription(unit, captions);
    addUpkeep(unit, captions);
    addHolding(unit, captions);
    addPrice(unit, captions);
    addButtons(unit, available, captions, std::move(onBuy), std::move(onSell));
    return true;
}

bool UnitBuyBox::initLocked(const UnitFields& unit) {
    if (!initBox()) return false;
    addPortrait(unit, true);
    addLockedNote(unit);
    return true;
}

bool UnitBuyBox::initBox() {
    if (!initWithFile(kBoxImage, kBoxSourceRect, kBoxCapInsets)) return false;
    setContentSize(engine::Size(kWidth, kHeight));
    // With the anchor at the lower left corner, the position a parent gives the box is that
    // corner, not its centre.
    setAnchorPoint(engine::Vec2(0.0f, 0.0f));
    return true;
}

void UnitBuyBox::addPortrait(const UnitFields& unit, bool greyed) {
    ProfileThumb* portrait = ProfileThumb::create(
        unit.integer(UnitFields::kUnitId), unit.integer(UnitFields::kUnitType),
        unit.integer(UnitFields::kGrade), unit.integer(UnitFields::kPlus), false);
    // The box goes on without a picture if the portrait cannot be made.
    if (!portrait) return;
    portrait->setPosition(kPortraitPosition);
    if (greyed) portrait->setColor(ColorRole::kDim);
    addChild(portrait);
}

void UnitBuyBox::addDescription(const UnitFields& unit, UnitCaptions& captions) {
    const int32_t grade = unit.integer(UnitFields::kGrade);
    const engine::Color3B gradeColour = GameData::getGradeColor(grade);
    const std::string& font = captions.font();
    addLine(this, unit.text(UnitFields::kUnitName), font, kNameFontSize, kNameY, gradeColour);
    engine::Label* gradeLine = addLine(this, captions.gradeName(grade), font, kLineFontSize,
                                       kGradeY, engine::Color3B::WHITE);
    CommonLayer::bold(gradeLine, kBold);
    gradeLine->setTextColor(engine::Color4B(gradeColour, 255));
    for (const auto& [word, field, y] :
         {std::tuple{UnitCaptions::kAttack, UnitFields::kAttack, kAttackY},
          std::tuple{UnitCaptions::kDefense, UnitFields::kDefense, kDefenseY}}) {
        // A string of its own, so that the appended colon and figure do not alter the shared
        // caption.
        std::string text = captions.text(word);
        text += ": ";
        VtCommonUtils::appendCommas(text, unit.integer(field), false);
        CommonLayer::bold(addLine(this, text, font, kLineFontSize, y, engine::Color3B::WHITE),
                          kBold);
    }
}

void UnitBuyBox::addUpkeep(const UnitFields& unit, UnitCaptions& captions) {
    const int32_t upkeep = unit.integer(UnitFields::kUpkeep);
    // Zero or negative upkeep leaves the line out altogether.
    if (upkeep > 0) {
        engine::Label* caption =
            addLine(this, captions.text(UnitCaptions::kUpkeep) + ": ", captions.font(),
                    kLineFontSize, kUpkeepY, ColorRole::kLoss);
        // Starts where the caption ends, so the caption must exist first: at a width of 70 the
        // figure begins at 140 + 70 = 210.
        addLabel(this, VtCommonUtils::addCommas(upkeep, true), kFigureFont, kNumberFontSize,
                 engine::Vec2(kTextX + caption->getContentSize().width, kUpkeepValueY),
                 engine::Vec2(0.0f, 0.5f), ColorRole::kLoss);
    }
    // Looks at oil alone, not at the price shown: a unit with coin 100 and oil 5 shows the coin
    // price and still gets this note.
    if (unit.integer(UnitFields::kOil) > 0) {
        addLine(this, "(" + captions.text(UnitCaptions::kExpendable) + ")", captions.font(),
                kLineFontSize, kUpkeepY, ColorRole::kLoss);
    }
}

void UnitBuyBox::addHolding(const UnitFields& unit, UnitCaptions& captions) {
    addCentred(this, captions.text(UnitCaptions::kCost), captions.font(),
               engine::Vec2(kCostX, kCaptionY), engine::Color3B::WHITE);
    addCentred(this, captions.text(UnitCaptions::kHold), captions.font(),
               engine::Vec2(kHoldX, kCaptionY), engine::Color3B::WHITE);
    // The one label kept in a member; the others are reachable only as children.
    m_holdLabel =
        addCentred(this, VtCommonUtils::addCommas(unit.integer(UnitFields::kUnitCount), false),
                   kFigureFont, engine::Vec2(kHoldX, kFigureY), engine::Color3B::WHITE);
}

void UnitBuyBox::addPrice(const UnitFields& unit, UnitCaptions& captions) {
    for (const PriceStyle& price : kPrices) {
        const int32_t value = unit.integer(price.field);
        if (value < 1) continue;
        engine::Label* label =
            addCentred(this, VtCommonUtils::addCommas(value, price.icon == nullptr), kFigureFont,
                       engine::Vec2(price.icon ? kIconPriceX : kCostX, kFigureY), price.colour);
        // The icon is a child of the figure, so its x of -17 counts from the figure's left edge
        // and it moves with the figure's width. A figure 60 wide, centred on 450, begins at 420
        // and has its icon at 403.
        if (price.icon) {
            engine::Sprite* icon = spriteOrPlaceholder(price.icon);
            icon->setPosition(kIconX, label->getContentSize().height * 0.5f);
            label->addChild(icon);
        }
        return;
    }
    // Reached only when no price is 1 or more, a unit for which isAvailable is false too.
    addCentred(this, captions.text(UnitCaptions::kNotAvailable), captions.font(),
               engine::Vec2(kCostX, kFigureY), ColorRole::kLoss);
}

// The two buttons follow different rules: buying depends on the caller's flag, selling on holding
// at least one. A unit that can no longer be bought can therefore still be sold. A refused button
// is disabled, not left out, and each stands in the column of its figure, cost or hold.
void UnitBuyBox::addButtons(const UnitFields& unit, bool available, UnitCaptions& captions,
                            Callback&& onBuy, Callback&& onSell) {
    m_buyButton = CommonButton::create(captions.text(UnitCaptions::kBuy), kBuyImageBase,
                                       std::move(onBuy), kButtonFontSize, 0);
    if (m_buyButton) {
        m_buyButton->setPosition(kCostX, kButtonY);
        m_buyButton->setEnabled(available);
        addChild(m_buyButton);
    }
    m_sellButton = CommonButton::create(captions.text(UnitCaptions::kSell), std::move(onSell),
                                        kButtonFontSize, 0);
    if (m_sellButton) {
        m_sellButton->setPosition(kHoldX, kButtonY);
        m_sellButton->setEnabled(unit.integer(UnitFields::kUnitCount) > 0);
        addChild(m_sellButton);
    }
}

void UnitBuyBox::addLockedNote(const UnitFields& unit) {
    // The minimum level is filled into the translated phrase. The font comes from textFont()
    // because the locked form has no captions to ask.
    addLine(this,
            TextFiller::fill(VtLangHandler::valueForKey("open_unit_limit_level"),
                             {unit.integer(UnitFields::kMinLevel)}),
            textFont(), kNameFontSize, kLockedNoteY, engine::Color3B::WHITE);
}
