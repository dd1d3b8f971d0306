/*
 * Builds the contents of the purchase popup from one wonder's record and sends the order when its
 * button is pressed. create hands its arguments to renderInit, which finds the record, copies the
 * level and the prices into members and then runs the adders for the title, heading, level bar and
 * cost bar. Those adders read the members, so the copying has to come first. The record is passed
 * down by reference and not kept after renderInit; clickBuild works from the stored type, id,
 * quantity and callback.
 */
#include "economy/WonderBuyPopupLayer.h"

#include "core/ActionToken.h"
#include "core/GameData.h"
#include "core/VtCommonUtils.h"
#include "core/VtLangHandler.h"
#include "economy/StoredRecord.h"
#include "economy/WonderRow.h"
#include "economy/WonderTimes.h"
#include "engine/Application.h"
#include "engine/Label.h"
#include "engine/RefPtr.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"
#include "scenes/MainView.h"
#include "ui/Common.h"
#include "ui/CommonButton.h"
#include "ui/ScreenLabel.h"

namespace {

constexpr float kQuestionY = 680.0f;
constexpr float kPictureY = 565.0f;
constexpr float kNameY = 485.0f;
constexpr float kLevelBarHeight = 90.0f;
constexpr float kLevelBarY = 360.0f;
constexpr float kLevelLineRise = 10.0f;
constexpr float kTimeLineDrop = 20.0f;
constexpr float kCostBarHeight = 156.0f;
constexpr float kCostBarY = 158.0f;
constexpr engine::Vec2 kPrice{545.0f, 120.0f};
// Negative because the icon is a child of the price label, and a child's x counts from its
// parent's left edge. The icon so stays left of the digits however long the number is.
constexpr float kCashIconX = -17.0f;
constexpr engine::Vec2 kLevelLine{40.0f, 130.0f};
constexpr engine::Vec2 kEffectLine{40.0f, 100.0f};
constexpr engine::Vec2 kNextLevelLine{40.0f, 60.0f};
constexpr engine::Vec2 kNextEffectLine{40.0f, 30.0f};
// A new wonder shows only its next level and effect, here.
constexpr engine::Vec2 kNewLevelLine{40.0f, 95.0f};
constexpr engine::Vec2 kNewEffectLine{40.0f, 65.0f};
constexpr float kIconX = 55.0f;
constexpr float kIconedEffectX = 75.0f;
constexpr float kActionX = 545.0f;
constexpr float kActionDrop = 20.0f;
constexpr float kLargeFont = 25.0f;
constexpr float kFontSize = 20.0f;
constexpr float kTimeFontSize = 18.0f;
constexpr int kButtonFont = 25;
// Higher than the default order of 0, at which the picture is added, so texts and icons are drawn
// over it.
constexpr int kTextZ = 2;
constexpr engine::Vec2 kCentre{0.5f, 0.5f};
constexpr engine::Vec2 kLeftMiddle{0.0f, 0.5f};
constexpr const char* kCashIcon = "image/common/icon_cash.png";
constexpr const char* kOilIcon = "image/common/icon_oil.png";

std::string levelWord() {
    return VtLangHandler::valueForKey("Level");
}

// Level 0 gives only the target, "Level 1", while level 4 gives "Level 4 -> Level 5", with the
// word itself taken from the language table.
std::string levelChange(int32_t level) {
    const std::string next = levelWord() + " " + VtCommonUtils::addCommas(level + 1, false);
    if (level == 0) return next;
    return levelWord() + " " + VtCommonUtils::addCommas(level, false) + " -> " + next;
}

// The bar holds the label once it is added. The pointer is returned so that addEffectLines can
// style the line and arrangeEffectLines can move or hide it.
engine::Label* effectLine(engine::Node* bar, const std::string& text, engine::Vec2 position) {
    engine::Label* label = ScreenLabel::text(text, kFontSize, kLeftMiddle, position);
    label->setHorizontalAlignment(engine::TextHAlignment::Left);
    bar->addChild(label, kTextZ);
    return label;
}

// Whatever does not yield cash gets the oil icon, with no case for a wonder that yields neither.
// Both callers therefore test for a collectable wonder first.
void addIcon(engine::Node* bar, int32_t wonderId, float y) {
    engine::Sprite* icon =
        spriteOrPlaceholder(WonderTimes::yieldsCash(wonderId) ? kCashIcon : kOilIcon);
    icon->setPosition(kIconX, y);
    bar->addChild(icon, kTextZ);
}

}  // namespace

WonderBuyPopupLayer* WonderBuyPopupLayer::create(int mode, const std::string& type,
                                                 const std::string& id, AnswerCallback callback) {
    auto* popup = new WonderBuyPopupLayer;
    return engine::autoreleaseIfInitialized(popup,
                                            popup->renderInit(mode, type, id, std::move(callback)));
}

bool WonderBuyPopupLayer::renderInit(int mode, const std::string& type, const std::string& id,
                                     AnswerCallback callback) {
    const rapidjson::Value& record =
        StoredRecord::find(GameData::getInstance()->m_wonderDoc, "wonder_list", type, id);
    // A wonder that is not in the document ends here, before the frame is set up or a member is
    // written, and create then returns null.
    if (!record.IsObject()) return false;
    const GameData* store = GameData::getInstance();
    if (!initFrame(engine::Size(store->m_canvasWidth, store->m_canvasHeight), kClearCover))
        return false;
    m_mode = mode;
    m_type = type;
    m_id = id;
    m_callback = std::move(callback);
    m_stepper = QuantityStepper(kMaxQuantity);
    m_quantity = m_stepper.quantity();
    m_level = GameData::getInt_json(record, "wonder_level");
    m_coin = GameData::getInt64_json(record, "coin");
    m_cash = GameData::getInt_json(record, "cash");

    addTitleBar(getBox(),
                VtLangHandler::valueForKey(m_level < 1 ? "build_title" : "upgrade_title"));
    addHeading(record);
    addLevelBar(record);
    addCostBar(record);
    addCloseButton(VtLangHandler::valueForKey("CLOSE"));
    return true;
}

void WonderBuyPopupLayer::enterAni() {
    popIn();
}

void WonderBuyPopupLayer::addHeading(const rapidjson::Value& record) {
    engine::Node* box = getBox();
    const float middle = box->getContentSize().width / 2.0f;
    ScreenLabel::text(VtLangHandler::valueForKey(m_level < 1 ? "do_you_build" : "do_you_upgrade"),
                      kLargeFont, kCentre, engine::Vec2(middle, kQuestionY), box);
    engine::Sprite* picture =
        spriteOrPlaceholder("image/wonder/wonder_" +
                            std::to_string(GameData::getInt_json(record, "wonder_id")) + ".png");
    picture->setPosition(middle, kPictureY);
    box->addChild(picture);
    box->addChild(ScreenLabel::text(GameData::getString_json(record, "wonder_name"), kFontSize,
                                    kCentre, engine::Vec2(middle, kNameY)),
                  kTextZ);
}

void WonderBuyPopupLayer::addLevelBar(const rapidjson::Value& record) {
    engine::Node* bar = addPanel(getBox(), kLevelBarHeight, kLevelBarY);
    const float middle = bar->getContentSize().width / 2.0f;
    // This is half of the bar's height, its vertical middle. In a bar 90 high it is 45, which puts
    // the level line at 55 and the time line at 25.
    const float height = bar->getContentSize().height / 2.0f;
    ScreenLabel::text(levelChange(m_level), kLargeFont, kCentre,
                      engine::Vec2(middle, height + kLevelLineRise), bar);
    const int32_t seconds = GameData::getInt_json(record, "upgrade_time");
    ScreenLabel::text(VtLangHandler::valueForKey("Upgrade Time") + ": " +
                          VtCommonUtils::secToTimeString(
                              seconds, engine::Application::instance().currentLanguage(), false),
                      kTimeFontSize, kCentre, engine::Vec2(middle, height - kTimeLineDrop), bar);
}

void WonderBuyPopupLayer::addCostBar(const rapidjson::Value& record) {
    engine::Node* bar = addPanel(getBox(), kCostBarHeight, kCostBarY);
    addPrice(bar);
    const EffectLines lines = addEffectLines(bar, record);
    // Has to run after addEffectLines, which creates all four lines at the places that suit an
    // already built wonder; this step then hides or moves them.
    arrangeEffectLines(bar, lines, GameData::getInt_json(record, "wonder_id"));

    CommonButton* action =
        CommonButton::create(VtLangHandler::valueForKey(m_level == 0 ? "Build" : "Upgrade"), this,
                             &WonderBuyPopupLayer::clickBuild, kButtonFont, 0);
    // The price and effect lines are already on the bar and stay there if no button could be made;
    // only the placing, which needs the button, is skipped.
    if (!action) return;
    action->setPosition(kActionX, kCostBarHeight / 2.0f - kActionDrop);
    bar->addChild(action);
}

void WonderBuyPopupLayer::addPrice(engine::Node* bar) {
    // Coin wins over cash: with coin 5000 and cash 20 only the coin price appears. Cash is looked
    // at when coin is zero or less. If neither is above zero no label is made and m_priceLabel
    // stays null, so a user of getPriceLabel has to allow for that.
    if (m_coin > 0) {
        m_priceLabel = ScreenLabel::label(VtCommonUtils::addCommas(m_coin, true), kNumberFont,
                                          kLargeFont, kCentre, kPrice, bar);
    } else if (m_cash >= 1) {
        m_priceLabel = ScreenLabel::label(VtCommonUtils::addCommas(m_cash, false), kNumberFont,
                                          kLargeFont, kCentre, kPrice, bar);
        engine::Sprite* icon = spriteOrPlaceholder(kCashIcon);
        icon->setPosition(kCashIconX, m_priceLabel->getContentSize().height / 2.0f);
        m_priceLabel->addChild(icon);
    }
}

WonderBuyPopupLayer::EffectLines WonderBuyPopupLayer::addEffectLines(
    engine::Node* bar, const rapidjson::Value& record) {
    EffectLines lines;
    lines.level = ScreenLabel::bold(
        effectLine(bar, levelWord() + ": " + std::to_string(m_level), kLevelLine));
    lines.effect = effectLine(bar, WonderRow::effectText(record, m_level), kEffectLine);
    lines.nextLevel = ScreenLabel::bold(
        effectLine(bar, levelWord() + ": " + std::to_string(m_level + 1), kNextLevelLine));
    lines.nextEffect = effectLine(bar, WonderRow::effectText(record, m_level + 1), kNextEffectLine);
    return lines;
}

void WonderBuyPopupLayer::arrangeEffectLines(engine::Node* bar, const EffectLines& lines,
                                             int32_t wonderId) {
    const bool collectable = WonderTimes::isCollectable(wonderId);
    // At level 0 there is no current effect to compare with. The first pair is hidden, and the
    // next pair moves up from heights 60 and 30 to 95 and 65, around the middle of the bar.
    if (m_level == 0) {
        lines.level->setVisible(false);
        lines.effect->setVisible(false);
        lines.nextLevel->setPosition(kNewLevelLine);
        lines.nextEffect->setPosition(collectable ? kIconedEffectX : kNewEffectLine.x,
                                      kNewEffectLine.y);
        if (collectable) addIcon(bar, wonderId, kNewEffectLine.y);
    } else if (collectable) {
        // The texts start at 75 instead of 40 to clear the icon centred at 55. Both lines shift so
        // that they stay aligned with each other.
        lines.effect->setPositionX(kIconedEffectX);
        lines.nextEffect->setPositionX(kIconedEffectX);
        addIcon(bar, wonderId, kEffectLine.y);
        addIcon(bar, wonderId, kNextEffectLine.y);
    }
}

void WonderBuyPopupLayer::clickBuild(engine::Ref*) {
    // Holds a reference until the method returns. Leaving the parent below may release the last
    // other one, which would destroy the popup while its own method is still running.
    engine::RefPtr<WonderBuyPopupLayer> keep(this);
    const std::string token = ActionToken::buy(m_type, m_id, m_quantity);
    // Without a running main view only the loading display is left out; the request is still sent.
    if (MainView* view = MainView::runningMainView()) view->loadingStart(true);
    GameData::getInstance()->getWonderBuyInfo(m_callback, token);
    removeFromParentAndCleanup(true);
}

void WonderBuyPopupLayer::clickQty(int direction) {
    m_quantity = m_stepper.step(direction);
}
