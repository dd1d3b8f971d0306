/*
 * Shows one unit from a JSON record as a card laid out from top to bottom. create hands the record
 * to initResult, which sets up the frame and then has the add methods place portrait, name, grade
 * and figures in the box. The record is read only during that call, and the portrait is the one
 * part kept in a field.
 */
#include "popups/LottoResultPopup.h"

#include <string>

#include "core/GameData.h"
#include "core/VtLangHandler.h"
#include "engine/Label.h"
#include "ui/ProfileThumb.h"

namespace {

constexpr engine::Vec2 kDescriptionPosition{320.0f, 690.0f};
constexpr float kDescriptionFontSize = 20.0f;
constexpr engine::Vec2 kPortraitPosition{320.0f, 520.0f};
constexpr float kPortraitScale = 1.5f;
constexpr engine::Vec2 kNamePosition{320.0f, 400.0f};
constexpr float kNameFontSize = 20.0f;
constexpr engine::Vec2 kGradePosition{320.0f, 360.0f};
constexpr float kGradeFontSize = 19.0f;
constexpr float kAttackY = 300.0f;
constexpr float kDefenseY = 260.0f;
constexpr float kFigureFontSize = 25.0f;
constexpr float kFigureX = 320.0f;

int32_t intOf(const rapidjson::Value& unit, const char* name) {
    return getInt(GameData::getSubDictionary_json(unit, name));
}

// Grade 4 gives grade_name_4, the language key whose text is shown under the unit's name.
std::string gradeKey(int32_t grade) {
    return "grade_name_" + std::to_string(grade);
}

}  // namespace

LottoResultPopup* LottoResultPopup::create(engine::Size canvasSize,
                                           const rapidjson::Value& lottoUnit) {
    auto* popup = new LottoResultPopup;
    return engine::autoreleaseIfInitialized(popup, popup->initResult(canvasSize, lottoUnit));
}

bool LottoResultPopup::initResult(engine::Size canvasSize, const rapidjson::Value& lottoUnit) {
    // The frame has to exist before anything is added, as each part goes into getBox().
    if (!initFrame(canvasSize, kClearCover)) return false;
    addTitleBar(getBox(), VtLangHandler::valueForKey("success_title"));

    engine::Label* description =
        textLabel(VtLangHandler::valueForKey("loot_unit_success_desc"), kDescriptionFontSize);
    description->setPosition(kDescriptionPosition);
    getBox()->addChild(description);

    addPortrait(lottoUnit);
    addNameAndGrade(lottoUnit);
    addFigure("Attack", intOf(lottoUnit, "attack"), kAttackY);
    addFigure("Defense", intOf(lottoUnit, "defense"), kDefenseY);
    addCloseButton(VtLangHandler::valueForKey("CLOSE"));
    return true;
}

void LottoResultPopup::addPortrait(const rapidjson::Value& lottoUnit) {
    m_portrait = ProfileThumb::create(intOf(lottoUnit, "unit_id"), intOf(lottoUnit, "unit_type"),
                                      intOf(lottoUnit, "grade"), intOf(lottoUnit, "plus"), false);
    // Without a portrait the method leaves early and the card still gets its name, grade and
    // figures.
    if (!m_portrait) return;
    m_portrait->setPosition(kPortraitPosition);
    m_portrait->setScale(kPortraitScale);
    getBox()->addChild(m_portrait);
}

void LottoResultPopup::addNameAndGrade(const rapidjson::Value& lottoUnit) {
    const int32_t grade = intOf(lottoUnit, "grade");
    // Made once and used for both labels, so name and grade can't differ in colour. The alpha of
    // 255 makes it opaque.
    const engine::Color4B colour(GameData::getGradeColor(grade), 255);

    engine::Label* nameLabel =
        textLabel(GameData::getString_json(lottoUnit, "unit_name"), kNameFontSize);
    nameLabel->setTextColor(colour);
    nameLabel->setPosition(kNamePosition);
    // Order 2 draws the name above the portrait, which is added with the default order and
    // enlarged by half.
    getBox()->addChild(nameLabel, 2);

    engine::Label* gradeLabel =
        textLabel(VtLangHandler::valueForKey(gradeKey(grade)), kGradeFontSize);
    gradeLabel->setHorizontalAlignment(engine::TextHAlignment::Left);
    gradeLabel->setTextColor(colour);
    gradeLabel->setPosition(kGradePosition);
    getBox()->addChild(gradeLabel);
}

// The key is looked up in the language texts, not in the record; the caller reads the value.
// Attack with 120 gives the text found for Attack followed by ": 120".
void LottoResultPopup::addFigure(const char* key, int32_t value, float y) {
    engine::Label* figure =
        textLabel(VtLangHandler::valueForKey(key) + ": " + std::to_string(value), kFigureFontSize);
    figure->setPosition(kFigureX, y);
    getBox()->addChild(figure);
}
