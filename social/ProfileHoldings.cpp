/*
 * Draws the lists of units, buildings and wonders: a section header first, then the records of one
 * keyed group. Units become picture buttons placed in row nodes of their own, while buildings and
 * wonders share addTiles, which is steered by a TileKind. Both grids take row and column from the
 * number of entries placed so far, so a record left out for its count leaves no hole. The caller's
 * callback is copied into the buttons, since taps come after these calls have returned.
 */
#include "social/ProfileHoldings.h"

#include <string>

#include "core/GameData.h"
#include "core/VtLangHandler.h"
#include "engine/Button.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "ui/Common.h"
#include "ui/CommonButton.h"
#include "ui/CommonLayer.h"
#include "ui/NamePattern.h"
#include "ui/ScreenBoxes.h"
#include "ui/ScreenLabel.h"

namespace {

constexpr float kHeaderGap = 10.0f;
constexpr float kTitleFontSize = 25.0f;
constexpr float kTitleX = 50.0f;
constexpr float kLineFontSize = 18.0f;

constexpr int kUnitColumns = 4;
constexpr engine::Size kUnitRowSize{640.0f, 180.0f};
constexpr const char* kUnitPicturePattern = "image/unit/unit_%d.png";
constexpr float kUnitScale = 1.15f;
constexpr float kUnitFirstX = 95.0f;
constexpr float kUnitPitch = 150.0f;
constexpr float kUnitY = 125.0f;
constexpr float kUnitLinesX = 55.0f;
constexpr float kUnitNameY = -15.0f;
constexpr float kUnitGradeY = -35.0f;
constexpr float kUnitCountY = -55.0f;

constexpr float kTileRowGap = 20.0f;
constexpr float kTileY = 90.0f;
constexpr engine::Vec2 kTilePicturePosition{55.0f, 125.0f};
constexpr engine::Size kTileButtonSize{110.0f, 110.0f};
constexpr engine::Vec2 kTileNamePosition{55.0f, 50.0f};
constexpr engine::Vec2 kTileCountPosition{55.0f, 30.0f};

// The group of the list with this key, when it is an object with members.
const rapidjson::Value* groupOf(const rapidjson::Value& list, int key) {
    // Groups are keyed by text, so type 2 is looked up as "2". The callers use the returned
    // pointer within their own call and do not keep it.
    const rapidjson::Value& group = jsonMember(list, std::to_string(key));
    // An empty object gives null just like a missing group, so the callers need a single check and
    // leave the header standing alone.
    return group.IsObject() && group.MemberCount() > 0 ? &group : nullptr;
}

void addHeader(engine::Node* page, const std::string& title) {
    CommonLayer::addChildRow(page, ScreenBoxes::sectionBar(title, kTitleFontSize, kTitleX),
                             kHeaderGap);
}

engine::Label* centredLine(const std::string& text, const std::string& font, engine::Vec2 at,
                           engine::Node* parent) {
    engine::Label* label =
        ScreenLabel::label(text, font, kLineFontSize, engine::Vec2(0.5f, 0.5f), at, parent);
    label->setHorizontalAlignment(engine::TextHAlignment::Left);
    return label;
}

}  // namespace

// Holds what differs between buildings and wonders, so that addTiles can draw both. The member
// named by countKey decides whether a record is shown and also supplies the number on its line.
// firstX, pitch and columns belong together, as they set each tile's x.
struct ProfileHoldings::TileKind {
    const char* titleKey;
    const char* countKey;
    const char* typeKey;
    const char* idKey;
    const char* nameKey;
    const char* picturePattern;
    engine::Size size;
    float firstX;
    float pitch;
    int columns;
    // The line under the name: the level ("Lv. 3") or the count ("X3").
    bool showsLevel;
};

namespace {

constexpr const char* kBuildingPattern = "image/building/building_%d.png";
constexpr const char* kWonderPattern = "image/wonder/wonder_%d.png";

}  // namespace

// Walks the group in its own order and opens a new row node whenever the number shown so far is a
// multiple of four. With counts 3, 0, 1, 2, 5, 4 the second unit is skipped, the next three join
// the first in one row, and the last starts a second row at column 0.
void ProfileHoldings::addUnits(engine::Node* page, const rapidjson::Value& unitList, int unitType,
                               const OnTap& onTap) {
    addHeader(page, NamePattern::numberedText("unit_type_%d", unitType));
    const rapidjson::Value* group = groupOf(unitList, unitType);
    if (!group) return;
    int shown = 0;
    engine::Node* row = nullptr;
    for (const auto& member : group->GetObject()) {
        const rapidjson::Value& unit = member.value;
        if (getInt(jsonMember(unit, "unit_count")) < 1) continue;
        // The first unit shown arrives here with shown at 0, so row is set before it is used.
        if (shown % kUnitColumns == 0) {
            row = engine::Node::create();
            row->setContentSize(kUnitRowSize);
            row->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
            CommonLayer::addChildRow(page, row, 0.0f);
        }
        addUnitButton(row, shown % kUnitColumns, unit, onTap);
        ++shown;
    }
}

// Builds one picture button with name, grade and count as its children, so the three lines take on
// the button's scale; their negative y puts them below its lower edge.
void ProfileHoldings::addUnitButton(engine::Node* row, int column, const rapidjson::Value& unit,
                                    const OnTap& onTap) {
    const int32_t unitId = getInt(jsonMember(unit, "unit_id"));
    const int32_t unitType = getInt(jsonMember(unit, "unit_type"));
    engine::Button* button =
        engine::Button::create(NamePattern::numbered(kUnitPicturePattern, unitId));
    // No button means no entry, yet addUnits counts the unit as shown and its column stays empty.
    if (!button) return;
    button->setZoomScale(0.0f);
    button->setScale(kUnitScale);
    // Columns 0 to 3 give x 95, 245, 395 and 545.
    button->setPosition(kUnitPitch * static_cast<float>(column) + kUnitFirstX, kUnitY);
    // The ids are captured by value, so a tap does not depend on the JSON record still being
    // there.
    button->addClickEventListener([onTap, unitType, unitId](engine::Ref*) {
        if (onTap) onTap(unitType, unitId);
    });
    const engine::Color3B colour = GameData::getGradeColor(getInt(jsonMember(unit, "grade")));
    ScreenLabel::coloured(centredLine(GameData::getString_json(unit, "unit_name"), textFont(),
                                      engine::Vec2(kUnitLinesX, kUnitNameY), button),
                          colour)
        ->setLocalZOrder(2);
    ScreenLabel::coloured(
        ScreenLabel::bold(centredLine(
            NamePattern::numberedText("grade_name_%d", getInt(jsonMember(unit, "grade"))),
            textFont(), engine::Vec2(kUnitLinesX, kUnitGradeY), button)),
        colour);
    const bool needsOil = getInt(jsonMember(unit, "oil")) >= 1;
    ScreenLabel::coloured(
        ScreenLabel::bold(centredLine("X" + std::to_string(getInt(jsonMember(unit, "unit_count"))),
                                      kNumberFont, engine::Vec2(kUnitLinesX, kUnitCountY), button)),
        needsOil ? engine::Color3B::RED : engine::Color3B::WHITE);
    row->addChild(button);
}

void ProfileHoldings::addBuildings(engine::Node* page, const rapidjson::Value& buildingList,
                                   int group, const OnTap& onTap) {
    // Built on the first call and reused afterwards. The four columns stand at x 95, 245, 395 and
    // 545.
    static const TileKind kBuildings{"Building",
                                     "building_count",
                                     "building_type",
                                     "building_id",
                                     "building_name",
                                     kBuildingPattern,
                                     engine::Size(110.0f, 180.0f),
                                     95.0f,
                                     150.0f,
                                     4,
                                     false};
    addHeader(page, VtLangHandler::valueForKey(kBuildings.titleKey));
    if (const rapidjson::Value* records = groupOf(buildingList, group)) {
        addTiles(page, *records, kBuildings, onTap);
    }
}

void ProfileHoldings::addWonders(engine::Node* page, const rapidjson::Value& wonderList, int group,
                                 const OnTap& onTap) {
    // The three columns stand at x 150, 350 and 550. The level takes the place of a count, so a
    // wonder at level 0 is left out.
    static const TileKind kWonders{"Wonder",
                                   "wonder_level",
                                   "wonder_type",
                                   "wonder_id",
                                   "wonder_name",
                                   kWonderPattern,
                                   engine::Size(180.0f, 180.0f),
                                   150.0f,
                                   200.0f,
                                   3,
                                   true};
    addHeader(page, VtLangHandler::valueForKey(kWonders.titleKey));
    if (const rapidjson::Value* records = groupOf(wonderList, group)) {
        addTiles(page, *records, kWonders, onTap);
    }
}

// The first tile of a row is stacked as the row; the others stand beside it in that row.
void ProfileHoldings::addTiles(engine::Node* page, const rapidjson::Value& group,
                               const TileKind& kind, const OnTap& onTap) {
    int shown = 0;
    for (const auto& member : group.GetObject()) {
        const rapidjson::Value& record = member.value;
        const int32_t count = getInt(jsonMember(record, kind.countKey));
        if (count < 1) continue;
        const int32_t type = getInt(jsonMember(record, kind.typeKey));
        const int32_t id = getInt(jsonMember(record, kind.idKey));
        engine::Sprite* tile = engine::Sprite::create();
        tile->setContentSize(kind.size);
        // The sixth building has shown = 5, which is column 1 of four and gives x 95 + 150 = 245.
        tile->setPosition(kind.firstX + kind.pitch * static_cast<float>(shown % kind.columns),
                          kTileY);
        engine::Sprite* picture =
            spriteOrPlaceholder(NamePattern::numbered(kind.picturePattern, id));
        picture->setPosition(kTilePicturePosition);
        tile->addChild(picture);
        // The button is added after the picture at the same place, so it lies over it. The id goes
        // in as the last argument and is read back from the tapped node's tag, while the type is
        // held by the closure. If no button is made, the tile is still drawn but does not answer
        // taps.
        if (CommonButton* button = CommonButton::create(
                kTileButtonSize,
                [onTap, type](engine::Ref* sender) {
                    auto* item = dynamic_cast<engine::Node*>(sender);
                    if (onTap && item) onTap(type, item->getTag());
                },
                id)) {
            button->setPosition(kTilePicturePosition);
            tile->addChild(button);
        }
        ScreenLabel::text(GameData::getString_json(record, kind.nameKey), kLineFontSize,
                          engine::Vec2(0.5f, 0.5f), kTileNamePosition, tile)
            ->setLocalZOrder(2);
        const std::string line =
            kind.showsLevel ? VtLangHandler::valueForKey("Lv.") + " " + std::to_string(count)
                            : "X" + std::to_string(count);
        ScreenLabel::bold(centredLine(line, kind.showsLevel ? textFont() : kNumberFont,
                                      kTileCountPosition, tile));
        // There is no row node here as there is for units: of five buildings, the first and fifth
        // go through addChildRow, and the second to fourth go straight into the page at the
        // position set above.
        if (shown % kind.columns == 0) {
            CommonLayer::addChildRow(page, tile, kTileRowGap);
        } else {
            page->addChild(tile);
        }
        ++shown;
    }
}
