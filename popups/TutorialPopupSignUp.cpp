// The tutorial's sign-up: the class page, the nickname page, the confirmation page and the
// nickname request.

#include <cstdio>
#include <initializer_list>
#include <string>

#include "core/BindAlive.h"
#include "core/GameData.h"
#include "core/VtLangHandler.h"
#include "engine/Actions.h"
#include "engine/EditBox.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/MenuItemImage.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"
#include "popups/TutorialPopup.h"
#include "popups/TutorialPopupPages.h"
#include "ui/ColorRole.h"
#include "ui/Common.h"
#include "ui/CommonButton.h"
#include "ui/CommonLayer.h"
#include "ui/GroupMenu.h"
#include "ui/ScreenBoxes.h"

namespace {

// The resting size of a class emblem. selectChr puts the emblems back to it before enlarging the
// chosen one, so both places must use the same value.
constexpr float kClassItemScale = 0.8f;
constexpr float kClassNameFontSize = 20.0f;
constexpr float kBenefitFontSize = 16.0f;
constexpr float kHintFontSize = 25.0f;
constexpr int kHintWidth = 560;
constexpr float kLeaderScale = 0.4f;
constexpr engine::Size kTextBoxSize{400.0f, 74.0f};
constexpr engine::Vec2 kTextBoxPosition{60.0f, 450.0f};
// Smaller than kTextBoxSize by 20 in width and height, which leaves the frame a margin around the
// typed text.
constexpr engine::Size kNameBoxSize{380.0f, 54.0f};

constexpr float kConfirmationX = 30.0f;
constexpr float kSectionGap = 30.0f;
constexpr float kValueGap = 5.0f;

// Fills one class number into a pattern, so the pattern must hold exactly one integer conversion:
// "nation_%02d_benefit" with 3 gives "nation_03_benefit". A result longer than 63 characters would
// be cut off.
std::string keyOf(const char* pattern, int32_t chrType) {
    char key[64];
    std::snprintf(key, sizeof key, pattern, chrType);
    return key;
}

std::string classEmblem(int32_t chrType) {
    return keyOf("image/symbol/symbol_%02d.png", chrType);
}

// Makes a hidden, left-aligned label of the class panel. The width is fixed and the height left at
// 0, so long text wraps, and the left-middle anchor spreads the extra lines evenly above and below
// the given point. The caller adds it to the box.
engine::Label* panelLabel(float fontSize, engine::Color3B colour, float width, engine::Vec2 at) {
    engine::Label* label = engine::Label::create(
        "", textFont(), fontSize, engine::Size(width, 0.0f), engine::TextHAlignment::Left);
    label->setTextColor(engine::Color4B(colour, 255));
    CommonLayer::bold(label, 0.5f);
    label->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
    label->setPosition(at);
    label->setVisible(false);
    return label;
}

}  // namespace

// --- Class page ---------------------------------------------------------------------------------

void TutorialPopup::addClassChoice() {
    // The panel and the hint are made before the menu because a touch on the menu leads through
    // selectChr to showClassPanel, which uses them without a null check.
    addClassPanel();
    m_classHint =
        engine::Label::create(VtLangHandler::valueForKey("what_class"), textFont(), kHintFontSize);
    m_classHint->setHorizontalAlignment(engine::TextHAlignment::Left);
    CommonLayer::setDimensions(m_classHint, kHintWidth);
    m_classHint->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
    // Lies in the same area as the panel, so showClassPanel hides the hint when the panel appears.
    m_classHint->setPosition(100.0f, 200.0f);
    m_tutorialBox->addChild(m_classHint);
    addClassMenu();
}

// Hidden until a class is touched on this visit of the page.
void TutorialPopup::addClassPanel() {
    m_classFrame = spriteOrPlaceholder("image/store/store_btn1.png");
    m_classFrame->setPosition(330.0f, 200.0f);
    m_classFrame->setVisible(false);
    m_tutorialBox->addChild(m_classFrame);

    // While no class is chosen m_chrType is 0 and the path ends in leader_00.png. The sprite is
    // hidden then, and showClassPanel sets the chosen class's picture when it reveals it.
    m_classLeader = spriteOrPlaceholder(tutorial::leaderImage(m_chrType));
    m_classLeader->setPosition(120.0f, 220.0f);
    m_classLeader->setScale(kLeaderScale);
    m_classLeader->setVisible(false);
    m_tutorialBox->addChild(m_classLeader, 1);

    m_className = panelLabel(kClassNameFontSize, ColorRole::kWin, 272.0f, {205.0f, 230.0f});
    m_tutorialBox->addChild(m_className);
    m_classBenefit = panelLabel(kBenefitFontSize, engine::Color3B::WHITE, 282.0f, {205.0f, 195.0f});
    m_tutorialBox->addChild(m_classBenefit);
    m_classBenefit2 = panelLabel(kBenefitFontSize, ColorRole::kHighlight, 282.0f, {205.0f, 170.0f});
    m_tutorialBox->addChild(m_classBenefit2);
}

// Two rows of four class emblems, each with its nation's name.
void TutorialPopup::addClassMenu() {
    m_classMenu = GroupMenu::create(this, &TutorialPopup::selectChr);
    if (!m_classMenu) return;
    m_classMenu->setPosition(0.0f, 0.0f);
    // Counts from 1 because 0 in m_chrType means that no class is chosen.
    for (int32_t chrType = 1; chrType <= kClassCount; ++chrType) {
        const std::string emblem = classEmblem(chrType);
        engine::MenuItemImage* item = engine::MenuItemImage::create(emblem, emblem);
        // A class without an item is left out; the others keep their places, since each position
        // comes from the class number and not from the items added so far.
        if (!item) continue;
        // Integer division and remainder give row and column. Class 6 has index 5: column 1 and
        // row 1, so x is 95 + 115 = 210 and y is 500 - 105 = 395.
        item->setPosition(95.0f + static_cast<float>((chrType - 1) % 4) * 115.0f,
                          500.0f - static_cast<float>((chrType - 1) / 4) * 105.0f);
        item->setScale(kClassItemScale);
        // In the item's own coordinates, as the name and its box are children of the item and grow
        // and shrink with it.
        const engine::Vec2 nameAt(item->getContentSize().width / 2.0f, 30.0f);
        engine::Sprite* nameBox = spriteOrPlaceholder("image/tutorial/txt_box.png");
        nameBox->setPosition(nameAt);
        item->addChild(nameBox);
        engine::Label* name =
            engine::Label::create(GameData::getNationName(chrType), textFont(), kClassNameFontSize);
        CommonLayer::bold(name, 0.5f);
        name->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        name->setPosition(nameAt);
        item->addChild(name);
        // selectChr reads the class from the touched item's tag, so the number passed here has to
        // be the class number.
        m_classMenu->addChoice(item, chrType);
    }
    m_tutorialBox->addChild(m_classMenu);
    m_classMenu->renderSelectAnimation(m_chrType);
}

void TutorialPopup::selectChr(engine::Ref* item) {
    GameData::playEffect(CommonButton::kClickSound);
    auto* chosen = dynamic_cast<engine::Node*>(item);
    if (!chosen || !m_classMenu) return;
    // The choice lives in the popup and not in the menu, so the confirmation page and the nickname
    // request can read it after this page's elements are gone.
    m_chrType = chosen->getTag();
    showClassPanel();
    // Shrinking every item first saves remembering the previous choice. The order matters: done
    // last, it would shrink the chosen item too.
    for (const auto& child : m_classMenu->getChildren()) child->setScale(kClassItemScale);
    chosen->setScale(1.0f);
}

// Needs the class page to be drawn and m_chrType to hold a class, because the picture and all
// three texts are looked up by that number.
void TutorialPopup::showClassPanel() {
    m_classHint->setVisible(false);
    for (engine::Node* part : std::initializer_list<engine::Node*>{
             m_classFrame, m_classLeader, m_className, m_classBenefit, m_classBenefit2}) {
        part->setVisible(true);
    }
    m_classLeader->setTexture(tutorial::leaderImage(m_chrType));
    m_className->setString(GameData::getNationName(m_chrType));
    m_classBenefit->setString(VtLangHandler::valueForKey(keyOf("nation_%02d_benefit", m_chrType)));
    m_classBenefit2->setString(
        VtLangHandler::valueForKey(keyOf("nation_%02d_benefit_2", m_chrType)));
    // A second touch can come while the last animation still runs; without the stop, two sequences
    // would scale the same sprite at once.
    m_classLeader->stopAllActions();
    m_classLeader->setScale(1.0f);
    // The portrait starts at full size, shrinks to 0.3 in 0.2 seconds and settles at kLeaderScale
    // in another 0.2, the size addClassPanel gave it.
    m_classLeader->runAction(engine::Sequence::create(engine::ScaleTo::create(0.2f, 0.3f),
                                                      engine::ScaleTo::create(0.2f, kLeaderScale)));
}

// --- Nickname page ------------------------------------------------------------------------------

void TutorialPopup::addNicknameField() {
    engine::Scale9Sprite* frame = ScreenBoxes::inputFrame(kTextBoxSize);
    frame->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
    frame->setPosition(kTextBoxPosition);
    m_tutorialBox->addChild(frame);

    // The field outlives the pages, so that what was typed survives Prev and OK.
    if (!m_nameBox)
        m_nameBox = engine::EditBox::create(kNameBoxSize, engine::Scale9Sprite::create());
    // On a later visit the field may still hang under the previous frame, and a node can have only
    // one parent. m_nameBox keeps it alive while it is detached.
    m_nameBox->removeFromParent();
    m_nameBox->setPosition(Common::getCP(frame));
    m_nameBox->setFontColor(engine::Color3B(0, 0, 0));
    m_nameBox->setInputMode(engine::EditBox::InputMode::SingleLine);
    m_nameBox->setReturnType(engine::EditBox::KeyboardReturnType::Done);
    m_nameBox->setMaxLength(kNicknameMaxLength);
    frame->addChild(m_nameBox.get());
}

// --- Confirmation page --------------------------------------------------------------------------

void TutorialPopup::addConfirmation() {
    // The field exists only once the nickname page has been drawn; until then the name is empty.
    // requstUserName reads the same field in the same way.
    const std::string nickname = m_nameBox ? m_nameBox->getText() : std::string();
    engine::Log::print("nickname: '%s'", nickname.c_str());
    engine::Label* above =
        addTextLabel(VtLangHandler::valueForKey("check_input"), tutorial::kTextWidth, 0.0f);
    // Each call returns its label so that the next line can hang below it. Headings follow after
    // the wide gap, and the player's own values sit close under their headings.
    above = addConfirmationLine(above, VtLangHandler::valueForKey("class"), kSectionGap, false);
    above = addConfirmationLine(above, GameData::getNationName(m_chrType), kValueGap, true);
    above = addConfirmationLine(above, VtLangHandler::valueForKey("nickname"), kSectionGap, false);
    above = addConfirmationLine(above, nickname, kValueGap, true);
    addConfirmationLine(above, VtLangHandler::valueForKey("name_right"), kSectionGap, false);
}

engine::Label* TutorialPopup::addConfirmationLine(const engine::Label* above,
                                                  const std::string& text, float gap, bool chosen) {
    engine::Label* line = engine::Label::create(text, textFont(), tutorial::kTextFontSize);
    line->setHorizontalAlignment(engine::TextHAlignment::Left);
    line->enableOutline(engine::Color4B::BLACK, 1);
    if (chosen) line->setTextColor(ColorRole::kWin);
    line->setAnchorPoint(engine::Vec2(0.0f, 1.0f));
    // Holds only for a label anchored at its top, where y is the upper edge. With y 570 and height
    // 24 the bottom is 546, and a gap of 30 puts the next line at 516.
    const float bottom = above->getPositionY() - above->getContentSize().height;
    line->setPosition(kConfirmationX, bottom - gap);
    m_tutorialBox->addChild(line, 1);
    return line;
}

// --- Nickname request ---------------------------------------------------------------------------

void TutorialPopup::requstUserName(engine::Ref*) {
    GameData::playEffect(CommonButton::kClickSound);
    // A second OK while the first is on its way would register the name twice.
    if (m_nameRequestPending) return;
    // Set before the request goes out, so that an answer arriving during the call itself would
    // still find the flag set and clear it for good.
    m_nameRequestPending = true;
    GameData::getInstance()->updateUserName(bindAlive(this, &TutorialPopup::responseUserName),
                                            m_nameBox ? m_nameBox->getText() : std::string(),
                                            m_chrType);
}

// Clears the pending flag before any check, since the early returns below leave the player in the
// popup and OK must be able to send again. The page check matters because nextStatus moves on from
// whatever page is showing, and Prev may have been pressed meanwhile.
void TutorialPopup::responseUserName(const std::string& answer) {
    m_nameRequestPending = false;
    // Only the confirmation page waits for the answer.
    if (m_step != kFirstStep || m_status != tutorial::kConfirmationPage) return;
    rapidjson::Document document;
    // A failed or unreadable answer: the store has shown its alert; OK sends again.
    if (!GameData::setMemberDocument(document, answer)) return;
    const int code = getInt(GameData::getSubDictionary_json(document, "result_code"));
    if (code != 0) {
        // A refused name: the server says why, and the player may go back and type another.
        if (Common* root = Common::runningRoot()) {
            root->alertMessage(VtLangHandler::valueForKey("failed_title"),
                               GameData::getString_json(document, "result_msg"));
        }
        // The status stays at the confirmation page, whether or not there was a root to show the
        // message.
        return;
    }
    // Result code 0 moves the popup from status 3 to 4, the completion page, whose OK ends the
    // step.
    nextStatus();
}
