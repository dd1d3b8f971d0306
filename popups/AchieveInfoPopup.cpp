/*
 * Fills a framed box from one JSON record and hands control on when the box is closed. create()
 * stores the continuation before initAchieve() builds the content. The level is read once there
 * and passed to the heading, the stars and the rewards, so they agree on the step shown. It also
 * selects the record's fields by name. Closing leads to closeAndContinue(), which detaches the
 * popup before the continuation runs.
 */
#include "popups/AchieveInfoPopup.h"

#include <cstdio>
#include <string>

#include "core/GameData.h"
#include "core/TextFiller.h"
#include "core/VtLangHandler.h"
#include "engine/Label.h"
#include "engine/RefPtr.h"
#include "engine/Sprite.h"
#include "ui/ColorRole.h"
#include "ui/Common.h"
#include "ui/CommonLayer.h"

namespace {

constexpr int kStarCount = 3;
constexpr float kStarGap = 60.0f;
constexpr float kStarScale = 1.5f;

constexpr engine::Vec2 kSubtitlePosition{70.0f, 650.0f};
constexpr float kSubtitleWidth = 500.0f;
constexpr float kTextFontSize = 25.0f;
constexpr engine::Vec2 kPicturePosition{320.0f, 320.0f};
constexpr float kPictureScale = 2.0f;
constexpr engine::Vec2 kNamePosition{320.0f, 570.0f};
constexpr float kNameFontSize = 35.0f;
constexpr engine::Vec2 kDescriptionPosition{320.0f, 475.0f};
constexpr float kOutlineWidth = 0.5f;
// With a gap of 60 the stars stand at x = 260, 320 and 380, so the row is centred on the x of the
// picture and the name.
constexpr float kStarsX = 260.0f;
constexpr float kStarsY = 520.0f;
constexpr engine::Vec2 kSkillPosition{240.0f, 195.0f};
constexpr engine::Vec2 kCashIconPosition{290.0f, 147.0f};
constexpr engine::Vec2 kCashPosition{310.0f, 160.0f};
constexpr engine::Vec2 kTopLeft{0.0f, 1.0f};
// Puts one int into a printf format, which must hold exactly one int conversion: "level_%d" with 2
// gives "level_2". A result longer than 63 characters is cut, as snprintf keeps within the array.
std::string numbered(const char* format, int number) {
    char text[64];
    std::snprintf(text, sizeof text, format, number);
    return text;
}

}  // namespace

AchieveInfoPopup* AchieveInfoPopup::create(engine::Size canvasSize, const rapidjson::Value& record,
                                           CloseCallback onClose) {
    auto* popup = new AchieveInfoPopup;
    popup->m_onClose = std::move(onClose);
    return engine::autoreleaseIfInitialized(popup, popup->initAchieve(canvasSize, record));
}

void AchieveInfoPopup::addStars(engine::Node* box, int level, float firstX, float y) {
    for (int star = 1; star <= kStarCount; ++star) {
        // Level 2 lights stars 1 and 2 and leaves star 3 dark; level 0 or less lights none, and a
        // level above 3 lights the same three as level 3.
        engine::Sprite* sprite = spriteOrPlaceholder(level >= star ? kStarOnImage : kStarOffImage);
        sprite->setScale(kStarScale);
        sprite->setPosition(firstX + kStarGap * static_cast<float>(star - 1), y);
        box->addChild(sprite);
    }
}

bool AchieveInfoPopup::initAchieve(engine::Size canvasSize, const rapidjson::Value& record) {
    if (!initFrame(canvasSize, kDarkCover)) return false;
    addTitleBar(getBox(), VtLangHandler::valueForKey("achievement_attainment"));
    const int level = GameData::getInt_json(record, "level");
    addHeading(record, level);
    addStars(getBox(), level, kStarsX, kStarsY);
    addRewards(record, level);
    addCloseButton(VtLangHandler::valueForKey("CLOSE"));
    // The continuation is not given to the frame directly: going through closeAndContinue() fixes
    // the order of removal and call.
    setOnClose([this] { closeAndContinue(); });
    return true;
}

void AchieveInfoPopup::addHeading(const rapidjson::Value& record, int level) {
    engine::Node* box = getBox();
    engine::Label* subtitle = engine::Label::create(
        VtLangHandler::valueForKey("attainment_desc"), textFont(), kTextFontSize,
        engine::Size(kSubtitleWidth, 0.0f), engine::TextHAlignment::Center);
    // The position is the left edge, so the 500 wide text spans x = 70 to 570 and its centred
    // lines lie around x = 320.
    subtitle->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
    subtitle->setPosition(kSubtitlePosition);
    box->addChild(subtitle);

    const int achieveId = GameData::getInt_json(record, "achieve_id");
    // The picture's number is padded and the text key's below is not: id 7 reads achieve_07.png
    // but "achieve_7_desc".
    engine::Sprite* picture =
        spriteOrPlaceholder(numbered("image/profile/achieve_%02d.png", achieveId));
    picture->setScale(kPictureScale);
    picture->setPosition(kPicturePosition);
    box->addChild(picture);

    engine::Label* name =
        textLabel(GameData::getString_json(record, "achieve_name"), kNameFontSize);
    name->setTextColor(ColorRole::kAmount);
    CommonLayer::bold(name, kOutlineWidth);
    name->setPosition(kNamePosition);
    box->addChild(name);

    // The goal's number comes from the field named after the level, level_2 for level 2, and is
    // handed to the filler together with the achievement's own text.
    engine::Label* description = textLabel(
        TextFiller::fill(VtLangHandler::valueForKey(numbered("achieve_%d_desc", achieveId)),
                         {GameData::getInt_json(record, numbered("level_%d", level))}),
        kTextFontSize);
    CommonLayer::bold(description, kOutlineWidth);
    description->setPosition(kDescriptionPosition);
    box->addChild(description);
}

// Both amounts come from fields that end in the level: level 3 shows reward_skill_3 and
// reward_cash_3.
void AchieveInfoPopup::addRewards(const rapidjson::Value& record, int level) {
    engine::Node* box = getBox();
    engine::Label* skill = textLabel(
        std::to_string(GameData::getInt_json(record, numbered("reward_skill_%d", level))) + " " +
            VtLangHandler::valueForKey("SkillPoint"),
        kTextFontSize);
    skill->setTextColor(ColorRole::kWin);
    // Anchored at its top left corner, the text starts at the same x however many digits the
    // amount has.
    skill->setAnchorPoint(kTopLeft);
    skill->setPosition(kSkillPosition);
    box->addChild(skill);

    engine::Sprite* icon = spriteOrPlaceholder("image/common/icon_cash.png");
    icon->setPosition(kCashIconPosition);
    box->addChild(icon);
    engine::Label* cash = engine::Label::create(
        std::to_string(GameData::getInt_json(record, numbered("reward_cash_%d", level))),
        kNumberFont, kTextFontSize);
    cash->setTextColor(ColorRole::kWin);
    cash->setAnchorPoint(kTopLeft);
    cash->setPosition(kCashPosition);
    box->addChild(cash);
}

// The extra reference keeps the object alive through its own removal, which may drop the last
// other one.
void AchieveInfoPopup::closeAndContinue() {
    // The continuation is taken out first: it may open the next popup, and nothing of this one
    // may be used once it is gone.
    engine::RefPtr<AchieveInfoPopup> keep(this);
    CloseCallback onClose = std::move(m_onClose);
    // A moved-from std::function has an unspecified value, so the member is emptied explicitly; a
    // second call would then find nothing to run.
    m_onClose = nullptr;
    removeFromParentAndCleanup(true);
    if (onClose) onClose();
}
