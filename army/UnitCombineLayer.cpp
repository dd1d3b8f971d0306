/*
 * Lets the player pick two units of one grade, pay to combine them and see the outcome. The list
 * is filled by requestUnitList, not by creating the screen. A tap on a tile moves one unit into a
 * slot, and a tap on the slot gives it back. The two slot ids, the number picked and the grade
 * picked are shared by the cost, the confirmation, the request and the popup of restored units, so
 * they stay set until the result is closed. Control runs from the button through confirmation,
 * price check, request, chest animation and result popup, then back to a rebuilt list.
 */
#include "army/UnitCombineLayer.h"

#include <algorithm>
#include <string>

#include "army/CombineChestAnimation.h"
#include "army/CombineConfirmPopup.h"
#include "army/CombineKind.h"
#include "army/CombineResultPopup.h"
#include "army/UnitCaptions.h"
#include "army/UnitDocument.h"
#include "army/UnitMenuItem.h"
#include "core/ActionToken.h"
#include "core/BindAlive.h"
#include "core/EncryptUtil.h"
#include "core/GameData.h"
#include "core/VtCommonUtils.h"
#include "core/VtLangHandler.h"
#include "engine/Actions.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/Menu.h"
#include "engine/MenuItemImage.h"
#include "engine/Scale9Sprite.h"
#include "engine/ScrollView.h"
#include "engine/Sprite.h"
#include "scenes/MainView.h"
#include "ui/Common.h"
#include "ui/CommonButton.h"
#include "ui/ProfileThumb.h"

namespace {

constexpr int kResultCash = 9004;

constexpr const char* kBoxImage = "image/common/box/box1.png";
constexpr engine::Rect kBoxSourceRect{0.0f, 0.0f, 640.0f, 80.0f};
constexpr engine::Rect kBoxCapInsets{36.0f, 36.0f, 568.0f, 8.0f};
constexpr float kWidth = 640.0f;
constexpr float kSlotBoxHeight = 170.0f;
constexpr float kRowGap = 10.0f;
constexpr engine::Vec2 kCostPosition{600.0f, 140.0f};
constexpr float kCostFontSize = 20.0f;
// The prefix ends 40 left of the figure and the icon is centred 20 left of it, so the icon sits in
// the gap between them.
constexpr float kCostPrefixWithIcon = -40.0f;
constexpr float kCostIconX = -20.0f;
constexpr engine::Vec2 kCostIconAnchor{0.5f, 0.1f};
constexpr engine::Vec2 kButtonPosition{530.0f, 70.0f};
constexpr int kButtonFontSize = 25;
constexpr engine::Vec2 kSlot1Position{120.0f, 75.0f};
constexpr engine::Vec2 kSlot2Position{360.0f, 75.0f};
constexpr engine::Vec2 kPlusPosition{240.0f, 75.0f};
constexpr const char* kSlotImage = "image/common/dragon_empty.png";
constexpr const char* kPlusImage = "image/common/combine_plus.png";
constexpr const char* kMinusImage = "image/common/image_minus.png";
constexpr engine::Vec2 kPortraitMinusPosition{100.0f, 100.0f};
constexpr float kBarePictureScale = 1.15f;
// Position and scale are in the coordinates of a picture itself scaled by 1.15: 87 * 1.15 is about
// 100 and 0.87 * 1.15 about 1, so the minus comes out at the place and size it has on a portrait.
// Change the three numbers together.
constexpr engine::Vec2 kBareMinusPosition{87.0f, 87.0f};
constexpr float kBareMinusScale = 0.87f;
constexpr int kSlotPictureZ = 1;

// The list fills the page under the units screen's tab bar and the slot box.
constexpr float kTabBarHeight = 80.0f;
constexpr float kPageAreaMargin = 296.0f;
constexpr float kDescriptionWidth = 600.0f;
constexpr float kDescriptionFontSize = 20.0f;
constexpr float kTextX = 20.0f;
constexpr const char* kHeaderImage = "image/common/tap_section.png";
constexpr float kHeaderTitleX = 40.0f;
constexpr float kHeaderFontSize = 25.0f;
constexpr float kBold = 0.5f;
constexpr float kTileX = 40.0f;
constexpr float kTileStepX = 150.0f;

constexpr float kFirstColumnX = 205.0f;
constexpr float kSecondColumnX = 435.0f;

engine::Size canvasSize() {
    const GameData* store = GameData::getInstance();
    return engine::Size(store->m_canvasWidth, store->m_canvasHeight);
}

// The height is that of the main view's scroll view; without one it is estimated as the canvas
// height less the margin, so a canvas of 1136 gives 840.
float pageAreaHeight() {
    MainView* view = MainView::runningMainView();
    if (view && view->getScrollView()) return view->getScrollView()->getViewSize().height;
    return GameData::getInstance()->m_canvasHeight - kPageAreaMargin;
}

int32_t intOf(const rapidjson::Value& record, const char* member) {
    return GameData::getInt_json(record, member);
}

const rapidjson::Value& commonDocument() {
    return GameData::getInstance()->m_commonDoc;
}

}  // namespace

// The flag is ignored. The screen is set up for the kind CombineKind::combine() returns, which
// supplies the price, texts, unit types and filter used below.
UnitCombineLayer* UnitCombineLayer::create(bool /*flag*/,
                                           std::function<void(engine::Ref*)> callback) {
    auto* screen = new UnitCombineLayer;
    return engine::autoreleaseIfInitialized(
        screen, screen->initScreen(CombineKind::combine(), std::move(callback)));
}

// The layer starts fully transparent and with no height, and renderInit then adds its two rows.
// The kind is kept by address, so it has to outlive the screen.
bool UnitCombineLayer::initScreen(const CombineKind& kind,
                                  std::function<void(engine::Ref*)> callback) {
    if (!initWithColor(engine::Color4B(255, 255, 0, 0), kWidth, 0.0f)) return false;
    m_kind = &kind;
    m_callback = std::move(callback);
    renderInit();
    return true;
}

// Clears the selection before building the widgets, since an id of 0 is what marks a slot as
// empty.
void UnitCombineLayer::renderInit() {
    m_selectCount = 0;
    m_selectGrade = 0;
    m_slot1UnitId = 0;
    m_slot2UnitId = 0;
    m_unitItems.clear();
    addSlotBox();
    addScrollList();
}

void UnitCombineLayer::addSlotBox() {
    engine::Scale9Sprite* box =
        engine::Scale9Sprite::create(kBoxImage, kBoxSourceRect, kBoxCapInsets);
    // Without the image an empty sprite stands in, so the cost, button and slots still have a
    // parent.
    if (!box) box = engine::Scale9Sprite::create();
    box->setContentSize(engine::Size(kWidth, kSlotBoxHeight));
    box->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
    CommonLayer::addChildRow(this, box, kRowGap);

    addCostLabel(box);
    m_combineButton =
        CommonButton::create(VtLangHandler::valueForKey(m_kind->buttonKey), this,
                             &UnitCombineLayer::renderCombinePopup, kButtonFontSize, 0);
    // The button starts disabled and renderCost enables it while both slots are filled. It may be
    // null, which is why renderCost tests it again.
    if (m_combineButton) {
        m_combineButton->setPosition(kButtonPosition);
        m_combineButton->setEnabled(false);
        box->addChild(m_combineButton);
    }
    addSlots(box);
    engine::Sprite* plus = spriteOrPlaceholder(kPlusImage);
    plus->setPosition(kPlusPosition);
    box->addChild(plus);
}

// "Cost: $ 0", or for oil "Cost: " with the oil icon before the figure: the prefix and the icon
// are children of the figure, which the cost changes.
void UnitCombineLayer::addCostLabel(engine::Node* box) {
    const CombineKind::Price& price = *m_kind->price;
    m_costLabel =
        engine::Label::create(VtCommonUtils::addCommas(0, price.money), kNumberFont, kCostFontSize);
    // Anchored at its right edge, the figure grows to the left as the cost gets longer, and the
    // prefix and icon, placed from its left edge, move along with it.
    m_costLabel->setTextColor(engine::Color4B(price.costColour, 255));
    m_costLabel->setAnchorPoint(engine::Vec2(1.0f, 0.5f));
    m_costLabel->setPosition(kCostPosition);
    box->addChild(m_costLabel);

    engine::Label* prefix =
        engine::Label::create(VtLangHandler::valueForKey("Cost") + ": ", textFont(), kCostFontSize);
    prefix->setAnchorPoint(engine::Vec2(1.0f, 0.0f));
    prefix->setPosition(price.icon ? kCostPrefixWithIcon : 0.0f, 0.0f);
    m_costLabel->addChild(prefix);
    if (!price.icon) return;
    engine::Sprite* icon = spriteOrPlaceholder(price.icon);
    icon->setAnchorPoint(kCostIconAnchor);
    icon->setPosition(kCostIconX, 0.0f);
    m_costLabel->addChild(icon);
}

void UnitCombineLayer::addSlots(engine::Node* box) {
    engine::Menu* menu = engine::Menu::create();
    menu->setPosition(0.0f, 0.0f);
    const auto tapped = bindAlive(this, [this](engine::Ref* slot) {
        GameData::playEffect(CommonButton::kClickSound);
        unselectCombine(slot);
    });
    // Each tuple holds the address of a member, so the loop fills m_slot1 and m_slot2 themselves.
    // Both slots share one handler, and unselectCombine tells them apart by comparing pointers.
    for (const auto& [slot, tag, position] : {std::tuple{&m_slot1, kSlotTag1, kSlot1Position},
                                              std::tuple{&m_slot2, kSlotTag2, kSlot2Position}}) {
        *slot = engine::MenuItemImage::create(kSlotImage, kSlotImage, tapped);
        if (!*slot) continue;
        (*slot)->setTag(tag);
        (*slot)->setPosition(position);
        menu->addChild(*slot);
    }
    box->addChild(menu);
}

void UnitCombineLayer::addScrollList() {
    m_scrollView = engine::ScrollView::create();
    // The cast drops the fraction to give a whole height: a page area of 840.5 leaves 840.5 - 80 -
    // 170 - 10 - 10 = 570.5, which becomes 570.
    const float height = static_cast<float>(
        static_cast<int>(pageAreaHeight() - kTabBarHeight - kSlotBoxHeight - kRowGap - kRowGap));
    m_scrollView->setViewSize(engine::Size(kWidth, height));
    m_scrollView->setInnerContainerSize(engine::Size(kWidth, 0.0f));
    m_scrollView->setPosition(0.0f, 0.0f);
    CommonLayer::addChildRow(this, m_scrollView, kRowGap);
}

// The loading indicator started here is ended at the top of renderList, before the result is
// tested, so a failed request ends it too.
void UnitCombineLayer::requestUnitList() {
    if (MainView* view = MainView::runningMainView()) view->loadingStart(true);
    GameData::getInstance()->getDragonInfo(bindAlive(this, &UnitCombineLayer::renderList));
}

// Rebuilds the list from the unit document. It is the answer handler of requestUnitList and is
// also called directly by closeResult; on failure the old list and selection stay as they were.
void UnitCombineLayer::renderList(bool ok) {
    if (MainView* view = MainView::runningMainView()) view->loadingEnd(nullptr);
    if (!ok) return;
    GameData::getInstance()->mergeUserInfo(GameData::getInstance()->m_unitDoc);
    // The slots are emptied while the old tiles are still there to take their units back. The new
    // tiles start from the document's full counts, so a pick left in a slot would be counted
    // twice.
    unselectCombine(m_slot1);
    unselectCombine(m_slot2);
    m_unitItems.clear();
    engine::Node* list = m_scrollView->getInnerContainer();
    list->removeAllChildrenWithCleanup(true);
    // The height goes back to zero because the rows added below determine it afresh, and it is
    // read back as the scrollable size at the end.
    list->setContentSize(engine::Size(kWidth, 0.0f));
    addDescriptionRow();
    // The sections handed out in the loop are views into this object, so it has to live until the
    // last grade is built.
    const ListedUnits listed = listedByGrade();
    m_unitItems.reserve(listed.shown.size());
    UnitCaptions captions;
    // The second kGradeCount in the reserve allows for one partly filled row in each grade: two
    // grades of 5 tiles need 4 rows, while 10 / 4 alone gives 2.
    std::vector<engine::Node*> rows;
    // A header a grade, and a row every four tiles.
    rows.reserve(kGradeCount + listed.shown.size() / kTilesPerRow + kGradeCount);
    for (int grade = kFirstGrade; grade <= kLastGrade; ++grade) {
        addGradeSection(grade, listed.section(static_cast<size_t>(grade - kFirstGrade)), captions,
                        rows);
    }
    CommonLayer::addChildRows(list, rows, kRowGap);
    m_scrollView->setInnerContainerSize(list->getContentSize());
    m_scrollView->jumpToTop();
}

// One pass over the unit list reads every record once; the records listed are then put in the
// list's order by counting each grade's, in two allocations rather than a growing vector a grade.
UnitCombineLayer::ListedUnits UnitCombineLayer::listedByGrade() const {
    ListedUnits listed;
    size_t records = 0;
    // This first pass only counts members to size the storage. The count is an upper limit, since
    // the filter below may drop some of them.
    for (int type = m_kind->firstType; type <= m_kind->lastType; ++type) {
        const rapidjson::Value& group = UnitDocument::group(type);
        if (group.IsObject()) records += group.MemberCount();
    }
    listed.read.reserve(records);
    std::array<size_t, kGradeCount> perGrade{};
    for (int type = m_kind->firstType; type <= m_kind->lastType; ++type) {
        const rapidjson::Value& group = UnitDocument::group(type);
        if (!group.IsObject()) continue;
        for (const auto& entry : group.GetObject()) {
            const UnitFields unit(entry.value);
            const int grade = unit.integer(UnitFields::kGrade);
            // A record is listed when its grade is in range, the kind accepts its oil value and at
            // least one unit is held. The grade test also keeps the index into perGrade within
            // bounds.
            if (grade < kFirstGrade || grade > kLastGrade ||
                !m_kind->listed(unit.integer(UnitFields::kOil)) ||
                unit.integer(UnitFields::kUnitCount) <= 0) {
                continue;
            }
            listed.read.push_back(unit);
            ++perGrade[static_cast<size_t>(grade - kFirstGrade)];
        }
    }
    // Running totals turn the counts into start positions: counts of 2, 0 and 3 give starts 0, 2,
    // 2 and 5. The extra last entry closes the final section, and equal neighbours mean an empty
    // one.
    for (size_t grade = 0; grade < kGradeCount; ++grade) {
        listed.sectionStart[grade + 1] = listed.sectionStart[grade] + perGrade[grade];
    }
    // A separate write position for each grade, advanced as records are placed; sectionStart
    // itself has to stay unchanged because section() reads it.
    std::array<size_t, kGradeCount> next;
    std::copy_n(listed.sectionStart.begin(), kGradeCount, next.begin());
    listed.shown.resize(listed.read.size());
    // The pointers are taken only after read has its final size, as a later push_back could move
    // the records. Records of one grade keep the order in which they were read. Since shown points
    // into read, a copy of the struct would still point at the original's records.
    for (const UnitFields& unit : listed.read) {
        const auto grade = static_cast<size_t>(unit.integer(UnitFields::kGrade) - kFirstGrade);
        listed.shown[next[grade]++] = &unit;
    }
    return listed;
}

// The length is the next section's start less this one's, so starts of 2 and 5 give three units,
// and equal starts give an empty span.
std::span<const UnitFields* const> UnitCombineLayer::ListedUnits::section(size_t gradeIndex) const {
    return std::span<const UnitFields* const>(shown).subspan(
        sectionStart[gradeIndex], sectionStart[gradeIndex + 1] - sectionStart[gradeIndex]);
}

void UnitCombineLayer::addDescriptionRow() {
    engine::Label* description = engine::Label::create(
        VtLangHandler::valueForKey(m_kind->descriptionKey), textFont(), kDescriptionFontSize,
        engine::Size(kDescriptionWidth, 0.0f), engine::TextHAlignment::Left);
    description->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
    // The label wraps at its fixed width and so has a height that depends on the text. Half of
    // that height puts its lower edge at zero, as the anchor is at mid-height.
    description->setPosition(kTextX, description->getContentSize().height * 0.5f);
    CommonLayer::addChildRow(m_scrollView->getInnerContainer(), description, 0.0f);
}

// A grade's header, and its tiles four to a row; a grade without units shows its header alone.
void UnitCombineLayer::addGradeSection(int grade, std::span<const UnitFields* const> units,
                                       UnitCaptions& captions, std::vector<engine::Node*>& rows) {
    engine::Sprite* header = spriteOrPlaceholder(kHeaderImage);
    header->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
    engine::Label* title =
        engine::Label::create(captions.gradeName(grade), captions.font(), kHeaderFontSize);
    title->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
    title->setPosition(kHeaderTitleX, header->getContentSize().height * 0.5f);
    title->setTextColor(engine::Color4B(GameData::getGradeColor(grade), 255));
    CommonLayer::bold(title, kBold);
    header->addChild(title);
    rows.push_back(header);
    engine::Node* row = nullptr;
    for (size_t index = 0; index < units.size(); ++index) {
        // A new row begins at indexes 0, 4, 8 and so on, so the first unit sets row before addTile
        // uses it, and a grade without units makes no row.
        if (index % kTilesPerRow == 0) {
            row = engine::Node::create();
            row->setContentSize(engine::Size(kWidth, UnitMenuItem::kHeight));
            rows.push_back(row);
        }
        addTile(row, *units[index], index % kTilesPerRow, captions);
    }
}

void UnitCombineLayer::addTile(engine::Node* row, const UnitFields& unit, size_t column,
                               UnitCaptions& captions) {
    // The tile is in this screen's list, so the screen outlives every tap it takes; a handler of
    // one pointer is held in place, where a guarded one would take an allocation a tile.
    UnitMenuItem* tile = UnitMenuItem::create(unit, unit.integer(UnitFields::kUnitCount), captions,
                                              [this](engine::Ref* sender) { selectUnit(sender); });
    if (!tile) return;
    // The tag is the unit's id, and columns 0 to 3 stand at x 40, 190, 340 and 490.
    tile->setTag(tile->unitId());
    tile->setPosition(kTileX + kTileStepX * static_cast<float>(column), 0.0f);
    row->addChild(tile);
    // The tile is also kept in m_unitItems, which is how selecting, unselecting and the popups
    // reach it without walking the rows.
    m_unitItems.emplace_back(tile);
}

// Moves one unit from the tapped tile to a slot. The tile's count is only a local tally; the unit
// document is not touched until an answer is merged.
void UnitCombineLayer::selectUnit(engine::Ref* sender) {
    UnitMenuItem* tile = UnitMenuItem::tileOf(sender);
    // A tap is ignored when both slots are full, the tile has no units left or its grade differs
    // from the first pick. The same unit may fill both slots if two are held: the first pick takes
    // 2 to 1, the second 1 to 0.
    if (!tile || m_selectCount == 2 || tile->unitCount() < 1 ||
        (m_selectGrade != 0 && m_selectGrade != tile->grade())) {
        return;
    }
    ++m_selectCount;
    tile->addUnitCount(-1);
    GameData::playEffect(CommonButton::kClickSound);
    // With both slots full every tile loses its plus; after the first pick only tiles of other
    // grades do. unselectCombine reverses this.
    if (m_selectCount == 2) {
        for (const auto& item : m_unitItems) item->setVisiblePlus(false);
    } else {
        m_selectGrade = tile->grade();
        for (const auto& item : m_unitItems) {
            if (item->grade() != m_selectGrade) item->setVisiblePlus(false);
        }
    }
    // The slot is chosen before the id is stored, because storing it changes the condition. Slot 1
    // is preferred whenever it is empty: if it is cleared while slot 2 is filled, the next pick
    // goes to slot 1.
    engine::MenuItemImage* slot = m_slot1UnitId == 0 ? m_slot1 : m_slot2;
    (m_slot1UnitId == 0 ? m_slot1UnitId : m_slot2UnitId) = tile->unitId();
    if (slot) {
        if (engine::Node* picture = slotPicture(*tile, slot)) {
            slot->addChild(picture, kSlotPictureZ, kSlotPictureTag);
        }
    }
    renderCost();
}

// The minus is made a child of the picture, so removing the picture by its tag takes both away.
// The result is null when the portrait cannot be made; the unit is then still selected, but the
// slot shows no picture.
engine::Node* UnitCombineLayer::slotPicture(const UnitMenuItem& tile, engine::Node* slot) const {
    engine::Sprite* minus = spriteOrPlaceholder(kMinusImage);
    if (m_kind->barePicture) {
        engine::Sprite* picture = spriteOrPlaceholder(
            EncryptUtil::string_format("image/unit/unit_%d.png", tile.unitId()));
        picture->setScale(kBarePictureScale);
        picture->setPosition(slot->getContentSize().width * 0.5f,
                             slot->getContentSize().height * 0.5f);
        minus->setPosition(kBareMinusPosition);
        minus->setScale(kBareMinusScale);
        picture->addChild(minus);
        return picture;
    }
    ProfileThumb* portrait =
        ProfileThumb::create(tile.unitId(), tile.unitType(), tile.grade(), tile.plus(), false);
    if (!portrait) return nullptr;
    portrait->setPosition(portrait->getContentSize().width * 0.5f,
                          portrait->getContentSize().height * 0.5f);
    minus->setPosition(kPortraitMinusPosition);
    portrait->addChild(minus);
    return portrait;
}

// Serves both as the tap handler of the slots and as a way to clear them from code. An empty slot,
// a null or any other node is left alone, so calling it again on a cleared slot does no harm.
void UnitCombineLayer::unselectCombine(engine::Ref* slot) {
    auto* node = dynamic_cast<engine::Node*>(slot);
    if (m_selectCount == 0 || !node) return;
    int* slotUnitId = node == m_slot1 ? &m_slot1UnitId : node == m_slot2 ? &m_slot2UnitId : nullptr;
    if (!slotUnitId || *slotUnitId == 0) return;
    --m_selectCount;
    node->removeChildByTag(kSlotPictureTag, true);
    // The id is saved before the slot is cleared, as the loop needs it to find the tile that gets
    // its unit back.
    const int removed = *slotUnitId;
    *slotUnitId = 0;
    for (const auto& item : m_unitItems) {
        // From two picks to one, the plus returns only on tiles of the chosen grade. From one to
        // none it returns on all tiles, and the grade is reset after the loop so that any grade
        // can be picked next.
        if (m_selectCount == 0) item->setVisiblePlus(true);
        if (item->unitId() == removed) item->addUnitCount(1);
        if (m_selectCount == 1) item->setVisiblePlus(item->grade() == m_selectGrade);
    }
    if (m_selectCount == 0) m_selectGrade = 0;
    renderCost();
}

// The price depends on the grade alone and is read only when both slots are filled; until then the
// figure is 0 and the button disabled.
void UnitCombineLayer::renderCost() {
    const CombineKind::Price& price = *m_kind->price;
    const bool ready = m_selectCount == 2;
    const int64_t cost =
        ready ? GameData::getInt64_json(UnitDocument::combineInfo(m_selectGrade), price.member) : 0;
    m_costLabel->setString(VtCommonUtils::addCommas(cost, price.money));
    if (m_combineButton) m_combineButton->setEnabled(ready);
}

// The result is 0 both for an empty slot and for a tag that belongs to neither slot.
int UnitCombineLayer::getSlotUnitId(int slotTag) const {
    return slotTag == kSlotTag1 ? m_slot1UnitId : slotTag == kSlotTag2 ? m_slot2UnitId : 0;
}

engine::MenuItemImage* UnitCombineLayer::getSlot(int slotTag) const {
    return slotTag == kSlotTag1 ? m_slot1 : slotTag == kSlotTag2 ? m_slot2 : nullptr;
}

// Finds the tile among those of the current list; null when no tile has the id, as with 0 for an
// empty slot.
UnitMenuItem* UnitCombineLayer::tileOfUnit(int unitId) const {
    for (const auto& item : m_unitItems) {
        if (item->unitId() == unitId) return item.get();
    }
    return nullptr;
}

void UnitCombineLayer::renderCombinePopup(engine::Ref*) {
    MainView* view = MainView::runningMainView();
    if (!view || m_selectCount != 2) return;
    // When the same unit fills both slots, both arguments are the same tile. Nothing is spent yet:
    // pay runs when the popup reports the way of paying chosen.
    CombineConfirmPopup* popup = CombineConfirmPopup::create(
        *m_kind, m_selectGrade, tileOfUnit(m_slot1UnitId), tileOfUnit(m_slot2UnitId),
        bindAlive(this, &UnitCombineLayer::pay));
    if (!popup) return;
    view->getCanvas()->addChild(popup, MainView::kPopupZOrder);
    popup->popIn();
}

// The only check made here: the player has the price of the way chosen. The popup stays open
// when not.
void UnitCombineLayer::pay(CombineConfirmPopup* popup, int payType) {
    MainView* view = MainView::runningMainView();
    const rapidjson::Value& info = UnitDocument::combineInfo(m_selectGrade);
    const bool cash = payType == CombineConfirmPopup::kPayCash;
    const char* member = cash ? "cash" : m_kind->price->member;
    // The member named by the way of paying is read from both the player's data and the grade's
    // prices. Holding exactly the price is enough: 500 against 500 passes, 499 does not.
    if (UnitDocument::userInt64(member) < GameData::getInt64_json(info, member)) {
        const char* messageKey = cash ? nullptr : m_kind->price->shortMessageKey;
        if (view) {
            view->renderCommonResult(cash ? kResultCash : m_kind->price->shortCode,
                                     messageKey ? VtLangHandler::valueForKey(messageKey) : "");
        }
        return;
    }
    if (popup) popup->removeFromParentAndCleanup(true);
    // requestCombine puts m_payType into the action token, so it has to be set first.
    m_payType = payType;
    requestCombine();
}

void UnitCombineLayer::requestCombine() {
    if (MainView* view = MainView::runningMainView()) view->loadingStart(true);
    GameData::playEffect(CommonButton::kClickSound);
    // The token is built from the two slot ids as they stand now, and they must still be set.
    const std::string action = ActionToken::combine(UnitDocument::userInt("user_id"), m_slot1UnitId,
                                                    m_slot2UnitId, m_payType);
    GameData::getInstance()->requestCombine(bindAlive(this, &UnitCombineLayer::responseCombine),
                                            action);
}

void UnitCombineLayer::responseCombine(bool ok) {
    // Loading ends for either result. A failed request stops here, with the slots still filled so
    // that the player can try again.
    if (MainView* view = MainView::runningMainView()) view->loadingEnd(nullptr);
    // The outcome is read once the animation is over, a refusal included.
    if (ok) combineAni1();
}

void UnitCombineLayer::combineAni1() {
    MainView* view = MainView::runningMainView();
    if (!view) return;
    // The overlay is optional: if it cannot be made, the sequence below still runs and the outcome
    // appears after the same delay.
    if (CombineChestAnimation* overlay =
            CombineChestAnimation::create(canvasSize(), m_slot1UnitId, m_slot2UnitId)) {
        view->getCanvas()->addChild(overlay, MainView::kOverlayZOrder);
    }
    // The screen ends the animation, not the overlay: the overlay's own sequence removes it.
    runAction(engine::Sequence::create(
        engine::Delay::create(CombineChestAnimation::kDuration),
        engine::CallBack::create(bindAlive(this, [this] { combineAni3(); }))));
}

void UnitCombineLayer::combineAni3() {
    // The answer has waited in the common document during the animation, so that document must not
    // be overwritten in the meantime. Any code but 0 shows the message and leaves the selection as
    // it is.
    const int code = GameData::getInt_json(commonDocument(), "result_code");
    if (code == 0) {
        resultPopup();
        return;
    }
    if (MainView* view = MainView::runningMainView()) {
        view->renderCommonResult(code, GameData::getString_json(commonDocument(), "result_msg"));
    }
}

// Applies the answer to the player's data and units, then shows the outcome. The merges do not
// depend on a main view, but the popup does.
void UnitCombineLayer::resultPopup() {
    MainView* view = MainView::runningMainView();
    const rapidjson::Value& answer = commonDocument();
    const rapidjson::Value& result = jsonMember(answer, "combine_result");
    const bool success = GameData::isTrue_json(result, "isSuccess");
    const int unitId = GameData::getInt_json(result, "unit_id");
    const int unitType = GameData::getInt_json(result, "unit_type");
    // Both merges come before the lookup below, so that the record shows the unit after the
    // combination and the top bar is refreshed with the new amounts.
    GameData::getInstance()->mergeUserInfo(answer);
    UnitDocument::mergeUnitList(answer);
    if (view) view->refresh_pTopUserInfoLayer();

    // The unit named, as the unit list holds it with the answer's changes merged; a unit the
    // list lacks is read from the answer alone.
    const rapidjson::Value& stored = UnitDocument::record(unitType, unitId);
    const rapidjson::Value& record =
        stored.IsObject()
            ? stored
            : jsonMember(jsonMember(jsonMember(answer, "unit_list"), std::to_string(unitType)),
                         std::to_string(unitId));
    // The price of restoring follows the grade of the unit in the result, not the grade that was
    // picked.
    const int restoreCash =
        GameData::getInt_json(UnitDocument::combineInfo(intOf(record, "grade")), "restore_cash");

    // The popup gets two handlers: one closes the result and rebuilds the list, the other asks for
    // the used units back. The slots stay filled meanwhile because resultRestorePopup reads them.
    CombineResultPopup* popup = CombineResultPopup::createResult(
        *m_kind, success, unitId, unitType, record, restoreCash,
        bindAlive(this, [this] { closeResult(); }), bindAlive(this, [this] {
            if (MainView* shown = MainView::runningMainView()) shown->loadingStart(true);
            GameData::playEffect(CommonButton::kClickSound);
            GameData::getInstance()->requestCombineRestore(
                bindAlive(this, &UnitCombineLayer::responseCombineRestore));
        }));
    if (!popup || !view) return;
    view->getCanvas()->addChild(popup, MainView::kPopupZOrder);
    popup->popIn();
}

// Empties the slots and rebuilds the list from the merged unit document. renderList clears the
// slots as well, which then has no effect.
void UnitCombineLayer::closeResult() {
    unselectCombine(m_slot1);
    unselectCombine(m_slot2);
    renderList(true);
}

// Nothing is merged when the request fails or is refused with a code other than 0; a refusal also
// shows its message.
void UnitCombineLayer::responseCombineRestore(bool ok) {
    MainView* view = MainView::runningMainView();
    if (view) view->loadingEnd(nullptr);
    if (!ok) return;
    const int code = GameData::getInt_json(commonDocument(), "result_code");
    if (code != 0) {
        if (view) {
            view->renderCommonResult(code,
                                     GameData::getString_json(commonDocument(), "result_msg"));
        }
        return;
    }
    GameData::getInstance()->mergeUserInfo(commonDocument());
    UnitDocument::mergeUnitList(commonDocument());
    resultRestorePopup();
    if (view) view->refresh_pTopUserInfoLayer();
}

// Describes the two units given back. The details come from the tiles built before the
// combination, which are still there because the list is rebuilt only in closeResult.
void UnitCombineLayer::resultRestorePopup() {
    std::vector<CombineResultPopup::Column> columns;
    for (const auto& item : m_unitItems) {
        // The column's x follows the slot, not the order of the tiles: if the unit of slot 2 comes
        // first in the list, it is added first but still stands at 435. One unit in both slots
        // matches twice and fills both columns from a single tile.
        for (const auto& [slotUnitId, x] :
             {std::pair{m_slot1UnitId, kFirstColumnX}, std::pair{m_slot2UnitId, kSecondColumnX}}) {
            if (item->unitId() == slotUnitId && columns.size() < 2) {
                columns.push_back(
                    {item->unitId(), item->unitType(), item->grade(), item->plus(), x});
            }
        }
        if (columns.size() == 2) break;
    }
    // Closing this popup takes the same path as closing the result, so the restored counts appear
    // in the rebuilt list.
    CombineResultPopup* popup =
        CombineResultPopup::createRestored(columns, bindAlive(this, [this] { closeResult(); }));
    MainView* view = MainView::runningMainView();
    if (!popup || !view) return;
    view->getCanvas()->addChild(popup, MainView::kPopupZOrder);
    popup->popIn();
}
