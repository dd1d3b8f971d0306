#include "popups/FailurePopup.h"

#include <array>
#include <string>

#include "core/BindAlive.h"
#include "core/GameData.h"
#include "core/VtLangHandler.h"
#include "engine/Label.h"
#include "engine/RefPtr.h"
#include "engine/Scale9Sprite.h"
#include "engine/WeakRef.h"
#include "ui/Common.h"
#include "ui/CommonButton.h"

namespace {

// The texts of each kind; a kind missing here shows the plain failure title and no text.
struct KindTexts {
    int kind;
    const char* titleKey;
    const char* textKey;
};

constexpr std::array<KindTexts, 8> kKindTexts = {{
    {FailurePopup::kKindCoin, "failure_gold_title", "failure_gold_desc"},
    {FailurePopup::kKindEnergy, "failure", "failure_mission_energy_desc"},
    {FailurePopup::kKindStamina, "failure", "failure_stamina_desc"},
    {FailurePopup::kKindHealth, "failure_health_title", "failure_health_desc"},
    {FailurePopup::kKindTeamBattlePoint, "failure_battle_point_title", "failure_battle_point_desc"},
    {FailurePopup::kKindClanWarPoint, "failure_battle_point_title", "failure_battle_point_desc"},
    {FailurePopup::kKindArenaPoint, "failure_battle_point_title", "failure_battle_point_desc"},
    {FailurePopup::kKindCash, "failure_cash_title", "failure_cash_desc"},
}};
constexpr KindTexts kDefaultTexts{0, "failure", ""};

constexpr engine::Vec2 kTextPosition{30.0f, 690.0f};
constexpr engine::Size kTextSize{580.0f, 400.0f};
constexpr float kTextFontSize = 25.0f;
constexpr float kHospitalStripY = 310.0f;
constexpr float kRowFontSize = 25.0f;
constexpr engine::Color4B kRowColour{138, 255, 24, 255};
constexpr float kRowX = 60.0f;
constexpr float kOfferRowY = 100.0f;
constexpr float kCostY = 60.0f;
constexpr const char* kButtonImageBase = "image/common/btn_01";
constexpr int kButtonFontSize = 25;
constexpr float kButtonX = 530.0f;

const KindTexts& textsOf(int kind) {
    for (const KindTexts& texts : kKindTexts) {
        if (texts.kind == kind) return texts;
    }
    return kDefaultTexts;
}

// The first shop item whose item_id is itemId, or the shared null.
const rapidjson::Value& shopItem(const rapidjson::Value& shopData, int itemId) {
    if (shopData.IsArray()) {
        for (const rapidjson::Value& item : shopData.GetArray()) {
            if (getInt(GameData::getSubDictionary_json(item, "item_id")) == itemId) return item;
        }
    }
    static const rapidjson::Value kNoItem;
    return kNoItem;
}

engine::Label* rowLabel(const std::string& text, float y) {
    engine::Label* label = PopupFrame::textLabel(text, kRowFontSize);
    label->setTextColor(kRowColour);
    label->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
    label->setPosition(kRowX, y);
    return label;
}

}  // namespace

FailurePopup* FailurePopup::create(engine::Size canvasSize, int kind,
                                   const rapidjson::Value& shopData, RechargeCallback onRecharge,
                                   HospitalCallback onHospital) {
    auto* popup = new FailurePopup;
    popup->m_kind = kind;
    popup->m_onRecharge = std::move(onRecharge);
    popup->m_onHospital = std::move(onHospital);
    return engine::autoreleaseIfInitialized(popup, popup->initFailure(canvasSize, shopData));
}

bool FailurePopup::isBattlePointKind(int kind) {
    return kind == kKindTeamBattlePoint || kind == kKindClanWarPoint || kind == kKindArenaPoint;
}

bool FailurePopup::initFailure(engine::Size canvasSize, const rapidjson::Value& shopData) {
    if (!initFrame(canvasSize, kDarkCover)) return false;
    const KindTexts& texts = textsOf(m_kind);
    addTitleBar(getBox(), VtLangHandler::valueForKey(texts.titleKey));
    addText(texts.textKey);
    if (m_kind == kKindHealth) addHospitalShortcut();
    if (isBattlePointKind(m_kind)) addRechargeOffer(shopData);
    addCloseButton(VtLangHandler::valueForKey("CLOSE"));
    return true;
}

void FailurePopup::addText(const char* textKey) {
    const std::string text = *textKey ? VtLangHandler::valueForKey(textKey) : std::string();
    engine::Label* label = engine::Label::create(text, textFont(), kTextFontSize, kTextSize,
                                                 engine::TextHAlignment::Left);
    label->setAnchorPoint(engine::Vec2(0.0f, 1.0f));
    label->setPosition(kTextPosition);
    getBox()->addChild(label);
}

void FailurePopup::addHospitalShortcut() {
    engine::Scale9Sprite* strip = addStrip(getBox());
    strip->setPositionY(kHospitalStripY);
    const float middle = strip->getContentSize().height * 0.5f;
    strip->addChild(rowLabel(VtLangHandler::valueForKey("go_hospital"), middle));

    m_hospitalButton = CommonButton::create(
        VtLangHandler::valueForKey("Move"), kButtonImageBase,
        bindAlive(this, [this](engine::Ref*) { goToHospital(); }), kButtonFontSize, 0);
    if (!m_hospitalButton) return;
    m_hospitalButton->setPosition(kButtonX, middle);
    strip->addChild(m_hospitalButton);
}

void FailurePopup::addRechargeOffer(const rapidjson::Value& shopData) {
    const rapidjson::Value& item = shopItem(shopData, m_kind);
    const int32_t price = getInt(GameData::getSubDictionary_json(item, "price"));

    engine::Scale9Sprite* strip = addStrip(getBox());
    strip->addChild(rowLabel(GameData::getString_json(item, "item_name"), kOfferRowY));
    addCostLine(strip, kCostY, price < 0 ? std::string() : std::to_string(price));

    m_rechargeButton = CommonButton::create(VtLangHandler::valueForKey("OK"), kButtonImageBase,
                                            bindAlive(this, [this](engine::Ref*) { recharge(); }),
                                            kButtonFontSize, 0);
    if (!m_rechargeButton) return;
    m_rechargeButton->setPosition(kButtonX, strip->getContentSize().height * 0.5f);
    strip->addChild(m_rechargeButton);
}

void FailurePopup::recharge() {
    engine::RefPtr<FailurePopup> keep(this);
    removeFromParentAndCleanup(true);
    if (m_onRecharge) m_onRecharge(m_kind);
}

void FailurePopup::goToHospital() {
    engine::RefPtr<FailurePopup> keep(this);
    removeFromParentAndCleanup(true);
    if (m_onHospital) m_onHospital();
}
