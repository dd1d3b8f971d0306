// The wonder sub-tab (page 53) against the local game server, played as Captain Rhee (3000),
// the leader of Granite Crown (3000 cash, two builders): the Treasury at level 2, the War
// Academy at 1, the Bastion not built, the Trade Post at the top level, the Mint and the
// Refinery out of the clan's trophies' reach.

#include "tests/clan/ClanSceneFixture.h"

#include "clan/GuildWonderRow.h"
#include "core/VtCommonUtils.h"
#include "engine/Application.h"
#include "engine/Label.h"
#include "engine/MenuItemSprite.h"
#include "engine/ProgressTimer.h"
#include "engine/RecordingAudioEngine.h"
#include "tests/support/StoreDocuments.h"
#include "ui/CommonButton.h"

namespace {

using clanscene::NodeFinder;

// User ids from the fixture; the leader's 3000 has nothing to do with the clan's 3000 cash that
// the page shows.
constexpr int kLeader = 3000;
constexpr int kElder = 3001;
constexpr int kBastion = 3;
constexpr int kTreasury = 1;

class GuildWonderPageTest : public clanscene::ClanSceneTest {
protected:
    void seatInTournament(int userId) {
        std::string error;
        ASSERT_TRUE(server->seatFixture(kDevice, "tournament", error, userId)) << error;
        // Set before the player is loaded, so that what the server answers from then on is dated
        // from this time.
        server->clock().set(1'700'000'000);
        loadPlayer();
    }
    GuildLayer* openWonders(int userId = kLeader) {
        seatInTournament(userId);
        return openClanPage(kPageIndexGuildWonder);
    }
    CommonButton* button(int id) const {
        return screen()->getNodeMap().find<CommonButton>(
            GuildWonderRow::widgetName(GuildWonderRow::kButtonName, id));
    }
    // A missing button or label reads as "(none)", so the comparison fails with a readable text
    // instead of following a null pointer.
    std::string buttonText(int id) const {
        CommonButton* found = button(id);
        return found && found->getLabel() ? found->getLabel()->getString() : "(none)";
    }
    std::string cashShown() const {
        return screen()->getClanCashLabel() ? screen()->getClanCashLabel()->getString() : "";
    }
    // Taps the row's button and lets what it sends come back.
    void tapButton(int id) {
        ASSERT_NE(button(id), nullptr);
        tapScrolled(button(id));
        ASSERT_TRUE(settle());
        app->step(1.0);  // a popup's entry
    }
    // Searches the last popup layer alone, because the row behind it may carry the same text, as
    // with "Upgrade" on the Treasury's button and in its popup.
    void tapInPopup(const std::string& text) {
        auto popups = canvasLayersAt(MainView::runningMainView(), MainView::kPopupZOrder);
        ASSERT_FALSE(popups.empty()) << "no popup";
        const auto found = NodeFinder::byText(popups.back(), text);
        ASSERT_FALSE(found.empty()) << text;
        app->tap(found.front());
        ASSERT_TRUE(settle());
        app->stepFrames(1);
    }
    // Counts what the server has logged, so a test that built something first clears the log
    // before it counts a later request.
    size_t sent() const { return requestsTo("clanwonder/buy_sell_proc").size(); }
};

// The popup is closed once before it is used, which shows that neither opening nor closing it
// sends anything. The building step then costs 500 (3000 to 2500) and runs 1200 seconds
// (00:20:00), and the page shows both without being opened again.
TEST_F(GuildWonderPageTest, BuildingThroughThePopupStartsTheStepAndTakesTheClansCash) {
    openWonders();
    EXPECT_EQ(cashShown(), "3000");
    EXPECT_EQ(buttonText(kBastion), "Build");
    tapButton(kBastion);
    EXPECT_EQ(sent(), 0u) << "the popup sends nothing yet";
    tapInPopup("CLOSE");
    EXPECT_EQ(sent(), 0u);
    EXPECT_EQ(popupCount(), 0u);

    tapButton(kBastion);
    tapInPopup("Build");
    ASSERT_EQ(sent(), 1u);
    EXPECT_EQ(buttonText(kBastion), "Finish");
    EXPECT_EQ(button(kBastion)->getItem()->getTag(), GuildWonderRow::kFinish);
    EXPECT_EQ(cashShown(), "2500");
    EXPECT_TRUE(onScreen("00:20:00"));
}

// The expected text is derived from the bar's tag, where the ticks are counted, and not from the
// loop's own second, so a tick that comes a little late does not fail it. After 75 ticks 1200 - 75
// = 1125 seconds are left, 18 minutes and 45 seconds.
TEST_F(GuildWonderPageTest, TheTimerCountsTheStartedStepDownSecondBySecond) {
    openWonders();
    tapButton(kBastion);
    tapInPopup("Build");
    const NamedNodes& nodes = screen()->getNodeMap();
    auto* bar = nodes.find<engine::ProgressTimer>(GuildWonderRow::kBarName, kBastion);
    auto* time = nodes.find<engine::Label>(GuildWonderRow::kTimeName, kBastion);
    ASSERT_TRUE(bar && time);
    ASSERT_EQ(time->getString(), "00:20:00");
    const engine::Language language = engine::Application::instance().currentLanguage();
    // Past a minute and the seconds' fall from two digits to one; the bar counts the ticks.
    for (int second = 1; second <= 75; ++second) {
        app->step(1.0);
        ASSERT_EQ(time->getString(),
                  VtCommonUtils::secToTimeString(1200 - bar->getTag(), language, true))
            << "after " << second << " s";
    }
    // Without this a timer that never ran would pass: its tag would stay 0 and its text 00:20:00,
    // which agree. One tick of the 75 may be missing.
    EXPECT_GE(bar->getTag(), 74);
}

TEST_F(GuildWonderPageTest, FinishAsksFirstAndOnlyOkSends) {
    openWonders();
    tapButton(kBastion);
    tapInPopup("Build");
    // Drops the request that started the build, so sent() counts from the dialog on.
    server->clearLog();

    tapButton(kBastion);
    EXPECT_EQ(shownCount("wonder_finish_?"), 1u);
    EXPECT_GE(shownCount("Bastion"), 2u) << "the row's name and the dialog's title";
    tapInPopup("Cancel");
    EXPECT_EQ(sent(), 0u);
    EXPECT_EQ(popupCount(), 0u);

    tapButton(kBastion);
    tapInPopup("OK");
    EXPECT_EQ(sent(), 1u);
    EXPECT_EQ(buttonText(kBastion), "Upgrade");
    EXPECT_TRUE(onScreen("Level: 1"));
}

TEST_F(GuildWonderPageTest, CompleteSendsAtOnceWithTheHintSound) {
    openWonders();
    tapButton(kBastion);
    tapInPopup("Build");
    // An hour is more than the step's 20 minutes, so the server's next answer has the step over.
    server->clock().advance(3600);
    // The server's clock moves without the row knowing, so the page is opened again to draw it
    // from a new answer.
    MainView::runningMainView()->movePage(kPageIndexGuildWonder, true, -1, -1);
    ASSERT_TRUE(settle());
    app->stepFrames(1);
    ASSERT_EQ(buttonText(kBastion), "Complete");
    server->clearLog();
    tapButton(kBastion);
    EXPECT_EQ(sent(), 1u);
    EXPECT_EQ(popupCount(), 0u) << "no dialog";
    bool hinted = false;
    for (const auto& call : audio().callsOf(engine::RecordingAudioEngine::Op::PlayEffect)) {
        hinted = hinted || call.path == "sound/effect/hint.mp3";
    }
    EXPECT_TRUE(hinted);
    EXPECT_EQ(buttonText(kBastion), "Upgrade");
}

TEST_F(GuildWonderPageTest, ARefusalIsShownAndChangesNothing) {
    const struct {
        const char* answer;
        const char* shown;
    } cases[] = {
        {R"({"result_code":9003,"result_msg":""})", nullptr},
        {R"({"result_code":9004,"result_msg":""})", "failure_cash_desc"},
        {R"({"result_code":9007,"result_msg":""})", nullptr},
        {R"({"result_code":-7,"result_msg":"Only the clan leader builds clan wonders"})",
         "Only the clan leader builds clan wonders"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        openWonders();
        const std::string before = testsupport::jsonText(GameData::getInstance()->m_clanDoc);
        server->setOverride("clanwonder/buy_sell_proc",
                            gameserver::RouteOverride::cannedText(c.answer));
        engine::Node* canvas = MainView::runningMainView()->getCanvas();
        // Counted before the popup opens. One layer more at the end means that exactly one is
        // left: the popup with an alert over it would make two, and silence none.
        const size_t layers = canvas->getChildrenCount();
        tapButton(kTreasury);
        tapInPopup("Upgrade");
        EXPECT_EQ(sent(), 1u);
        if (c.shown) {
            EXPECT_GE(shownCount(c.shown), 1u);
        }
        EXPECT_EQ(canvas->getChildrenCount(), layers + 1) << "one popup or alert explains it";
        EXPECT_EQ(buttonText(kTreasury), "Upgrade");
        EXPECT_EQ(cashShown(), "3000");
        EXPECT_EQ(testsupport::jsonText(GameData::getInstance()->m_clanDoc), before);
        server->clearOverrides();
    }
}

// The visible name proves that the page was drawn, so the hidden button is not just the sign of an
// empty page.
TEST_F(GuildWonderPageTest, AnElderSeesTheRowsWithoutPricesOrButtons) {
    openWonders(kElder);
    EXPECT_FALSE(NodeFinder::isShown(button(kTreasury)));
    EXPECT_TRUE(onScreen("Treasury"));
}

}  // namespace
