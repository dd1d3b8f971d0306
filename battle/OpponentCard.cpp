/*
 * Builds one player's card as a frame with children placed by fixed coordinates, measured from the
 * card's lower left corner. create runs initCard, which prepares the frame first and then adds
 * portrait, texts and Battle button; setLowerButton adds or swaps the second button later. The
 * profile and Spy actions keep only the user id and look up the running main scene when clicked,
 * so they do not depend on the card.
 */
#include "battle/OpponentCard.h"

#include <utility>

#include "core/GameData.h"
#include "core/VtLangHandler.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "scenes/MainView.h"
#include "scenes/PageIndex.h"
#include "ui/ColorRole.h"
#include "ui/Common.h"
#include "ui/NamePattern.h"
#include "ui/ScreenBoxes.h"
#include "ui/ScreenLabel.h"

namespace {

// Pads the nation to two digits: nation 3 gives image/leader/thum_03.png.
constexpr const char* kPortraitPattern = "image/leader/thum_%02d.png";
constexpr engine::Vec2 kPortraitCentre{75.0f, 135.0f};
// Around the portrait's centre this covers x 20 to 130 and y 80 to 190, ending 10 short of the
// texts at x 140.
constexpr engine::Size kProfileLinkSize{110.0f, 110.0f};
constexpr int kProfileLinkTag = 1;
constexpr engine::Vec2 kNamePosition{140.0f, 160.0f};
constexpr float kNameFontSize = 25.0f;
constexpr int kNameZOrder = 2;
constexpr float kTextX = 140.0f;
constexpr const char* kBattleImageBase = "image/common/btn_04";
constexpr engine::Vec2 kBattleCentre{550.0f, 150.0f};
constexpr engine::Vec2 kLowerCentre{550.0f, 55.0f};
constexpr int kButtonFontSize = 25;

// The sound plays even when no main scene is running; only the page change is then left out. An id
// of 0 is still 0 after the negation.
void openProfile(int32_t userId) {
    GameData::playEffect(CommonButton::kClickSound);
    // A negative id shows another player's profile with its action buttons.
    if (MainView* view = MainView::runningMainView()) {
        view->movePage(kPageIndexProfile, false, -userId, -1);
    }
}

}  // namespace

OpponentCard* OpponentCard::create(const Player& player, LevelLine levelLine,
                                   CommonButton::Callback onBattle) {
    auto* card = new OpponentCard;
    return engine::autoreleaseIfInitialized(card,
                                            card->initCard(player, levelLine, std::move(onBattle)));
}

bool OpponentCard::initCard(const Player& player, LevelLine levelLine,
                            CommonButton::Callback onBattle) {
    // Without the picture the card is an empty frame of its size.
    if (!initWithFile(ScreenBoxes::kContentBoxImage, ScreenBoxes::kContentBoxRect,
                      ScreenBoxes::kContentBoxCentre) &&
        !init()) {
        return false;
    }
    // Set after either way of initialising, so that the card measures 640 x 205 with or without
    // the picture.
    setContentSize(engine::Size(kWidth, kHeight));
    // PlayerListView::placeCard positions a card by its lower left corner, which relies on this
    // anchor.
    setAnchorPoint(engine::Vec2(0.0f, 0.0f));
    addPortrait(player.userId, player.nationId);
    addNameLine(player.name);
    addLevelLine(player.level, player.nationId, levelLine);
    addBattleButton(std::move(onBattle));
    return true;
}

void OpponentCard::addPortrait(int32_t userId, int32_t nationId) {
    engine::Sprite* portrait =
        spriteOrPlaceholder(NamePattern::numbered(kPortraitPattern, nationId));
    portrait->setPosition(kPortraitCentre);
    addChild(portrait);
    if (CommonButton* link = CommonButton::create(
            kProfileLinkSize, [userId](engine::Ref*) { openProfile(userId); }, kProfileLinkTag)) {
        link->setPosition(kPortraitCentre);
        addChild(link);
    }
}

void OpponentCard::addNameLine(const std::string& name) {
    engine::Label* line = ScreenLabel::coloured(
        ScreenLabel::text(name, kNameFontSize, engine::Vec2(0.0f, 0.5f), kNamePosition),
        ColorRole::kName);
    addChild(line, kNameZOrder);
}

// One label holds both lines, such as "Lv. 12" above the nation's name. It is anchored at half its
// height, so line.y is the middle of the pair and not the height of the first line.
void OpponentCard::addLevelLine(int32_t level, int32_t nationId, LevelLine line) {
    const std::string text = VtLangHandler::valueForKey("Lv.") + " " + std::to_string(level) +
                             "\n" + GameData::getNationName(nationId);
    ScreenLabel::text(text, line.fontSize, engine::Vec2(0.0f, 0.5f), engine::Vec2(kTextX, line.y),
                      this);
}

void OpponentCard::addBattleButton(CommonButton::Callback onBattle) {
    m_battleButton = CommonButton::create(VtLangHandler::valueForKey("Battle"), kBattleImageBase,
                                          std::move(onBattle), kButtonFontSize, 0, false);
    // getBattleButton then returns null, and the card stays usable without the button.
    if (!m_battleButton) return;
    m_battleButton->setPosition(kBattleCentre);
    addChild(m_battleButton);
}

// A null button leaves the present one in place. Otherwise the old button leaves the node tree
// before its pointer is overwritten, so that two buttons never share the place.
void OpponentCard::setLowerButton(CommonButton* button) {
    if (!button) return;
    if (m_lowerButton) m_lowerButton->removeFromParent();
    m_lowerButton = button;
    m_lowerButton->setPosition(kLowerCentre);
    addChild(m_lowerButton);
}

// Only makes the button; it appears on a card once it is passed to setLowerButton.
CommonButton* OpponentCard::spyButton(int32_t userId, int tag) {
    return lowerTextButton(
        VtLangHandler::valueForKey("Spy"), [userId](engine::Ref*) { openSpy(userId); }, tag);
}

void OpponentCard::openSpy(int32_t userId) {
    if (MainView* view = MainView::runningMainView()) view->showSpyPopup(userId);
}

CommonButton* OpponentCard::lowerTextButton(const std::string& text,
                                            CommonButton::Callback callback, int tag) {
    return CommonButton::create(text, std::move(callback), kButtonFontSize, tag);
}
