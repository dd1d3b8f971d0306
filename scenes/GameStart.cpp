/*
 * Takes the player from launch to the main scene through a chain of requests, each started by the
 * answer to the one before: server check, login, user data, shop data. One flag marks the server
 * check as answered and decides whether another may be sent; a second lets the loading of player
 * data start once. Since the store shows its own alerts on this canvas, the scene notes which were
 * open before a request and treats later ones as that request's.
 */
#include "scenes/GameStart.h"

#include <algorithm>

#include "core/AnswerParser.h"
#include "core/BindAlive.h"
#include "core/EncryptUtil.h"
#include "core/GameData.h"
#include "core/VtLangHandler.h"
#include "core/VtLibHandler.h"
#include "core/VtNetworkUtils.h"
#include "engine/Actions.h"
#include "engine/Application.h"
#include "engine/AudioEngine.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "popups/TutorialPopup.h"
#include "scenes/AppDelegate.h"
#include "scenes/MainView.h"
#include "scenes/PageIndex.h"

namespace {

constexpr const char* kClickSound = "sound/effect/click.mp3";
constexpr const char* kHintSound = "sound/effect/hint.mp3";
constexpr const char* kBackgroundImage = "image/common/main_bg_1.jpg";
constexpr const char* kServerCheckPath = "server_check.php";
// Lets stopTimeOut() find the pending time-out without keeping a pointer to the action.
constexpr int kTimeOutActionTag = 8800;
constexpr int kQuitStatus = 0;
// Past this step the home page opens with the full-gauge notifications scheduled.
constexpr int kFullNotificationsAfterStep = 2;

// The first page for each tutorial step; any other step opens the home page.
struct FirstPage {
    int tutorialStep;
    int page;
};
constexpr FirstPage kFirstPages[] = {
    {1, kPageIndexMission},
    {2, kPageIndexBattle},
};

// The update buttons: open the server check's link, then end the game.
void openUpdateLinkAndQuit() {
    engine::Application::instance().openURL(GameData::getInstance()->m_serverCheckLink);
    engine::Application::instance().quit(kQuitStatus);
}

// Reads the step afresh from the user document, so it is meaningful once the user data has been
// loaded; a missing step gives -1 and thus the home page.
int tutorialStep() {
    const rapidjson::Value& info =
        GameData::getSubDictionary_json(GameData::getInstance()->m_userDoc, "g_user_info");
    return getInt(GameData::getSubDictionary_json(info, "tutorial_step"));
}

}  // namespace

engine::Scene* GameStart::scene() {
    GameStart* layer = GameStart::create();
    if (!layer) return nullptr;
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(layer, 0, kRootLayerTag);
    return scene;
}

GameStart* GameStart::create() {
    auto* layer = new GameStart();
    return engine::autoreleaseIfInitialized(layer, layer->init());
}

bool GameStart::init() {
    if (!Common::init()) return false;
    engine::AudioEngine::instance().preloadEffect(kClickSound);
    engine::AudioEngine::instance().preloadEffect(kHintSound);
    engine::Log::print("startScene");
    buildDeviceParameter();
    checkWebServer();
    return true;
}

void GameStart::buildDeviceParameter() {
    // Built at every opening, so that a return after an account reset follows the host's
    // current device text.
    AppDelegate::setParamDevice(
        EncryptUtil::Encrypt(EncryptUtil::base64_encode(VtLibHandler::getDeviceParam())));
}

// --- Server check ---------------------------------------------------------------------------

void GameStart::checkWebServer() {
    if (m_bServerAnswered) return;
    engine::Log::print("checkWebServer");
    // One time-out at a time: the one of an earlier check must not raise a second alert.
    stopTimeOut();
    VtNetworkUtils::getInstance()->httpRequest(
        VtNetworkUtils::serverUrl(kServerCheckPath), "",
        bindAlive(this, &GameStart::onCheckWebServerCompleted));
    // The time-out raises an alert but does not cancel the request, so an answer after more than 8
    // seconds is still accepted.
    engine::Action* timeOut =
        engine::Sequence::create(engine::Delay::create(kServerCheckTimeOutSeconds),
                                 engine::CallBack::create([this] { onCheckWebServerTimeOut(); }));
    timeOut->setTag(kTimeOutActionTag);
    runAction(timeOut);
}

void GameStart::stopTimeOut() {
    stopActionByTag(kTimeOutActionTag);
}

void GameStart::onCheckWebServerCompleted(const std::string& answer) {
    if (m_bServerAnswered) return;
    // Set before the answer is examined, so that a bad one also blocks duplicates until
    // retryServerCheck() clears the flag.
    m_bServerAnswered = true;
    stopTimeOut();
    if (answer.empty()) {
        showNetworkErrorAlert();
        return;
    }
    // The token goes out after any non-empty answer, even one that then fails to parse.
    VtLibHandler::sendTokenToServer({});

    if (!AnswerParser::parse(m_serverCheckDoc, answer) || !m_serverCheckDoc.IsObject()) {
        engine::Log::print("Invalid data");
        showNetworkErrorAlert();
        return;
    }
    const rapidjson::Value& link = GameData::getSubDictionary_json(m_serverCheckDoc, "link");
    // Stored before the code is acted on, since the update buttons read it later. A link that is
    // missing or not text leaves the earlier value.
    if (link.IsString()) GameData::getInstance()->m_serverCheckLink = link.GetString();
    actOnServerCheck(getInt(GameData::getSubDictionary_json(m_serverCheckDoc, "result_code")),
                     GameData::getString_json(m_serverCheckDoc, "result_title"),
                     GameData::getString_json(m_serverCheckDoc, "result_msg"));
}

void GameStart::onCheckWebServerTimeOut() {
    if (m_bServerAnswered) return;
    // The flag is still false here, so the button can call checkWebServer() directly. If the
    // answer arrives while the alert is open, the flag turns true and the button then sends
    // nothing.
    alertMessage(VtLangHandler::valueForKey("Error"), VtLangHandler::valueForKey("Network Error"),
                 bindAlive(this, [this] { checkWebServer(); }));
}

// For failures after an answer was accepted: the flag is set by then, and checkWebServer() alone
// would return at once, so the button goes through retryServerCheck().
void GameStart::showNetworkErrorAlert() {
    alertMessage(VtLangHandler::valueForKey("Error"), VtLangHandler::valueForKey("Network Error"),
                 bindAlive(this, [this] { retryServerCheck(); }));
}

void GameStart::retryServerCheck() {
    m_bServerAnswered = false;
    checkWebServer();
}

// Code 0 logs in at once and 8002 after the notice is closed; 8000 lets the player choose between
// updating and logging in, while 8001 offers only the update, which ends the game.
void GameStart::actOnServerCheck(int code, const std::string& title, const std::string& message) {
    switch (code) {
        case kResultOk:
            login();
            return;
        case kResultUpdateOptional:
            alertConfirm(title, message,
                         bindAlive(this,
                                   [this](bool update) {
                                       if (update)
                                           openUpdateLinkAndQuit();
                                       else
                                           login();
                                   }),
                         VtLangHandler::valueForKey("Update"), VtLangHandler::valueForKey("Later"));
            return;
        case kResultUpdateRequired:
            alertMessage(title, message, openUpdateLinkAndQuit,
                         VtLangHandler::valueForKey("Update"));
            return;
        case kResultServerNotice:
            alertMessage(title, message, bindAlive(this, [this] { login(); }));
            return;
        default:
            // Any other code, a missing one included: this client may not run.
            alertMessage(title, message, [] { engine::Application::instance().quit(kQuitStatus); });
            return;
    }
}

// --- Login ----------------------------------------------------------------------------------

void GameStart::login() {
    // Must come before the request, or an alert the store opens for this login would count as an
    // old one.
    rememberOpenAlerts();
    GameData::getInstance()->getJoinInfo(bindAlive(this, &GameStart::checkJoinStatus));
}

void GameStart::checkJoinStatus(bool ok) {
    showBackground();
    if (!ok) {
        retryAfterLoginAlert();
        return;
    }
    // For example, 1 loads the player's data, 0 marks a new player who gets the tutorial, and -1
    // is a refusal.
    const int code = GameData::getInstance()->getResultCode();
    if (code > 0) {
        requestUserInfo();
    } else if (code == 0) {
        openTutorial();
    } else {
        // A refused login: the server's message, and a way to try again.
        const rapidjson::Value& answer = GameData::getInstance()->m_commonDoc;
        alertMessage(VtLangHandler::valueForKey("Error"),
                     GameData::getString_json(answer, "result_msg"),
                     bindAlive(this, [this] { retryServerCheck(); }));
    }
}

void GameStart::showBackground() {
    // Each retry of the login comes through here again, and a second sprite would pile up on the
    // first.
    if (m_background) return;
    m_background = spriteOrPlaceholder(kBackgroundImage);
    m_background->setPosition(static_cast<float>(m_canvasWidth / 2),
                              static_cast<float>(m_canvasHeight / 2));
    m_canvas->addChild(m_background, 0);
}

void GameStart::openTutorial() {
    TutorialPopup* popup = TutorialPopup::create(0);
    if (!popup) return;
    popup->setTargetCallBack(this);
    m_canvas->addChild(popup, kTutorialZOrder);
    MainView::boxEnterAni(popup->getTutorialBox());
}

void GameStart::rememberOpenAlerts() {
    // The list holds weak references, so an alert that closes in the meantime is not kept alive by
    // it.
    m_alertsOpenBefore.clear();
    for (const auto& child : m_canvas->getChildren()) {
        if (child->getLocalZOrder() == kAlertZOrder) m_alertsOpenBefore.emplace_back(child.get());
    }
}

std::vector<engine::RefPtr<engine::Node>> GameStart::newAlerts() const {
    std::vector<engine::RefPtr<engine::Node>> alerts;
    for (const auto& child : m_canvas->getChildren()) {
        if (child->getLocalZOrder() != kAlertZOrder) continue;
        const bool known =
            std::any_of(m_alertsOpenBefore.begin(), m_alertsOpenBefore.end(),
                        [&child](const auto& old) { return old.get() == child.get(); });
        if (!known) alerts.push_back(child);
    }
    return alerts;
}

void GameStart::retryAfterLoginAlert() {
    // The store has shown its transport-failure alert or its update notice on this scene, unless
    // the answer came while the scene was still fading in.
    const std::vector<engine::RefPtr<engine::Node>> alerts = newAlerts();
    if (!alerts.empty()) {
        // The last one is the newest. With an interval of 0 the wait runs each frame, and the
        // check is sent again when that alert closes, so no second alert is stacked on it.
        m_loginAlert = alerts.back().get();
        schedule(&GameStart::waitForLoginAlert, 0.0f);
        return;
    }
    showNetworkErrorAlert();
}

void GameStart::waitForLoginAlert(float) {
    engine::Node* alert = m_loginAlert.get();
    // Having a parent means the alert is still on the canvas; a destroyed or detached one counts
    // as closed.
    if (alert && alert->getParent()) return;
    unschedule(&GameStart::waitForLoginAlert);
    retryServerCheck();
}

// --- User and shop data ---------------------------------------------------------------------

void GameStart::requestUserInfo() {
    if (m_bEnteringMainView) return;
    // Not cleared again, so a repeated call cannot start a second load and a second fade.
    m_bEnteringMainView = true;
    // Moves the mark forward, so that carryNewAlertsTo() takes only alerts opened after this
    // point.
    rememberOpenAlerts();
    GameData::getInstance()->getUserInfo(bindAlive(this, &GameStart::responseUserInfo));
}

void GameStart::responseUserInfo(bool) {
    // Whatever the outcome: the main scene opens with what the documents hold.
    GameData::getInstance()->getShopInfo(bindAlive(this, &GameStart::responseShopInfo));
}

void GameStart::responseShopInfo(bool) {
    enterMainView();
}

// Step 1 gives the mission page and step 2 the battle page; 3, 4 or -1 match no row and give home.
int GameStart::firstPageFor(int step) {
    for (const FirstPage& row : kFirstPages) {
        if (row.tutorialStep == step) return row.page;
    }
    return kPageIndexHome;
}

void GameStart::enterMainView() {
    const int step = tutorialStep();
    if (step > kFullNotificationsAfterStep) {
        GameData::setLocalAlarm("energy");
        GameData::setLocalAlarm("stamina");
        engine::Log::print("HOME");
    }
    engine::Scene* scene = MainView::scene(firstPageFor(step));
    if (scene) carryNewAlertsTo(*scene);
    replaceFadeScene(this, scene);
}

void GameStart::carryNewAlertsTo(engine::Scene& scene) {
    auto* root = dynamic_cast<Common*>(scene.getChildByTag(kRootLayerTag));
    if (!root) return;
    // The store's alerts about the user and shop answers would fade out with this scene.
    for (const engine::RefPtr<engine::Node>& alert : newAlerts()) {
        // The list's reference keeps the alert alive between its two parents, and passing false
        // leaves its actions in place for the move.
        alert->removeFromParentAndCleanup(false);
        root->getCanvas()->addChild(alert.get(), kAlertZOrder);
    }
}
