// The tutorial popup: its pages, the moves between them and the steps' ends. The sign-up pages
// of step 0 (class, nickname, confirmation) and the nickname request are in
// TutorialPopupSignUp.cpp.

#include "popups/TutorialPopup.h"

#include <algorithm>
#include <vector>

#include "core/BindAlive.h"
#include "core/GameData.h"
#include "core/TextFiller.h"
#include "core/TypedText.h"
#include "core/VtLangHandler.h"
#include "engine/Actions.h"
#include "engine/EditBox.h"
#include "engine/Label.h"
#include "engine/Random.h"
#include "engine/Sprite.h"
#include "popups/TutorialPopupPages.h"
#include "scenes/GameStart.h"
#include "scenes/MainView.h"
#include "scenes/PageIndex.h"
#include "ui/Common.h"
#include "ui/CommonButton.h"
#include "ui/CommonLayer.h"

namespace {

// Looks the member up anew on each call, so a page drawn after the player record is loaded again
// shows the new values.
const rapidjson::Value& userInfoMember(const char* name) {
    const rapidjson::Value& info =
        GameData::getSubDictionary_json(GameData::getInstance()->m_userDoc, "g_user_info");
    return GameData::getSubDictionary_json(info, name);
}

// Four different classes drawn at random for the welcome page's portraits.
std::vector<int32_t> welcomeClasses() {
    std::vector<int32_t> drawn;
    while (drawn.size() < tutorial::kWelcomePortraits) {
        // The low three bits give 0 to 7, so the class is 1 to 8. One already drawn is thrown away
        // and drawn again: 3, 3, 5, 8, 1 gives 3, 5, 8, 1. The loop can only end while
        // kWelcomePortraits is at most 8.
        const auto chrType = static_cast<int32_t>(engine::Random::instance().next() & 7u) + 1;
        if (std::find(drawn.begin(), drawn.end(), chrType) == drawn.end()) {
            drawn.push_back(chrType);
        }
    }
    return drawn;
}

}  // namespace

// --- Creation and target ------------------------------------------------------------------------

TutorialPopup* TutorialPopup::create(int step) {
    // No page exists outside the four steps: a popup without one would block its scene.
    if (step < kFirstStep || step > kLastStep) return nullptr;
    auto* popup = new TutorialPopup();
    GameData* store = GameData::getInstance();
    // A layer with alpha 0 over the whole canvas. The page is built only if the layer was set up,
    // and the popup is made modal only if both succeeded.
    const bool ready = popup->initWithColor(engine::Color4B(255, 255, 255, 0), store->m_canvasWidth,
                                            store->m_canvasHeight) &&
                       popup->renderInit(step);
    if (ready) modalLayer(popup);
    return engine::autoreleaseIfInitialized(popup, ready);
}

// Returns null when the main scene is not running or the step has no page. The target is set after
// the first page is drawn, so drawing that page must not depend on it.
TutorialPopup* TutorialPopup::showOnMainScene(int step) {
    MainView* view = MainView::runningMainView();
    if (!view) return nullptr;
    TutorialPopup* popup = create(step);
    if (!popup) return nullptr;
    popup->setTargetCallBack(view);
    view->getCanvas()->addChild(popup, MainView::kPopupZOrder);
    // renderInit() leaves the box at scale 0, so a popup made with create() alone shows no box
    // until something scales it up.
    MainView::boxEnterAni(popup->getTutorialBox());
    return popup;
}

TutorialPopup::~TutorialPopup() = default;

// The step, status and class are set before selectStep(), because the page drawn depends on them.
// Class 0 means that none is chosen yet, which nextStatus() checks. The box has to exist first
// too, as the pages are built as its children.
bool TutorialPopup::renderInit(int step) {
    m_step = step;
    m_status = 0;
    m_chrType = 0;
    m_tutorialBox = spriteOrPlaceholder(tutorial::kBoxImage);
    m_tutorialBox->setPosition(Common::getCP(this));
    selectStep();
    m_tutorialBox->setScale(0.0f);
    addChild(m_tutorialBox);
    return true;
}

engine::Node* TutorialPopup::getTargetCallBack() const {
    // Null when no target was set or the target is gone, so callers have to check.
    return m_targetCallBack.get();
}

void TutorialPopup::setTargetCallBack(engine::Node* target) {
    m_targetCallBack = target;
}

// --- Pages ------------------------------------------------------------------------------------

const TutorialPopup::Page* TutorialPopup::pageAt(int step, int status) {
    // The first matching row wins, so a kAnyStatus row hides later rows of the same step. Such a
    // row matches whatever status is asked for, so for nextStatus() a step that has one never runs
    // out of pages.
    for (const Page& page : tutorial::kPages) {
        const bool match = page.status == tutorial::kAnyStatus || page.status == status;
        if (page.step == step && match) return &page;
    }
    return nullptr;
}

// Draws the page for the present m_step and m_status, so a move has to change those first and then
// call this.
void TutorialPopup::selectStep() {
    switch (m_step) {
        case 0:
            renderStep0();
            return;
        case 1:
            renderStep1();
            return;
        case 2:
            renderStep2();
            return;
        case 3:
            renderStep3();
            return;
        default:
            renderStepPage(m_step);  // no page: the box is emptied
            return;
    }
}

void TutorialPopup::renderStepPage(int step) {
    // The members cleared below point to children of the box that this removes; left set, they
    // would lead later code to labels and sprites no longer on the page.
    m_tutorialBox->removeAllChildren();
    m_pageTitle = nullptr;
    m_classHint = nullptr;
    m_classFrame = nullptr;
    m_classLeader = nullptr;
    m_className = nullptr;
    m_classBenefit = nullptr;
    m_classBenefit2 = nullptr;
    m_classMenu = nullptr;
    if (const Page* page = pageAt(step, m_status)) renderPage(*page);
}

// Title, content, portrait and buttons are chosen independently from the page's row, so a new mix
// needs only a table entry. A new enum value needs its own case in these switches, since there is
// no default and the part would be left out without notice.
void TutorialPopup::renderPage(const Page& page) {
    addPageTitle(page.titleKey);
    switch (page.content) {
        case tutorial::Content::kText:
            addPageText(page);
            break;
        case tutorial::Content::kClassChoice:
            addClassChoice();
            break;
        case tutorial::Content::kNickname:
            addPageText(page);
            addNicknameField();
            break;
        case tutorial::Content::kConfirmation:
            addConfirmation();
            break;
        case tutorial::Content::kCompletion:
            // The mission page asks for its data afresh, on the mission tab it starts with.
            GameData::getInstance()->m_missionDoc.SetNull();
            GameData::setMissionType(0);
            addPageText(page);
            break;
    }
    // kChosenClass takes the choice held in this popup, while kNation and kCharacter read the
    // loaded player record. The nation's number goes through the same image lookup as a class.
    switch (page.portrait) {
        case tutorial::Portrait::kWelcome:
            addWelcomePortraits();
            break;
        case tutorial::Portrait::kChosenClass:
            addPortrait(m_chrType);
            break;
        case tutorial::Portrait::kNation:
            addPortrait(getInt(userInfoMember("nation_id")));
            break;
        case tutorial::Portrait::kCharacter:
            addPortrait(getInt(userInfoMember("chr_type")));
            break;
        case tutorial::Portrait::kNone:
            break;
    }
    addButtons(page.buttons);
}

void TutorialPopup::addPageTitle(const char* key) {
    m_pageTitle = engine::Label::create(VtLangHandler::valueForKey(key), textFont(),
                                        tutorial::kTitleFontSize);
    CommonLayer::bold(m_pageTitle, 0.5f);
    m_pageTitle->setTextColor(engine::Color4B::WHITE);
    m_pageTitle->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    m_pageTitle->setPosition(tutorial::kTitlePosition);
    m_tutorialBox->addChild(m_pageTitle);
}

// Null keys are skipped and the rest close up: with the keys A, null, B the format receives A as
// its first text and B as its second. The order of the keys therefore has to follow the places in
// the format.
engine::Label* TutorialPopup::addPageText(const Page& page) {
    std::vector<std::string> localised;
    for (const char* key : page.textKeys) {
        if (key) localised.push_back(VtLangHandler::valueForKey(key));
    }
    const std::vector<TextFiller::Value> texts(localised.begin(), localised.end());
    const float height =
        page.portrait == tutorial::Portrait::kWelcome ? tutorial::kWelcomeTextHeight : 0.0f;
    return addTextLabel(TextFiller::fill(page.format, texts), page.textWidth, height);
}

engine::Label* TutorialPopup::addTextLabel(const std::string& text, float width, float height) {
    engine::Label* label =
        engine::Label::create(text, textFont(), tutorial::kTextFontSize,
                              engine::Size(width, height), engine::TextHAlignment::Left);
    // Anchored at the top left, so longer texts grow downwards from the same starting point.
    label->setAnchorPoint(engine::Vec2(0.0f, 1.0f));
    label->setPosition(tutorial::kTextPosition);
    label->enableOutline(engine::Color4B::BLACK, 1);
    label->setLineSpacing(tutorial::kLineSpacing);
    m_tutorialBox->addChild(label);
    return label;
}

void TutorialPopup::addPortrait(int32_t chrType) {
    engine::Sprite* portrait = spriteOrPlaceholder(tutorial::leaderImage(chrType));
    portrait->setPosition(tutorial::kPortraitPosition);
    m_tutorialBox->addChild(portrait);
}

// One portrait at a time, each for 2 s in turn: fade in 0.4 s, hold 1.2 s, fade out 0.4 s, then
// wait while the other three show.
void TutorialPopup::addWelcomePortraits() {
    // Each portrait starts one turn after the one before: the third waits 4 s, shows from 4 to 6 s
    // and again from 12 to 14 s. A cycle is 0.4 + 1.2 + 0.4 + 6.0 = 8 s, four turns of 2 s, so
    // another number of portraits or another turn length needs a different last delay.
    float delay = 0.0f;
    for (int32_t chrType : welcomeClasses()) {
        engine::Sprite* portrait = spriteOrPlaceholder(tutorial::leaderImage(chrType));
        portrait->setPosition(tutorial::kPortraitPosition);
        portrait->setOpacity(0);
        m_tutorialBox->addChild(portrait);
        engine::FiniteTimeAction* turn =
            engine::Sequence::create(engine::FadeIn::create(0.4f), engine::Delay::create(1.2f),
                                     engine::FadeOut::create(0.4f), engine::Delay::create(6.0f));
        portrait->runAction(
            engine::Sequence::create(engine::Delay::create(delay),
                                     engine::Repeat::create(turn, tutorial::kWelcomeRepetitions)));
        delay += tutorial::kWelcomeTurnSeconds;
    }
}

// The kind of buttons decides both what OK does and whether a Prev button stands beside it. OK has
// the same text and picture in each case; only its callback and position change.
void TutorialPopup::addButtons(Buttons buttons) {
    const std::string ok = VtLangHandler::valueForKey("OK");
    CommonButton::Callback onOk;
    switch (buttons) {
        case Buttons::kNextStatus:
        case Buttons::kPrevAndNextStatus:
            onOk = bindAlive(this, [this](engine::Ref*) { nextStatus(); });
            break;
        case Buttons::kPrevAndRequest:
            onOk = bindAlive(this, &TutorialPopup::requstUserName);
            break;
        case Buttons::kNextStep:
            onOk = bindAlive(this, [this](engine::Ref*) { nextStep(); });
            break;
        case Buttons::kClose:
            onOk = bindAlive(this, [this](engine::Ref*) { close(); });
            break;
        case Buttons::kCloseAndComplete:
            onOk = bindAlive(this, [this](engine::Ref*) { closeAndCompleteTutorial(); });
            break;
    }
    const bool withPrev =
        buttons == Buttons::kPrevAndNextStatus || buttons == Buttons::kPrevAndRequest;
    // onOk is moved into the button, so it must not be used after this. If the button cannot be
    // made, the page is shown without it.
    if (CommonButton* button = CommonButton::create(ok, tutorial::kOkImageBase, std::move(onOk),
                                                    tutorial::kButtonFontSize, 0)) {
        button->setPosition(withPrev ? tutorial::kOkBesidePrevPosition : tutorial::kOkPosition);
        m_tutorialBox->addChild(button);
    }
    if (!withPrev) return;
    if (CommonButton* prev =
            CommonButton::create(VtLangHandler::valueForKey("Prev"), tutorial::kPrevImageBase,
                                 bindAlive(this, [this](engine::Ref*) { prevStatus(); }),
                                 tutorial::kButtonFontSize, 0)) {
        prev->setPosition(tutorial::kPrevPosition);
        m_tutorialBox->addChild(prev);
    }
}

// --- Moves ------------------------------------------------------------------------------------

void TutorialPopup::nextStatus() {
    // The sound comes before the checks, so a press that is refused below still clicks.
    GameData::playEffect(CommonButton::kClickSound);
    // Only step 0 holds the player back: the class page needs a chosen class and the nickname page
    // a name. Other steps go straight to the page lookup.
    if (m_step == kFirstStep) {
        if (m_status == tutorial::kClassPage && m_chrType == 0) return;
        if (m_status == tutorial::kNicknamePage) {
            // The trimmed name is written back into the field, so the player sees the name that
            // was checked. A missing field counts as an empty name, and an empty name keeps the
            // page.
            const std::string name = TypedText::trimmed(m_nameBox ? m_nameBox->getText() : "");
            if (m_nameBox) m_nameBox->setText(name);
            if (name.empty()) return;
        }
    }
    // The last page of a step stays: there is no page beyond it.
    if (!pageAt(m_step, m_status + 1)) return;
    m_status += 1;
    selectStep();
}

void TutorialPopup::prevStatus() {
    GameData::playEffect(CommonButton::kClickSound);
    // Status 0 is the first page of the step; there is no way back from it to the step before.
    if (m_status == 0) return;
    m_status -= 1;
    selectStep();
}

// The step is raised before the switch, so each case names the step being entered, not the one
// just finished. Only entering step 2 draws a new page in this popup; entering step 1 goes through
// finishSignUp(), and entering step 3 moves the main scene to its home page and takes the popup
// away.
void TutorialPopup::nextStep() {
    GameData::playEffect(CommonButton::kClickSound);
    m_status = 0;
    m_step += 1;
    switch (m_step) {
        case 1:
            finishSignUp();
            return;
        case 2:
            selectStep();
            return;
        case 3: {
            // Moving the page or removing the popup may drop its last other reference while this
            // method is still running.
            engine::RefPtr<TutorialPopup> keep(this);
            if (MainView* view = MainView::runningMainView()) {
                view->movePage(kPageIndexHome, false, -1, -1);
            }
            removeFromParent();
            return;
        }
        default:
            return;
    }
}

// The popup may be destroyed by this, so a caller that goes on afterwards has to hold a reference,
// as closeAndCompleteTutorial() does.
void TutorialPopup::close() {
    removeFromParent();
}

void TutorialPopup::closeAndCompleteTutorial() {
    engine::RefPtr<TutorialPopup> keep(this);
    close();
    // The view is looked up after the popup has closed, and without a running main scene no
    // request is sent.
    if (MainView* view = MainView::runningMainView()) view->requestCompleteTutorial();
}

void TutorialPopup::finishSignUp() {
    // The cast also gives null when no target is set or the target is gone, so those cases take
    // the main scene's way below.
    if (auto* start = dynamic_cast<GameStart*>(m_targetCallBack.get())) {
        start->requestUserInfo();
        return;
    }
    // Opened on the main scene: load the player as the start scene does and open the main scene
    // again at the page the player's step calls for.
    if (m_signUpFinishing) return;
    // Not cleared again in this method, so further calls on this popup do not start a second load
    // on this path.
    m_signUpFinishing = true;
    // The two loads run one after the other: the shop is asked for only when the player's answer
    // has come. Both callbacks ignore their bool, so the chain goes on whatever it says.
    // reopenMainScene() reads the player record, which is why it has to come after getUserInfo().
    GameData::getInstance()->getUserInfo(bindAlive(this, [this](bool) {
        GameData::getInstance()->getShopInfo(bindAlive(this, [this](bool) { reopenMainScene(); }));
    }));
}

void TutorialPopup::reopenMainScene() {
    MainView* view = MainView::runningMainView();
    // If the main scene has gone while the loads ran, there is nothing to replace.
    if (!view) return;
    // The page follows tutorial_step in the freshly loaded record, not this popup's m_step.
    const int page = GameStart::firstPageFor(getInt(userInfoMember("tutorial_step")));
    // When the new scene cannot be made, the present one stays.
    if (engine::Scene* scene = MainView::scene(page)) view->replaceFadeScene(this, scene);
}
