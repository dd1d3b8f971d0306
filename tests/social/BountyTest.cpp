// The bounty popup of another player's profile against the local game server.

#include "SocialTestFixture.h"
#include "engine/Sprite.h"
#include "popups/FailurePopup.h"
#include "scenes/TopUserInfoLayer.h"
#include "social/UserInfoLayer.h"
#include "social/WantedRewardPopup.h"

namespace socialtest {
namespace {

using gameserver::RouteOverride;

// Dren Holt, who has no clan; the tests set his level.
constexpr int32_t kTarget = 2005;
const std::string kTargetDevice = "world player 2005";

// Opens the popup from the target's profile and works its arrows as a player would. The screen
// keeps the chosen multiple and the popup shows the amount, so both are checked, and then what is
// sent and what it costs.
class BountyTest : public SocialTest {
protected:
    // The veteran on Dren Holt's profile with the actions, the bounty popup open.
    UserInfoLayer* openBounty(MainView* view) {
        moveTo(view, kPageIndexProfile, -kTarget);
        auto* screen = dynamic_cast<UserInfoLayer*>(view->getCurrentScreen());
        if (!screen) return nullptr;
        tapIn(view, screen, "WantedReward");
        app->step(1.0);  // the box's entry
        return screen;
    }
    WantedRewardPopup* popup(MainView* view) const {
        const auto found = NodeFinder::byType<WantedRewardPopup>(view->getCanvas());
        // More than one popup also gives null, so a popup opened twice fails the test.
        return found.size() == 1 ? found[0] : nullptr;
    }
    std::string amountShown(MainView* view) const {
        WantedRewardPopup* open = popup(view);
        return open ? open->getAmountLabel()->getString() : "(no popup)";
    }
    // An arrow, by its picture.
    void tapArrow(MainView* view, int step, int times = 1) {
        // Only the sign of step matters: below zero picks the left arrow, otherwise the right. The
        // popup's arrow tags are passed for it.
        WantedRewardPopup* open = popup(view);
        ASSERT_NE(open, nullptr);
        const std::string picture =
            step < 0 ? "image/mission/tap_left.png" : "image/mission/tap_right.png";
        engine::Node* arrow = nullptr;
        for (auto* sprite : NodeFinder::byType<engine::Sprite>(open)) {
            if (sprite->getFile() == picture) arrow = sprite;
        }
        ASSERT_NE(arrow, nullptr);
        // The popup has to stay open for all the taps, since the arrow is looked up once.
        for (int i = 0; i < times; ++i) app->tap(arrow);
    }
};

TEST_F(BountyTest, ArrowsStepTheMultipleOfLevelTimesTenThousand) {
    seatVeteran();
    // Set before the profile is opened, because the amount comes from the level loaded with it: 12
    // times 10,000 is 120,000 for each step, and the popup starts at one step.
    ASSERT_TRUE(server->mergeUserInfo(kTargetDevice, R"({"level":12})"));
    MainView* view = openWithPlayer(R"({"coin":400000})");
    UserInfoLayer* screen = openBounty(view);
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(popup(view), nullptr);
    EXPECT_EQ(popup(view)->getLocalZOrder(), MainView::kPopupZOrder);
    EXPECT_EQ(amountShown(view), "$ 120,000");
    tapArrow(view, WantedRewardPopup::kRightArrowTag);
    EXPECT_EQ(amountShown(view), "$ 240,000");
    // From 2 the count goes to 1, 0 and stays at 0 on the third tap.
    tapArrow(view, WantedRewardPopup::kLeftArrowTag, 3);
    EXPECT_EQ(amountShown(view), "$ 0");
    EXPECT_EQ(screen->getWantedCount(), 0);
    server->clearLog();
    tapAndSettle("placing_reward");
    EXPECT_NE(popup(view), nullptr) << "a bounty of 0 is not sent";
    EXPECT_TRUE(server->requestLog().empty());

    // Three taps give 3 times 120,000. Had the count gone below zero before, they would end at
    // 240,000.
    tapArrow(view, WantedRewardPopup::kRightArrowTag, 3);
    EXPECT_EQ(amountShown(view), "$ 360,000");
    server->setOverride("battle/placing_reward", RouteOverride::held());
    app->tapText("placing_reward");
    // The popup closes as soon as the request is sent, not when the answer comes.
    EXPECT_EQ(popup(view), nullptr);
    EXPECT_NE(view->getLoadingLayer(), nullptr);
    ASSERT_TRUE(server->waitForRequests(1, std::chrono::seconds(5)));
    server->release("battle/placing_reward");
    ASSERT_TRUE(settle());
    app->stepFrames(1);
    const auto sent = requestsTo("battle/placing_reward");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].field("tid"), std::to_string(kTarget));
    EXPECT_EQ(sent[0].field("r"), "360000");
    EXPECT_EQ(view->getLoadingLayer(), nullptr);
    // 400,000 less the 360,000 of the bounty.
    EXPECT_EQ(testsupport::userInt("coin"), 40000);
    EXPECT_EQ(view->getTopUserInfoLayer()->getCoinLabel()->getString(), "$ 40,000");
    EXPECT_NE(app->findShownText("Your bounty is posted"), nullptr);
}

TEST_F(BountyTest, TheRightArrowStopsAtTheLargestAmountThatFits) {
    seatVeteran();
    ASSERT_TRUE(server->mergeUserInfo(kTargetDevice, R"({"level":100})"));
    MainView* view = openWithPlayer();
    UserInfoLayer* screen = openBounty(view);
    ASSERT_NE(screen, nullptr);
    // At level 100 a step is 1,000,000. A signed 32-bit number ends at 2,147,483,647, so 2147
    // steps fit and 2148 would not; the taps beyond that change nothing.
    tapArrow(view, WantedRewardPopup::kRightArrowTag, 2150);
    EXPECT_EQ(screen->getWantedCount(), 2147);
    EXPECT_EQ(amountShown(view), "$ 2,147,000,000");
    tapAndSettle("placing_reward");
    const auto sent = requestsTo("battle/placing_reward");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].field("r"), "2147000000");
    // The veteran holds far less: the coin shortage, nothing spent.
    const auto failures = NodeFinder::byType<FailurePopup>(view->getCanvas());
    // The request was still sent, so the shortage is found from the answer and not by the popup
    // beforehand.
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0]->getKind(), FailurePopup::kKindCoin);
    EXPECT_EQ(testsupport::userInt("coin"), 254000);
}

// The canned profile has no level, so each step is worth nothing. Neither the first try nor the
// one after two more taps sends a request, and the popup stays open until it is closed by hand.
TEST_F(BountyTest, APlayerWithoutALevelGetsNoBounty) {
    MainView* view = openAsVeteran();
    server->setOverride("user/profile", RouteOverride::cannedText(
                                            R"({"result_code":0,"g_target_info":{"user_info":)"
                                            R"({"user_id":2005,"user_name":"Dren Holt"}}})"));
    UserInfoLayer* screen = openBounty(view);
    ASSERT_NE(screen, nullptr);
    // Drops the profile request, so that any entry left in the log would have to be a bounty.
    server->clearLog();
    tapAndSettle("placing_reward");
    tapArrow(view, WantedRewardPopup::kRightArrowTag, 2);
    tapAndSettle("placing_reward");
    EXPECT_TRUE(server->requestLog().empty());
    EXPECT_NE(popup(view), nullptr);
    tapAndSettle("CLOSE");
    EXPECT_EQ(popup(view), nullptr);
}

TEST_F(BountyTest, AnUnreadableAnswerChangesNothing) {
    seatVeteran();
    ASSERT_TRUE(server->mergeUserInfo(kTargetDevice, R"({"level":12})"));
    MainView* view = openWithPlayer();
    ASSERT_NE(openBounty(view), nullptr);
    server->setOverride("battle/placing_reward", RouteOverride::cannedText("<html>busy</html>"));
    tapAndSettle("placing_reward");
    EXPECT_NE(app->findShownText("Network Error"), nullptr);
    // The coin is only taken once an answer can be read, so the veteran's 254,000 is untouched.
    EXPECT_EQ(testsupport::userInt("coin"), 254000);
    EXPECT_EQ(view->getLoadingLayer(), nullptr);
}

}  // namespace
}  // namespace socialtest
