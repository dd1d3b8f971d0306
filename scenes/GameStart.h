#pragma once

#include <vector>

#include "core/Json.h"
#include "engine/RefPtr.h"
#include "engine/WeakRef.h"
#include "ui/Common.h"

namespace engine {
class Node;
class Scene;
class Sprite;
}  // namespace engine

// The start scene: builds the device parameter, asks the game server whether this client may
// run (server check with update and notice codes, 8 s time-out), registers the push token, logs
// the device in, loads the player's user and shop data and fades to the main scene at the page
// the tutorial progress calls for. A new player gets the tutorial's first step instead, which
// calls requestUserInfo() when it is done.
//
// Every failure leaves the player a button: a missing, unreadable or late server-check answer,
// a failed login and a refused login show an alert whose button sends the server check again.
class GameStart : public Common {
public:
    // Server-check result codes.
    static constexpr int kResultOk = 0;
    static constexpr int kResultUpdateOptional = 8000;
    static constexpr int kResultUpdateRequired = 8001;
    static constexpr int kResultServerNotice = 8002;
    // Seconds after which an unanswered server check shows the failure alert.
    static constexpr float kServerCheckTimeOutSeconds = 8.0f;
    // Depth of the tutorial popup on the canvas.
    static constexpr int kTutorialZOrder = 6;

    // A new scene holding a new start scene at z 0 with tag kRootLayerTag; null when it cannot be
    // initialised.
    static engine::Scene* scene();
    static GameStart* create();
    // Preloads the click sounds, builds the device parameter and sends the server check.
    bool init() override;

    // Sends one server check, unless an answer has been accepted already.
    void checkWebServer();
    // The server check's answer: the body, empty after a failed transfer.
    void onCheckWebServerCompleted(const std::string& answer);
    void onCheckWebServerTimeOut();
    // The login's answer.
    void checkJoinStatus(bool ok);
    // Loads the user, then the shop, then enters the main scene. The tutorial calls it.
    void requestUserInfo();
    // Fades to the main scene at the first page for g_user_info.tutorial_step.
    void enterMainView();

    // The first page for a tutorial step (-1 when missing).
    static int firstPageFor(int tutorialStep);

protected:
    GameStart() = default;

private:
    static void buildDeviceParameter();
    void showNetworkErrorAlert();
    // The answer was readable: what its code asks for.
    void actOnServerCheck(int code, const std::string& title, const std::string& message);
    void login();
    // Forgets the handled answer and sends the server check again.
    void retryServerCheck();
    void stopTimeOut();
    void showBackground();
    void openTutorial();
    // After a failed login: the store's own alert (when it could show one) retries when it
    // closes; otherwise an alert of this scene does.
    void retryAfterLoginAlert();
    void waitForLoginAlert(float);
    // The alerts on the canvas now; newAlerts() gives those opened since, oldest first.
    void rememberOpenAlerts();
    std::vector<engine::RefPtr<engine::Node>> newAlerts() const;
    // Moves the alerts opened since the user data was asked for onto the scene's root layer.
    void carryNewAlertsTo(engine::Scene& scene);
    void responseUserInfo(bool ok);
    void responseShopInfo(bool ok);

    // The parsed server-check answer, kept for the life of the layer.
    rapidjson::Document m_serverCheckDoc;
    // A server-check answer has been handled: late and second answers and time-outs are
    // ignored, and no further check is sent until a failure's button asks for one.
    bool m_bServerAnswered = false;
    bool m_bEnteringMainView = false;
    engine::Sprite* m_background = nullptr;
    // Alerts already on the canvas when the login or the user data was asked for, and the
    // store's alert about a failed login.
    std::vector<engine::WeakRef<engine::Node>> m_alertsOpenBefore;
    engine::WeakRef<engine::Node> m_loginAlert;
};
