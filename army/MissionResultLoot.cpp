// The capture of a unit a mission run found: the choice, the server's answer, the chest and the
// result, after which the chain of the run goes on.

#include <cstdio>
#include <string>
#include <tuple>

#include "army/MissionResult.h"
#include "core/AnswerParser.h"
#include "core/BindAlive.h"
#include "core/GameData.h"
#include "core/VtLangHandler.h"
#include "engine/Actions.h"
#include "engine/Label.h"
#include "engine/RefPtr.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"
#include "engine/WeakRef.h"
#include "popups/PopupFrame.h"
#include "popups/TreasureChest.h"
#include "scenes/MainView.h"
#include "ui/ColorRole.h"
#include "ui/Common.h"
#include "ui/CommonButton.h"
#include "ui/CommonLayer.h"
#include "ui/ProfileThumb.h"

namespace {

// The buttons of the offer pass one of these two values to chooseLoot, which keeps it in
// m_lootType for requestLoot to send, so the numbers are part of the request and not only local
// labels.
constexpr int kLootTrap = 0;
constexpr int kLootBuy = 1;
// Answers of the capture: taken, or got away; every other code is a refusal.
constexpr unsigned kLastCaptureOutcome = 1;
constexpr int kChestPicture = 1;
constexpr uint8_t kChestAlpha = 100;
constexpr float kBold = 0.5f;
constexpr float kPieceGap = 10.0f;
constexpr engine::Vec2 kLeftMiddle{0.0f, 0.5f};

constexpr float kDescriptionY = 690.0f;
constexpr engine::Vec2 kPortraitPosition{100.0f, 615.0f};
constexpr float kCardX = 165.0f;
constexpr float kNameY = 630.0f;
constexpr float kGradeY = 600.0f;
constexpr float kAttackY = 530.0f;
constexpr float kDefenseY = 495.0f;
constexpr float kTrapRateY = 425.0f;
constexpr float kPurchaseHeight = 170.0f;
constexpr float kPurchaseY = 170.0f;
constexpr float kPurchaseRateX = 50.0f;
constexpr float kPurchaseRateY = 110.0f;
constexpr float kPriceY = 60.0f;
constexpr float kFadedIconX = 65.0f;
constexpr uint8_t kFadedOpacity = 127;
constexpr float kFullPriceX = 90.0f;
constexpr float kStrikeAnchorX = 0.12f;
// The strike-through is one "-" stretched sideways by this much for each character of the price:
// "300" gives a scale of 7.5, "1200" a scale of 10.
constexpr float kStrikePerCharacter = 2.5f;
// This gap and kPriceGap are added to the measured width of the struck price, so the current price
// moves right as the old one gets longer.
constexpr float kPriceIconGap = 145.0f;
constexpr float kPriceGap = 170.0f;
constexpr float kBuyX = 505.0f;

// The result popup.
constexpr engine::Vec2 kPicturePosition{320.0f, 520.0f};
constexpr float kPictureScale = 1.725f;
constexpr float kResultX = 320.0f;
constexpr float kResultNameY = 400.0f;
constexpr float kResultGradeY = 360.0f;
constexpr float kResultAttackY = 300.0f;
constexpr float kResultDefenseY = 260.0f;

// The record is looked up in the common document at each use rather than held by the overlay, so
// every reader sees what the document contains at that moment.
const rapidjson::Value& missionInfo() {
    return GameData::getSubDictionary_json(GameData::getInstance()->m_commonDoc, "mission_info");
}

// The unit found, from the unit document.
const rapidjson::Value& lootUnit() {
    // The unit list is nested by type and then by id, both as decimal text: type 2 with id 17 is
    // read from unit_list, member "2", member "17".
    const rapidjson::Value& units =
        GameData::getSubDictionary_json(GameData::getInstance()->m_unitDoc, "unit_list");
    return GameData::getSubDictionary_json(
        GameData::getSubDictionary_json(
            units, std::to_string(GameData::getInt_json(missionInfo(), "loot_unit_type"))),
        std::to_string(GameData::getInt_json(missionInfo(), "loot_unit_id")));
}

engine::Color4B gradeColour(const rapidjson::Value& unit) {
    return engine::Color4B(GameData::getGradeColor(GameData::getInt_json(unit, "grade")), 255);
}

// The translated caption, a colon and the number make up the line; with a caption "Attack" and a
// value of 120 it reads "Attack: 120".
std::string figureLine(const char* key, const rapidjson::Value& unit, const char* member) {
    return VtLangHandler::valueForKey(key) + ": " +
           std::to_string(GameData::getInt_json(unit, member));
}

// The label is already a child of the parent when it comes back, so callers use the pointer only
// for finishing touches such as bold, alignment or z-order.
engine::Label* addLabel(engine::Node* parent, const std::string& text, const std::string& font,
                        float fontSize, engine::Color4B colour, engine::Vec2 anchor,
                        engine::Vec2 position) {
    engine::Label* label = engine::Label::create(text, font, fontSize);
    label->setTextColor(colour);
    label->setAnchorPoint(anchor);
    label->setPosition(position);
    parent->addChild(label);
    return label;
}

// A piece of a line that starts kPieceGap after the right edge of the one before.
engine::Label* addPieceAfter(engine::Node* parent, const engine::Label* before,
                             const std::string& text, const std::string& font, float fontSize,
                             engine::Color4B colour) {
    // This takes the x position of the earlier label as its left edge, which holds because the
    // labels passed in are anchored at kLeftMiddle. A label at 165 that is 120 wide puts the next
    // piece at 165 + 120 + 10 = 295. A centred label would give a wrong start.
    const float x = before->getPositionX() + before->getContentSize().width + kPieceGap;
    return addLabel(parent, text, font, fontSize, colour, kLeftMiddle,
                    engine::Vec2(x, before->getPositionY()));
}

// Two decimals are kept, so 1.15 becomes "(x1.15)"; snprintf is given the size of the buffer and
// cannot write past it.
std::string multiplierText(float multiplier) {
    char text[32];
    std::snprintf(text, sizeof text, "(x%.2f)", static_cast<double>(multiplier));
    return text;
}

// A rate line: the caption, the rate, and the bonus when there is one.
void addRateLine(engine::Node* parent, float x, float y, const std::string& rate, float multiplier,
                 float multiplierFontSize) {
    engine::Label* caption =
        addLabel(parent, VtLangHandler::valueForKey("loot_trapping_rate"), textFont(), 25.0f,
                 engine::Color4B::WHITE, kLeftMiddle, engine::Vec2(x, y));
    engine::Label* figure =
        addPieceAfter(parent, caption, rate, kNumberFont, 25.0f, ColorRole::kCaption);
    // A factor of exactly 1 means there is no bonus, and the line then ends with the rate itself.
    if (multiplier > 1.0f) {
        addPieceAfter(parent, figure, multiplierText(multiplier), kNumberFont, multiplierFontSize,
                      ColorRole::kHighlight);
    }
}

}  // namespace

// Both bonuses are percentages that are added before they are applied, not multiplied with each
// other: a wonder effect of 10 and a rank level of 5 give 1 + 15 * 0.01 = 1.15. The sum is done in
// double and narrowed to float once at the end.
float MissionResult::lootMultiplier() {
    const rapidjson::Value& info =
        GameData::getSubDictionary_json(GameData::getInstance()->m_userDoc, "g_user_info");
    const double wonder = GameData::getInt_json(
        GameData::getSubDictionary_json(info, "wonder_effect"), "UNIT_LOOT_SUCCESS");
    const double rankLevel = GameData::getRank(GameData::getInt_json(info, "rank"));
    return static_cast<float>(1.0 + (wonder + rankLevel) * 0.01);
}

// The entry to the capture. Without a loot_unit flag in the run's mission_data the chain goes
// straight to renderInit; otherwise the box offers two ways on, the trap button at the bottom and
// the purchase in the panel, and both end in chooseLoot. The helpers that fill the box work on
// m_popBox instead of taking it as a parameter, so they rely on openBox having run first.
void MissionResult::createLootUnit() {
    if (!GameData::isTrue_json(
            GameData::getSubDictionary_json(GameData::getInstance()->m_commonDoc, "mission_data"),
            "loot_unit")) {
        renderInit();
        return;
    }
    engine::Sprite* box = openBox("loot_unit_find");
    engine::Label* description =
        PopupFrame::textLabel(VtLangHandler::valueForKey("loot_unit_find_desc"), 25.0f);
    description->setPosition(320.0f, kDescriptionY);
    box->addChild(description);
    addLootUnitCard(lootUnit());
    const float multiplier = lootMultiplier();
    addTrapRate(multiplier);
    addLootPurchase(multiplier);
    // The button is added directly and not through addBoxButton, because that one takes a step
    // without arguments, while chooseLoot needs the loot type and removes the box itself.
    PopupFrame::addBottomButton(box, VtLangHandler::valueForKey("loot_trapping"),
                                bindAlive(this, [this] { chooseLoot(kLootTrap); }));
    MainView::boxEnterAni(box);
}

void MissionResult::addLootUnitCard(const rapidjson::Value& unit) {
    const int grade = GameData::getInt_json(unit, "grade");
    // A portrait that cannot be made is left out and the texts beside it are still added; their
    // positions do not depend on it.
    if (ProfileThumb* portrait =
            ProfileThumb::create(GameData::getInt_json(missionInfo(), "loot_unit_id"),
                                 GameData::getInt_json(missionInfo(), "loot_unit_type"), grade,
                                 GameData::getInt_json(unit, "plus"), false)) {
        portrait->setPosition(kPortraitPosition);
        m_popBox->addChild(portrait);
    }
    engine::Label* name =
        addLabel(m_popBox, GameData::getString_json(unit, "unit_name"), textFont(), 20.0f,
                 gradeColour(unit), kLeftMiddle, engine::Vec2(kCardX, kNameY));
    name->setLocalZOrder(2);
    addLabel(m_popBox, VtLangHandler::valueForKey("grade_name_" + std::to_string(grade)),
             textFont(), 19.0f, gradeColour(unit), kLeftMiddle, engine::Vec2(kCardX, kGradeY))
        ->setHorizontalAlignment(engine::TextHAlignment::Left);
    // Each tuple holds the language key of the caption, the member of the unit record and the
    // height of the line, so a further figure needs only one more tuple.
    for (const auto& [key, member, y] :
         {std::tuple{"Attack", "attack", kAttackY}, std::tuple{"Defense", "defense", kDefenseY}}) {
        engine::Label* line =
            addLabel(m_popBox, figureLine(key, unit, member), textFont(), 25.0f,
                     engine::Color4B::WHITE, kLeftMiddle, engine::Vec2(kCardX, y));
        CommonLayer::bold(line, kBold);
    }
}

// The rate is printed as the answer gives it, with the bonus as a separate factor behind it and
// not multiplied in: a loot_success of 40 with a multiplier of 1.15 shows "40%" and "(x1.15)".
void MissionResult::addTrapRate(float multiplier) {
    addRateLine(m_popBox, kCardX, kTrapRateY,
                std::to_string(GameData::getInt_json(missionInfo(), "loot_success")) + "%",
                multiplier, 20.0f);
}

// The panel shows a fixed rate of 100%, the faded original price with a line through it, and the
// price to pay after it. Children are placed in the panel's own coordinates, not in those of the
// box.
void MissionResult::addLootPurchase(float multiplier) {
    engine::Scale9Sprite* panel = PopupFrame::addPanel(m_popBox, kPurchaseHeight, kPurchaseY);
    addRateLine(panel, kPurchaseRateX, kPurchaseRateY, "100%", multiplier, 18.0f);

    engine::Sprite* fadedIcon = spriteOrPlaceholder("image/common/icon_cash.png");
    fadedIcon->setPosition(kFadedIconX, kPriceY);
    fadedIcon->setOpacity(kFadedOpacity);
    panel->addChild(fadedIcon);
    const std::string fullPrice =
        std::to_string(GameData::getInt_json(missionInfo(), "loot_cash_original"));
    engine::Label* full = addLabel(panel, fullPrice, kNumberFont, 23.0f, ColorRole::kMuted,
                                   kLeftMiddle, engine::Vec2(kFullPriceX, kPriceY));
    // The anchor lies near the left end of the dash, and scaling works around the anchor, so the
    // stretched line grows mostly to the right, over the digits that start at the same x.
    engine::Label* strike =
        addLabel(panel, "-", textFont(), 20.0f, ColorRole::kLoss,
                 engine::Vec2(kStrikeAnchorX, 0.5f), engine::Vec2(kFullPriceX, kPriceY));
    strike->setScaleX(kStrikePerCharacter * static_cast<float>(fullPrice.size()));

    // With a struck price 60 wide, the icon is placed at 60 + 145 = 205 and the current price
    // starts at 60 + 170 = 230.
    const float width = full->getContentSize().width;
    engine::Sprite* icon = spriteOrPlaceholder("image/common/icon_cash.png");
    icon->setPosition(width + kPriceIconGap, kPriceY);
    panel->addChild(icon);
    addLabel(panel, std::to_string(GameData::getInt_json(missionInfo(), "loot_cash")), kNumberFont,
             25.0f, ColorRole::kCaption, kLeftMiddle, engine::Vec2(width + kPriceGap, kPriceY));

    CommonButton* buy = CommonButton::create(
        VtLangHandler::valueForKey("BUY"),
        bindAlive(this, [this](engine::Ref*) { chooseLoot(kLootBuy); }), 25, 0);
    if (!buy) return;
    buy->setPosition(kBuyX, kPurchaseHeight / 2.0f);
    panel->addChild(buy);
}

// The call comes from a button inside the box that is removed here, so `keep` holds the overlay
// until the method is done. With the box gone neither choice can be tapped a second time, and
// clearing m_popBox leaves no pointer to a removed node.
void MissionResult::chooseLoot(int lootType) {
    engine::RefPtr<MissionResult> keep(this);
    if (m_popBox) m_popBox->removeFromParentAndCleanup(true);
    m_popBox = nullptr;
    m_lootType = lootType;
    requestLoot();
}

// Shows the loading state and sends the choice with the id of the mission just run. The loading
// state started here is ended at the top of responseLootUnitProc, before the answer is looked at.
void MissionResult::requestLoot() {
    if (MainView* view = MainView::runningMainView()) view->loadingStart(true);
    GameData::getInstance()->getLootUnitProc(bindAlive(this, &MissionResult::responseLootUnitProc),
                                             m_lootType,
                                             GameData::getInt_json(missionInfo(), "mission_id"));
}

// The answer is kept in m_lootDoc because resultLootPopup reads its result code later, after the
// chest has played. Outcomes 0 and 1 go on to the chest; any other code shows its message,
// refreshes the user info and lets the overlay go, so the later popups of the chain do not appear.
void MissionResult::responseLootUnitProc(const std::string& answer) {
    MainView* view = MainView::runningMainView();
    if (view) view->loadingEnd(nullptr);
    const bool parsed = AnswerParser::parse(m_lootDoc, answer) && m_lootDoc.IsObject();
    // An answer that does not parse to an object is replaced by an empty one, so the reads below
    // still find an object, and the code becomes -1.
    if (!parsed) m_lootDoc.SetObject();
    const int code = parsed ? GameData::getInt_json(m_lootDoc, "result_code") : -1;
    GameData::getInstance()->mergeUserInfo(m_lootDoc);

    // The cast folds two checks into one: -1 turns into the largest unsigned value and fails the
    // comparison, so only 0 and 1 pass.
    if (static_cast<unsigned>(code) <= kLastCaptureOutcome) {
        combineAni1();
        if (view) view->refresh_pTopUserInfoLayer();
        return;
    }
    if (view) {
        view->renderCommonResult(code, GameData::getString_json(m_lootDoc, "result_msg"));
        view->refresh_pTopUserInfoLayer();
    }
    leaveSoon();
}

void MissionResult::leaveSoon() {
    runAction(engine::Sequence::create(engine::Delay::create(kLeaveSeconds),
                                       engine::RemoveSelf::create()));
}

// The chest layer is added to the canvas of the main view, not to this overlay, so removing the
// overlay does not take the chest with it. That is why the end callback has to handle both nodes.
void MissionResult::combineAni1() {
    MainView* view = MainView::runningMainView();
    if (!view) return;
    GameData* store = GameData::getInstance();
    engine::LayerColor* chest = engine::LayerColor::create(
        engine::Color4B(0, 0, 0, kChestAlpha), static_cast<float>(store->m_canvasWidth),
        static_cast<float>(store->m_canvasHeight));
    chest->setPosition(0.0f, 0.0f);
    modalLayer(chest);
    view->getCanvas()->addChild(chest, MainView::kOverlayZOrder);
    // The chest goes at its end whatever became of the overlay, so that it never stays over
    // the scene.
    TreasureChest::play(chest, kChestPicture, false,
                        [chest, result = engine::WeakRef<MissionResult>(this)] {
                            // Both branches take the chest off its parent, which can drop the last
                            // reference to it; this one keeps the node valid until the callback
                            // returns.
                            engine::RefPtr<engine::Node> keepChest(chest);
                            // The overlay may be gone by the time the chest ends. The weak
                            // reference then gives null, and the chest is simply removed without a
                            // result popup.
                            if (MissionResult* alive = result.get()) {
                                alive->chestEnd(chest);
                            } else {
                                chest->removeFromParentAndCleanup(true);
                            }
                        });
}

// Clears the chest away before deciding what follows. The code checked here is the store's result
// code, with its message from the common document, while the popup that follows goes by m_lootDoc.
// `keep` holds the overlay because the last line may remove it from its parent.
void MissionResult::chestEnd(engine::Node* chest) {
    engine::RefPtr<MissionResult> keep(this);
    MainView* view = MainView::runningMainView();
    if (view) view->loadingEnd(nullptr);
    chest->removeFromParentAndCleanup(true);
    GameData* store = GameData::getInstance();
    const int code = store->getResultCode();
    if (static_cast<unsigned>(code) <= kLastCaptureOutcome) {
        resultLootPopup();
        return;
    }
    if (view)
        view->renderCommonResult(code, GameData::getString_json(store->m_commonDoc, "result_msg"));
    removeFromParentAndCleanup(true);
}

// The same popup serves both outcomes: title, description and description colour depend on
// `captured`, while the picture and the figures of the unit are shown either way. The chest is
// started only for codes 0 and 1, so a code other than 0 here means the unit got away.
void MissionResult::resultLootPopup() {
    const bool captured = GameData::getInt_json(m_lootDoc, "result_code") == 0;
    engine::Sprite* box = openBox(captured ? "success_title" : "failed_title");
    engine::Label* description = PopupFrame::textLabel(
        VtLangHandler::valueForKey(captured ? "loot_unit_success_desc" : "loot_unit_failed_desc"),
        20.0f);
    description->setTextColor(captured ? engine::Color4B::WHITE : ColorRole::kLoss);
    description->setPosition(kResultX, kDescriptionY);
    box->addChild(description);

    const rapidjson::Value& unit = lootUnit();
    engine::Sprite* picture = spriteOrPlaceholder(
        "image/unit/unit_" + std::to_string(GameData::getInt_json(missionInfo(), "loot_unit_id")) +
        ".png");
    picture->setScale(kPictureScale);
    picture->setPosition(kPicturePosition);
    box->addChild(picture);
    const engine::Vec2 centre(0.5f, 0.5f);
    addLabel(box, GameData::getString_json(unit, "unit_name"), textFont(), 20.0f, gradeColour(unit),
             centre, engine::Vec2(kResultX, kResultNameY))
        ->setLocalZOrder(2);
    engine::Label* grade = addLabel(
        box,
        VtLangHandler::valueForKey("grade_name_" +
                                   std::to_string(GameData::getInt_json(unit, "grade"))),
        textFont(), 19.0f, gradeColour(unit), centre, engine::Vec2(kResultX, kResultGradeY));
    grade->setHorizontalAlignment(engine::TextHAlignment::Left);
    CommonLayer::bold(grade, kBold);
    for (const auto& [key, member, y] : {std::tuple{"Attack", "attack", kResultAttackY},
                                         std::tuple{"Defense", "defense", kResultDefenseY}}) {
        CommonLayer::bold(addLabel(box, figureLine(key, unit, member), textFont(), 25.0f,
                                   engine::Color4B::WHITE, centre, engine::Vec2(kResultX, y)),
                          kBold);
    }
    // Closing continues with the reward step whether or not the unit was captured.
    addBoxButton("CLOSE", &MissionResult::renderInit);
}
