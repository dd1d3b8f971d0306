/*
 * Lets the player choose how many of one unit to buy or sell and hands the choice to the opener as
 * a token; it sends no request and changes no stored record itself. initPopup copies the unit's
 * figures from the unit document, fixes the largest quantity and builds the panels from both, in
 * that order. Each press of plus or minus moves m_qtyStep, from which stepQuantity derives m_qty,
 * and the quantity label and the total follow. BUY or SELL then builds the token from the type,
 * the id and m_qty, and confirm passes it on together with the popup.
 */
#include "army/UnitBuyPopupLayer.h"

#include <algorithm>
#include <array>

#include "army/UnitDocument.h"
#include "core/ActionToken.h"
#include "core/EncryptUtil.h"
#include "core/GameData.h"
#include "core/VtCommonUtils.h"
#include "core/VtLangHandler.h"
#include "engine/Label.h"
#include "engine/RefPtr.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"
#include "ui/Common.h"
#include "ui/CommonButton.h"
#include "ui/ProfileThumb.h"

namespace {

// The quantities of steps 0 to 15, each capped at the maximum; step 16 is the maximum itself.
constexpr std::array<int, UnitBuyPopupLayer::kStepCount - 1> kSteps = {
    1, 2, 3, 4, 5, 10, 20, 30, 40, 50, 100, 200, 300, 400, 500, 1000};
// One past the end of kSteps, so it must not be used as an index; stepQuantity turns it into the
// maximum instead.
constexpr int kLastStep = UnitBuyPopupLayer::kStepCount - 1;

constexpr float kBuyTitleFontSize = 40.0f;
constexpr float kQuestionY = 680.0f;
constexpr float kQuestionFontSize = 30.0f;
constexpr float kPortraitY = 565.0f;
constexpr float kNameY = 485.0f;
constexpr float kNameFontSize = 25.0f;
constexpr int kPanelZ = 2;
constexpr float kHoldPanelHeight = 75.0f;
constexpr float kHoldPanelY = 370.0f;
constexpr float kHoldX = 580.0f;
constexpr float kPanelFontSize = 30.0f;
constexpr engine::Vec2 kQtyCaptionPosition{35.0f, 335.0f};
constexpr float kStepperPanelHeight = 156.0f;
constexpr float kStepperPanelY = 158.0f;
constexpr engine::Vec2 kQtyBoxPosition{210.0f, 100.0f};
constexpr const char* kQtyBoxImage = "image/common/box/box4.png";
constexpr float kQtyFontSize = 25.0f;
constexpr engine::Vec2 kMinusPosition{100.0f, 100.0f};
constexpr engine::Vec2 kPlusPosition{321.0f, 100.0f};
constexpr const char* kMinusImageBase = "image/mission/tap_left";
constexpr const char* kPlusImageBase = "image/mission/tap_right";
constexpr int kButtonFontSize = 25;
constexpr float kConfirmX = 505.0f;
constexpr engine::Vec2 kPricePosition{211.0f, 35.0f};
constexpr float kPriceFontSize = 30.0f;
constexpr float kIconX = -17.0f;
constexpr const char* kCashIcon = "image/common/icon_cash.png";
constexpr const char* kOilIcon = "image/common/icon_oil.png";

}  // namespace

UnitBuyPopupLayer* UnitBuyPopupLayer::create(int mode, int unitType, int unitId,
                                             TokenCallback onConfirm) {
    auto* popup = new UnitBuyPopupLayer;
    return engine::autoreleaseIfInitialized(
        popup, popup->initPopup(mode, unitType, unitId, std::move(onConfirm)));
}

bool UnitBuyPopupLayer::initPopup(int mode, int unitType, int unitId, TokenCallback onConfirm) {
    const GameData* store = GameData::getInstance();
    if (!initFrame(engine::Size(store->m_canvasWidth, store->m_canvasHeight), kClearCover))
        return false;
    m_onConfirm = std::move(onConfirm);
    m_mode = mode == kModeSell ? kModeSell : kModeBuy;
    m_unitType = unitType;
    m_unitId = unitId;
    readRecord();
    // Needs the held count from readRecord and must be set before the panels, as the confirm
    // button depends on it. A purchase is limited by a constant; the player's money is not
    // consulted here.
    m_maxQty = m_mode == kModeSell ? m_heldCount : kMaxBuyQuantity;

    addTitleBar(getBox(),
                VtLangHandler::valueForKey(m_mode == kModeSell ? "sell_title" : "buy_title"),
                kBuyTitleFontSize);
    addQuestion();
    addUnit();
    addHoldPanel();
    addStepperPanel();
    addCloseButton(VtLangHandler::valueForKey("CLOSE"));
    return true;
}

// The figures are copied, so the popup keeps those of the moment it opened. After a trade the
// screen opens a new popup, which reads the merged record.
void UnitBuyPopupLayer::readRecord() {
    const rapidjson::Value& record = UnitDocument::record(m_unitType, m_unitId);
    m_heldCount = GameData::getInt_json(record, "unit_count");
    m_priceCoin = GameData::getInt_json(record, "coin");
    m_priceOil = GameData::getInt_json(record, "oil");
    m_priceCash = GameData::getInt_json(record, "cash");
    m_resoldCoin = GameData::getInt_json(record, "resold_coin");
}

void UnitBuyPopupLayer::addQuestion() {
    engine::Label* question =
        textLabel(VtLangHandler::valueForKey(m_mode == kModeSell ? "do_you_sell" : "do_you_buy"),
                  kQuestionFontSize);
    question->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    question->setPosition(getBox()->getContentSize().width * 0.5f, kQuestionY);
    getBox()->addChild(question);
}

void UnitBuyPopupLayer::addUnit() {
    const rapidjson::Value& record = UnitDocument::record(m_unitType, m_unitId);
    const int32_t grade = GameData::getInt_json(record, "grade");
    const float middle = getBox()->getContentSize().width * 0.5f;
    if (ProfileThumb* portrait = ProfileThumb::create(
            GameData::getInt_json(record, "unit_id"), GameData::getInt_json(record, "unit_type"),
            grade, GameData::getInt_json(record, "plus"), false)) {
        portrait->setPosition(middle, kPortraitY);
        getBox()->addChild(portrait);
    }
    engine::Label* name = textLabel(GameData::getString_json(record, "unit_name"), kNameFontSize);
    name->setTextColor(engine::Color4B(GameData::getGradeColor(grade), 255));
    name->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    name->setPosition(middle, kNameY);
    getBox()->addChild(name, kPanelZ);
}

void UnitBuyPopupLayer::addHoldPanel() {
    engine::Scale9Sprite* panel = addPanel(getBox(), kHoldPanelHeight, kHoldPanelY);
    engine::Label* hold = textLabel(
        VtLangHandler::valueForKey("Hold") + ": " + VtCommonUtils::addCommas(m_heldCount, false),
        kPanelFontSize);
    hold->setAnchorPoint(engine::Vec2(1.0f, 0.5f));
    hold->setPosition(kHoldX, kHoldPanelHeight * 0.5f);
    panel->addChild(hold);

    engine::Label* caption = textLabel(VtLangHandler::valueForKey("Qty"), kPanelFontSize);
    caption->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
    caption->setPosition(kQtyCaptionPosition);
    getBox()->addChild(caption);
}

void UnitBuyPopupLayer::addStepperPanel() {
    engine::Scale9Sprite* panel = addPanel(getBox(), kStepperPanelHeight, kStepperPanelY);
    engine::Sprite* qtyBox = spriteOrPlaceholder(kQtyBoxImage);
    qtyBox->setPosition(kQtyBoxPosition);
    panel->addChild(qtyBox);
    // Drawn from m_qty, so the label agrees with the quantity a token would carry even before the
    // first press.
    m_qtyLabel =
        engine::Label::create(EncryptUtil::string_format("X%d", m_qty), kNumberFont, kQtyFontSize);
    m_qtyLabel->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    m_qtyLabel->setPosition(Common::getCP(qtyBox));
    qtyBox->addChild(m_qtyLabel);

    addStepButton(panel, kTagMinus);
    addStepButton(panel, kTagPlus);
    addConfirmButton(panel);
    addPriceLabel(panel);
}

void UnitBuyPopupLayer::addStepButton(engine::Node* panel, int tag) {
    const bool plus = tag == kTagPlus;
    CommonButton* button = CommonButton::create("", plus ? kPlusImageBase : kMinusImageBase, this,
                                                &UnitBuyPopupLayer::clickQty, kButtonFontSize, tag);
    // Either button alone still reaches each quantity, since clickQty wraps around at both ends.
    if (!button) return;
    button->setName(plus ? kPlusName : kMinusName);
    button->setPosition(plus ? kPlusPosition : kMinusPosition);
    panel->addChild(button);
}

void UnitBuyPopupLayer::addConfirmButton(engine::Node* panel) {
    const bool sell = m_mode == kModeSell;
    m_confirmButton = sell ? CommonButton::create(VtLangHandler::valueForKey("SELL"), this,
                                                  &UnitBuyPopupLayer::clickSell, kButtonFontSize, 0)
                           : CommonButton::create(VtLangHandler::valueForKey("BUY"), this,
                                                  &UnitBuyPopupLayer::clickBuy, kButtonFontSize, 0);
    if (!m_confirmButton) return;
    m_confirmButton->setPosition(kConfirmX, kStepperPanelHeight * 0.5f);
    // Nothing held is nothing to sell.
    if (sell && m_maxQty < 1) m_confirmButton->setEnabled(false);
    panel->addChild(m_confirmButton);
}

// Shows the price of one unit. A purchase uses the first price of 1 or more in the order coin,
// cash, oil, and showTotal must keep the same order, or the total would not match the icon. A sale
// shows the resale price in coins, without an icon.
void UnitBuyPopupLayer::addPriceLabel(engine::Node* panel) {
    std::string text;
    const char* icon = nullptr;
    if (m_mode == kModeSell) {
        text = VtCommonUtils::addCommas(m_resoldCoin, true);
    } else if (m_priceCoin >= 1) {
        text = VtCommonUtils::addCommas(m_priceCoin, true);
    } else if (m_priceCash >= 1) {
        text = VtCommonUtils::addCommas(m_priceCash, false);
        icon = kCashIcon;
    } else if (m_priceOil >= 1) {
        text = VtCommonUtils::addCommas(m_priceOil, false);
        icon = kOilIcon;
    } else {
        return;  // a purchase without a price shows none
    }
    m_priceLabel = engine::Label::create(text, kNumberFont, kPriceFontSize);
    m_priceLabel->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    m_priceLabel->setPosition(kPricePosition);
    panel->addChild(m_priceLabel);
    if (!icon) return;
    engine::Sprite* sprite = spriteOrPlaceholder(icon);
    // The icon is a child of the label and sits left of the text's start. It therefore moves with
    // the label and stays in place when showTotal replaces the text.
    sprite->setPosition(kIconX, m_priceLabel->getContentSize().height * 0.5f);
    m_priceLabel->addChild(sprite);
}

// Caps the step's table value at the maximum. With 7 held, steps 0 to 4 give 1 to 5, and step 5
// gives 7 instead of 10, as do all later steps. With none held the maximum counts as 1, so the
// label shows X1. The step must not be negative.
int UnitBuyPopupLayer::stepQuantity(int step) const {
    const int maximum = std::max(m_maxQty, 1);
    return step >= kLastStep ? maximum : std::min(maximum, kSteps[static_cast<size_t>(step)]);
}

void UnitBuyPopupLayer::clickQty(engine::Ref* sender) {
    const auto* node = dynamic_cast<engine::Node*>(sender);
    const int maximum = stepQuantity(kLastStep);
    if (node && node->getTag() == kTagPlus) {
        // Wraps to the first step as soon as the maximum is shown. With 7 held, plus goes X5, X7,
        // X1; without the second test it would stay on X7 through the remaining steps.
        m_qtyStep =
            m_qtyStep == kLastStep || stepQuantity(m_qtyStep) == maximum ? 0 : m_qtyStep + 1;
    } else if (m_qtyStep > 0) {
        --m_qtyStep;
    } else {
        // Minus at the first step jumps to the maximum.
        m_qtyStep = kLastStep;
        // Looks for the lowest step that already gives the maximum, so that the next minus changes
        // the quantity at once: with 7 held it stops at step 5, and minus then shows X5. With 2500
        // held no table step gets there and kLastStep stays, from which minus leads to 1000.
        for (int step = 0; step < kLastStep; ++step) {
            if (stepQuantity(step) == maximum) {
                m_qtyStep = step;
                break;
            }
        }
    }
    m_qty = stepQuantity(m_qtyStep);
    m_qtyLabel->setString(EncryptUtil::string_format("X%d", m_qty));
    showTotal();
}

void UnitBuyPopupLayer::showTotal() {
    // A purchase without a price has no label.
    if (!m_priceLabel) return;
    const auto total = [this](int price) {
        // Widened before multiplying: 1000 units at 3,000,000 make 3,000,000,000, more than 32
        // bits with a sign can hold.
        return VtCommonUtils::addCommas(static_cast<int64_t>(m_qty) * price, false);
    };
    if (m_mode == kModeSell) {
        if (m_priceCoin >= 1 || m_priceCash >= 1 || m_priceOil >= 1) {
            m_priceLabel->setString("$" + total(m_resoldCoin));
        }
    } else if (m_priceCoin >= 1) {
        m_priceLabel->setString("$" + total(m_priceCoin));
    } else if (m_priceCash >= 1) {
        m_priceLabel->setString(total(m_priceCash));
    } else if (m_priceOil >= 1) {
        m_priceLabel->setString(total(m_priceOil));
    }
}

void UnitBuyPopupLayer::clickBuy(engine::Ref*) {
    confirm(ActionToken::buy(m_unitType, m_unitId, m_qty));
}

void UnitBuyPopupLayer::clickSell(engine::Ref*) {
    // The test is on m_maxQty because stepQuantity never goes below 1, so m_qty cannot show that
    // nothing is held.
    if (m_maxQty < 1) return;
    confirm(ActionToken::sell(m_unitType, m_unitId, m_qty));
}

void UnitBuyPopupLayer::confirm(const std::string& token) {
    // The callback may remove the popup from its parent, as requestUnitBuy does, and with that
    // drop the last other reference. This one keeps the popup, and the m_onConfirm being run,
    // alive until the call returns.
    engine::RefPtr<UnitBuyPopupLayer> keep(this);
    if (m_onConfirm) m_onConfirm(this, token);
}

// Called by openPopup last, once the popup is placed and in the canvas.
void UnitBuyPopupLayer::enterAni() {
    popIn();
}
