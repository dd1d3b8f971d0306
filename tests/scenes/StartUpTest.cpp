/*
 * Takes a player from the start scene, and in one test from the launch, to the point where the
 * server's answers lead, and compares the requests, the running scene, the alerts, the quit status
 * and the opened links with what is expected. Cases made of answers and taps are rows of a table
 * run by one parameterised test, while time-outs, overlapping checks and the sign-up have tests of
 * their own. The start scene sends its server check by itself, so players and overrides must be
 * set before it opens. Waiting is done on the application's stepped clock.
 */
#include "StartUpFixture.h"

#include <algorithm>

#include "core/VtCommonUtils.h"
#include "engine/EditBox.h"
#include "engine/Label.h"
#include "engine/Scene.h"
#include "popups/TutorialPopup.h"
#include "scenes/AppDelegate.h"
#include "scenes/PageIndex.h"
#include "scenes/TopUserInfoLayer.h"
#include "server/world/JsonTools.h"

namespace startup::test {
namespace {

using gameserver::RouteOverride;
using Routes = std::vector<std::string>;

// The first user/main belongs to the start-up and the second to the home page, which asks for the
// player again when it opens.
const Routes kExistingPlayerRoad = {kServerCheck, "home/login", "user/main", "shop/main",
                                    "user/main"};

// What the start-up road meets (server answers and player taps) and what it must show for it.
struct Scenario {
    // Also serves as the test's name in gtest, so it must be unique and hold letters, digits or
    // underscores alone.
    const char* name;
    // The server's state and answers before the start scene opens.
    std::function<void(StartUpTest&)> arrange = {};
    // What the player does once the first answers have come (empty: nothing).
    std::function<void(StartUpTest&)> play = {};
    // Compared exactly, in order and with repeats. Push registrations and banner pictures are not
    // part of it, as routes() leaves them out.
    Routes routes = {};
    // The root layer at the end, and for the main scene its first page.
    std::string root = {};
    // Read when root is "MainView" and ignored otherwise.
    int firstPage = -1;
    // Texts that must be visible at the end. Others on the screen are not reported, so an unwanted
    // text needs a check in verify.
    std::vector<std::string> shownTexts = {};
    // Empty means the application must not have quit, which is different from a quit with status
    // 0.
    std::optional<int> quit = std::nullopt;
    std::vector<std::string> openedUrls = {};
    // One for each server check whose answer is acted on: 0 when the connection drops, 2 when an
    // answered check is repeated.
    size_t pushes = 1;
    // Further checks at the end (empty: none).
    std::function<void(StartUpTest&)> verify = {};
};

// Test names in reports: the scenario's own.
void PrintTo(const Scenario& scenario, std::ostream* out) {
    *out << scenario.name;
}

void player(StartUpTest& t, int tutorialStep) {
    // A failed ASSERT in seedPlayer ends that call only. The scenario still runs, with the failure
    // recorded.
    t.seedPlayer(tutorialStep);
}

void checkAnswers(StartUpTest& t, const std::string& answer) {
    // The override answers every check until it is cleared, so a second check would meet the same
    // answer again.
    t.server->setOverride(kServerCheck, RouteOverride::cannedText(answer));
}

// Lets the server answer the check by its rules again, then taps the alert's button.
void retryWith(StartUpTest& t, const std::string& button) {
    // Must come before the tap: the button sends the new check, which would otherwise get the old
    // override.
    t.server->clearOverrides();
    t.tapText(button);
}

// Fields a row leaves out keep their defaults, so a row without quit also checks that the
// application did not quit. Designated initialisers must follow the order in which Scenario
// declares its members.
const Scenario kScenarios[] = {
    {.name = "ExistingPlayerOpensTheHomePage",
     .arrange = [](StartUpTest& t) { player(t, 5); },
     .routes = kExistingPlayerRoad,
     .root = "MainView",
     .firstPage = kPageIndexHome},
    {.name = "TutorialStepOneOpensTheMissions",
     .arrange = [](StartUpTest& t) { player(t, 1); },
     .routes = {kServerCheck, "home/login", "user/main", "shop/main", "mission/main", "unit/main"},
     .root = "MainView",
     .firstPage = kPageIndexMission,
     .verify = [](StartUpTest&) { EXPECT_TRUE(MainView::runningMainView()->isTutorialLayout()); }},
    {.name = "TutorialStepTwoOpensTheBattlePage",
     .arrange = [](StartUpTest& t) { player(t, 2); },
     // The battle page's opponent view asks for the Wanted count when it enters.
     .routes = {kServerCheck, "home/login", "user/main", "shop/main", "battle/wanted_list_count"},
     .root = "MainView",
     .firstPage = kPageIndexBattle,
     .verify =
         [](StartUpTest&) {
             // The battle page is running while the history holds the battle list alone.
             EXPECT_EQ(GameData::getInstance()->m_pageHistory,
                       std::vector<int32_t>{kPageIndexBattleList});
         }},
    {.name = "NewPlayerGetsTheTutorialAndNothingMore",
     .routes = {kServerCheck, "home/login"},
     .root = "GameStart",
     .shownTexts = {"game_start"}},
    {.name = "OptionalUpdateOpensTheLinkAndQuits",
     .arrange =
         [](StartUpTest& t) {
             // The code is a number in this row and a string in the required update's row, so both
             // forms are covered.
             checkAnswers(t, R"({"result_code":8000,"result_title":"New version",)"
                             R"("result_msg":"Please update","link":"https://example.com/get"})");
         },
     .play = [](StartUpTest& t) { t.tapText("Update"); },
     .routes = {kServerCheck},
     .root = "GameStart",
     .quit = 0,
     .openedUrls = {"https://example.com/get"}},
    {.name = "OptionalUpdateLaterLogsIn",
     .arrange =
         [](StartUpTest& t) {
             // Without a known player the login would lead to the tutorial, and the road to the
             // home page could not be checked.
             player(t, 5);
             checkAnswers(t, R"({"result_code":8000,"result_title":"New version",)"
                             R"("result_msg":"Please update","link":"https://example.com/get"})");
         },
     .play = [](StartUpTest& t) { t.tapText("Later"); },
     .routes = kExistingPlayerRoad,
     .root = "MainView",
     .firstPage = kPageIndexHome},
    {.name = "RequiredUpdateOpensTheLinkAndQuits",
     .arrange =
         [](StartUpTest& t) {
             checkAnswers(t, R"({"result_code":"8001","result_title":"Update",)"
                             R"("result_msg":"Required","link":"https://example.com/get"})");
         },
     .play = [](StartUpTest& t) { t.tapText("Update"); },
     .routes = {kServerCheck},
     .root = "GameStart",
     .quit = 0,
     .openedUrls = {"https://example.com/get"}},
    {.name = "ServerNoticeLogsInOnlyAfterItsButton",
     .arrange =
         [](StartUpTest& t) {
             // The player exists, so nothing but the unpressed button can hold the login back.
             player(t, 5);
             checkAnswers(t, R"({"result_code":"8002","result_title":"Notice",)"
                             R"("result_msg":"Maintenance at noon"})");
         },
     .play =
         [](StartUpTest& t) {
             EXPECT_TRUE(t.shown("Maintenance at noon"));
             // The first answers have settled by now, so a login sent without waiting for the
             // button would already be in the log.
             EXPECT_EQ(t.routes(), Routes{kServerCheck}) << "nothing before the button";
             t.tapText("OK");
         },
     .routes = kExistingPlayerRoad,
     .root = "MainView",
     .firstPage = kPageIndexHome},
    {.name = "UnknownCodeShowsTheMessageAndQuits",
     .arrange =
         [](StartUpTest& t) {
             // A code outside the ones handled above leads to an alert whose button ends the
             // application with status 0.
             checkAnswers(t, R"({"result_code":77,"result_title":"Closed","result_msg":"Gone"})");
         },
     .play =
         [](StartUpTest& t) {
             EXPECT_TRUE(t.shown("Gone"));
             EXPECT_FALSE(t.quitStatus) << "not before the button";
             t.tapText("OK");
         },
     .routes = {kServerCheck},
     .root = "GameStart",
     .quit = 0},
    {.name = "MissingCodeQuitsToo",
     .arrange = [](StartUpTest& t) { checkAnswers(t, R"({"result_msg":"No code"})"); },
     .play = [](StartUpTest& t) { t.tapText("OK"); },
     .routes = {kServerCheck},
     .root = "GameStart",
     .quit = 0},
    {.name = "AnswerThatIsNotJsonRegistersThenChecksAgain",
     .arrange =
         [](StartUpTest& t) {
             player(t, 5);
             // An answer did arrive, even if it cannot be read, so the push registration runs.
             // With the repeated check that makes two, against none for a dropped connection.
             checkAnswers(t, "<html>busy</html>");
         },
     .play =
         [](StartUpTest& t) {
             EXPECT_TRUE(t.shown("Network Error"));
             retryWith(t, "OK");
         },
     .routes = {kServerCheck, kServerCheck, "home/login", "user/main", "shop/main", "user/main"},
     .root = "MainView",
     .firstPage = kPageIndexHome,
     .pushes = 2},
    {.name = "DroppedCheckShowsTheAlertWithoutRegistering",
     .arrange =
         [](StartUpTest& t) {
             // No tap follows, so the alert is still open at the end and the log keeps a single
             // check.
             t.server->setOverride(kServerCheck, RouteOverride::dropConnection());
         },
     .routes = {kServerCheck},
     .root = "GameStart",
     .shownTexts = {"Error", "Network Error"},
     .pushes = 0},
    {.name = "RefusedLoginShowsTheMessageAndChecksAgain",
     .arrange =
         [](StartUpTest& t) {
             player(t, 5);
             // After a refused login the road starts again at the server check, not at the login,
             // which is why both routes appear twice.
             t.server->setOverride(
                 "home/login",
                 RouteOverride::cannedText(R"({"result_code":-7,"result_msg":"Banned"})"));
         },
     .play =
         [](StartUpTest& t) {
             EXPECT_TRUE(t.shown("Banned"));
             retryWith(t, "OK");
         },
     .routes = {kServerCheck, "home/login", kServerCheck, "home/login", "user/main", "shop/main",
                "user/main"},
     .root = "MainView",
     .firstPage = kPageIndexHome,
     .pushes = 2},
    {.name = "FailedLoginChecksAgainWhenItsAlertCloses",
     .arrange =
         [](StartUpTest& t) {
             player(t, 5);
             t.server->setOverride("home/login", RouteOverride::dropConnection());
         },
     .play =
         [](StartUpTest& t) {
             // Counted instead of just looked for, so that a second alert on top of the first
             // would be noticed.
             EXPECT_EQ(t.shownCount("Network Error"), 1u) << "the store's alert, once";
             retryWith(t, "OK");
         },
     .routes = {kServerCheck, "home/login", kServerCheck, "home/login", "user/main", "shop/main",
                "user/main"},
     .root = "MainView",
     .firstPage = kPageIndexHome,
     .pushes = 2},
    // The store's alert about the failed user/main goes with the player onto the main scene,
    // whose top bar shows no figure until a good answer fills it.
    {.name = "FailedUserMainShowsItsAlertOnTheMainSceneAndAGoodOneFillsTheTopBar",
     .arrange =
         [](StartUpTest& t) {
             player(t, 5);
             // The override stays through the whole road, so the start-up's request and the home
             // page's both fail and no figures have arrived when verify runs.
             t.server->setOverride("user/main", RouteOverride::serverError());
         },
     .routes = kExistingPlayerRoad,
     .root = "MainView",
     .firstPage = kPageIndexHome,
     .shownTexts = {"Error", "Network Error"},
     .verify =
         [](StartUpTest& t) {
             // Without tutorial_step the main scene keeps the tutorial layout, until an answer
             // says the tutorial is over.
             MainView* view = MainView::runningMainView();
             EXPECT_TRUE(view->isTutorialLayout());
             const TopUserInfoLayer* bar = view->getTopUserInfoLayer();
             // The dashes stand for missing figures, so a failed load cannot be mistaken for a
             // player with zero coins.
             EXPECT_EQ(bar->getLevelLabel()->getString(), "Lv. -");
             EXPECT_EQ(bar->getCoinLabel()->getString(), "-");
             EXPECT_EQ(bar->getHealthLabel()->getString(), "-/-");

             // Cleared before the page is opened again, because opening the home page sends the
             // user/main that has to succeed.
             t.server->clearOverrides();
             view->movePage(kPageIndexHome, true, -1, -1);
             t.settleAndStep();
             EXPECT_FALSE(view->isTutorialLayout());
             EXPECT_EQ(bar->getLevelLabel()->getString(),
                       "Lv. " + std::to_string(testsupport::userInt("level")));
             EXPECT_EQ(bar->getCoinLabel()->getString(),
                       VtCommonUtils::numberFormat(
                           getInt64(GameData::getSubDictionary_json(userInfo(), "coin")), true));
         }},
};

// The first base brings the server and the application, the second hands the test its row of the
// table.
class StartUpRoadTest : public StartUpTest, public ::testing::WithParamInterface<Scenario> {};

TEST_P(StartUpRoadTest, EndsAsTheAnswersSay) {
    const Scenario& scenario = GetParam();
    // An empty std::function throws when called, so the optional steps are tested first.
    if (scenario.arrange) scenario.arrange(*this);
    openStartScene();
    // Lets the first answers and their alerts arrive, so that play finds a button to tap.
    settleAndStep();
    if (scenario.play) scenario.play(*this);
    // Carries on with whatever the tap started. In rows without play it gives unwanted requests
    // time to show up in the log.
    settleAndStep();

    EXPECT_EQ(routes(), scenario.routes);
    EXPECT_EQ(pushCount(), scenario.pushes);
    EXPECT_EQ(rootKind(), scenario.root);
    if (scenario.root == "MainView") {
        // Stops before the pointer is used if the kind is right but no main view is reported as
        // running.
        ASSERT_NE(MainView::runningMainView(), nullptr);
        EXPECT_EQ(MainView::runningMainView()->getStartPage(), scenario.firstPage);
    }
    for (const std::string& text : scenario.shownTexts) EXPECT_TRUE(shown(text)) << text;
    // Both sides are optional values, so "did not quit" and "quit with 0" are told apart.
    EXPECT_EQ(quitStatus, scenario.quit);
    EXPECT_EQ(engine::Application::instance().openedUrls(), scenario.openedUrls);
    if (scenario.verify) scenario.verify(*this);
}

INSTANTIATE_TEST_SUITE_P(Scenarios, StartUpRoadTest, ::testing::ValuesIn(kScenarios),
                         [](const auto& info) { return std::string(info.param.name); });

// From the launch to the main scene for a player past the tutorial:
//   Splash -> Story (first run, 18.5 s) -> Title (tap after the logo) -> GameStart -> MainView
TEST_F(StartUpTest, LaunchToTheMainSceneForAnExistingPlayer) {
    seedPlayer(5);
    // Empty gauges with the full-gauge notice switched on give the game two refills to announce,
    // which are the ids 1 and 2 expected below.
    ASSERT_TRUE(server->mergeUserInfo(kDeviceText, R"({"energy":0,"stamina":0,"is_noti_full":1})"));
    AppDelegate delegate;
    ASSERT_TRUE(delegate.applicationDidFinishLaunching());
    // 20.5 seconds in all, or 1230 frames at 60 a second. step() notes the running scene after
    // each frame, so the short scenes on the way are recorded too.
    step(1.0 + 0.5 + 18.5 + 0.5);
    EXPECT_TRUE(GameData::getStorySkip()) << "the first story was seen to its end";
    EXPECT_EQ(rootKind(), "Title");
    // The title takes its tap once the logo has come in, so the clock runs on before the finger
    // goes down.
    step(1.3);
    // The middle of the 640 x 960 window.
    app->tapAt(engine::Vec2(320.0f, 480.0f));
    step(0.6);
    settleAndStep();

    // A scene is added when it differs from the last one noted, so a scene running for many frames
    // appears once.
    EXPECT_EQ(scenes,
              (std::vector<std::string>{"Splash", "Story", "Title", "GameStart", "MainView"}));
    EXPECT_EQ(routes(), kExistingPlayerRoad);
    EXPECT_EQ(pushCount(), 1u);

    const auto check = firstRequest(kServerCheck);
    ASSERT_TRUE(check);
    EXPECT_EQ(check->body, kTail) << "the server check carries the common tail alone";
    const auto login = firstRequest("home/login");
    ASSERT_TRUE(login);
    // The list is compared in order and in full, so an added or moved field fails here.
    EXPECT_EQ(login->fieldNames(),
              (std::vector<std::string>{"device", "device_os", "device_lang", "app_version"}));
    EXPECT_EQ(login->device, kDeviceText);
    // The field is sent just as the delegate built it, while the line above checks the plain
    // device text that the server made of it.
    EXPECT_EQ(login->field("device"), AppDelegate::getParamDevice());
    const auto push = firstRequest(kPushRoute);
    ASSERT_TRUE(push);
    EXPECT_EQ(push->method, "GET");

    // The reminders at the title, then both full gauges before the main scene.
    std::vector<int> expected;
    // Ids 3 to 14 are twelve reminders. With the two gauge notices after them the list has
    // fourteen entries, and their order counts.
    for (int id = 3; id <= 14; ++id) expected.push_back(id);
    expected.push_back(1);
    expected.push_back(2);
    EXPECT_EQ(notificationIds(), expected);

    // The top bar shows the player's own figures.
    TopUserInfoLayer* bar = MainView::runningMainView()->getTopUserInfoLayer();
    ASSERT_NE(bar, nullptr);
    const rapidjson::Value& info = userInfo();
    EXPECT_EQ(bar->getLevelLabel()->getString(),
              "Lv. " + std::to_string(getInt(GameData::getSubDictionary_json(info, "level"))));
    EXPECT_EQ(
        bar->getCoinLabel()->getString(),
        VtCommonUtils::numberFormat(getInt64(GameData::getSubDictionary_json(info, "coin")), true));
    EXPECT_EQ(bar->getHealthLabel()->getString(),
              std::to_string(getInt(GameData::getSubDictionary_json(info, "health"))) + "/" +
                  std::to_string(getInt(GameData::getSubDictionary_json(info, "max_health"))));
    EXPECT_FALSE(MainView::runningMainView()->isTutorialLayout());
}

// A new player: the tutorial's welcome, class, nickname and confirmation pages, its completion
// page, then the main scene on the missions with the tutorial's page about them.
TEST_F(StartUpTest, NewPlayerSignsUpThroughTheTutorialAndEntersTheMissions) {
    // No player is seeded, so the login finds none and the start scene stays with the tutorial on
    // top.
    openStartScene();
    settleAndStep();
    auto popups = app->findByType<TutorialPopup>();
    ASSERT_EQ(popups.size(), 1u);
    // The box grows as it opens, so a scale of 1 shows that the animation has ended before the
    // taps begin.
    EXPECT_FLOAT_EQ(popups[0]->getTutorialBox()->getScale(), 1.0f) << "popped in";
    EXPECT_TRUE(shown("game_start"));

    // This OK leaves the welcome page. The next one is pressed on the class page with nothing
    // chosen and must not move on.
    tapText("OK");
    tapText("OK");
    EXPECT_TRUE(shown("what_class")) << "no class chosen: the class page stays";
    // The choice comes back below as chr_type "3".
    tapText("nation_03");
    tapText("OK");
    // The OK before this one accepted the class. This one meets an empty nickname and has to leave
    // the page as it is.
    tapText("OK");
    EXPECT_TRUE(shown("nickname_1\nlimit_12chr")) << "no nickname: the nickname page stays";
    // The blanks in front and the tab behind must be gone when the name is sent: the request below
    // carries "Vell".
    app->typeText("  Vell\t");
    tapText("OK");
    EXPECT_TRUE(shown("input_complete"));
    // Nothing reaches the server while the pages are filled in. The sign-up goes out with the OK
    // on the confirmation page.
    EXPECT_EQ(routes(), (Routes{kServerCheck, "home/login"}));

    // The completion page forgets a mission list and tab kept from before, so that the missions
    // are asked for afresh on their first tab.
    GameData* store = GameData::getInstance();
    // Makes the document an empty object, which is not null, so that the null found below proves
    // it was reset.
    store->m_missionDoc.SetObject();
    // Any type but 0 would do, as the check below expects the first tab.
    GameData::setMissionType(2);
    tapText("OK");
    // Settles the sign-up's answer without running the clock for long, so the check below sees the
    // road while the completion page is still open.
    settle();
    const auto signUp = firstRequest("user/setUserName");
    ASSERT_TRUE(signUp);
    EXPECT_EQ(signUp->field("username"), "Vell");
    EXPECT_EQ(signUp->field("chr_type"), "3");
    EXPECT_EQ(routes(), (Routes{kServerCheck, "home/login", "user/setUserName"}))
        << "the main scene waits for the completion page";

    EXPECT_TRUE(shown("complete"));
    // Null, not merely empty, is the state expected after the reset. mission/main is then asked
    // for once the main scene opens.
    EXPECT_TRUE(store->m_missionDoc.IsNull());
    EXPECT_EQ(GameData::getMissionType(), 0);
    tapText("OK");
    settleAndStep();
    EXPECT_EQ(rootKind(), "MainView");
    EXPECT_EQ(MainView::runningMainView()->getStartPage(), kPageIndexMission);
    EXPECT_EQ(routes(), (Routes{kServerCheck, "home/login", "user/setUserName", "user/main",
                                "shop/main", "mission/main", "unit/main"}));
    // Step 1 on the missions: one page, whose OK closes it.
    popups = app->findByType<TutorialPopup>();
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(popups[0]->getStep(), 1);
    EXPECT_TRUE(shown("Quest"));
    tapText("OK");
    EXPECT_TRUE(app->findByType<TutorialPopup>().empty());
    EXPECT_FALSE(shown("Quest"));
}

// The 8 s time-out on both sides of its boundary, and an answer that comes after it.
TEST_F(StartUpTest, LateServerCheckShowsTheTimeOutAlertAndStillLogsIn) {
    seedPlayer(5);
    // The delay is far longer than the 8 seconds, so the time-out comes first. Clearing the
    // overrides later lets this answer through.
    server->setOverride(kServerCheck, RouteOverride::delayed(std::chrono::seconds(60)));
    openStartScene();
    // The request has to be at the server before the clock moves, so that the road is past sending
    // and waits for its answer.
    ASSERT_TRUE(server->waitForRequests(1, std::chrono::seconds(5)));
    // 7.9 seconds is just short of the limit. The 0.2 after it brings the clock to 8.1, just past
    // it.
    step(7.9);
    EXPECT_FALSE(shown("Network Error"));
    step(0.2);
    EXPECT_EQ(shownCount("Network Error"), 1u);

    server->clearOverrides();
    settleAndStep();
    EXPECT_EQ(rootKind(), "MainView") << "the late answer logged in";
    // One check in the list: the login followed from the late answer and not from a second
    // request.
    EXPECT_EQ(routes(), kExistingPlayerRoad);
}

TEST_F(StartUpTest, TimeOutAlertPressedAfterTheLateAnswerSendsNothing) {
    // No player is seeded here, so the road comes to rest at the tutorial and a further request
    // would stand out in the log.
    server->setOverride(kServerCheck, RouteOverride::delayed(std::chrono::seconds(60)));
    openStartScene();
    ASSERT_TRUE(server->waitForRequests(1, std::chrono::seconds(5)));
    step(8.1);
    server->clearOverrides();
    // The late answer is acted on while the alert is still open, since nobody has pressed its
    // button yet.
    settleAndStep(0.2);
    // A new player: the late answer logged in and the tutorial waits under the alert.
    EXPECT_EQ(routes(), (Routes{kServerCheck, "home/login"}));
    EXPECT_EQ(app->findByType<TutorialPopup>().size(), 1u);
    ASSERT_EQ(shownCount("Network Error"), 1u);
    // This button would normally send another check. The login has already gone out, so it may do
    // no more than close the alert.
    tapText("OK");
    settleAndStep(0.2);
    EXPECT_EQ(shownCount("Network Error"), 0u);
    EXPECT_EQ(routes(), (Routes{kServerCheck, "home/login"}));
}

// After an early failure and a retry, the first check's time-out must not fire: only the new
// check's own 8 s count.
TEST_F(StartUpTest, RetryAfterAFailureNeverBringsTheEarlierTimeOut) {
    // Fails at once, long before the time-out, so the first check's 8 seconds are still running
    // when the retry is sent.
    server->setOverride(kServerCheck, RouteOverride::dropConnection());
    openStartScene();
    settle();
    step(0.1);
    ASSERT_EQ(shownCount("Network Error"), 1u);
    step(0.9);  // 1 s
    // The second check must stay unanswered, as its own time-out is needed at the end.
    server->setOverride(kServerCheck, RouteOverride::delayed(std::chrono::seconds(60)));
    tapText("OK");  // 1.2 s: the second check
    ASSERT_TRUE(server->waitForRequests(2, std::chrono::seconds(5)));
    step(7.5);  // 8.7 s: past the first check's time-out
    // The first check would have timed out at 8 s. Zero alerts also shows that the tap closed the
    // earlier one.
    EXPECT_EQ(shownCount("Network Error"), 0u);
    step(0.6);  // 9.3 s: past the second's
    // The second check went out at about 1 s, so its limit falls at about 9 s, between the two
    // looks at the screen.
    EXPECT_EQ(shownCount("Network Error"), 1u);
}

// A time-out, its retry, then both checks answer: only the first answer is acted on.
TEST_F(StartUpTest, TwoChecksInFlightLogInOnce) {
    seedPlayer(5);
    server->setOverride(kServerCheck, RouteOverride::delayed(std::chrono::seconds(60)));
    openStartScene();
    ASSERT_TRUE(server->waitForRequests(1, std::chrono::seconds(5)));
    step(8.1);
    // The time-out alert's button sends the second check while the first one is still unanswered.
    tapText("OK");
    ASSERT_TRUE(server->waitForRequests(2, std::chrono::seconds(5)));
    // Lets both delayed answers through, so the game receives two good answers for one start.
    server->clearOverrides();
    settleAndStep();
    EXPECT_EQ(rootKind(), "MainView");
    // Two checks but one login, and a single user/main before the shop: the second answer started
    // nothing.
    EXPECT_EQ(routes(), (Routes{kServerCheck, kServerCheck, "home/login", "user/main", "shop/main",
                                "user/main"}));
    EXPECT_EQ(pushCount(), 1u);
}

// The start-up's own user/main fails, the home page's answers well: the alert raised on the
// start scene is still on screen over the main scene, and the top bar shows the player's level
// and money.
TEST_F(StartUpTest, TheStartUpsFailedUserMainAlertStaysOnTheMainSceneBesideTheGoodFigures) {
    seedPlayer(5);
    server->setOverride("user/main", RouteOverride::serverError());
    openStartScene();
    // A pending scene means that the start-up's user/main has already failed, while the home page
    // has not yet sent its own. Clearing the override earlier could let the first request succeed.
    ASSERT_TRUE(waitFor([] { return engine::Director::getInstance()->getPendingScene(); }))
        << "the start scene asks for the main scene";
    server->clearOverrides();
    settleAndStep();

    ASSERT_EQ(rootKind(), "MainView");
    EXPECT_EQ(routes(), kExistingPlayerRoad);
    // One alert means that it came over with the scene change and that the home page's good answer
    // added none.
    EXPECT_EQ(shownCount("Network Error"), 1u);
    const TopUserInfoLayer* bar = MainView::runningMainView()->getTopUserInfoLayer();
    EXPECT_EQ(bar->getLevelLabel()->getString(),
              "Lv. " + std::to_string(testsupport::userInt("level")));
    EXPECT_EQ(bar->getCoinLabel()->getString(),
              VtCommonUtils::numberFormat(
                  getInt64(GameData::getSubDictionary_json(userInfo(), "coin")), true));

    tapText("OK");
    EXPECT_EQ(shownCount("Network Error"), 0u) << "its button closes it";
}

TEST_F(StartUpTest, ServerDownShowsTheAlertWhoseButtonChecksAgain) {
    // Unlike a dropped route, no request reaches a server here, so the test looks at the screen
    // and the host instead of the log.
    serverGoesAway();
    openStartScene();
    settleAndStep(0.2);
    EXPECT_EQ(shownCount("Network Error"), 1u);
    tapText("OK");
    settleAndStep(0.2);
    // The tap closed the first alert and the failed second check raised another, so the count is 1
    // again and not 2.
    EXPECT_EQ(shownCount("Network Error"), 1u) << "the second check failed as well";
    EXPECT_EQ(host->callsOf(engine::HostBridge::Method::GetRemoteNotificationToken).size(), 0u)
        << "no push registration without an answer";
}

TEST_F(StartUpTest, StartSceneBuildsTheDeviceParameterEachTimeItOpens) {
    openStartScene();
    // Kept as a copy, because opening the scene again replaces the stored parameter.
    const std::string first = AppDelegate::getParamDevice();
    EXPECT_FALSE(first.empty());
    // Only what the host will say changes here. The parameter follows when the scene is opened the
    // next time.
    host->setAnswer(engine::HostBridge::Method::GetDeviceParam, "another device");
    settleAndStep(0.2);
    app->runScene(GameStart::scene());
    step(0.1);
    EXPECT_NE(AppDelegate::getParamDevice(), first);
    // The expected value is built as the game builds it: the host's text in base64 first, then
    // encrypted. The other order would give a different text.
    EXPECT_EQ(AppDelegate::getParamDevice(),
              EncryptUtil::Encrypt(EncryptUtil::base64_encode("another device")));
}

// A plain test without the fixture, as the choice depends on the number alone and needs no
// application or server.
TEST(FirstPageTest, FollowsTheTutorialStep) {
    // Steps 1 and 2 lead to their own pages. The values on both sides, -1 and 0 below and 3 and 4
    // above, go to the home page.
    const std::pair<int, int> cases[] = {{-1, kPageIndexHome},   {0, kPageIndexHome},
                                         {1, kPageIndexMission}, {2, kPageIndexBattle},
                                         {3, kPageIndexHome},    {4, kPageIndexHome}};
    for (const auto& [step, page] : cases) EXPECT_EQ(GameStart::firstPageFor(step), page) << step;
}

}  // namespace
}  // namespace startup::test
