/*
 * Draws one unit type's stored records as a column of boxes and carries a trade from a box's
 * button to the server and back into the same box. A fresh unit list and a press on a type button
 * both end in renderList, which discards the old list layer and fills a new one. BUY and SELL lead
 * through openPopup, requestUnitBuy and responseUnitBuy, and a trade of a known unit then updates
 * the controls noted in m_rowControls without redrawing the list. renderInit has to run first,
 * because renderList measures and removes the layer it leaves behind.
 */
#include "army/UnitBuyLayer.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "army/UnitBuyBox.h"
#include "army/UnitBuyPopupLayer.h"
#include "army/UnitCaptions.h"
#include "army/UnitDocument.h"
#include "army/UnitFields.h"
#include "core/AnswerParser.h"
#include "core/BindAlive.h"
#include "core/EncryptUtil.h"
#include "core/GameData.h"
#include "core/TextFiller.h"
#include "core/VtCommonUtils.h"
#include "core/VtLangHandler.h"
#include "engine/Label.h"
#include "engine/LayerColor.h"
#include "engine/Log.h"
#include "engine/MenuItemImage.h"
#include "engine/Sprite.h"
#include "scenes/MainView.h"
#include "ui/ColorRole.h"
#include "ui/Common.h"
#include "ui/CommonButton.h"
#include "ui/GroupMenu.h"
#include "ui/TextLabel.h"

namespace {

constexpr int kResultCoin = 9003;

constexpr engine::Size kDescriptionSize{600.0f, 120.0f};
constexpr float kDescriptionFontSize = 18.0f;
constexpr float kDescriptionGap = 18.0f;
constexpr float kTextX = 20.0f;
constexpr float kCapacityFontSize = 20.0f;
constexpr engine::Size kTypeMenuSize{640.0f, 94.0f};
constexpr float kTypeFirstX = 70.0f;
constexpr float kTypeStepX = 125.0f;
constexpr float kTypeY = 47.0f;
constexpr float kTypeScale = 0.9f;
constexpr float kTypeLabelDrop = 38.0f;
constexpr float kTypeFontSize = 20.0f;
constexpr float kTypeMenuGap = 30.0f;
constexpr float kListGap = 30.0f;
constexpr float kRowGap = 10.0f;
// Where the scroll view stands after a type change: the type buttons stay in view.
constexpr float kTypeChangeOffset = 400.0f;

constexpr const char* kHeaderImage = "image/common/tap_section.png";
constexpr float kHeaderTitleX = 50.0f;
constexpr float kHeaderUpkeepX = 600.0f;
constexpr float kHeaderFontSize = 25.0f;
constexpr float kBold = 0.5f;
int32_t intOf(const rapidjson::Value& record, const char* member) {
    return GameData::getInt_json(record, member);
}

}  // namespace

UnitBuyLayer* UnitBuyLayer::create(bool /*flag*/, std::function<void(engine::Ref*)> callback) {
    auto* screen = new UnitBuyLayer;
    return engine::autoreleaseIfInitialized(screen, screen->initScreen(std::move(callback)));
}

bool UnitBuyLayer::initScreen(std::function<void(engine::Ref*)> callback) {
    if (!initWithColor(engine::Color4B(255, 255, 0, 0), 640.0f, 0.0f)) return false;
    m_callback = std::move(callback);
    renderInit();
    return true;
}

// Adds the rows from top to bottom with the list last, since renderList later cuts off the last
// row and puts a new one in its place. The empty layer made here gives the first renderList
// something to measure and remove.
void UnitBuyLayer::renderInit() {
    m_jumpToTop = true;
    m_rowControls.clear();
    m_selectedType = kFirstType;
    addDescription();
    addCapacityLine();
    addTypeButtons();
    m_listLayer = engine::LayerColor::create(engine::Color4B(0, 0, 0, 0), 640.0f, 0.0f);
    CommonLayer::addChildRow(this, m_listLayer, kListGap);
}

void UnitBuyLayer::addDescription() {
    engine::Label* description =
        engine::Label::create(VtLangHandler::valueForKey("unit_list_desc"), textFont(),
                              kDescriptionFontSize, kDescriptionSize, engine::TextHAlignment::Left);
    description->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
    description->setPosition(kTextX, description->getContentSize().height * 0.5f);
    CommonLayer::addChildRow(this, description, kDescriptionGap);
}

void UnitBuyLayer::addCapacityLine() {
    m_capacityLabel = TextLabel::create(
        TextFiller::fill(VtLangHandler::valueForKey("unit_list_count_desc"), {0, 0}), textFont(),
        kCapacityFontSize, ColorRole::kName);
    TextLabel::leftMiddle(m_capacityLabel, kTextX, m_capacityLabel->getContentSize().height * 0.5f);
    CommonLayer::addChildRow(this, m_capacityLabel, 0.0f);
}

void UnitBuyLayer::addTypeButtons() {
    GroupMenu* menu = GroupMenu::create(this, &UnitBuyLayer::clickType);
    menu->setContentSize(kTypeMenuSize);
    menu->setPosition(0.0f, 0.0f);
    for (int type = kFirstType; type <= kLastType; ++type) {
        engine::MenuItemImage* item = engine::MenuItemImage::create(
            EncryptUtil::string_format("image/common/btn_05_%d.png", type),
            EncryptUtil::string_format("image/common/btn_05_%d_on.png", type));
        // A button that cannot be made is left out without shifting the others, as each x comes
        // from the type: type 3 stands at 70 + 125 * 2 = 320 with or without type 2.
        if (!item) continue;
        item->setPosition(kTypeFirstX + kTypeStepX * static_cast<float>(type - kFirstType), kTypeY);
        item->setScale(kTypeScale);
        engine::Label* label = engine::Label::create(
            VtLangHandler::valueForKey(EncryptUtil::string_format("unit_type_%d", type)),
            textFont(), kTypeFontSize);
        label->setPosition(item->getContentSize().width * 0.5f,
                           item->getContentSize().height * 0.5f - kTypeLabelDrop);
        item->addChild(label);
        menu->addChoice(item, type);
    }
    menu->renderSelectAnimation(kFirstType);
    CommonLayer::addChildRow(this, menu, kTypeMenuGap);
}

// Starts the overlay that renderList ends on success and failure alike. The answer may arrive
// after the player has left, hence the handler guarded by bindAlive.
void UnitBuyLayer::requestUnitList() {
    m_jumpToTop = true;
    if (MainView* view = MainView::runningMainView()) view->loadingStart(true);
    GameData::getInstance()->getDragonInfo(bindAlive(this, &UnitBuyLayer::renderList));
}

void UnitBuyLayer::clickType(engine::Ref* sender) {
    const auto* item = dynamic_cast<engine::Node*>(sender);
    if (!item) return;
    m_jumpToTop = false;
    m_selectedType = item->getTag();
    // No request is made here, but renderList ends the overlay on each call, so one is started to
    // keep the two balanced.
    if (MainView* view = MainView::runningMainView()) view->loadingStart(true);
    renderList(true);
}

void UnitBuyLayer::renderList(bool ok) {
    MainView* view = MainView::runningMainView();
    // Comes ahead of the test of ok, so that a failed request does not leave the overlay up.
    if (view) view->loadingEnd(nullptr);
    if (!ok) return;
    replaceListLayer();
    // Has to precede addHeaderBar and addUnitBoxes, which read the player's upkeep and level.
    GameData::getInstance()->mergeUserInfo(GameData::getInstance()->m_unitDoc);
    showCapacity();
    addHeaderBar();
    addUnitBoxes();
    CommonLayer::addChildRow(this, m_listLayer, kListGap);
    // Gives the parent back what replaceListLayer took, at the new height: an old list of 900 and
    // a new one of 500 make -930 and then +530, a net change of -400. The list must be filled by
    // now.
    CommonLayer::resizeLastChildRow(getParent(), m_listLayer->getContentSize().height + kListGap);
    if (view) view->resizeScrollView(m_jumpToTop, m_jumpToTop ? 0.0f : kTypeChangeOffset);
}

// Reads the old layer's height before the removal, which may destroy the layer. The header bar
// goes with it, so m_upkeepLabel must not be used from here until addHeaderBar has set it again;
// showCapacity, which runs in between, does not touch it.
void UnitBuyLayer::replaceListLayer() {
    CommonLayer::resizeLastChildRow(getParent(),
                                    -(kListGap + m_listLayer->getContentSize().height));
    CommonLayer::removeChildRow(this, m_listLayer, kListGap);
    m_listLayer = engine::LayerColor::create(engine::Color4B(0, 0, 255, 0), 640.0f, 0.0f);
}

void UnitBuyLayer::addHeaderBar() {
    engine::Sprite* bar = spriteOrPlaceholder(kHeaderImage);
    bar->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
    const float middle = bar->getContentSize().height * 0.5f;
    engine::Label* title = TextLabel::leftMiddle(
        TextLabel::create(
            VtLangHandler::valueForKey(EncryptUtil::string_format("unit_type_%d", m_selectedType)),
            textFont(), kHeaderFontSize),
        kHeaderTitleX, middle);
    CommonLayer::bold(title, kBold);
    bar->addChild(title);

    m_upkeepLabel = TextLabel::create("", textFont(), kHeaderFontSize, ColorRole::kWin);
    // Anchored at its right end, the figure grows to the left as digits are added and still ends
    // at x = 600.
    m_upkeepLabel->setAnchorPoint(engine::Vec2(1.0f, 0.5f));
    m_upkeepLabel->setPosition(kHeaderUpkeepX, middle);
    bar->addChild(m_upkeepLabel);
    showUpkeep();
    CommonLayer::addChildRow(m_listLayer, bar, kRowGap);
}

void UnitBuyLayer::addUnitBoxes() {
    const rapidjson::Value& records = UnitDocument::group(m_selectedType);
    if (!records.IsObject() || records.ObjectEmpty()) return;
    const int32_t level = UnitDocument::userInt("level");
    int lockedUnitId = 0;
    UnitCaptions captions;
    std::vector<engine::Node*> boxes;
    boxes.reserve(records.MemberCount());
    m_rowControls.reserve(m_rowControls.size() + records.MemberCount());
    for (const auto& entry : records.GetObject()) {
        const UnitFields unit(entry.value);
        const bool available = UnitBuyBox::isAvailable(unit, level);
        // Holding is enough for a box: a unit above the player's level of which 3 are held still
        // appears, with BUY disabled and SELL enabled.
        if (available || unit.integer(UnitFields::kUnitCount) > 0) {
            boxes.push_back(makeUnitBox(unit, available, captions));
        } else if (lockedUnitId == 0) {
            lockedUnitId = unit.integer(UnitFields::kUnitId);
        }
    }
    if (lockedUnitId > 0) {
        // The locked unit goes last even if its record lies between the others. Its fields are
        // read again because the loop kept just the id.
        boxes.push_back(UnitBuyBox::createLocked(
            UnitFields(UnitDocument::record(m_selectedType, lockedUnitId))));
    }
    // Stacked in one pass: nothing above reads a box's place.
    CommonLayer::addChildRows(m_listLayer, boxes, kRowGap);
}

UnitBuyBox* UnitBuyLayer::makeUnitBox(const UnitFields& unit, bool available,
                                      UnitCaptions& captions) {
    // The ids are copied out because unit lives for one turn of addUnitBoxes' loop, while the
    // handlers below last as long as the buttons.
    const int unitType = unit.integer(UnitFields::kUnitType);
    const int unitId = unit.integer(UnitFields::kUnitId);
    // The buttons are in this screen's list, so the screen outlives every press they take; a
    // handler of a pointer and two ints is held in place, where a guarded one would take an
    // allocation a button.
    UnitBuyBox* box = UnitBuyBox::create(
        unit, available, captions,
        [this, unitType, unitId](engine::Ref*) {
            openPopup(UnitBuyPopupLayer::kModeBuy, unitType, unitId);
        },
        [this, unitType, unitId](engine::Ref*) {
            openPopup(UnitBuyPopupLayer::kModeSell, unitType, unitId);
        });
    if (!box) return nullptr;
    storeRowControls(unitId, {box->getHoldLabel(), box->getBuyButton(), box->getSellButton()});
    return box;
}

namespace {

// Binary search for the first entry whose id is not below unitId; the entries must be sorted by
// id. With ids 3, 7 and 12, asking for 7 finds 7, 8 finds 12, and 13 gives end().
template <class Entries>
auto firstAtOrAfter(Entries& entries, int unitId) {
    return std::lower_bound(entries.begin(), entries.end(), unitId,
                            [](const auto& entry, int id) { return entry.first < id; });
}

}  // namespace

// Keeps m_rowControls sorted, with one entry per id. An id above the last one is appended without
// a search. The key is the id alone, so units of different types need different ids.
void UnitBuyLayer::storeRowControls(int unitId, RowControls controls) {
    if (m_rowControls.empty() || m_rowControls.back().first < unitId) {
        m_rowControls.emplace_back(unitId, std::move(controls));
        return;
    }
    // Cannot be end(), since the vector is not empty and its last id is at least unitId; so the
    // entry is read without a test. With 3, 7 and 12 stored, 7 is overwritten and 9 goes in before
    // 12.
    const auto at = firstAtOrAfter(m_rowControls, unitId);
    if (at->first == unitId) {
        at->second = std::move(controls);
    } else {
        m_rowControls.emplace(at, unitId, std::move(controls));
    }
}

// The pointer leads into the vector, so it is good only until the next storeRowControls, which may
// move the entries.
const UnitBuyLayer::RowControls* UnitBuyLayer::rowControls(int unitId) const {
    const auto found = firstAtOrAfter(m_rowControls, unitId);
    return found == m_rowControls.end() || found->first != unitId ? nullptr : &found->second;
}

// A base of 2147483647 with 10 extra units stays at 2147483647 instead of wrapping, so the
// narrowing cast below loses nothing.
void UnitBuyLayer::showCapacity() {
    const rapidjson::Value& list = UnitDocument::unitList();
    // The wonder's extra units are added in 64 bits and the sum kept within what "%d" shows.
    const int64_t allowed =
        std::clamp<int64_t>(static_cast<int64_t>(intOf(list, "user_allowed_unit_count")) +
                                UnitDocument::wonderEffect("UNIT_BATTLE"),
                            INT32_MIN, INT32_MAX);
    m_capacityLabel->setString(
        TextFiller::fill(VtLangHandler::valueForKey("unit_list_count_desc"),
                         {intOf(list, "unit_count"), static_cast<int32_t>(allowed)}));
}

void UnitBuyLayer::showUpkeep() {
    if (!m_upkeepLabel) return;
    m_upkeepLabel->setString(TextFiller::fill(
        "%s: $%s", {VtLangHandler::valueForKey("upkeep"),
                    VtCommonUtils::addCommas(UnitDocument::userInt("upkeep"), false)}));
}

void UnitBuyLayer::openPopup(int mode, int unitType, int unitId) {
    MainView* view = MainView::runningMainView();
    if (!view) return;
    // The popup hangs on the main view's canvas and not on this screen, so it can outlast the
    // screen. That is why its callback is guarded while the boxes' handlers hold a plain pointer.
    UnitBuyPopupLayer* popup = UnitBuyPopupLayer::create(
        mode, unitType, unitId, bindAlive(this, &UnitBuyLayer::requestUnitBuy));
    if (!popup) return;
    popup->setPosition(0.0f, 0.0f);
    view->getCanvas()->addChild(popup, MainView::kPopupZOrder);
    popup->enterAni();
}

void UnitBuyLayer::requestUnitBuy(engine::Node* popup, const std::string& action) {
    if (MainView* view = MainView::runningMainView()) view->loadingStart(true);
    GameData::getInstance()->getUnitBuyInfo(bindAlive(this, &UnitBuyLayer::responseUnitBuy),
                                            action);
    // The popup's confirm, which is still running, holds a reference to the popup, so removing it
    // here does not destroy it in the middle of its own call.
    if (popup) popup->removeFromParentAndCleanup(true);
}

// Sorts the answer into unreadable, refused or accepted and changes stored data only when it is
// accepted, so a refusal leaves the list, capacity and upkeep as they were.
void UnitBuyLayer::responseUnitBuy(const std::string& answer) {
    MainView* view = MainView::runningMainView();
    if (view) view->loadingEnd(nullptr);
    engine::Log::print("responseUnitBuy");
    rapidjson::Document document;
    if (!AnswerParser::parse(document, answer) || !document.IsObject()) {
        GameData::alertFailHttpRequest();
        return;
    }
    const int code = GameData::getInt_json(document, "result_code");
    if (code == kResultCoin) {
        if (view) view->renderCommonResult(kResultCoin, "");
        return;
    }
    if (code != 0) {
        if (view)
            view->alertMessage(VtLangHandler::valueForKey("Error"),
                               GameData::getString_json(document, "result_msg"));
        return;
    }

    GameData::getInstance()->mergeUserInfo(document);
    if (view) view->refresh_pTopUserInfoLayer();
    engine::Log::print("g_user_info,coin1=%lld", static_cast<long long>(GameData::getInt64_json(
                                                     jsonMember(document, "g_user_info"), "coin")));
    engine::Log::print("g_user_info,coin2=%lld",
                       static_cast<long long>(UnitDocument::userInt64("coin")));
    const int32_t total = GameData::getInt_json(document, "unit_count");
    // Zero is a valid total, as when the last unit is sold; a negative one leaves the stored total
    // alone.
    if (total >= 0) UnitDocument::setUnitCount(total);
    showCapacity();
    showUpkeep();

    const rapidjson::Value& infos = jsonMember(document, "unit_info");
    if (!infos.IsArray() || infos.Empty() || !applyTradedUnit(document, infos[0])) {
        // Nothing says which unit changed: the whole list again from the server.
        requestUnitList();
    }
}

// Merges the traded unit's new record, then updates its box from the result. The reference stored
// is taken before the merge and read after it, so this relies on mergeRecord changing the record
// in place.
bool UnitBuyLayer::applyTradedUnit(const rapidjson::Value& answer, const rapidjson::Value& info) {
    const int unitType = intOf(info, "unit_type");
    const int unitId = intOf(info, "unit_id");
    const rapidjson::Value& stored = UnitDocument::record(unitType, unitId);
    if (unitType < 1 || unitId < 1 || !stored.IsObject()) return false;
    UnitDocument::mergeRecord(unitType, unitId, info);
    if (const RowControls* controls = rowControls(unitId)) {
        const int32_t held = intOf(stored, "unit_count");
        if (controls->hold) controls->hold->setString(VtCommonUtils::addCommas(held, false));
        if (controls->buy) {
            controls->buy->setEnabled(
                UnitBuyBox::isAvailable(UnitFields(stored), UnitDocument::userInt("level")));
        }
        // Selling 5 of 5 leaves 0 and disables SELL; the box itself stays until the next
        // renderList.
        if (controls->sell) controls->sell->setEnabled(held > 0);
    }
    // The new popup copies the held count when it is created, so it has to open after the merge. A
    // mode other than sell counts as buy.
    const int mode = GameData::getInt_json(answer, "UnitBuyPopupType");
    openPopup(mode == UnitBuyPopupLayer::kModeSell ? UnitBuyPopupLayer::kModeSell
                                                   : UnitBuyPopupLayer::kModeBuy,
              unitType, unitId);
    return true;
}
