// The alliances screen: loading, its tabs and the main scene's switches between pages 17 and 18.

#include "SocialTestFixture.h"
#include "engine/RefPtr.h"
#include "popups/MessageLayer.h"
#include "social/AllianceInvite.h"
#include "social/AllianceLayer.h"
#include "social/AllianceListView.h"

namespace socialtest {
namespace {

using gameserver::RouteOverride;

// Follows one alliances screen while its content changes beneath the tab bar. What the screen
// shows, its getTab and the marked tab are checked separately, because they don't always agree.
class AllianceLayerTest : public SocialTest {
protected:
    AllianceLayer* alliances(MainView* view) const {
        return dynamic_cast<AllianceLayer*>(view->getCurrentScreen());
    }
};

// AllianceLayer: header | tab bar | separator | content (invite panel, list or broadcasts).
TEST_F(AllianceLayerTest, PageEighteenLoadsOnceThenShowsTheInvitePanel) {
    MainView* view = openAsVeteran();
    // Called directly so that the state before the answer can be seen: the screen already exists
    // but is empty under the loading layer.
    view->movePage(kPageIndexAllianceInvite, false, -1, -1);
    AllianceLayer* screen = alliances(view);
    ASSERT_NE(screen, nullptr);
    EXPECT_NE(view->getLoadingLayer(), nullptr);
    EXPECT_EQ(screen->getChildrenCount(), 0u) << "nothing before the answer";
    ASSERT_TRUE(settle());
    // One more frame after the answer, before the finished screen is examined.
    app->stepFrames(1);

    EXPECT_EQ(routes(), std::vector<std::string>{"alliance/main"});
    EXPECT_EQ(view->getLoadingLayer(), nullptr);
    EXPECT_EQ(view->getMainBGNumber(), 2);
    ASSERT_EQ(screen->getChildrenCount(), 4u);
    EXPECT_TRUE(marks(screen->getTabBar(), kPageIndexAllianceInvite));
    EXPECT_EQ(screen->getChildren().back().get(), screen->getInvitePanel());
    EXPECT_EQ(screen->getTab(), kPageIndexAllianceInvite);
    EXPECT_NE(app->findShownText(AllianceInvite::groupedCode(codeOf(kVeteran))), nullptr);
    EXPECT_EQ(countIn(screen, "Dren Holt"), 1u);

    // Page 17 from 18: the same screen shows the list, asks nothing, and the bar keeps its mark.
    server->clearLog();
    // Holds a reference, so that if the screen were replaced its address could not be reused by
    // the new one and make the comparison pass by chance.
    const engine::RefPtr<engine::Node> before(screen);
    moveTo(view, kPageIndexAlliance);
    EXPECT_EQ(view->getCurrentScreen(), before.get());
    EXPECT_TRUE(routes().empty());
    EXPECT_EQ(screen->getInvitePanel(), nullptr);
    ASSERT_NE(screen->getListView(), nullptr);
    EXPECT_EQ(screen->getTab(), kPageIndexAlliance);
    // movePage changes the content but not the mark; only a tap on the bar moves it. So the list
    // is shown here while the invite tab is still marked.
    EXPECT_TRUE(marks(screen->getTabBar(), kPageIndexAllianceInvite));
    EXPECT_EQ(screen->getChildrenCount(), 4u);

    // The marked tab takes no tap; Alliance, unmarked, builds the list again on its first page.
    app->tap(tabOf(screen->getTabBar(), kPageIndexAllianceInvite));
    ASSERT_TRUE(settle());
    EXPECT_NE(screen->getListView(), nullptr);
    // Keeps the old list alive after its removal, so its address stays distinct from the new
    // list's and its parent can still be asked for.
    const engine::RefPtr<engine::Node> list(screen->getListView());
    tapTab(screen->getTabBar(), kPageIndexAlliance);
    ASSERT_NE(screen->getListView(), nullptr);
    EXPECT_NE(screen->getListView(), list.get());
    // Without a parent, the old list has really left the screen and is not just covered by the new
    // one.
    EXPECT_EQ(list->getParent(), nullptr);
    EXPECT_TRUE(marks(screen->getTabBar(), kPageIndexAlliance));
    EXPECT_TRUE(routes().empty());
}

TEST_F(AllianceLayerTest, BroadcastsReplaceTheContentOnlyWhenTheyArrive) {
    MainView* view = openAsVeteran();
    moveTo(view, kPageIndexAllianceInvite);
    AllianceLayer* screen = alliances(view);
    ASSERT_NE(screen, nullptr);
    // Kept to show that a failed load doesn't resize the screen.
    const float height = screen->getContentSize().height;

    server->setOverride("news/main", RouteOverride::serverError());
    tapTab(screen->getTabBar(), kPageIndexAllianceBroadcast);
    EXPECT_EQ(view->getLoadingLayer(), nullptr);
    EXPECT_NE(screen->getInvitePanel(), nullptr) << "the previous content stays";
    EXPECT_EQ(screen->getBroadcastList(), nullptr);
    EXPECT_EQ(screen->getTab(), kPageIndexAllianceInvite);
    EXPECT_EQ(screen->getContentSize().height, height);
    // The tap moved the mark at once, though the content and getTab stay with the invite panel
    // because no broadcasts came.
    EXPECT_TRUE(marks(screen->getTabBar(), kPageIndexAllianceBroadcast));
    tapAndSettle("OK");  // the network alert
    app->step(1.0);

    server->clearOverrides();
    server->clearLog();
    // The broadcast tab is still marked from the failed attempt and a marked tab takes no tap.
    // Going to Alliance first frees it, so the next tap sends a request.
    tapTab(screen->getTabBar(), kPageIndexAlliance);
    tapTab(screen->getTabBar(), kPageIndexAllianceBroadcast);
    ASSERT_EQ(requestsTo("news/main").size(), 1u);
    EXPECT_EQ(requestsTo("news/main")[0].field("target_id"), "0");
    EXPECT_EQ(requestsTo("news/main")[0].field("type"), "4");
    ASSERT_NE(screen->getBroadcastList(), nullptr);
    EXPECT_EQ(screen->getBroadcastList()->getTabIndex(), kPageIndexNewsBroadcast);
    // The broadcasts take the list's place as the last child; the two are never kept side by side
    // here.
    EXPECT_EQ(screen->getListView(), nullptr);
    EXPECT_EQ(screen->getChildren().back().get(), screen->getBroadcastList());
}

TEST_F(AllianceLayerTest, TheScreenIsBuiltWhenTheAllianceDataFails) {
    MainView* view = openAsVeteran();
    // The body is not JSON, so it can't be read as an answer and counts as a network failure.
    server->setOverride("alliance/main", RouteOverride::cannedText("<html>busy</html>"));
    moveTo(view, kPageIndexAllianceInvite);
    AllianceLayer* screen = alliances(view);
    ASSERT_NE(screen, nullptr);
    EXPECT_NE(app->findShownText("Network Error"), nullptr);
    ASSERT_NE(screen->getInvitePanel(), nullptr);
    // The -1 stands for a missing waiting count, as opposed to 0 for an empty list.
    EXPECT_EQ(countIn(screen, "Accept:(-1)"), 1u) << "no data was ever stored";
    EXPECT_EQ(view->getLoadingLayer(), nullptr);
}

}  // namespace
}  // namespace socialtest
