/*
 * Draws the confirm popup for building or upgrading a clan wonder and turns a tap on its button
 * into an action token for the opener. create runs renderInit, which sets up the frame, stores the
 * arguments, reads the wonder's record from the clan document and then fills the box from top to
 * bottom. The level read there is shared state: it decides between build and upgrade wording,
 * which effect lines show and where they stand. The record itself is not kept, so later changes to
 * the document do not reach an open popup.
 */
#include "clan/GuildWonderBuyPopupLayer.h"

#include <array>

#include "clan/GuildWonderEffect.h"
#include "core/ActionToken.h"
#include "core/BindAlive.h"
#include "core/GameData.h"
#include "core/TextFiller.h"
#include "core/VtCommonUtils.h"
#include "core/VtLangHandler.h"
#include "engine/Application.h"
#include "engine/Label.h"
#include "engine/RefPtr.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"
#include "ui/Common.h"
#include "ui/CommonButton.h"
#include "ui/NamePattern.h"
#include "ui/QuantityStepper.h"
#include "ui/ScreenLabel.h"

namespace {

constexpr float kQuestionY = 680.0f;
constexpr float kQuestionFontSize = 25.0f;
constexpr float kPictureY = 565.0f;
constexpr float kNameY = 485.0f;
constexpr float kNameFontSize = 20.0f;
constexpr int kTextZ = 2;
constexpr const char* kPicturePattern = "image/wonder/guild_wonder_%d.png";

constexpr float kLevelStripHeight = 80.0f;
constexpr float kLevelStripY = 370.0f;
constexpr engine::Vec2 kLevelTextPosition{320.0f, 50.0f};
constexpr float kLevelTextFontSize = 25.0f;
constexpr engine::Vec2 kDurationPosition{320.0f, 20.0f};
constexpr float kDurationFontSize = 18.0f;

constexpr float kCostStripHeight = 156.0f;
constexpr float kCostStripY = 158.0f;
constexpr engine::Vec2 kPricePosition{545.0f, 120.0f};
constexpr float kPriceFontSize = 25.0f;
// Relative to the price label's left edge, so the icon stands before the number.
constexpr float kPriceIconX = -17.0f;
constexpr const char* kCashIcon = "image/common/icon_cash.png";
constexpr const char* kOilIcon = "image/common/icon_oil.png";
constexpr float kBuyButtonX = 545.0f;
constexpr float kBuyButtonDrop = 20.0f;
constexpr int kButtonFontSize = 25;
constexpr float kLineFontSize = 20.0f;

// The four lines of the cost strip: level and effect now, level and effect after the step.
constexpr float kLineX = 40.0f;
constexpr float kNowLevelY = 130.0f;
constexpr float kNowEffectY = 100.0f;
constexpr float kNextLevelY = 60.0f;
constexpr float kNextEffectY = 30.0f;
// Before the first build only the next lines show, a little higher.
constexpr float kFirstLevelY = 95.0f;
constexpr float kFirstEffectY = 65.0f;
// Ids 100 to 199 put an icon before their effects.
constexpr int32_t kFirstIconWonder = 100;
constexpr int32_t kLastIconWonder = 199;
constexpr int32_t kLastCashIconWonder = 109;
// Lines with an icon move from x 40 to 75, which leaves room for the icon at 55.
constexpr float kIconEffectX = 75.0f;
constexpr float kEffectIconX = 55.0f;

// The result is a reference into GameData's clan document, so use it only while that document is
// unchanged; renderInit reads what it needs and lets it go.
const rapidjson::Value& recordOf(const std::string& typeText, const std::string& idText) {
    const auto& list =
        GameData::getSubDictionary_json(GameData::getInstance()->m_clanDoc, "wonder_list");
    return jsonMember(jsonMember(list, typeText), idText);
}

int32_t number(const rapidjson::Value& record, const char* member) {
    return GameData::getInt_json(record, member);
}

std::string levelLine(int32_t level) {
    return TextFiller::fill("%s: %d", {VtLangHandler::valueForKey("Level"), level});
}

// The label is created without a parent and added by hand so that it gets kTextZ. Its left-middle
// anchor makes the lines start at the same x whatever their length.
engine::Label* addLine(engine::Node* parent, const std::string& text, float y) {
    engine::Label* label =
        ScreenLabel::text(text, kLineFontSize, engine::Vec2(0.0f, 0.5f), engine::Vec2(kLineX, y));
    parent->addChild(label, kTextZ);
    return label;
}

void addEffectIcon(engine::Node* strip, const char* icon, float y) {
    engine::Sprite* sprite = spriteOrPlaceholder(icon);
    sprite->setPosition(kEffectIconX, y);
    strip->addChild(sprite);
}

}  // namespace

// renderInit's result decides whether the caller gets the popup or null, so a failed frame never
// reaches the opener.
GuildWonderBuyPopupLayer* GuildWonderBuyPopupLayer::create(int mode, const std::string& typeText,
                                                           const std::string& idText,
                                                           ActionCallback onAction) {
    auto* popup = new GuildWonderBuyPopupLayer;
    return engine::autoreleaseIfInitialized(
        popup, popup->renderInit(mode, typeText, idText, std::move(onAction)));
}

bool GuildWonderBuyPopupLayer::renderInit(int mode, const std::string& typeText,
                                          const std::string& idText, ActionCallback onAction) {
    const GameData* store = GameData::getInstance();
    // The frame comes first because the add functions below draw into its box; on failure nothing
    // else is set up.
    if (!initFrame(engine::Size(store->m_canvasWidth, store->m_canvasHeight), kClearCover))
        return false;
    m_onAction = std::move(onAction);
    m_wonderTypeText = typeText;
    m_wonderIdText = idText;
    m_mode = mode;
    m_qtyStep = 0;
    m_qty = 1;

    const rapidjson::Value& record = recordOf(typeText, idText);
    // Has to be read before the add functions run, as each of the next three chooses its texts by
    // m_level.
    m_level = number(record, "wonder_level");
    addHeading(record);
    addLevelStrip(record);
    addCostStrip(record);
    addCloseButton(VtLangHandler::valueForKey("CLOSE"));
    return true;
}

void GuildWonderBuyPopupLayer::addHeading(const rapidjson::Value& record) {
    engine::Sprite* box = getBox();
    const float middle = box->getContentSize().width / 2.0f;
    // A wonder below level 1 has not been built yet, so title and question speak of building; from
    // level 1 on they speak of upgrading.
    const bool first = m_level < 1;
    addTitleBar(box, VtLangHandler::valueForKey(first ? "build_title" : "upgrade_title"));
    ScreenLabel::text(VtLangHandler::valueForKey(first ? "do_you_build" : "do_you_upgrade"),
                      kQuestionFontSize, engine::Vec2(0.5f, 0.5f), engine::Vec2(middle, kQuestionY),
                      box);

    engine::Sprite* picture =
        spriteOrPlaceholder(NamePattern::numbered(kPicturePattern, number(record, "wonder_id")));
    picture->setPosition(middle, kPictureY);
    box->addChild(picture);
    box->addChild(ScreenLabel::text(GameData::getString_json(record, "wonder_name"), kNameFontSize,
                                    engine::Vec2(0.5f, 0.5f), engine::Vec2(middle, kNameY)),
                  kTextZ);
}

void GuildWonderBuyPopupLayer::addLevelStrip(const rapidjson::Value& record) {
    engine::Scale9Sprite* strip = addPanel(getBox(), kLevelStripHeight, kLevelStripY);
    const std::string level = VtLangHandler::valueForKey("Level");
    // Level 3 gives "Level 3 -> Level 4" in English, level 0 just "Level 1" since there is nothing
    // to upgrade from. The level is widened to 64 bits before 1 is added, so the sum cannot
    // overflow an int.
    const std::string text =
        m_level != 0
            ? TextFiller::fill("%s %s -> %s %s",
                               {level, VtCommonUtils::addCommas(int64_t{m_level}, false), level,
                                VtCommonUtils::addCommas(int64_t{m_level} + 1, false)})
            : TextFiller::fill("%s %s", {level, VtCommonUtils::addCommas(int64_t{1}, false)});
    ScreenLabel::text(text, kLevelTextFontSize, engine::Vec2(0.5f, 0.5f), kLevelTextPosition,
                      strip);
    // upgrade_time is taken as seconds and formatted for the device's current language.
    const std::string duration = VtCommonUtils::secToTimeString(
        number(record, "upgrade_time"), engine::Application::instance().currentLanguage(), false);
    ScreenLabel::text(
        TextFiller::fill("%s: %s", {VtLangHandler::valueForKey("Upgrade Time"), duration}),
        kDurationFontSize, engine::Vec2(0.5f, 0.5f), kDurationPosition, strip);
}

void GuildWonderBuyPopupLayer::addCostStrip(const rapidjson::Value& record) {
    engine::Scale9Sprite* strip = addPanel(getBox(), kCostStripHeight, kCostStripY);
    // Kept in a member so that getPrice returns the same number that the label shows.
    m_price = number(record, "cash");
    m_priceLabel =
        ScreenLabel::label(VtCommonUtils::addCommas(int64_t{m_price}, false), kNumberFont,
                           kPriceFontSize, engine::Vec2(0.5f, 0.5f), kPricePosition, strip);
    engine::Sprite* icon = spriteOrPlaceholder(kCashIcon);
    // The price label is already made here, so its real height can centre the icon; as a child the
    // icon also moves with the label.
    icon->setPosition(kPriceIconX, m_priceLabel->getContentSize().height / 2.0f);
    m_priceLabel->addChild(icon);

    addEffectLines(strip, record);

    CommonButton* buy = CommonButton::create(
        VtLangHandler::valueForKey(m_level == 0 ? "Build" : "Upgrade"),
        bindAlive(this, &GuildWonderBuyPopupLayer::clickBuy), kButtonFontSize, 0);
    // For a strip 156 high this is 78 - 20 = 58, below the price at 120 in the same column.
    buy->setPosition(kBuyButtonX, strip->getContentSize().height / 2.0f - kBuyButtonDrop);
    strip->addChild(buy, kTextZ);
}

void GuildWonderBuyPopupLayer::addEffectLines(engine::Node* strip, const rapidjson::Value& record) {
    const int32_t id = number(record, "wonder_id");
    const std::string description = GameData::getString_json(record, "description");
    const int32_t effect = number(record, "effect_value");
    // Captures by reference, which is fine only because it is called within this function; do not
    // store it or hand it to a callback.
    const auto effectAt = [&](int32_t level) {
        return GuildWonderEffect::text(description, id, level, effect,
                                       GuildWonderEffect::Where::Popup);
    };
    // All four lines are created whatever the level, and the branches below only hide or move
    // them. At level 3 they read level 3 and its effect, then level 4 and its effect.
    engine::Label* nowLevel = addLine(strip, levelLine(m_level), kNowLevelY);
    engine::Label* nowEffect = addLine(strip, effectAt(m_level), kNowEffectY);
    engine::Label* nextLevel = addLine(strip, levelLine(m_level + 1), kNextLevelY);
    engine::Label* nextEffect = addLine(strip, effectAt(m_level + 1), kNextEffectY);

    const bool withIcon = id >= kFirstIconWonder && id <= kLastIconWonder;
    // Nothing is built yet, so the lines for now are hidden and those for level 1 move up from 60
    // and 30 to 95 and 65.
    if (m_level == 0) {
        nowLevel->setVisible(false);
        nowEffect->setVisible(false);
        nextLevel->setPositionY(kFirstLevelY);
        nextEffect->setPositionY(kFirstEffectY);
        if (withIcon) {
            // Only the visible effect line is shifted; the hidden one gets no icon, which would
            // otherwise stand alone on the strip.
            nextEffect->setPositionX(kIconEffectX);
            addEffectIcon(strip, id <= kLastCashIconWonder ? kCashIcon : kOilIcon, kFirstEffectY);
        }
    } else if (m_level >= 1 && withIcon) {
        // The icon takes its height from the line itself, so it stays level with the text at 100
        // and at 30 if those positions change.
        for (engine::Label* line : {nowEffect, nextEffect}) {
            line->setPositionX(kIconEffectX);
            addEffectIcon(strip, kCashIcon, line->getPositionY());
        }
    }
}

// Separate from renderInit, which does not start the animation; the opener calls it once the popup
// is to appear.
void GuildWonderBuyPopupLayer::enterAni() {
    popIn();
}

void GuildWonderBuyPopupLayer::clickBuy(engine::Ref* /*sender*/) {
    // Holds a reference until the function ends. The callback may remove the popup, and the
    // removal below may drop the last reference; without this the object could be destroyed while
    // its own method still runs.
    engine::RefPtr<GuildWonderBuyPopupLayer> keep(this);
    const std::string action = ActionToken::buy(m_wonderTypeText, m_wonderIdText, m_qty);
    // The callback runs while the popup is still open, before it is removed. An empty
    // std::function would throw when called, so an opener without a callback just sees the popup
    // close.
    if (m_onAction) m_onAction(action);
    removeFromParentAndCleanup(true);
}

void GuildWonderBuyPopupLayer::clickSell(engine::Ref* /*sender*/) {
    // Held for the same reason as in clickBuy; the two differ only in the token they build.
    engine::RefPtr<GuildWonderBuyPopupLayer> keep(this);
    const std::string action = ActionToken::sell(m_wonderTypeText, m_wonderIdText, m_qty);
    if (m_onAction) m_onAction(action);
    removeFromParentAndCleanup(true);
}

void GuildWonderBuyPopupLayer::clickQty(int direction) {
    // The stepper lives for one call only: it is rebuilt from the limit and the saved step, and
    // m_qtyStep is what carries the position to the next call.
    QuantityStepper stepper(m_maxQty, m_qtyStep);
    m_qty = stepper.step(direction);
    // Read after step, since the index has to belong to the quantity just stored.
    m_qtyStep = stepper.index();
}
