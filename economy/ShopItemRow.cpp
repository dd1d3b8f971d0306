/*
 * Builds one shop row from an entry of the shop document and carries a purchase from the tap on
 * Buy to the redrawn figures. The parts are laid out from the top of a 180-high box. Of the entry
 * itself the row keeps the index and the item id, and it looks the rest up in GameData again when
 * needed. A purchase goes through doBuyItem, the confirm dialog, confirmPurchase and
 * doResponseBuyItem, which reads the answer from m_shopBuyDoc and calls the refresh callback last.
 * The radar's countdown runs beside this, on a one-second schedule started in onEnter.
 */
#include "economy/ShopItemRow.h"

#include <array>
#include <string>

#include "core/BindAlive.h"
#include "core/BuilderPrice.h"
#include "core/GameData.h"
#include "core/VtCommonUtils.h"
#include "core/VtLangHandler.h"
#include "economy/ShopSpItemPopup.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "scenes/MainView.h"
#include "ui/ColorRole.h"
#include "ui/Common.h"
#include "ui/CommonButton.h"
#include "ui/CommonLayer.h"
#include "ui/ScreenLabel.h"

namespace {

constexpr const char* kBoxImage = "image/common/box/box1.png";
constexpr engine::Rect kBoxRect{0.0f, 0.0f, 640.0f, 80.0f};
// The stretchable middle of the 640 x 80 picture, which leaves a border of 36 on each side (36 +
// 568 + 36 = 640 and 36 + 8 + 36 = 80). At a row height of 180 the middle grows from 8 to 108 and
// the corners keep their shape.
constexpr engine::Rect kBoxCentre{36.0f, 36.0f, 568.0f, 8.0f};
constexpr engine::Size kBoxSize{640.0f, 180.0f};
constexpr const char* kCashIcon = "image/common/icon_cash.png";
constexpr const char* kBuyImageBase = "image/common/btn_04";

// The "Drop" values are distances down from the top of the row, while positions count up from the
// bottom: a drop of 75 in a 180-high row puts the picture at y 105, and the two price lines, with
// drops of 90 and 120, stand at y 90 and y 60.
constexpr float kPictureX = 90.0f;
constexpr float kPictureDrop = 75.0f;
constexpr float kNameX = 160.0f;
constexpr float kNameDrop = 50.0f;
constexpr float kNameFontSize = 25.0f;
constexpr float kNarrowNameFontSize = 20.0f;
constexpr float kNameWidest = 320.0f;
constexpr float kIconX = 180.0f;
constexpr float kPriceX = 200.0f;
constexpr float kPriceDrop = 90.0f;
constexpr float kNewPriceDrop = 120.0f;
constexpr float kStrikeX = 155.0f;
constexpr float kStrikeDrop = 88.0f;
constexpr float kStrikeStretch = 13.0f;
constexpr float kDiscountX = 293.0f;
constexpr float kPriceFontSize = 20.0f;
constexpr float kDescriptionX = 40.0f;
constexpr float kDescriptionDrop = 150.0f;
constexpr float kDescriptionFontSize = 18.0f;
constexpr float kDescriptionWidth = 560.0f;
constexpr float kRadarX = 600.0f;
constexpr float kHoldX = 160.0f;
constexpr float kHoldFontSize = 20.0f;
constexpr float kBuyX = 545.0f;
constexpr float kBuyDrop = 77.0f;
constexpr int kBuyFontSize = 25;
constexpr float kRadarSeconds = 1.0f;

constexpr int kCoinRefillItemId = 9;
constexpr int kBuilderItemId = BuilderPrice::kItemId;
constexpr int kMostBuilders = BuilderPrice::kMostBuilders;
constexpr std::array<int, 3> kOneTimeItems = {28, 29, 31};
// Both ends belong to the range: 14 and 17 open the popup, 13 and 18 go through the ordinary
// purchase.
constexpr int kFirstSpecialItem = 14;
constexpr int kLastSpecialItem = 17;
constexpr const char* kUnitEffect = "UNIT";
constexpr engine::Vec2 kLeftMiddle{0.0f, 0.5f};

bool isOneTime(int itemId) {
    for (int item : kOneTimeItems) {
        if (item == itemId) return true;
    }
    return false;
}

// The row's entry of the stored shop document, or null once the document lacks it.
const rapidjson::Value& storedEntry(unsigned index) {
    // Static because the function returns a reference, so the null value has to outlive the call.
    static const rapidjson::Value null;
    const rapidjson::Value& items = jsonMember(GameData::getInstance()->m_shopDoc, "shop_data");
    // An index equal to the size is already outside: with 5 entries, 4 is the last that is found.
    // The test also serves the later lookups by m_index, when the document may no longer be the
    // one the row was built from.
    if (!items.IsArray() || index >= items.Size()) return null;
    return items[index];
}

// The held count after its caption, as in "<item_hold>: 2". The builder item gets " / " and the
// most builders appended, so the player sees how many are left to buy.
std::string holdText(int itemId, int32_t count) {
    return VtLangHandler::valueForKey("item_hold") + ": " + std::to_string(count) +
           (itemId == kBuilderItemId ? " / " + std::to_string(kMostBuilders) : "");
}

std::string radarText(int32_t seconds) {
    return VtLangHandler::valueForKey("remain_time") + " " +
           VtCommonUtils::secToTimeString(seconds, true);
}

// Read afresh from the user info at every call; the row keeps no countdown of its own.
int32_t radarTime() {
    return GameData::getInt_json(GameData::getInstance()->userInfo(), "radar_time");
}

engine::Sprite* cashIcon(engine::Node* row, float x, float y) {
    engine::Sprite* icon = spriteOrPlaceholder(kCashIcon);
    icon->setPosition(x, y);
    row->addChild(icon);
    return icon;
}

// Anchored at its left middle, so a longer price grows to the right, away from the cash icon. The
// digits come from std::to_string and carry no thousands separators.
engine::Label* priceLabel(engine::Node* row, int64_t price, float y) {
    return ScreenLabel::coloured(
        ScreenLabel::label(std::to_string(price), kNumberFont, kPriceFontSize, kLeftMiddle,
                           engine::Vec2(kPriceX, y), row),
        ColorRole::kCaption);
}

}  // namespace

ShopItemRow* ShopItemRow::create(unsigned index, std::function<void()> onBought) {
    auto* row = new ShopItemRow;
    return engine::autoreleaseIfInitialized(row, row->initRow(index, std::move(onBought)));
}

bool ShopItemRow::initRow(unsigned index, std::function<void()> onBought) {
    // The one step that can fail the row. From here on initRow returns true, even when the Buy
    // button could not be made.
    if (!initWithFile(kBoxImage, kBoxRect, kBoxCentre)) return false;
    setContentSize(kBoxSize);
    m_index = index;
    m_onBought = std::move(onBought);
    const rapidjson::Value& entry = storedEntry(index);
    m_itemId = GameData::getInt_json(entry, "item_id");
    const int32_t count = GameData::getInt_json(entry, "item_count");
    int64_t price = GameData::getInt_json(entry, "price");
    int64_t original = GameData::getInt_json(entry, "price_origin");
    // A builder's price depends on how many are held, so the price and the original price both go
    // through priceOf with the same count. Converting one alone would make addPrice see a
    // difference and show a discount that is not there.
    if (m_itemId == kBuilderItemId) {
        price = BuilderPrice::priceOf(price, count);
        original = BuilderPrice::priceOf(original, count);
    }

    engine::Sprite* picture =
        spriteOrPlaceholder("image/store/store_item" + std::to_string(m_itemId) + ".png");
    picture->setPosition(kPictureX, kBoxSize.height - kPictureDrop);
    addChild(picture);
    addName(GameData::getString_json(entry, "item_name"));
    if (isOffered(count)) {
        addPrice(price, original, GameData::getInt_json(entry, "discount_rate"));
    }
    addDescription(GameData::getString_json(entry, "item_description"));
    if (m_itemId == kRadarItemId && radarTime() > 0) addRadarLabel(radarTime());
    // Items without this flag leave m_holdLabel null, and doResponseBuyItem then skips the update
    // of the count.
    if (GameData::getInt_json(entry, "item_flag") == 1) addHoldLabel(count);
    addBuyButton(count);
    return true;
}

// Decides both whether a price is shown and whether Buy is enabled, so the two agree. Item 28 is
// offered at count 0 but not at 1; an item that is neither the builder nor a one-time item is
// offered at any count.
bool ShopItemRow::isOffered(int32_t count) const {
    if (m_itemId == kBuilderItemId) return count < kMostBuilders;
    if (isOneTime(m_itemId)) return count < 1;
    return true;
}

// The width is measured at font size 25 first, and a name wider than 320 drops to size 20. There
// is one such step and no second measurement.
void ShopItemRow::addName(const std::string& name) {
    engine::Label* label = ScreenLabel::text(
        name, kNameFontSize, kLeftMiddle, engine::Vec2(kNameX, kBoxSize.height - kNameDrop), this);
    if (label->getContentSize().width > kNameWidest) label->setFontSize(kNarrowNameFontSize);
}

// Equal prices give a single line with the original price. Otherwise the original stays on the
// upper line with the strike and the discount rate, and the price to pay goes on a second line.
void ShopItemRow::addPrice(int64_t price, int64_t original, int32_t discountRate) {
    const float top = kBoxSize.height;
    cashIcon(this, kIconX, top - kPriceDrop);
    m_priceLabel = priceLabel(this, original, top - kPriceDrop);
    if (price == original) return;

    // The old price struck through, the new one below it.
    engine::Label* strike =
        ScreenLabel::coloured(ScreenLabel::label("-", kNumberFont, kPriceFontSize, kLeftMiddle,
                                                 engine::Vec2(kStrikeX, top - kStrikeDrop), this),
                              engine::Color3B::RED);
    // The strike is a single "-" stretched 13 times in width. Its anchor is the left middle, so it
    // grows to the right from x 155, across the icon and the old price.
    strike->setScaleX(kStrikeStretch);
    cashIcon(this, kIconX, top - kNewPriceDrop);
    // From here m_priceLabel means the lower label, the price to pay. doResponseBuyItem writes the
    // builder's next price into it, and the struck price stays untouched.
    m_priceLabel = priceLabel(this, price, top - kNewPriceDrop);
    ScreenLabel::coloured(
        ScreenLabel::text("(" + std::to_string(discountRate) + "% OFF)", kPriceFontSize,
                          kLeftMiddle, engine::Vec2(kDiscountX, top - kPriceDrop), this),
        engine::Color3B::RED);
}

void ShopItemRow::addDescription(const std::string& description) {
    const engine::Vec2 position(kDescriptionX, kBoxSize.height - kDescriptionDrop);
    // The refill's text ends with the player's own refill_coin amount, so it comes partly from the
    // user info and not from the shop entry alone.
    if (m_itemId == kCoinRefillItemId) {
        const std::string refill = VtCommonUtils::addCommas(
            GameData::getInt64_json(GameData::getInstance()->userInfo(), "refill_coin"), false);
        ScreenLabel::coloured(ScreenLabel::text(description + ": $ " + refill, kDescriptionFontSize,
                                                kLeftMiddle, position, this),
                              ColorRole::kWin);
        return;
    }
    engine::Label* label = ScreenLabel::coloured(
        ScreenLabel::text(description, kDescriptionFontSize, kLeftMiddle, position, this),
        ColorRole::kHint);
    label->setHorizontalAlignment(engine::TextHAlignment::Left);
    label->setDimensions(kDescriptionWidth, 0.0f);
}

// Anchored at the right middle, so the text ends at x 600 however long the time is.
void ShopItemRow::addRadarLabel(int32_t seconds) {
    m_radarLabel = ScreenLabel::coloured(
        ScreenLabel::text(radarText(seconds), kDescriptionFontSize, engine::Vec2(1.0f, 0.5f),
                          engine::Vec2(kRadarX, getContentSize().height - kDescriptionDrop), this),
        ColorRole::kHint);
}

void ShopItemRow::addHoldLabel(int32_t count) {
    m_holdLabel = ScreenLabel::text(holdText(m_itemId, count), kHoldFontSize, kLeftMiddle,
                                    engine::Vec2(kHoldX, 0.0f));
    // The anchor is at half height, so this puts the lower edge of the label at 0 before
    // addChildRow takes it.
    m_holdLabel->setPositionY(m_holdLabel->getContentSize().height / 2.0f);
    CommonLayer::addChildRow(this, m_holdLabel, 0.0f);
}

// An item that is not offered still shows the button, but disabled. If the button cannot be
// created the row simply has none.
void ShopItemRow::addBuyButton(int32_t count) {
    CommonButton* buy = CommonButton::create(VtLangHandler::valueForKey("BUY"), kBuyImageBase,
                                             bindAlive(this, [this](engine::Ref*) { doBuyItem(); }),
                                             kBuyFontSize, 0, false);
    if (!buy) return;
    // Placed from the top, which the held count below has not moved.
    buy->setPosition(kBuyX, getContentSize().height - kBuyDrop);
    buy->setEnabled(isOffered(count));
    addChild(buy);
}

void ShopItemRow::onEnter() {
    engine::Scale9Sprite::onEnter();
    if (m_itemId == kRadarItemId && radarTime() >= 1) {
        schedule(&ShopItemRow::scheduleRadarTime, kRadarSeconds);
    }
}

// Creates the label if initRow found no time left and so made none. When the time runs out the
// label is hidden, not removed, and can be shown again if radar_time rises.
void ShopItemRow::scheduleRadarTime(float) {
    const int32_t seconds = radarTime();
    if (seconds > 0) {
        if (!m_radarLabel) addRadarLabel(seconds);
        m_radarLabel->setString(radarText(seconds));
        m_radarLabel->setVisible(true);
    } else if (m_radarLabel) {
        m_radarLabel->setVisible(false);
    }
}

// Does nothing without a running main view, which both the popup and the confirm dialog need. The
// ordinary path sends nothing yet: confirmPurchase does that once the player agrees.
void ShopItemRow::doBuyItem() {
    MainView* view = MainView::runningMainView();
    if (!view) return;
    if (m_itemId >= kFirstSpecialItem && m_itemId <= kLastSpecialItem) {
        if (ShopSpItemPopup* popup = ShopSpItemPopup::create(m_itemId)) {
            popup->setPosition(0.0f, 0.0f);
            modalLayer(popup);
            view->getCanvas()->addChild(popup, MainView::kPopupZOrder);
        }
        return;
    }
    MainView::showConfirm(GameData::getString_json(storedEntry(m_index), "item_name"),
                          VtLangHandler::valueForKey("item_buy_?"),
                          bindAlive(this, [this] { confirmPurchase(); }));
}

// The loading display started here is ended at the top of doResponseBuyItem, before the result is
// looked at, so a failed request ends it too.
void ShopItemRow::confirmPurchase() {
    if (MainView* view = MainView::runningMainView()) view->loadingStart(true);
    MainView::sendPurchase(m_itemId, bindAlive(this, &ShopItemRow::doResponseBuyItem));
}

// Success has two levels: ok is the flag the request reports, and result_code 0 in the answer
// means the item was bought. Without ok, or without a main view, nothing on the row changes and
// the refresh callback is not called.
void ShopItemRow::doResponseBuyItem(bool ok) {
    MainView* view = MainView::runningMainView();
    if (view) view->loadingEnd(nullptr);
    if (!ok || !view) return;
    const bool unitBox =
        GameData::getString_json(storedEntry(m_index), "effect_type") == kUnitEffect;
    const rapidjson::Document& answer = GameData::getInstance()->m_shopBuyDoc;
    const bool bought = GameData::getInt_json(answer, "result_code") == 0;
    if (bought && m_holdLabel) {
        const int32_t count = GameData::getInt_json(jsonMember(answer, "shop_data"), "item_count");
        MainView::setShopItemCount(m_itemId, count);
        m_holdLabel->setString(holdText(m_itemId, count));
        // The next builder costs a different amount, so the price is worked out again from the
        // stored base price and the new count.
        if (m_itemId == kBuilderItemId && m_priceLabel) {
            m_priceLabel->setString(std::to_string(BuilderPrice::priceOf(
                GameData::getInt_json(storedEntry(m_index), "price"), count)));
        }
    }
    if (unitBox && bought) {
        // The main scene takes the figures once the box is open; the cash shown here is
        // refreshed now, so it takes them at once.
        GameData::getInstance()->mergeUserInfo(answer);
        view->renderLottoDragon(m_itemId);
    } else {
        // Also reached when the answer came but its result_code is not 0, for unit boxes as well.
        view->doResponseBuyItem(true);
    }
    // Last on purpose: for a unit box the callback has to read the user info after mergeUserInfo
    // has stored the new cash.
    if (m_onBought) m_onBought();
}

void ShopItemRow::doUseItem() {
    GameData::getInstance()->getDoUseItemProcInfo(bindAlive(this, &ShopItemRow::doResponseUseItem),
                                                  m_itemId);
}

void ShopItemRow::doResponseUseItem(bool ok) {
    if (!ok || GameData::getInstance()->getResultCode() != 0) return;
    if (MainView* view = MainView::runningMainView()) view->refresh_pTopUserInfoLayer();
}
