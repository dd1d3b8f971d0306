// The clan hall as the leader, an elder and a member see it, the leader's grade actions, and
// the donation.

#include <string>

#include "clan/GuildLayer.h"
#include "engine/Label.h"
#include "engine/MenuItemSprite.h"
#include "engine/Sprite.h"
#include "server/http/RouteOverride.h"
#include "tests/clan/ClanSceneFixture.h"
#include "ui/CommonButton.h"
#include "ui/CommonTab2.h"

namespace clanscene {
namespace {

using GuildHallTest = ClanSceneTest;

// Whether the tab of `page` on the bar is the selected one (it takes no touches).
bool tabSelected(const CommonTab2* bar, int page) {
    for (size_t i = 0; i < bar->getIds().size(); ++i) {
        if (bar->getIds()[i] == page) return !bar->getButtons()[i]->isTouchEnabled();
    }
    return false;
}

TEST_F(GuildHallTest, LeaderElderAndMemberEachSeeTheirOwnHall) {
    const struct {
        int player;
        float ownHeight, otherHeight;
        bool visit, actions, edit, disband, manages;
    } cases[] = {
        {kLeader, 150.0f, 250.0f, false, true, true, true, true},
        {kElder, 150.0f, 150.0f, true, false, true, false, false},
        {kMember, 150.0f, 150.0f, true, false, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.player);
        seatAs(c.player);
        const engine::RefPtr<GuildLayer> hall(openClanPage(kPageIndexGuildMain));
        ASSERT_NE(hall, nullptr);
        EXPECT_EQ(hall->isMaster(), c.player == kLeader);
        EXPECT_NE(app->findShownText("Iron Wolves"), nullptr);
        EXPECT_NE(app->findShownText("9 / 20"), nullptr);
        EXPECT_FLOAT_EQ(hall->subjectRow(c.player)->getContentSize().height, c.ownHeight);
        EXPECT_FLOAT_EQ(hall->subjectRow(2004)->getContentSize().height, c.otherHeight);
        // Nothing to press on one's own row.
        for (const char* button : {"Visit", "Mandate", "Promotion", "Relegated", "Expel"})
            EXPECT_FALSE(rowShows(c.player, button)) << button;
        EXPECT_EQ(rowShows(2004, "Visit"), c.visit);
        EXPECT_EQ(rowShows(2004, "Mandate"), c.actions);
        EXPECT_EQ(rowShows(2004, "Promotion"), c.actions) << "a member is promoted";
        EXPECT_EQ(rowShows(2901, "Relegated") || rowShows(kElder, "Relegated"), c.actions)
            << "an elder relegated";
        EXPECT_EQ(rowShows(2004, "Expel"), c.actions);
        EXPECT_EQ(app->findShownText("Edit") != nullptr, c.edit);
        tapOnScreen("Secession");  // scrolled down to the end of the list
        EXPECT_EQ(app->findShownText("Disband") != nullptr, c.disband);
        // The leader is told he cannot leave; the others are asked for the word.
        EXPECT_EQ(shownCount("master_secession"), c.player == kLeader ? 1u : 0u);
        EXPECT_EQ(popupCount(), c.player == kLeader ? 0u : 1u);
        app->step(1.0);
        app->tapText(c.player == kLeader ? "OK" : "Cancel");
        app->step(1.0);
        MainView::runningMainView()->getScrollView()->jumpToTop();

        app->tapText("guild_function");
        ASSERT_TRUE(settle());
        app->stepFrames(1);
        if (c.manages) {
            EXPECT_EQ(requestsTo("clan/manage").size(), 1u);
            ASSERT_NE(screen(), nullptr);
            EXPECT_EQ(screen()->getPageIndex(), kPageIndexGuildManage);
        } else {
            EXPECT_TRUE(requestsTo("clan/manage").empty());
            EXPECT_EQ(shownCount("guild_leader_only"), 1u);
            EXPECT_EQ(screen(), hall.get()) << "the page stays";
            EXPECT_TRUE(tabSelected(hall->getTabBar(), kPageIndexGuildMain));
            EXPECT_FALSE(tabSelected(hall->getTabBar(), kPageIndexGuildManage));
        }
    }
}

TEST_F(GuildHallTest, PromotionRedrawsThatRowAloneAndARefusedExpulsionIsShown) {
    seatAs(kLeader);
    const engine::RefPtr<GuildLayer> hall(openClanPage(kPageIndexGuildMain));
    // Held, so that a new row cannot take its address.
    const engine::RefPtr<engine::Node> before(hall->subjectRow(kMember));
    const engine::Vec2 where = before->getPosition();
    const engine::RefPtr<engine::Node> neighbour(hall->subjectRow(2004));
    tapOnRow(kMember, "Promotion");
    confirmPopup();
    const auto changes = requestsTo("clan/changegrade");
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].field("tid"), "2003");
    EXPECT_EQ(changes[0].field("type"), "1");
    EXPECT_TRUE(requestsTo("clan/main").empty()) << "redrawn in place";
    EXPECT_EQ(popupCount(), 0u);
    engine::Node* after = hall->subjectRow(kMember);
    ASSERT_NE(after, nullptr);
    EXPECT_NE(after, before.get());
    EXPECT_EQ(after->getPosition(), where);
    EXPECT_TRUE(rowShows(kMember, "[Elder]"));
    EXPECT_TRUE(rowShows(kMember, "Relegated"));
    EXPECT_FALSE(rowShows(kMember, "Promotion"));
    EXPECT_EQ(hall->subjectRow(2004), neighbour.get()) << "the other rows stay";

    // The server now has Mara Quill leading: the leader's buttons are presentation only.
    handLeadershipOnServer(kElder);
    server->clearLog();
    tapOnRow(2004, "Expel");
    confirmPopup();
    EXPECT_EQ(requestsTo("clan/expel").size(), 1u);
    EXPECT_EQ(shownCount("Only the clan leader may do this"), 1u) << "the server's message";
    EXPECT_EQ(shownCount("failed_title"), 1u);
    EXPECT_EQ(popupCount(), 0u);
    EXPECT_TRUE(requestsTo("clan/main").empty()) << "the hall stays";
    EXPECT_EQ(screen(), hall.get());
}

// The hand-over: OK keeps the popup up until the answer; then the player's own record is asked
// for once, the hall comes again, and the management tab is the leader's no more.
TEST_F(GuildHallTest, MandateWaitsForItsAnswerAndTheOldLeaderManagesNoMore) {
    seatAs(kLeader);
    const engine::RefPtr<GuildLayer> hall(openClanPage(kPageIndexGuildMain));
    ASSERT_NE(hall, nullptr);
    tapOnRow(2004, "Mandate");
    ASSERT_EQ(popupCount(), 1u);
    server->setOverride("clan/mandate", gameserver::RouteOverride::held());
    app->step(1.0);  // the box's entry
    auto popups = canvasLayersAt(MainView::runningMainView(), MainView::kPopupZOrder);
    ASSERT_FALSE(popups.empty());
    app->tap(NodeFinder::byText(popups.back(), "OK").front());
    ASSERT_TRUE(waitFor([&] { return requestsTo("clan/mandate").size() == 1; }));
    app->stepFrames(1);
    EXPECT_EQ(requestsTo("clan/mandate")[0].field("tid"), "2004");
    EXPECT_EQ(popupCount(), 1u) << "up until the answer";
    server->release("clan/mandate");
    ASSERT_TRUE(settle());
    app->stepFrames(1);
    EXPECT_EQ(popupCount(), 0u);
    EXPECT_EQ(requestsTo("user/main").size(), 1u) << "the player's own record, once";
    EXPECT_EQ(requestsTo("clan/main").size(), 1u) << "the hall again";
    ASSERT_NE(screen(), nullptr);
    EXPECT_FALSE(screen()->isMaster());
    EXPECT_TRUE(rowShows(kLeader, "[Elder]"));
    EXPECT_TRUE(rowShows(2004, "[Leader]"));

    server->clearLog();
    app->tapText("guild_function");
    ASSERT_TRUE(settle());
    app->stepFrames(1);
    EXPECT_EQ(shownCount("guild_leader_only"), 1u);
    EXPECT_TRUE(requestsTo("clan/manage").empty());
    EXPECT_EQ(screen()->getPageIndex(), kPageIndexGuildMain);
}

}  // namespace
}  // namespace clanscene
