/*
 * Builds a popup that compares two ways of paying for joining two units and reports the one
 * chosen. Initialisation reads the grade's price record once and passes it down, with the kind, to
 * the parts that draw the upper section and the cash strip; the buttons come last. Text is laid
 * out from left to right, each part starting at the measured right edge of the one before, so the
 * order of the calls is the order on screen. The upper lines are first filled and then centred as
 * a whole. Nothing is paid here: a button passes its pay type to the stored callback.
 */
#include "army/CombineConfirmPopup.h"

#include <algorithm>
#include <string>

#include "army/CombineKind.h"
#include "army/UnitDocument.h"
#include "army/UnitMenuItem.h"
#include "core/BindAlive.h"
#include "core/EncryptUtil.h"
#include "core/GameData.h"
#include "core/TextFiller.h"
#include "core/VtCommonUtils.h"
#include "core/VtLangHandler.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/RefPtr.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"
#include "ui/ColorRole.h"
#include "ui/Common.h"
#include "ui/CommonButton.h"
#include "ui/ProfileThumb.h"
#include "ui/TextLabel.h"

namespace {

constexpr engine::Vec2 kDescriptionPosition{40.0f, 690.0f};
constexpr float kDescriptionFontSize = 20.0f;
constexpr float kUnitY = 545.0f;
constexpr float kFirstUnitX = 205.0f;
constexpr float kSecondUnitX = 435.0f;
constexpr float kMiddleX = 320.0f;
constexpr const char* kPlusImage = "image/common/combine_plus.png";

constexpr float kRateY = 445.0f;
constexpr float kPriceY = 400.0f;
constexpr float kFontSize = 25.0f;
constexpr float kMultiplierFontSize = 20.0f;
constexpr float kGap = 10.0f;
constexpr float kLowerRowDrop = 35.0f;
constexpr float kStrikeStretchPerDigit = 2.5f;

constexpr float kCashStripHeight = 136.0f;
constexpr float kCashStripY = 128.0f;
constexpr float kStripX = 65.0f;
constexpr float kStripRateY = 89.0f;
constexpr float kStripMultiplierY = 85.0f;
constexpr float kStripPriceY = 60.0f;
constexpr float kCashFontSize = 23.0f;
constexpr float kCashListGap = 40.0f;
constexpr float kCashSecondIconGap = 80.0f;
constexpr float kCashSecondFigureGap = 30.0f;
constexpr float kCashStrikeAnchorX = 0.12f;
constexpr float kUseX = 505.0f;

constexpr engine::Vec2 kCancelPosition{230.0f, 75.0f};
constexpr engine::Vec2 kOkPosition{410.0f, 75.0f};
constexpr const char* kCancelImageBase = "image/common/btn_02";
constexpr int kButtonFontSize = 25;
constexpr const char* kCashIcon = "image/common/icon_cash.png";
constexpr double kPercent = 0.01;

// The x of the node's right edge in its parent. At x 100 and width 40 this is 140 for a left
// anchor and 120 for a centred one. Scale is not counted.
float rightOf(const engine::Node* node) {
    return node->getPositionX() + node->getContentSize().width * (1.0f - node->getAnchorPoint().x);
}

// The count of digits of the number as written in decimal.
int digitCount(int64_t value) {
    // A minus sign is not a digit, so -1500 gives 4, and 0 gives 1. Working on the plain number
    // keeps separators in the shown text from counting.
    const std::string text = std::to_string(value);
    return static_cast<int>(
        std::count_if(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }));
}

// Adds a node of the line at x, vertically centred on y.
template <class N>
N* place(engine::Node* parent, N* node, float x, float y, int z = 0) {
    // The left anchor makes x the part's left edge, which lets callers chain parts through
    // rightOf.
    node->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
    node->setPosition(x, y);
    parent->addChild(node, z);
    return node;
}

engine::Label* textPart(const std::string& text, float fontSize = kFontSize) {
    return TextLabel::create(text, textFont(), fontSize);
}

engine::Label* numberPart(const std::string& text, float fontSize, engine::Color3B colour) {
    return TextLabel::create(text, kNumberFont, fontSize, colour);
}

// A red dash over a list price, stretched across its digits.
void strikeThrough(engine::Node* parent, const std::string& font, engine::Vec2 position,
                   engine::Vec2 anchor, int digits) {
    engine::Label* dash = TextLabel::create("-", font, kFontSize, ColorRole::kLoss);
    dash->setAnchorPoint(anchor);
    dash->setPosition(position);
    // The stretch grows with the figure: 4 digits scale the dash by 10. Scaling works about the
    // anchor, so the anchor decides to which side the dash grows.
    dash->setScaleX(kStrikeStretchPerDigit * static_cast<float>(digits));
    parent->addChild(dash, 1);
}

// A line of parts laid out from x 0, centred as a whole on `centre` of the box.
engine::Node* centredLine(engine::Node* box, engine::Vec2 centre) {
    // The line has no size yet, so its middle anchor has no effect until fitLine gives it one.
    engine::Node* line = engine::Node::create();
    line->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    line->setPosition(centre);
    box->addChild(line);
    return line;
}

void fitLine(engine::Node* line, float width, float height) {
    line->setContentSize(engine::Size(width, height));
    for (const auto& child : line->getChildren()) {
        child->setPositionY(child->getPositionY() + height * 0.5f);
    }
}

}  // namespace

std::string CombineConfirmPopup::multiplierText() {
    // Both bonuses are percentages and are added, not multiplied: 5 from wonders and 3 from the
    // rank make 8, so the multiplier is 1.08. A sum of zero or less gives the empty text, which
    // callers take as the sign to draw no label.
    const double bonus = UnitDocument::wonderEffect("UNIT_COMBINE") +
                         GameData::getRank(UnitDocument::userInt("rank"));
    const float multiplier = static_cast<float>(1.0 + bonus * kPercent);
    if (multiplier <= 1.0f) return "";
    return EncryptUtil::string_format("(x%.02f)", static_cast<double>(multiplier));
}

CombineConfirmPopup* CombineConfirmPopup::create(const CombineKind& kind, int grade,
                                                 const UnitMenuItem* first,
                                                 const UnitMenuItem* second, PayCallback onPay) {
    auto* popup = new CombineConfirmPopup;
    return engine::autoreleaseIfInitialized(
        popup, popup->initPopup(kind, grade, first, second, std::move(onPay)));
}

bool CombineConfirmPopup::initPopup(const CombineKind& kind, int grade, const UnitMenuItem* first,
                                    const UnitMenuItem* second, PayCallback onPay) {
    const GameData* store = GameData::getInstance();
    if (!initFrame(engine::Size(store->m_canvasWidth, store->m_canvasHeight), kClearCover))
        return false;
    m_onPay = std::move(onPay);
    const rapidjson::Value& info = UnitDocument::combineInfo(grade);
    if (kind.logsPrices) {
        engine::Log::print("Grade: %d", grade);
        engine::Log::print("Coin: %d", GameData::getInt_json(info, "coin"));
        engine::Log::print("renderCombinePopup : %d, %d", GameData::getInt_json(info, "coin"),
                           GameData::getInt_json(info, "cash"));
    }
    addTitleBar(getBox(), VtLangHandler::valueForKey(kind.titleKey));
    engine::Label* description =
        textPart(VtLangHandler::valueForKey(kind.popupDescriptionKey), kDescriptionFontSize);
    place(getBox(), description, kDescriptionPosition.x, kDescriptionPosition.y);
    addUnits(first, second);
    addPriceSection(kind, info);
    addCashStrip(kind, info);
    return true;
}

// A null tile or a portrait that cannot be made leaves its place empty; the other unit and the
// plus sign are still drawn. The two places lie 115 to either side of the middle.
void CombineConfirmPopup::addUnits(const UnitMenuItem* first, const UnitMenuItem* second) {
    for (const auto& [tile, x] : {std::pair{first, kFirstUnitX}, std::pair{second, kSecondUnitX}}) {
        if (!tile) continue;
        ProfileThumb* portrait = ProfileThumb::create(tile->unitId(), tile->unitType(),
                                                      tile->grade(), tile->plus(), false);
        if (!portrait) continue;
        portrait->setPosition(x, kUnitY);
        getBox()->addChild(portrait);
    }
    engine::Sprite* plus = spriteOrPlaceholder(kPlusImage);
    plus->setPosition(kMiddleX, kUnitY);
    getBox()->addChild(plus);
}

void CombineConfirmPopup::addPriceSection(const CombineKind& kind, const rapidjson::Value& info) {
    // The chance: the coin chance also for oil.
    engine::Node* rate = centredLine(getBox(), engine::Vec2(kMiddleX, kRateY));
    engine::Label* caption =
        place(rate, textPart(VtLangHandler::valueForKey("combine_rate") + ": "), 0.0f, 0.0f);
    engine::Label* percent =
        place(rate,
              numberPart(TextFiller::fill("%d%%", {GameData::getInt_json(info, "coin_rate")}),
                         kFontSize, ColorRole::kHint),
              rightOf(caption), 0.0f);
    const std::string multiplier = multiplierText();
    if (!multiplier.empty()) {
        engine::Label* label = numberPart(multiplier, kMultiplierFontSize, ColorRole::kHighlight);
        // The percent label is anchored at its left, so one width reaches its right edge and the
        // extra half leaves room for this label. With the percent at 100 and 60 wide, x is 100 +
        // 90 + 10 = 200. It must be added before fitLine, which raises it with the rest.
        label->setPosition(percent->getPositionX() + percent->getContentSize().width * 1.5f + kGap,
                           0.0f);
        rate->addChild(label);
    }
    // The width stops at the percent, so the caption and the chance stay centred whether or not a
    // multiplier follows.
    fitLine(rate, rightOf(percent),
            std::max(caption->getContentSize().height, percent->getContentSize().height));

    engine::Node* price = centredLine(getBox(), engine::Vec2(kMiddleX, kPriceY));
    engine::Label* cost =
        place(price, textPart(VtLangHandler::valueForKey("combine_cost") + ": "), 0.0f, 0.0f);
    addPriceFigures(price, kind, info, rightOf(cost));
    float width = 0.0f;
    // The figures may take one row or two, with or without icons, so the width is taken from
    // whichever part reaches furthest right.
    for (const auto& child : price->getChildren()) width = std::max(width, rightOf(child.get()));
    // The height is that of the caption alone, so a second row does not shift the first. With a
    // caption 30 high the first row moves to y 15 and the second to -20, below the line's own box.
    fitLine(price, width, cost->getContentSize().height);
}

// Draws one figure when the price equals the list price. On any difference, up or down, the list
// price is struck out and the price to pay goes 35 below it, both rows starting from the same x.
void CombineConfirmPopup::addPriceFigures(engine::Node* line, const CombineKind& kind,
                                          const rapidjson::Value& info, float x) {
    const CombineKind::Price& price = *kind.price;
    const int64_t value = GameData::getInt64_json(info, price.member);
    const int64_t original = GameData::getInt64_json(info, price.original);
    const float gap = price.icon ? kGap : 0.0f;
    // Returns the x where the figure starts, drawing the icon first if the kind has one. With an
    // icon 30 wide and after 120, the icon stands at 130 and the figure at 170; without an icon
    // the figure starts at 120.
    const auto figureAt = [&](float y, float after) {
        if (!price.icon) return after;
        return rightOf(place(line, spriteOrPlaceholder(price.icon), after + gap, y)) + gap;
    };
    if (value == original) {
        place(
            line,
            numberPart(VtCommonUtils::addCommas(value, price.money), kFontSize, price.equalColour),
            figureAt(0.0f, x), 0.0f);
        return;
    }
    engine::Label* list = place(
        line,
        numberPart(VtCommonUtils::addCommas(original, price.money), kFontSize, ColorRole::kMuted),
        figureAt(0.0f, x), 0.0f);
    strikeThrough(line, kNumberFont,
                  engine::Vec2(list->getPositionX() + list->getContentSize().width * 0.5f, 0.0f),
                  engine::Vec2(0.5f, 0.5f), digitCount(original));
    place(line,
          numberPart(VtCommonUtils::addCommas(value, price.money), kFontSize, ColorRole::kWin),
          figureAt(-kLowerRowDrop, x), -kLowerRowDrop);
}

void CombineConfirmPopup::addCashStrip(const CombineKind& kind, const rapidjson::Value& info) {
    engine::Scale9Sprite* strip = addPanel(getBox(), kCashStripHeight, kCashStripY);
    engine::Label* caption = place(
        strip, textPart(VtLangHandler::valueForKey("combine_rate") + ": "), kStripX, kStripRateY);
    engine::Label* percent =
        place(strip,
              numberPart(TextFiller::fill("%d%%", {GameData::getInt_json(info, "cash_rate")}),
                         kFontSize, ColorRole::kHint),
              rightOf(caption), kStripRateY);
    const std::string multiplier = multiplierText();
    if (!multiplier.empty()) {
        place(strip, numberPart(multiplier, kMultiplierFontSize, ColorRole::kHighlight),
              rightOf(percent) + kGap, kStripMultiplierY);
    }

    engine::Label* cost =
        place(strip, textPart(VtLangHandler::valueForKey("Cost") + ": "), kStripX, kStripPriceY);
    const int32_t cash = GameData::getInt_json(info, "cash");
    const int32_t original = GameData::getInt_json(info, "cash_original");
    // This icon serves both cases below: it stands before the single figure or before the struck
    // list price.
    engine::Sprite* icon =
        place(strip, spriteOrPlaceholder(kCashIcon), rightOf(cost) + kGap, kStripPriceY);
    if (cash == original) {
        engine::Label* figure = place(
            strip, numberPart(TextFiller::fill("%d", {cash}), kCashFontSize, ColorRole::kCaption),
            rightOf(icon) + kGap, kStripPriceY);
        if (kind.outlineCash) figure->enableOutline(ColorRole::kCaption, 1);
    } else {
        // The offsets here are fixed, not measured from the icons. If the caption ends at 120 and
        // the list price is 50 wide, the first icon is at 130, the list price runs from 160 to
        // 210, the second icon is at 250 and the price to pay at 280.
        engine::Label* list = place(
            strip, numberPart(TextFiller::fill("%d", {original}), kCashFontSize, ColorRole::kMuted),
            rightOf(cost) + kCashListGap, kStripPriceY);
        // The list price is anchored at its left, so the dash starts there too: with 0.12 of it
        // left of the anchor, nearly all the stretch goes right, over the digits.
        strikeThrough(strip, textFont(), list->getPosition(),
                      engine::Vec2(kCashStrikeAnchorX, 0.5f), digitCount(original));
        engine::Sprite* second =
            place(strip, spriteOrPlaceholder(kCashIcon),
                  rightOf(cost) + list->getContentSize().width + kCashSecondIconGap, kStripPriceY);
        // Depth 2 puts the price to pay above the dash, which is at depth 1.
        place(strip, numberPart(TextFiller::fill("%d", {cash}), kCashFontSize, ColorRole::kCaption),
              second->getPositionX() + kCashSecondFigureGap, kStripPriceY, 2);
    }
    addButtons(kind, strip);
}

void CombineConfirmPopup::addButtons(const CombineKind& kind, engine::Node* strip) {
    // The pay type is copied into each callback, which can therefore outlive this function. A
    // button that cannot be made is left out, and the others still work.
    const auto payWith = [this](int payType) {
        return bindAlive(this, [this, payType](engine::Ref*) { pay(payType); });
    };
    if (CommonButton* use = CommonButton::create(VtLangHandler::valueForKey("USE"),
                                                 payWith(kPayCash), kButtonFontSize, 0)) {
        // The position counts within the strip, so half the strip's height centres the button on
        // it; Cancel and OK below are placed in the box.
        use->setPosition(kUseX, kCashStripHeight * 0.5f);
        strip->addChild(use);
    }
    if (CommonButton* cancel = CommonButton::create(
            VtLangHandler::valueForKey("Cancel"), kCancelImageBase,
            bindAlive(this, [this](engine::Ref*) { close(); }), kButtonFontSize, 0)) {
        cancel->setPosition(kCancelPosition);
        getBox()->addChild(cancel);
    }
    if (CommonButton* ok = CommonButton::create(VtLangHandler::valueForKey("OK"), kind.okImageBase,
                                                payWith(kPayPrice), kButtonFontSize, 0)) {
        ok->setPosition(kOkPosition);
        getBox()->addChild(ok);
    }
}

void CombineConfirmPopup::pay(int payType) {
    // The callback may close the popup, and m_onPay is a member of it. Without this reference the
    // popup could be destroyed while its own callback is still running.
    engine::RefPtr<CombineConfirmPopup> keep(this);
    if (m_onPay) m_onPay(this, payType);
}
