/*
 * Builds a purchase popup from a list of unit kinds and counts, and sends one order for the whole
 * list. initWithEntries sets up the frame, copies the list and has addEntry draw each line and
 * return its cost. The sum gathers in m_totalCost, which addTotalPanel prints once, so the lines
 * must come before the panel. Names, grades and prices are read from the unit document in
 * GameData, while clickBuy sends types, ids and counts from the copied list.
 */
#include "army/MissionUnitBuyPopupLayer.h"

#include <string>

#include "core/ActionToken.h"
#include "core/BindAlive.h"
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
#include "ui/CommonLayer.h"
#include "ui/ProfileThumb.h"

namespace {

// Entries step down by 130: the portraits have y 590, 460 and 330 for the first three, with the
// name 20 above and the count 20 below.
constexpr float kEntryStep = 130.0f;
constexpr engine::Vec2 kExplanationPosition{40.0f, 690.0f};
constexpr float kFontSize = 20.0f;
constexpr float kPortraitX = 90.0f;
constexpr float kPortraitY = 590.0f;
constexpr float kTextX = 155.0f;
constexpr float kNameY = 610.0f;
constexpr float kCountY = 570.0f;
constexpr float kCostX = 580.0f;
constexpr float kBold = 0.5f;
constexpr float kPanelHeight = 136.0f;
constexpr float kPanelY = 128.0f;
// From here on positions are measured inside the total panel, not the box: title, total and BUY
// are the panel's children.
constexpr engine::Vec2 kCostTitlePosition{65.0f, 85.0f};
constexpr float kCostTitleFontSize = 25.0f;
constexpr engine::Vec2 kTotalPosition{65.0f, 50.0f};
constexpr float kBuyX = 505.0f;
constexpr int kButtonFontSize = 25;

// Looks up unit_list by type and then by id, both turned into text to serve as member names. The
// result may be no object, so the caller must test it before reading members. A failed lookup logs
// one line: the type if the group is absent, otherwise the id.
const rapidjson::Value& unitRecord(const BuyInfo& entry) {
    const rapidjson::Value& units =
        GameData::getSubDictionary_json(GameData::getInstance()->m_unitDoc, "unit_list");
    const rapidjson::Value& group = GameData::getSubDictionary_json(units, itoa(entry.unitType));
    if (!group.IsObject()) {
        engine::Log::print("type:%d, %s", entry.unitType, itoa(entry.unitType).c_str());
    }
    const rapidjson::Value& unit = GameData::getSubDictionary_json(group, itoa(entry.unitId));
    if (group.IsObject() && !unit.IsObject())
        engine::Log::print("id:%s", itoa(entry.unitId).c_str());
    return unit;
}

// The anchor decides which way a number grows: x 0 extends it to the right (count, total), x 1 to
// the left (price). The caller adds it to a parent.
engine::Label* boldNumber(const std::string& text, engine::Vec2 anchor, engine::Vec2 position) {
    engine::Label* label = engine::Label::create(text, kNumberFont, kFontSize);
    CommonLayer::bold(label, kBold);
    label->setAnchorPoint(anchor);
    label->setPosition(position);
    return label;
}

}  // namespace

MissionUnitBuyPopupLayer* MissionUnitBuyPopupLayer::create(
    const std::vector<BuyInfo>& buyInfos, GameData::DataCallback responseCallback) {
    auto* popup = new MissionUnitBuyPopupLayer;
    return engine::autoreleaseIfInitialized(
        popup, popup->initWithEntries(buyInfos, std::move(responseCallback)));
}

bool MissionUnitBuyPopupLayer::initWithEntries(const std::vector<BuyInfo>& buyInfos,
                                               GameData::DataCallback responseCallback) {
    GameData* store = GameData::getInstance();
    // Has to succeed first, as the steps below put their nodes in getBox().
    if (!initFrame(engine::Size(static_cast<float>(store->m_canvasWidth),
                                static_cast<float>(store->m_canvasHeight)),
                   kClearCover)) {
        return false;
    }
    // Copied because clickBuy reads the list later, on the tap, when the caller's vector may be
    // gone.
    m_buyInfos = buyInfos;
    m_responseCallback = std::move(responseCallback);
    addTitleBar(getBox(), VtLangHandler::valueForKey("buy_title"));
    engine::Label* explanation =
        textLabel(VtLangHandler::valueForKey("need_unit_for_mission"), kFontSize);
    explanation->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
    explanation->setPosition(kExplanationPosition);
    getBox()->addChild(explanation);

    for (size_t index = 0; index < m_buyInfos.size(); ++index) {
        // Line costs and their sum in 64 bits: 500 units at 5,000,000 coin pass 32 bits already.
        m_totalCost += addEntry(m_buyInfos[index], static_cast<int>(index));
    }
    addTotalPanel();
    addCloseButton(VtLangHandler::valueForKey("CLOSE"), kButtonFontSize);
    return true;
}

int64_t MissionUnitBuyPopupLayer::addEntry(const BuyInfo& entry, int index) {
    const rapidjson::Value& unit = unitRecord(entry);
    // A unit without a record draws nothing and adds 0; its place stays blank, as the drop depends
    // on the index alone.
    if (!unit.IsObject()) return 0;
    engine::Node* box = getBox();
    const float drop = kEntryStep * static_cast<float>(index);
    const int grade = GameData::getInt_json(unit, "grade");

    // The id goes before the type here, whereas the orders in clickBuy take the type first.
    if (ProfileThumb* portrait = ProfileThumb::create(entry.unitId, entry.unitType, grade,
                                                      GameData::getInt_json(unit, "plus"), false)) {
        portrait->setPosition(kPortraitX, kPortraitY - drop);
        box->addChild(portrait);
    }
    engine::Label* name = textLabel(GameData::getString_json(unit, "unit_name"), kFontSize);
    name->setTextColor(engine::Color4B(GameData::getGradeColor(grade), 255));
    name->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
    name->setPosition(kTextX, kNameY - drop);
    box->addChild(name, 2);

    engine::Label* count = boldNumber("X" + std::to_string(entry.count), engine::Vec2(0.0f, 0.5f),
                                      engine::Vec2(kTextX, kCountY - drop));
    count->setHorizontalAlignment(engine::TextHAlignment::Left);
    box->addChild(count);

    // The cast comes before the multiplication, so the product itself is formed in 64 bits: 3
    // units at 1,200 coin give 3,600.
    const int64_t cost = static_cast<int64_t>(entry.count) * GameData::getInt_json(unit, "coin");
    engine::Label* price =
        boldNumber(VtCommonUtils::addCommas(cost, true), engine::Vec2(1.0f, 0.5f),
                   engine::Vec2(kCostX, kCountY - drop));
    price->setTextColor(ColorRole::kWin);
    box->addChild(price);
    return cost;
}

void MissionUnitBuyPopupLayer::addTotalPanel() {
    engine::Scale9Sprite* panel = addPanel(getBox(), kPanelHeight, kPanelY);
    engine::Label* title = textLabel(VtLangHandler::valueForKey("Cost"), kCostTitleFontSize);
    title->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
    title->setPosition(kCostTitlePosition);
    panel->addChild(title);
    engine::Label* total = boldNumber(VtCommonUtils::addCommas(m_totalCost, true),
                                      engine::Vec2(0.0f, 0.5f), kTotalPosition);
    total->setTextColor(ColorRole::kWin);
    panel->addChild(total);

    CommonButton* buy = CommonButton::create(VtLangHandler::valueForKey("BUY"),
                                             bindAlive(this, &MissionUnitBuyPopupLayer::clickBuy),
                                             kButtonFontSize, 0);
    if (!buy) return;
    buy->setPosition(kBuyX, kPanelHeight / 2.0f);
    panel->addChild(buy);
}

void MissionUnitBuyPopupLayer::onEnter() {
    PopupFrame::onEnter();
    popIn();
}

// Turns the entries into orders in list order and sends them together: two missing kinds make one
// request with two orders.
void MissionUnitBuyPopupLayer::clickBuy(engine::Ref* /*sender*/) {
    std::vector<ActionToken::UnitOrder> orders;
    orders.reserve(m_buyInfos.size());
    for (const BuyInfo& entry : m_buyInfos) {
        orders.push_back({entry.unitType, entry.unitId, entry.count});
    }
    GameData::getInstance()->getUnitBuyInfo(m_responseCallback, ActionToken::buyUnits(orders));
    // The popup does not wait for the answer.
    engine::RefPtr<MissionUnitBuyPopupLayer> keep(this);
    // Removal may drop the last other reference to the popup; keep holds one until this function
    // returns, so the object is not destroyed while its own method runs.
    removeFromParentAndCleanup(true);
}
