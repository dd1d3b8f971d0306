/*
 * Tells the player which resource ran short and, for most kinds in its table, offers to refill it.
 * The table gives each listed kind its texts, its offer row and its way of pricing. The build
 * looks the row up from m_kind, so create() must set that before initFailure() runs. The kind
 * doubles as the item id when name or price come from the shop data. The two buttons lead to
 * recharge() and goToHospital(), which detach the popup before calling back.
 */
#include "popups/FailurePopup.h"

#include <array>
#include <string>

#include "core/BindAlive.h"
#include "core/GameData.h"
#include "core/VtCommonUtils.h"
#include "core/VtLangHandler.h"
#include "engine/Label.h"
#include "engine/RefPtr.h"
#include "engine/Scale9Sprite.h"
#include "ui/ColorRole.h"
#include "ui/Common.h"
#include "ui/CommonButton.h"

namespace {

// What the offer row of a kind names.
enum class OfferRow {
    kNone,           // no offer at all
    kCoinRefill,     // the coins of the refill, then "Recharge"
    kPointRecharge,  // "PointRecharge"
    kShopItem,       // the shop item's name
};

// A kind's texts and offer; a kind missing here shows the plain failure title, no text and the
// shop item of its id.
struct KindRow {
    int kind;
    const char* titleKey;
    // An empty string, not null, stands for no text, since addText() reads its first character.
    const char* textKey;
    OfferRow offer;
    // True shows kFixedPrice, false the price listed for the shop item. It has no effect on a kind
    // without an offer.
    bool fixedPrice;
};

// A new row needs the size raised with it: a ninth row does not compile in an array of 8. A size
// larger than the list would leave zeroed rows with null keys, which a kind of 0 would match.
constexpr std::array<KindRow, 8> kKinds = {{
    {FailurePopup::kKindCoin, "failure_gold_title", "failure_gold_desc", OfferRow::kCoinRefill,
     true},
    {FailurePopup::kKindEnergy, "failure", "failure_mission_energy_desc", OfferRow::kShopItem,
     false},
    {FailurePopup::kKindStamina, "failure", "failure_stamina_desc", OfferRow::kShopItem, false},
    {FailurePopup::kKindHealth, "failure_health_title", "failure_health_desc", OfferRow::kShopItem,
     false},
    {FailurePopup::kKindTeamBattlePoint, "failure_battle_point_title", "failure_battle_point_desc",
     OfferRow::kPointRecharge, true},
    {FailurePopup::kKindClanWarPoint, "failure_battle_point_title", "failure_battle_point_desc",
     OfferRow::kPointRecharge, true},
    {FailurePopup::kKindArenaPoint, "failure_battle_point_title", "failure_battle_point_desc",
     OfferRow::kPointRecharge, true},
    {FailurePopup::kKindCash, "failure_cash_title", "failure_cash_desc", OfferRow::kNone, false},
}};
// The 0 is never compared, because this row is returned after the search has failed. The shop
// lookups use m_kind instead, so an unlisted kind 30 offers item 30.
constexpr KindRow kOtherKind{0, "failure", "", OfferRow::kShopItem, false};

constexpr engine::Vec2 kTextPosition{30.0f, 690.0f};
constexpr engine::Size kTextSize{580.0f, 400.0f};
constexpr float kTextFontSize = 25.0f;
constexpr float kHospitalStripY = 310.0f;
constexpr float kRowFontSize = 25.0f;
constexpr float kRowX = 60.0f;
constexpr float kOfferRowY = 100.0f;
constexpr float kPointRechargeY = 95.0f;
constexpr float kRechargeGap = 10.0f;
constexpr float kCostY = 60.0f;
constexpr const char* kButtonImageBase = "image/common/btn_01";
constexpr int kButtonFontSize = 25;
constexpr float kButtonX = 530.0f;

// The first match wins. The result refers to constant data that outlives the popup, so callers can
// hold it.
const KindRow& rowOf(int kind) {
    for (const KindRow& row : kKinds) {
        if (row.kind == kind) return row;
    }
    return kOtherKind;
}

// The first shop item whose item_id is itemId, or the shared null.
const rapidjson::Value& shopItem(const rapidjson::Value& shopData, int itemId) {
    // Data that is not an array, such as a null value, is not searched and ends at the shared
    // null.
    if (shopData.IsArray()) {
        for (const rapidjson::Value& item : shopData.GetArray()) {
            if (getInt(GameData::getSubDictionary_json(item, "item_id")) == itemId) return item;
        }
    }
    // Static, because a reference is returned and must stay valid after the call; failed lookups
    // share this one null value.
    static const rapidjson::Value kNoItem;
    return kNoItem;
}

// With the left middle as anchor, x is where the text begins, which lets addOfferRow() work out
// where it ends. The caller attaches the label.
engine::Label* rowLabel(const std::string& text, const std::string& font, float x, float y) {
    engine::Label* label = engine::Label::create(text, font, kRowFontSize);
    label->setTextColor(ColorRole::kWin);
    label->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
    label->setPosition(x, y);
    return label;
}

}  // namespace

FailurePopup* FailurePopup::create(engine::Size canvasSize, int kind, const Offer& offer,
                                   RechargeCallback onRecharge, HospitalCallback onHospital) {
    // Either callback may be empty: both are tested before they are called.
    auto* popup = new FailurePopup;
    popup->m_kind = kind;
    popup->m_onRecharge = std::move(onRecharge);
    popup->m_onHospital = std::move(onHospital);
    return engine::autoreleaseIfInitialized(popup, popup->initFailure(canvasSize, offer));
}

bool FailurePopup::initFailure(engine::Size canvasSize, const Offer& offer) {
    if (!initFrame(canvasSize, kDarkCover)) return false;
    const KindRow& row = rowOf(m_kind);
    addTitleBar(getBox(), VtLangHandler::valueForKey(row.titleKey));
    addText(row.textKey);
    // This kind gets a second strip, so the player can choose between the hospital and the
    // recharge offer.
    if (m_kind == kKindHealth) addHospitalShortcut();
    if (row.offer != OfferRow::kNone) addRechargeOffer(offer);
    addCloseButton(VtLangHandler::valueForKey("CLOSE"));
    return true;
}

void FailurePopup::addText(const char* textKey) {
    // The empty key of an unlisted kind is not looked up; it gives an empty label.
    const std::string text = *textKey ? VtLangHandler::valueForKey(textKey) : std::string();
    engine::Label* label = engine::Label::create(text, textFont(), kTextFontSize, kTextSize,
                                                 engine::TextHAlignment::Left);
    label->setAnchorPoint(engine::Vec2(0.0f, 1.0f));
    label->setPosition(kTextPosition);
    getBox()->addChild(label);
}

void FailurePopup::addHospitalShortcut() {
    engine::Scale9Sprite* strip = addStrip(getBox());
    // Both strips come from addStrip(), so this one is moved to its own height to stand apart from
    // the offer strip.
    strip->setPositionY(kHospitalStripY);
    const float middle = strip->getContentSize().height * 0.5f;
    strip->addChild(rowLabel(VtLangHandler::valueForKey("go_hospital"), textFont(), kRowX, middle));

    m_hospitalButton = CommonButton::create(
        VtLangHandler::valueForKey("Move"), kButtonImageBase,
        bindAlive(this, [this](engine::Ref*) { goToHospital(); }), kButtonFontSize, 0);
    // Without its button the strip keeps its text and the rest of the popup is still built.
    if (!m_hospitalButton) return;
    m_hospitalButton->setPosition(kButtonX, middle);
    strip->addChild(m_hospitalButton);
}

void FailurePopup::addRechargeOffer(const Offer& offer) {
    engine::Scale9Sprite* strip = addStrip(getBox());
    addOfferRow(strip, offer);

    std::string price;
    // The points and the coins have a fixed price, so the shop data is not searched for them here.
    if (rowOf(m_kind).fixedPrice) {
        price = std::to_string(kFixedPrice);
    } else {
        const rapidjson::Value& item = shopItem(offer.shopData, m_kind);
        // Without the item, or without a price, the cost stays empty.
        const int32_t listed = getInt(GameData::getSubDictionary_json(item, "price"));
        // A price of 0 is a real price and shows as "0"; a negative number leaves the text empty.
        if (listed >= 0) price = std::to_string(listed);
    }
    // Called even with an empty price, so the cost line is added in either case.
    addCostLine(strip, kCostY, price);

    m_rechargeButton = CommonButton::create(VtLangHandler::valueForKey("OK"), kButtonImageBase,
                                            bindAlive(this, [this](engine::Ref*) { recharge(); }),
                                            kButtonFontSize, 0);
    if (!m_rechargeButton) return;
    m_rechargeButton->setPosition(kButtonX, strip->getContentSize().height * 0.5f);
    strip->addChild(m_rechargeButton);
}

void FailurePopup::addOfferRow(engine::Node* strip, const Offer& offer) {
    switch (rowOf(m_kind).offer) {
        case OfferRow::kCoinRefill: {
            engine::Label* coins =
                rowLabel("$ " + VtCommonUtils::addCommas(offer.refillCoin, false), kNumberFont,
                         kRowX, kOfferRowY);
            strip->addChild(coins);
            // The anchor is at the left edge, so position plus width is the right edge. Coins 120
            // wide from x = 60 end at 180, and the word after them starts at 190, however long the
            // amount is.
            const float right = coins->getPositionX() + coins->getContentSize().width;
            strip->addChild(rowLabel(VtLangHandler::valueForKey("Recharge"), textFont(),
                                     right + kRechargeGap, kOfferRowY));
            return;
        }
        case OfferRow::kPointRecharge:
            strip->addChild(rowLabel(VtLangHandler::valueForKey("PointRecharge"), textFont(), kRowX,
                                     kPointRechargeY));
            return;
        case OfferRow::kShopItem:
            strip->addChild(
                rowLabel(GameData::getString_json(shopItem(offer.shopData, m_kind), "item_name"),
                         textFont(), kRowX, kOfferRowY));
            return;
        // Not reached from initFailure(), which adds no strip for this case; it is listed so that
        // the switch names each enumerator.
        case OfferRow::kNone:
            return;
    }
}

// The callback and m_kind are both read after the removal, which may drop the last other
// reference, so the local one must be taken first. The kind tells the receiver what to recharge.
void FailurePopup::recharge() {
    engine::RefPtr<FailurePopup> keep(this);
    removeFromParentAndCleanup(true);
    if (m_onRecharge) m_onRecharge(m_kind);
}

// Keeps the same order as recharge(): hold, detach, call. The popup is out of the scene before the
// callback moves the player elsewhere.
void FailurePopup::goToHospital() {
    engine::RefPtr<FailurePopup> keep(this);
    removeFromParentAndCleanup(true);
    if (m_onHospital) m_onHospital();
}
