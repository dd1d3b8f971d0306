/*
 * Shows what became of a combine in one of two forms: the outcome of a single attempt, or the
 * units given back after a restore. Both forms go through initPopup for the frame, texts and close
 * handling, then draw their units with addColumn, which needs the box that the frame provides. A
 * failed attempt also gets a strip offering the restore for cash. The popup leaves the scene by
 * one of two ways, closing or restoring, and each has its own callback from the caller.
 */
#include "army/CombineResultPopup.h"

#include "army/CombineKind.h"
#include "army/UnitDocument.h"
#include "core/BindAlive.h"
#include "core/EncryptUtil.h"
#include "core/GameData.h"
#include "core/VtCommonUtils.h"
#include "core/VtLangHandler.h"
#include "engine/Label.h"
#include "engine/RefPtr.h"
#include "engine/Scale9Sprite.h"
#include "ui/ColorRole.h"
#include "ui/Common.h"
#include "ui/CommonButton.h"
#include "ui/ProfileThumb.h"
#include "ui/TextLabel.h"

namespace {

constexpr engine::Vec2 kDescriptionPosition{40.0f, 690.0f};
constexpr float kDescriptionFontSize = 20.0f;
constexpr float kResultX = 320.0f;
constexpr float kPortraitY = 545.0f;
constexpr float kNameY = 470.0f;
constexpr float kGradeY = 430.0f;
constexpr float kAttackY = 390.0f;
constexpr float kDefenseY = 350.0f;
constexpr float kFontSize = 25.0f;
constexpr engine::Vec2 kHeadingPosition{60.0f, 100.0f};
constexpr float kCostY = 60.0f;
constexpr float kUseX = 530.0f;
constexpr int kButtonFontSize = 25;
// The short form goes through numberFormat; otherwise the full number is written with addCommas.
std::string figureLine(const char* key, int64_t value, bool shortForm) {
    return VtLangHandler::valueForKey(key) + " " +
           (shortForm ? VtCommonUtils::numberFormat(value, false)
                      : VtCommonUtils::addCommas(value, false));
}

}  // namespace

// The record supplies the name, grade, plus and figures, while the unit's id and type are passed
// apart from it.
CombineResultPopup* CombineResultPopup::createResult(const CombineKind& kind, bool success,
                                                     int unitId, int unitType,
                                                     const rapidjson::Value& record,
                                                     int restoreCash, std::function<void()> onClose,
                                                     std::function<void()> onRestore) {
    auto* popup = new CombineResultPopup;
    return engine::autoreleaseIfInitialized(
        popup, popup->initResult(kind, success, unitId, unitType, record, restoreCash,
                                 std::move(onClose), std::move(onRestore)));
}

CombineResultPopup* CombineResultPopup::createRestored(const std::vector<Column>& columns,
                                                       std::function<void()> onClose) {
    auto* popup = new CombineResultPopup;
    return engine::autoreleaseIfInitialized(popup,
                                            popup->initRestored(columns, std::move(onClose)));
}

bool CombineResultPopup::initResult(const CombineKind& kind, bool success, int unitId, int unitType,
                                    const rapidjson::Value& record, int restoreCash,
                                    std::function<void()> onClose,
                                    std::function<void()> onRestore) {
    // Success alone decides the title, the description and the warning colour.
    if (!initPopup(success ? "success_title" : "failed_title",
                   success ? "combine_success_desc" : "combine_failure_desc", !success,
                   std::move(onClose)))
        return false;
    // One unit is shown, so its column stands in the middle of the box.
    addColumn({unitId, unitType, GameData::getInt_json(record, "grade"),
               GameData::getInt_json(record, "plus"), kResultX},
              record, kind.shortResultFigures);
    // After a success the restore price and onRestore go unused.
    if (!success) addRestoreOffer(kind, restoreCash, std::move(onRestore));
    return true;
}

// The columns bring their own x, so the caller decides how the units are spread; with an empty
// list the popup shows just its texts and the close button.
bool CombineResultPopup::initRestored(const std::vector<Column>& columns,
                                      std::function<void()> onClose) {
    if (!initPopup("success_title", "combine_restore_popup_desc", false, std::move(onClose)))
        return false;
    for (const Column& column : columns) {
        // The record is looked up by type first and id second, the reverse of the order
        // ProfileThumb takes. It gives the name and figures, while grade and plus come from the
        // column. The figures here are in the short form whatever the kind was.
        addColumn(column, UnitDocument::record(column.unitType, column.unitId), true);
    }
    return true;
}

bool CombineResultPopup::initPopup(const std::string& titleKey, const std::string& descriptionKey,
                                   bool warning, std::function<void()> onClose) {
    const GameData* store = GameData::getInstance();
    // The box belongs to the frame, so everything below depends on this succeeding; the callers
    // stop as well when it fails.
    if (!initFrame(engine::Size(store->m_canvasWidth, store->m_canvasHeight), kClearCover))
        return false;
    addTitleBar(getBox(), VtLangHandler::valueForKey(titleKey));
    engine::Label* description =
        textLabel(VtLangHandler::valueForKey(descriptionKey), kDescriptionFontSize);
    description->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
    description->setPosition(kDescriptionPosition);
    if (warning) description->setTextColor(ColorRole::kLoss);
    getBox()->addChild(description);
    addCloseButton(VtLangHandler::valueForKey("CLOSE"));
    setOnClose(bindAlive(this, [this, onClose = std::move(onClose)] {
        removeFromParentAndCleanup(true);
        if (onClose) onClose();
    }));
    return true;
}

// Draws one unit from top to bottom: portrait, name, grade, attack, defense. The text rows have
// fixed heights 40 apart, 470 down to 350, so several columns line up with each other. If the
// portrait cannot be made the text is still drawn.
void CombineResultPopup::addColumn(const Column& column, const rapidjson::Value& record,
                                   bool shortFigures) {
    engine::Node* box = getBox();
    if (ProfileThumb* portrait = ProfileThumb::create(column.unitId, column.unitType, column.grade,
                                                      column.plus, false)) {
        portrait->setPosition(column.x, kPortraitY);
        box->addChild(portrait);
    }
    const auto line = [&](const std::string& text, float y, engine::Color3B colour) {
        engine::Label* label = TextLabel::create(text, textFont(), kFontSize, colour);
        label->setPosition(column.x, y);
        box->addChild(label);
    };
    // The name takes the colour of the unit's type, and the row below it that of its grade.
    line(GameData::getString_json(record, "unit_name"), kNameY,
         GameData::getUnitTypeColor(column.unitType));
    // The grade's number is part of the text key: grade 3 looks up "grade_name_3".
    line(VtLangHandler::valueForKey(EncryptUtil::string_format("grade_name_%d", column.grade)),
         kGradeY, GameData::getGradeColor(column.grade));
    line(figureLine("Attack", GameData::getInt64_json(record, "attack"), shortFigures), kAttackY,
         engine::Color3B::WHITE);
    line(figureLine("Defense", GameData::getInt64_json(record, "defense"), shortFigures), kDefenseY,
         engine::Color3B::WHITE);
}

// Adds the strip at the foot of the box with the heading, the price and the button. The price is
// only displayed here; paying it is left to onRestore.
void CombineResultPopup::addRestoreOffer(const CombineKind& kind, int restoreCash,
                                         std::function<void()> onRestore) {
    engine::Scale9Sprite* strip = addStrip(getBox());
    engine::Label* heading = textLabel(VtLangHandler::valueForKey("Restore"), kFontSize);
    heading->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
    heading->setPosition(kHeadingPosition);
    heading->setTextColor(engine::Color4B(kind.restoreHeadingColour, 255));
    strip->addChild(heading);
    addCostLine(strip, kCostY, VtCommonUtils::addCommas(restoreCash, false));

    CommonButton* use =
        CommonButton::create(VtLangHandler::valueForKey("USE"),
                             bindAlive(this,
                                       [this, onRestore = std::move(onRestore)](engine::Ref*) {
                                           // Removing the popup can drop the last reference to it,
                                           // and with it the button and this very callback. The
                                           // extra reference keeps them until onRestore has
                                           // returned.
                                           engine::RefPtr<CombineResultPopup> keep(this);
                                           // The popup goes before onRestore runs, so whatever
                                           // that opens does not find it still in the scene. This
                                           // path does not go through the close handler, so
                                           // onClose is not called.
                                           removeFromParentAndCleanup(true);
                                           if (onRestore) onRestore();
                                       }),
                             kButtonFontSize, 0);
    // Without the button the heading and the price stay on the strip, and the popup can still be
    // closed.
    if (!use) return;
    // The height is read from the strip itself, so the button stays centred if the strip's size
    // changes.
    use->setPosition(kUseX, strip->getContentSize().height * 0.5f);
    strip->addChild(use);
}
