#include "popups/TutorialPopup.h"

#include <cstdio>

#include "core/BindAlive.h"
#include "core/GameData.h"
#include "core/VtLangHandler.h"
#include "engine/EditBox.h"
#include "engine/Label.h"
#include "engine/MenuItemImage.h"
#include "engine/Sprite.h"
#include "scenes/GameStart.h"
#include "ui/Common.h"
#include "ui/CommonButton.h"
#include "ui/CommonLayer.h"
#include "ui/GroupMenu.h"

namespace {

constexpr const char* kBoxImage = "image/tutorial/tutorial_box1.png";
constexpr const char* kOkButtonImage = "image/common/btn_03";

constexpr engine::Vec2 kTitlePosition{266.5f, 655.0f};
constexpr float kTitleFontSize = 30.0f;
constexpr engine::Vec2 kOkPosition{266.5f, 70.0f};
constexpr int kButtonFontSize = 25;
constexpr float kClassNameFontSize = 20.0f;
constexpr float kClassItemScale = 0.8f;
constexpr engine::Vec2 kNameBoxPosition{266.5f, 200.0f};
constexpr engine::Size kNameBoxSize{380.0f, 54.0f};
constexpr engine::Color3B kChosenColour{138, 255, 24};

// Steps of the tutorial and the pages of the sign-up step.
constexpr int kSignUpStep = 0;
constexpr int kFirstMainStep = 1;
constexpr int kSignUpPage = 0;
constexpr int kCompletionPage = 1;

std::string classEmblem(int chrType) {
    char file[64];
    std::snprintf(file, sizeof file, "image/symbol/symbol_%02d.png", chrType);
    return file;
}

// The nickname without the blanks at either end (space, tab, line feed, vertical tab, return).
std::string trimmed(const std::string& text) {
    constexpr const char* kBlanks = " \t\n\v\r";
    const size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

}  // namespace

TutorialPopup* TutorialPopup::create(int step) {
    auto* popup = new TutorialPopup();
    GameData* store = GameData::getInstance();
    const bool ready = popup->initWithColor(engine::Color4B(255, 255, 255, 0), store->m_canvasWidth,
                                            store->m_canvasHeight) &&
                       popup->renderInit(step);
    if (ready) modalLayer(popup);
    return engine::autoreleaseIfInitialized(popup, ready);
}

bool TutorialPopup::renderInit(int step) {
    m_step = step;
    m_status = 0;
    m_chrType = 0;
    m_tutorialBox = spriteOrPlaceholder(kBoxImage);
    m_tutorialBox->setPosition(Common::getCP(this));
    selectStep();
    m_tutorialBox->setScale(0.0f);
    addChild(m_tutorialBox);
    return true;
}

engine::Node* TutorialPopup::getTargetCallBack() const {
    return m_targetCallBack.get();
}

void TutorialPopup::setTargetCallBack(engine::Node* target) {
    m_targetCallBack = target;
}

void TutorialPopup::selectStep() {
    m_tutorialBox->removeAllChildren();
    m_nameBox = nullptr;
    if (m_step != kSignUpStep) {
        renderClosingPage();
    } else if (m_status == kSignUpPage) {
        renderSignUpPage();
    } else {
        renderCompletionPage();
    }
}

void TutorialPopup::addPageTitle(const std::string& key) {
    engine::Label* title =
        engine::Label::create(VtLangHandler::valueForKey(key), textFont(), kTitleFontSize);
    CommonLayer::bold(title, 0.5f);
    title->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    title->setPosition(kTitlePosition);
    m_tutorialBox->addChild(title);
}

void TutorialPopup::renderSignUpPage() {
    addPageTitle("class");
    addClassMenu();
    addNameBox();
    m_tutorialBox->addChild(CommonButton::create(VtLangHandler::valueForKey("OK"), kOkButtonImage,
                                                 this, &TutorialPopup::requstUserName,
                                                 kButtonFontSize, 0));
    m_tutorialBox->getChildren().back()->setPosition(kOkPosition);
}

// Two rows of four class emblems, each with its nation's name.
void TutorialPopup::addClassMenu() {
    GroupMenu* menu = GroupMenu::create(this, &TutorialPopup::selectChr);
    if (!menu) return;
    menu->setPosition(0.0f, 0.0f);
    for (int chrType = 1; chrType <= kClassCount; ++chrType) {
        const std::string emblem = classEmblem(chrType);
        engine::MenuItemImage* item = engine::MenuItemImage::create(emblem, emblem);
        if (!item) continue;
        item->setPosition(95.0f + static_cast<float>((chrType - 1) % 4) * 115.0f,
                          500.0f - static_cast<float>((chrType - 1) / 4) * 105.0f);
        item->setScale(kClassItemScale);
        engine::Label* name =
            engine::Label::create(GameData::getNationName(chrType), textFont(), kClassNameFontSize);
        CommonLayer::bold(name, 0.5f);
        name->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        name->setPosition(item->getContentSize().width / 2.0f, 30.0f);
        item->addChild(name);
        menu->addChoice(item, chrType);
    }
    m_tutorialBox->addChild(menu);
}

void TutorialPopup::addNameBox() {
    m_nameBox = engine::EditBox::create(kNameBoxSize);
    m_nameBox->setPosition(kNameBoxPosition);
    m_nameBox->setFontColor(engine::Color3B(0, 0, 0));
    m_nameBox->setPlaceHolder(VtLangHandler::valueForKey("nickname"));
    m_nameBox->setInputMode(engine::EditBox::InputMode::SingleLine);
    m_nameBox->setReturnType(engine::EditBox::KeyboardReturnType::Done);
    m_nameBox->setMaxLength(kNicknameMaxLength);
    m_tutorialBox->addChild(m_nameBox);
}

void TutorialPopup::renderCompletionPage() {
    addPageTitle("complete");
    // The mission page asks for its data afresh, on the mission tab it starts with.
    GameData::getInstance()->m_missionDoc.SetNull();
    GameData::setMissionType(0);
    m_tutorialBox->addChild(CommonButton::create(VtLangHandler::valueForKey("OK"), kOkButtonImage,
                                                 this, &TutorialPopup::nextStep, kButtonFontSize,
                                                 0));
    m_tutorialBox->getChildren().back()->setPosition(kOkPosition);
}

void TutorialPopup::renderClosingPage() {
    addPageTitle("tutorial");
    m_tutorialBox->addChild(CommonButton::create(VtLangHandler::valueForKey("OK"), kOkButtonImage,
                                                 this, &TutorialPopup::close, kButtonFontSize, 0));
    m_tutorialBox->getChildren().back()->setPosition(kOkPosition);
}

void TutorialPopup::selectChr(engine::Ref* item) {
    if (auto* node = dynamic_cast<engine::Node*>(item)) m_chrType = node->getTag();
}

void TutorialPopup::requstUserName(engine::Ref*) {
    if (!m_nameBox) return;
    const std::string name = trimmed(m_nameBox->getText());
    m_nameBox->setText(name);
    // Nothing is sent without a class and a nickname.
    if (m_chrType == 0 || name.empty()) return;
    GameData::getInstance()->updateUserName(bindAlive(this, &TutorialPopup::responseUserName), name,
                                            m_chrType);
}

void TutorialPopup::responseUserName(const std::string& answer) {
    rapidjson::Document document;
    // A failed or unreadable answer: the store has shown its alert; OK sends again.
    if (!GameData::setMemberDocument(document, answer)) return;
    // A refused nickname: the server says why, and the player may type another.
    if (!GameData::alertFailHttpRequest(document)) return;
    m_status = kCompletionPage;
    selectStep();
}

void TutorialPopup::nextStep(engine::Ref*) {
    m_status = 0;
    m_step = m_step + 1;
    if (m_step != kFirstMainStep) return;
    if (auto* start = dynamic_cast<GameStart*>(m_targetCallBack.get())) start->requestUserInfo();
}

void TutorialPopup::close(engine::Ref*) {
    removeFromParent();
}
