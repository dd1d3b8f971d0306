// The first-run tutorial against the local game server: the sign-up of step 0 on the start
// scene and on the main scene, and the home pages of steps 2 and 3.

#include <string>
#include <vector>

#include "engine/EditBox.h"
#include "engine/Sprite.h"
#include "popups/TutorialPopup.h"
#include "scenes/PageIndex.h"
#include "server/http/RouteOverride.h"
#include "tests/scenes/DialogTestFixture.h"
#include "tests/scenes/StartUpFixture.h"

namespace {

using gameserver::RouteOverride;

// --- Step 0 on the start scene ------------------------------------------------------------------

class SignUpTest : public startup::test::StartUpTest {
protected:
    // From the login to the nickname page with a class chosen.
    void openNicknamePage() {
        openStartScene();
        settleAndStep();
        tapText("OK");
        tapText("nation_03");
        tapText("OK");
        ASSERT_TRUE(shown("nickname_1\nlimit_12chr"));
    }
    TutorialPopup* popup() const {
        auto popups = app->findByType<TutorialPopup>();
        return popups.size() == 1 ? popups[0] : nullptr;
    }
    std::vector<gameserver::RequestLogEntry> signUps() const {
        std::vector<gameserver::RequestLogEntry> found;
        for (const auto& entry : server->requestLog()) {
            if (entry.route == "user/setUserName") found.push_back(entry);
        }
        return found;
    }
};

struct NicknameCase {
    const char* name;
    const char* typed;  // into the field as the keyboard gives it
    const char* set;    // or set as the field's text (line breaks, which typing drops)
    std::string field;  // the field's text after OK
    bool confirmed;     // the confirmation page shows, and the name is sent as the field holds
};

void PrintTo(const NicknameCase& c, std::ostream* out) {
    *out << c.name;
}

class NicknameTest : public SignUpTest, public ::testing::WithParamInterface<NicknameCase> {};

TEST_P(NicknameTest, TrimmedNameGoesToTheServerAsOneField) {
    const NicknameCase& c = GetParam();
    openNicknamePage();
    if (c.typed) app->typeText(c.typed);
    if (c.set) popup()->getNameBox()->setText(c.set);
    tapText("OK");
    EXPECT_EQ(popup()->getNameBox()->getText(), c.field) << "the trimmed text is put back";
    EXPECT_EQ(shown("input_complete"), c.confirmed);
    if (!c.confirmed) return;

    EXPECT_TRUE(shown(c.field)) << "the confirmation names the nickname";
    tapText("OK");
    settle();
    const auto sent = signUps();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].fieldNames(),
              (std::vector<std::string>{"device", "username", "chr_type", "device_os",
                                        "device_lang", "app_version"}));
    EXPECT_EQ(sent[0].field("username"), c.field);
}

INSTANTIATE_TEST_SUITE_P(
    Names, NicknameTest,
    ::testing::Values(NicknameCase{"SpecialCharacters", " ab&c=d\t", nullptr, "ab&c=d", true},
                      NicknameCase{"OneLetterBetweenBlanks", "   x  ", nullptr, "x", true},
                      NicknameCase{"BlanksOnly", nullptr, " \t\n\v\r ", "", false},
                      NicknameCase{"FormFeedKept", "\fab ", nullptr, "\fab", true},
                      NicknameCase{"SeventeenthCharacterRefused", "abcdefghijklmnopq", nullptr,
                                   "abcdefghijklmnop", true},
                      NicknameCase{"SixteenLettersCountedAsCharacters",
                                   "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"
                                   "abcdefghijklm",
                                   nullptr,
                                   "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"
                                   "abcdefghijkl",
                                   true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SignUpTest, PrevKeepsTheNicknameAndTheChosenClass) {
    openNicknamePage();
    app->typeText("Vell ");
    tapText("OK");
    tapText("Prev");
    EXPECT_EQ(popup()->getNameBox()->getText(), "Vell");
    ASSERT_TRUE(shown("nickname_1\nlimit_12chr"));
    tapText("Prev");
    // The class page again: the chosen class marked, the hint up, the panel down.
    EXPECT_TRUE(shown("what_class"));
    EXPECT_FALSE(shown("nation_03_benefit"));
    EXPECT_EQ(popup()->getChrType(), 3);
    tapText("OK");
    tapText("OK");
    EXPECT_TRUE(shown("input_complete")) << "the class and the name carried over";
    EXPECT_TRUE(shown("nation_03"));
    EXPECT_TRUE(shown("Vell"));
}

TEST_F(SignUpTest, RefusedNameIsShownAndTheConfirmationStays) {
    openNicknamePage();
    app->typeText("Vell");
    tapText("OK");
    server->setOverride("user/setUserName",
                        RouteOverride::cannedText(R"({"result_code":-6,"result_msg":"Too long"})"));
    tapText("OK");
    settleAndStep(0.3);
    EXPECT_TRUE(shown("failed_title"));
    EXPECT_TRUE(shown("Too long"));
    EXPECT_TRUE(shown("input_complete"));
    EXPECT_FALSE(shown("complete"));
    EXPECT_EQ(rootKind(), "GameStart");
}

// OK pressed twice before the answer: one request, and the completion page.
TEST_F(SignUpTest, OkPressedTwiceSendsOnce) {
    openNicknamePage();
    app->typeText("Vell");
    tapText("OK");
    server->setOverride("user/setUserName", RouteOverride::delayed(std::chrono::milliseconds(300)));
    app->tapText("OK");
    app->tapText("OK");
    settleAndStep(0.3);
    EXPECT_EQ(signUps().size(), 1u);
    EXPECT_TRUE(shown("complete"));
    EXPECT_EQ(popup()->getStatus(), 4);
}

// Prev while the name is on its way: the answer finds the nickname page and leaves it.
TEST_F(SignUpTest, AnswerAfterLeavingTheConfirmationIsIgnored) {
    openNicknamePage();
    app->typeText("Vell");
    tapText("OK");
    server->setOverride("user/setUserName", RouteOverride::delayed(std::chrono::milliseconds(300)));
    app->tapText("OK");
    app->tapText("Prev");
    settleAndStep(0.3);
    EXPECT_EQ(signUps().size(), 1u);
    EXPECT_EQ(popup()->getStatus(), 2);
    EXPECT_TRUE(shown("nickname_1\nlimit_12chr"));
    EXPECT_FALSE(shown("complete"));
}

TEST_F(SignUpTest, UnreadableAnswerShowsOneAlertAndOkSendsAgain) {
    openNicknamePage();
    app->typeText("Vell");
    tapText("OK");
    server->setOverride("user/setUserName", RouteOverride::cannedText("not json"));
    tapText("OK");
    settleAndStep(0.3);
    EXPECT_EQ(shownCount("Network Error"), 1u);
    EXPECT_TRUE(shown("input_complete"));
    tapText("OK");  // the alert
    server->clearOverrides();
    tapText("OK");
    settleAndStep(0.3);
    EXPECT_EQ(signUps().size(), 2u);
    EXPECT_TRUE(shown("complete"));
}

// --- Steps without pages, step 0 on the main scene, steps 2 and 3 --------------------------------

class TutorialStepTest : public dialogs::DialogTest {
protected:
    TutorialPopup* popup() const {
        auto popups = app->findByType<TutorialPopup>();
        return popups.size() == 1 ? popups[0] : nullptr;
    }
};

TEST_F(TutorialStepTest, StepsOutsideZeroToThreeHaveNoPopup) {
    openWithPlayer();
    for (int step : {-1, 4, 5}) {
        EXPECT_EQ(TutorialPopup::create(step), nullptr) << step;
        EXPECT_EQ(TutorialPopup::showOnMainScene(step), nullptr) << step;
    }
    EXPECT_TRUE(app->findByType<TutorialPopup>().empty());
}

// The mission screen opens the tutorial for any step up to 3, 0 included: the sign-up then ends
// with the player loaded and the main scene opened afresh.
TEST_F(TutorialStepTest, StepZeroOnTheMainSceneReopensTheMainScene) {
    MainView* first = openWithPlayer(R"({"tutorial_step":0})");
    TutorialPopup* popup = TutorialPopup::showOnMainScene(0);
    ASSERT_NE(popup, nullptr);
    app->step(1.0);
    tapAndSettle("OK");
    tapAndSettle("nation_05");
    tapAndSettle("OK");
    // The page beneath has boxes of its own.
    app->tap(popup->getNameBox());
    app->typeText("Second Start");
    tapAndSettle("OK");
    tapAndSettle("OK");
    ASSERT_TRUE(app->findShownText("complete"));
    server->clearLog();
    tapAndSettle("OK");
    app->step(1.0);
    ASSERT_TRUE(settle());
    // The player is still at step 0, whose first page is the home page; the home screen
    // fetches the first of the server's banners.
    EXPECT_EQ(routes(), (std::vector<std::string>{"user/main", "shop/main", "user/main",
                                                  "pictures/banner_world_boss.jpg"}));
    MainView* reopened = MainView::runningMainView();
    EXPECT_NE(reopened, first);
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(reopened->getStartPage(), kPageIndexHome);
    EXPECT_EQ(testsupport::userInt("chr_type"), 5);
}

TEST_F(TutorialStepTest, StepTwoAfterTheFirstBattleGoesHome) {
    openWithPlayer(R"({"tutorial_step":2})");
    TutorialPopup* tutorial = TutorialPopup::showOnMainScene(2);
    ASSERT_NE(tutorial, nullptr);
    tutorial->nextStatus();
    app->step(1.0);
    EXPECT_TRUE(app->findShownText("best_best\nbattle_benefit\n\nbattle_unit_count_desc\n"));
    tapAndSettle("OK");
    EXPECT_EQ(popup(), nullptr) << "closed";
    EXPECT_EQ(requestsTo("user/main").size(), 1u) << "the home page loads the player";
}

// The home screen at step 3: four pages, the last closes the popup and ends the tutorial.
TEST_F(TutorialStepTest, StepThreeFromHomeEndsTheTutorial) {
    loadPlayer(R"({"tutorial_step":3})");
    MainView* view = openMainView(kPageIndexHome);
    app->step(1.0);
    ASSERT_TRUE(view->isTutorialLayout());
    ASSERT_NE(popup(), nullptr) << "the home screen opens step 3";
    EXPECT_FLOAT_EQ(popup()->getTutorialBox()->getScale(), 1.0f);
    for (const char* title : {"Dragon", "BossBattle", "Building"}) {
        EXPECT_TRUE(app->findShownText(title)) << title;
        tapAndSettle("OK");
    }
    ASSERT_TRUE(app->findShownText("tutorial_complete"));
    EXPECT_TRUE(requestsTo("user/tutorial").empty());
    app->tapText("OK");
    EXPECT_EQ(popup(), nullptr) << "closed before the request is answered";
    ASSERT_TRUE(settle());
    app->step(2.0);
    EXPECT_EQ(requestsTo("user/tutorial").size(), 1u);
    EXPECT_EQ(serverInfo("tutorial_step"), 4);
    EXPECT_FALSE(view->isTutorialLayout());
    EXPECT_FLOAT_EQ(view->getBottomBar()->getPositionY(), 0.0f) << "the bottom bar slid in";
}

}  // namespace

// Each step's drawing draws its own page at the current status, whatever step the popup is at,
// and an empty box where that step has no page.
TEST_F(TutorialStepTest, EachStepsDrawingShowsItsPageAtTheCurrentStatus) {
    openWithPlayer(R"({"tutorial_step":2})");
    TutorialPopup* tutorial = TutorialPopup::showOnMainScene(2);
    ASSERT_NE(tutorial, nullptr);
    app->step(1.0);
    struct Case {
        void (TutorialPopup::*render)();
        const char* title;
    };
    const Case atFirstPage[] = {{&TutorialPopup::renderStep0, "game_start"},
                                {&TutorialPopup::renderStep1, "Quest"},
                                {&TutorialPopup::renderStep2, "Battle"},
                                {&TutorialPopup::renderStep3, "Dragon"}};
    for (const Case& c : atFirstPage) {
        SCOPED_TRACE(c.title);
        (tutorial->*c.render)();
        EXPECT_NE(app->findShownText(c.title), nullptr);
        EXPECT_EQ(tutorial->getStep(), 2);
    }
    tutorial->nextStatus();  // step 2, status 1
    const Case atSecondPage[] = {{&TutorialPopup::renderStep0, "class"},
                                 {&TutorialPopup::renderStep1, "Quest"},
                                 {&TutorialPopup::renderStep3, "BossBattle"}};
    for (const Case& c : atSecondPage) {
        SCOPED_TRACE(c.title);
        (tutorial->*c.render)();
        EXPECT_NE(app->findShownText(c.title), nullptr);
    }
    tutorial->renderStep2();
    EXPECT_NE(app->findShownText("best_best\nbattle_benefit\n\nbattle_unit_count_desc\n"), nullptr);
    // Step 3 at its last page: step 2 has no page at that status.
    tutorial->removeFromParent();
    TutorialPopup* home = TutorialPopup::showOnMainScene(3);
    ASSERT_NE(home, nullptr);
    for (int page = 0; page < 3; ++page) home->nextStatus();
    ASSERT_EQ(home->getStatus(), 3);
    home->renderStep2();
    EXPECT_EQ(home->getTutorialBox()->getChildrenCount(), 0u);
    home->selectStep();
    EXPECT_NE(app->findShownText("tutorial_complete"), nullptr);
}
