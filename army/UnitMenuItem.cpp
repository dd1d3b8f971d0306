/*
 * Builds the tile of one unit and keeps its count label and plus badge in step with the free
 * count. Both create functions end in initTile, which stores the ids and the count first, because
 * the portrait and the count label are made from those members. One create looks the record up and
 * makes captions for a single tile; the other takes both from its caller, so a list can share them
 * among its tiles. The portrait's item sits in a menu and the menu in the tile, and tileOf walks
 * those two steps back.
 */
#include "army/UnitMenuItem.h"

#include <charconv>
#include <iterator>
#include <limits>
#include <string>

#include "army/UnitCaptions.h"
#include "army/UnitDocument.h"
#include "army/UnitFields.h"
#include "core/GameData.h"
#include "core/VtCommonUtils.h"
#include "engine/KeptPicture.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Menu.h"
#include "engine/MenuItemSprite.h"
#include "engine/Sprite.h"
#include "ui/Common.h"
#include "ui/ProfileThumb.h"

namespace {

constexpr float kPortraitSize = 110.0f;
constexpr engine::Vec2 kPortraitMenuPosition{0.0f, 100.0f};
constexpr float kFontSize = 18.0f;
constexpr float kLabelX = 55.0f;
constexpr float kCountY = 85.0f;
constexpr float kNameY = 65.0f;
constexpr float kAttackY = 45.0f;
constexpr float kDefenseY = 25.0f;
constexpr engine::Vec2 kPlusPosition{100.0f, 200.0f};
// Made once for the run rather than once a tile.
engine::KeptPicture kPlusImage("image/common/image_plus.png");

// The engine's label keeps its centred anchor and its default colour, white.
engine::Label* centredLabel(engine::Node* tile, const std::string& text, const std::string& font,
                            float y) {
    engine::Label* label = engine::Label::create(text, font, kFontSize);
    label->setPosition(kLabelX, y);
    tile->addChild(label);
    return label;
}

// Every tile shows the plus sign: its picture is looked up once (again only after the image
// source's settings change); untextured when it cannot be loaded.
engine::Sprite* plusSprite() {
    return spriteOrPlaceholder(kPlusImage);
}

// "Attack 1,234".
std::string figureLine(const std::string& caption, int64_t figure) {
    std::string line = caption;
    line += ' ';
    VtCommonUtils::appendNumberFormat(line, figure);
    return line;
}

// "type : 1, id : 101".
void logTile(int unitType, int unitId) {
    engine::Log::print("type : %d, id : %d", unitType, unitId);
}

}  // namespace

UnitMenuItem* UnitMenuItem::create(int unitId, int unitType, int grade, int plus, int count,
                                   Callback callback) {
    auto* tile = new UnitMenuItem;
    // Only the name and the figures come from this record, while ids, grade and plus are the
    // caller's. Without a record the name is empty and attack and defense read as -1.
    const UnitFields unit(UnitDocument::record(unitType, unitId));
    UnitCaptions captions;
    return engine::autoreleaseIfInitialized(
        tile,
        tile->initTile(unit, unitId, unitType, grade, plus, count, captions, std::move(callback)));
}

UnitMenuItem* UnitMenuItem::create(const UnitFields& unit, int count, UnitCaptions& captions,
                                   Callback callback) {
    auto* tile = new UnitMenuItem;
    return engine::autoreleaseIfInitialized(
        tile,
        tile->initTile(unit, unit.integer(UnitFields::kUnitId), unit.integer(UnitFields::kUnitType),
                       unit.integer(UnitFields::kGrade), unit.integer(UnitFields::kPlus), count,
                       captions, std::move(callback)));
}

UnitMenuItem* UnitMenuItem::tileOf(engine::Ref* sender) {
    // A null sender, one that is not a node, or one without a parent falls through to null, and so
    // does an item whose grandparent is not a tile.
    auto* item = dynamic_cast<engine::Node*>(sender);
    engine::Node* menu = item ? item->getParent() : nullptr;
    return menu ? dynamic_cast<UnitMenuItem*>(menu->getParent()) : nullptr;
}

bool UnitMenuItem::initTile(const UnitFields& unit, int unitId, int unitType, int grade, int plus,
                            int count, UnitCaptions& captions, Callback&& callback) {
    if (!init()) return false;
    m_unitId = unitId;
    m_unitType = unitType;
    m_grade = grade;
    m_plus = plus;
    m_unitCount = count;
    setContentSize(engine::Size(kWidth, kHeight));
    addPortrait(std::move(callback));
    addLabels(unit, captions);
    m_plusSprite = plusSprite();
    m_plusSprite->setPosition(kPlusPosition);
    addChild(m_plusSprite);
    logTile(unitType, unitId);
    return true;
}

void UnitMenuItem::addPortrait(Callback&& callback) {
    // The item takes a separate node for its normal and its pressed state, so the same thumb is
    // made twice.
    ProfileThumb* normal = ProfileThumb::create(m_unitId, m_unitType, m_grade, m_plus, false);
    ProfileThumb* pressed = ProfileThumb::create(m_unitId, m_unitType, m_grade, m_plus, false);
    engine::MenuItemSprite* item =
        normal && pressed ? engine::MenuItemSprite::create(normal, pressed, std::move(callback))
                          : nullptr;
    // The menu is added even when a thumb could not be made; the tile then has no button and
    // getPortraitItem gives null.
    engine::Menu* menu = engine::Menu::create();
    menu->setContentSize(engine::Size(kPortraitSize, kPortraitSize));
    // From y 100 the 110 high menu reaches 210, the tile's top edge, which leaves the part below
    // for the four labels.
    menu->setPosition(kPortraitMenuPosition);
    if (item) {
        item->setPosition(kPortraitSize * 0.5f, kPortraitSize * 0.5f);
        menu->addChild(item);
        m_portraitItem = item;
    }
    addChild(menu);
}

void UnitMenuItem::addLabels(const UnitFields& unit, UnitCaptions& captions) {
    // Built on the first tile and kept, which spares a string for each further one.
    static const std::string numberFont = kNumberFont;
    const std::string& font = captions.font();
    // Only this label is kept in a member, since addUnitCount rewrites it; the other three do not
    // change after this.
    m_countLabel = centredLabel(this, countText(), numberFont, kCountY);
    centredLabel(this, unit.text(UnitFields::kUnitName), font, kNameY);
    centredLabel(
        this, figureLine(captions.text(UnitCaptions::kAttack), unit.integer64(UnitFields::kAttack)),
        font, kAttackY);
    centredLabel(
        this,
        figureLine(captions.text(UnitCaptions::kDefense), unit.integer64(UnitFields::kDefense)),
        font, kDefenseY);
}

std::string UnitMenuItem::countText() const {
    // Room for the longest result: with a 32-bit int, digits10 is 9, and 9 + 3 = 12 holds the X, a
    // minus sign and ten digits. No closing zero is needed, as the string is made from the two
    // ends.
    char text[std::numeric_limits<int>::digits10 + 3] = {'X'};
    char* end = std::to_chars(std::begin(text) + 1, std::end(text), m_unitCount).ptr;
    return std::string(std::begin(text), end);
}

void UnitMenuItem::addUnitCount(int delta) {
    // The delta is applied as given, without a lower bound. A tile at 1 that gives its unit to a
    // slot gets -1, shows "X0" and loses the badge; +1 brings back "X1" and the badge.
    m_unitCount += delta;
    m_countLabel->setString(countText());
    setVisiblePlus(m_unitCount != 0);
}

void UnitMenuItem::setVisiblePlus(bool visible) {
    m_plusSprite->setVisible(visible);
}
