/*
 * Builds the popup for buying or selling one building and sends the chosen quantity. The
 * building's price, count and refund are copied from the stored document while the popup is made,
 * and the stepper and the totals work on these copies. Each press of the stepper updates
 * m_quantity, which both the total and the action token are made from. Sending hands the opener's
 * callback to the request and removes the popup, so the answer is handled by the opener alone.
 */
#include "economy/BuildingBuyPopupLayer.h"

#include "core/ActionToken.h"
#include "core/GameData.h"
#include "core/VtCommonUtils.h"
#include "core/VtLangHandler.h"
#include "economy/BuildingPrice.h"
#include "economy/StoredRecord.h"
#include "engine/Label.h"
#include "engine/RefPtr.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"
#include "scenes/MainView.h"
#include "ui/Common.h"
#include "ui/CommonButton.h"
#include "ui/CommonLayer.h"
#include "ui/ScreenLabel.h"

namespace {

constexpr float kQuestionY = 680.0f;
constexpr float kPictureY = 565.0f;
constexpr float kNameY = 485.0f;
constexpr float kHoldBarHeight = 75.0f;
constexpr float kHoldBarY = 370.0f;
constexpr float kHoldX = 580.0f;
constexpr engine::Vec2 kQtyCaption{35.0f, 335.0f};
constexpr float kStepperBarHeight = 156.0f;
constexpr float kStepperBarY = 158.0f;
// Lies midway between minus at 100 and plus at 321, on the same height; the total stands below it
// at nearly the same x. All these points count from the corner of the stepper's bar.
constexpr engine::Vec2 kQuantityFrame{210.0f, 100.0f};
constexpr engine::Vec2 kTotal{211.0f, 35.0f};
constexpr engine::Vec2 kMinus{100.0f, 100.0f};
constexpr engine::Vec2 kPlus{321.0f, 100.0f};
constexpr float kActionX = 505.0f;
constexpr float kLargeFont = 25.0f;
constexpr float kFontSize = 20.0f;
constexpr int kButtonFont = 25;
// Above the picture, which is added without a z order, so that a tall picture does not cover the
// name.
constexpr int kTextZ = 2;
constexpr engine::Vec2 kCentre{0.5f, 0.5f};
constexpr const char* kQuantityFrameImage = "image/common/box/box4.png";
constexpr const char* kMinusImageBase = "image/mission/tap_left";
constexpr const char* kPlusImageBase = "image/mission/tap_right";

std::string quantityText(int32_t quantity) {
    return "X" + std::to_string(quantity);
}

}  // namespace

BuildingBuyPopupLayer* BuildingBuyPopupLayer::create(int mode, const std::string& type,
                                                     const std::string& id,
                                                     AnswerCallback callback) {
    auto* popup = new BuildingBuyPopupLayer;
    return engine::autoreleaseIfInitialized(popup,
                                            popup->renderInit(mode, type, id, std::move(callback)));
}

// Returns false, which makes create return null, when the record is not found or the frame cannot
// be set up. The members are filled before the add methods run, because those choose their texts,
// totals and buttons by m_mode and the copied figures.
bool BuildingBuyPopupLayer::renderInit(int mode, const std::string& type, const std::string& id,
                                       AnswerCallback callback) {
    const rapidjson::Value& record =
        StoredRecord::find(GameData::getInstance()->m_buildingDoc, "building_list", type, id);
    if (!record.IsObject()) return false;
    const GameData* store = GameData::getInstance();
    if (!initFrame(engine::Size(store->m_canvasWidth, store->m_canvasHeight), kClearCover))
        return false;
    m_callback = std::move(callback);
    m_type = type;
    m_id = id;
    m_mode = mode;
    m_coin = GameData::getInt64_json(record, "coin");
    m_owned = GameData::getInt_json(record, "building_count");
    m_refund = GameData::getInt64_json(record, "resold_coin");
    // Needs m_mode and m_owned to be set already. A purchase may go up to 1000 whatever the player
    // holds; a sale stops at the number owned, so with 7 held the maximum is 7.
    m_stepper = QuantityStepper(isBuying() ? kBuyMost : m_owned);

    addTitleBar(getBox(), VtLangHandler::valueForKey(isBuying() ? "buy_title" : "sell_title"));
    addHeading(GameData::getString_json(record, "building_name"),
               GameData::getInt_json(record, "building_id"));
    addHoldBar();
    addStepperBar();
    addCloseButton(VtLangHandler::valueForKey("CLOSE"));
    return true;
}

void BuildingBuyPopupLayer::enterAni() {
    popIn();
}

void BuildingBuyPopupLayer::addHeading(const std::string& name, int32_t buildingId) {
    engine::Node* box = getBox();
    const float middle = box->getContentSize().width / 2.0f;
    ScreenLabel::text(VtLangHandler::valueForKey(isBuying() ? "do_you_buy" : "do_you_sell"),
                      kLargeFont, kCentre, engine::Vec2(middle, kQuestionY), box);
    // The file is chosen by the record's building_id, so id 12 shows building_12.png, or the
    // placeholder.
    engine::Sprite* picture =
        spriteOrPlaceholder("image/building/building_" + std::to_string(buildingId) + ".png");
    picture->setPosition(middle, kPictureY);
    box->addChild(picture);
    box->addChild(ScreenLabel::text(name, kFontSize, kCentre, engine::Vec2(middle, kNameY)),
                  kTextZ);
}

void BuildingBuyPopupLayer::addHoldBar() {
    engine::Node* bar = addPanel(getBox(), kHoldBarHeight, kHoldBarY);
    ScreenLabel::text(
        VtLangHandler::valueForKey("Hold") + " : " + VtCommonUtils::addCommas(m_owned, false),
        kLargeFont, engine::Vec2(1.0f, 0.5f), engine::Vec2(kHoldX, kHoldBarHeight / 2.0f), bar);
    // Hangs on the box, not on the bar as the count above does, so its position counts from the
    // box's corner.
    ScreenLabel::text(VtLangHandler::valueForKey("Qty"), kLargeFont, engine::Vec2(0.0f, 0.5f),
                      kQtyCaption, getBox());
}

void BuildingBuyPopupLayer::addStepperBar() {
    engine::Node* bar = addPanel(getBox(), kStepperBarHeight, kStepperBarY);
    engine::Sprite* frame = spriteOrPlaceholder(kQuantityFrameImage);
    frame->setPosition(kQuantityFrame);
    bar->addChild(frame);
    // Kept for clickQty, which uses it without a null test; it is therefore made here in every
    // case, unlike the total.
    m_quantityLabel = ScreenLabel::bold(ScreenLabel::label(
        quantityText(m_quantity), kNumberFont, kFontSize, kCentre, Common::getCP(frame), frame));

    // A purchase without a price shows none; a sale always shows the refund of one.
    if (!isBuying() || m_coin >= 1) {
        // The opening total is for one piece, matching m_quantity's start at 1. An empty result
        // means that there is no amount to show, and the text "Not available" takes its place.
        const auto opening = isBuying() ? BuildingPrice::next(m_coin, m_owned)
                                        : BuildingPrice::sellTotal(m_refund, m_owned, 1);
        m_totalLabel = ScreenLabel::label(opening ? VtCommonUtils::addCommas(*opening, true)
                                                  : VtLangHandler::valueForKey("Not available"),
                                          kNumberFont, kLargeFont, kCentre, kTotal, bar);
    }
    addStepperButtons(bar);
}

void BuildingBuyPopupLayer::addStepperButtons(engine::Node* bar) {
    // Makes one click handler per direction. The direction is captured by value because the
    // handler outlives this call, and the bare this is good because the buttons are descendants of
    // the popup.
    const auto step = [this](int direction) {
        return [this, direction](engine::Ref*) { clickQty(direction); };
    };
    // A button that could not be made is left out, and the rest of the bar is still built.
    if (CommonButton* minus =
            CommonButton::create("", kMinusImageBase, step(-1), kButtonFont, 0, false)) {
        minus->setPosition(kMinus);
        bar->addChild(minus);
    }
    if (CommonButton* plus =
            CommonButton::create("", kPlusImageBase, step(1), kButtonFont, 0, false)) {
        plus->setPosition(kPlus);
        bar->addChild(plus);
    }
    // Only the action that fits the mode is made, so a popup for selling has no way to reach
    // clickBuy, and the reverse.
    CommonButton* action =
        isBuying() ? CommonButton::create(VtLangHandler::valueForKey("BUY"), this,
                                          &BuildingBuyPopupLayer::clickBuy, kButtonFont, 0)
                   : CommonButton::create(VtLangHandler::valueForKey("SELL"), this,
                                          &BuildingBuyPopupLayer::clickSell, kButtonFont, 0);
    if (!action) return;
    action->setPosition(kActionX, kStepperBarHeight / 2.0f);
    bar->addChild(action);
}

// The stepper decides the new quantity within its maximum. m_quantity is the copy that is shown
// and sent, so it has to be taken over with each step.
void BuildingBuyPopupLayer::clickQty(int direction) {
    m_quantity = m_stepper.step(direction);
    m_quantityLabel->setString(quantityText(m_quantity));
    // A purchase without a price has no total label, hence the null test.
    if (m_coin >= 1 && m_totalLabel) m_totalLabel->setString(totalText());
}

// Works out the total afresh from the copied price or refund, the count held and the quantity,
// instead of adding to the former total, so stepping up and down again gives the same text.
std::string BuildingBuyPopupLayer::totalText() const {
    const auto total = isBuying() ? BuildingPrice::buyTotal(m_coin, m_owned, m_quantity)
                                  : BuildingPrice::sellTotal(m_refund, m_owned, m_quantity);
    return total ? VtCommonUtils::addCommas(*total, true)
                 : VtLangHandler::valueForKey("Not available");
}

void BuildingBuyPopupLayer::clickBuy(engine::Ref*) {
    // The token carries the quantity on display at the moment of the press, with the type and id
    // the popup was opened for.
    send(ActionToken::buy(m_type, m_id, m_quantity));
}

void BuildingBuyPopupLayer::clickSell(engine::Ref*) {
    send(ActionToken::sell(m_type, m_id, m_quantity));
}

void BuildingBuyPopupLayer::send(const std::string& token) {
    // Leaving the parent can drop the last reference to the popup while this method, called from
    // one of its own buttons, is still running; this one holds it until the method returns.
    engine::RefPtr<BuildingBuyPopupLayer> keep(this);
    // The popup does not end the overlay itself, as it is gone by the time of the answer; the
    // opener's callback has to do so.
    if (MainView* view = MainView::runningMainView()) view->loadingStart(true);
    GameData::getInstance()->getBuildingBuyInfo(m_callback, token);
    // Comes last, after m_callback has been handed over.
    removeFromParentAndCleanup(true);
}
