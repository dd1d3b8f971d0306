// A player without a clan: founding one, finding one, another clan's page with joining and
// withdrawing; and the chat of a clan member.

#include <string>

#include "clan/GuildInfoLayer.h"
#include "clan/GuildLayer.h"
#include "engine/Label.h"
#include "engine/MenuItemSprite.h"
#include "tests/clan/ClanSceneFixture.h"
#include "ui/CommonButton.h"

namespace clanscene {
namespace {

using GuildJoinTest = ClanSceneTest;

CommonButton* foundingButton(const GuildLayer* hall) {
    for (auto* button : NodeFinder::byType<CommonButton>(hall)) {
        if (button->getLabel() && button->getLabel()->getString() == "OK") return button;
    }
    return nullptr;
}

// The first node showing `text` and its ancestor that is a direct child of the screen (a row).
engine::Node* rowShowing(const engine::Node* screen, const std::string& text) {
    const auto found = NodeFinder::byText(screen, text);
    if (found.empty()) return nullptr;
    // Climbs from the label until the parent is the screen, so the whole row can be searched for
    // its buttons and figures. If the chain of parents ends before the screen is met, the result
    // is null, as it is when no node shows the text.
    engine::Node* node = found.front();
    while (node && node->getParent() != screen) node = node->getParent();
    return node;
}

TEST_F(GuildJoinTest, FoundingNeedsLevelSixteenRefusesCharactersAndOpensTheNewClan) {
    // Level 15 is one short while 60,000 coins cover the $50,000 price, so the level alone must be
    // what keeps the button disabled.
    seatAs(kNoClan, R"({"level":15,"coin":60000})");
    GuildLayer* hall = openClanPage(kPageIndexGuildMain);
    EXPECT_NE(app->findShownText("$50,000"), nullptr);
    EXPECT_TRUE(onScreen("Red Lanterns")) << "the application withdrawable";
    ASSERT_NE(foundingButton(hall), nullptr);
    EXPECT_FALSE(foundingButton(hall)->isEnabled());
    // Tapped although it is disabled, to prove that the tap opens no naming popup.
    app->tapText("OK");
    EXPECT_EQ(popupCount(), 0u) << "level 15";

    // Only the level changes. The page is opened again and hall reassigned, because the earlier
    // page was drawn for level 15.
    seatAs(kNoClan, R"({"level":16,"coin":60000})");
    hall = openClanPage(kPageIndexGuildMain);
    ASSERT_TRUE(foundingButton(hall)->isEnabled());
    app->tapText("OK");
    ASSERT_EQ(popupCount(), 1u);
    // Six names, each spoiled by one refused character: slash, percent sign, comma, backquote,
    // double quote and backslash. The naming popup stays open behind the alert, so every round
    // writes into the same edit box.
    for (const char* name : {"Dawn/Dusk", "50%", "a,b", "a`b", "a\"b", "a\\b"}) {
        SCOPED_TRACE(name);
        popupEditBox()->setText(name);
        confirmPopup();
        EXPECT_EQ(shownCount("special_char_use"), 1u);
        EXPECT_EQ(popupEditBox()->getText(), name) << "kept as typed";
        // Closes the alert and gives it a second to leave, so that the next name starts without
        // it.
        app->tapText("Yes");
        app->step(1.0);
    }
    // Emptied first, so that the typed characters count from zero: of 17 typed, 16 stay.
    popupEditBox()->setText("");
    app->typeText(std::string(17, 'x'));
    EXPECT_EQ(popupEditBox()->getText(), std::string(16, 'x'));
    // Spaces and a tab trim down to nothing, which leaves the box empty. The check for clan/create
    // below covers this name and the six refused ones together.
    popupEditBox()->setText(" \t ");
    confirmPopup();
    EXPECT_EQ(popupEditBox()->getText(), "");
    EXPECT_TRUE(requestsTo("clan/create").empty());

    // Only the ends are trimmed; the space between the two words has to reach the server.
    popupEditBox()->setText(" \tDawn Riders ");
    confirmPopup();
    const auto created = requestsTo("clan/create");
    ASSERT_EQ(created.size(), 1u);
    EXPECT_EQ(created[0].field("gn"), "Dawn Riders");
    // The server's coin and membership, not a price booked here.
    EXPECT_EQ(testsupport::userInt("coin"), 10000);
    // 60,000 less the price of 50,000 leaves 10,000, shown with a thousands separator.
    EXPECT_NE(app->findShownText("$ 10,000"), nullptr);
    EXPECT_EQ(popupCount(), 0u);
    ASSERT_NE(screen(), nullptr);
    EXPECT_NE(app->findShownText("Dawn Riders"), nullptr);
    // Cleared so that the count below covers this one tap. The new membership must already count
    // as the leader's, or guild_leader_only would appear in place of the managing page.
    server->clearLog();
    app->tapText("guild_function");
    ASSERT_TRUE(settle());
    EXPECT_EQ(shownCount("guild_leader_only"), 0u);
    EXPECT_EQ(requestsTo("clan/manage").size(), 1u);
    EXPECT_EQ(screen()->getPageIndex(), kPageIndexGuildManage) << "the founder manages";
}

TEST_F(GuildJoinTest, SearchVisitJoinWithAGreetingAndWithdraw) {
    seatAs(kNoClan);
    // Held by a RefPtr because the page is compared with the current screen after the answer and
    // is searched again further down; it must stay alive for both.
    const engine::RefPtr<GuildLayer> search(openClanPage(kPageIndexGuildSearch));
    // The leading space must not reach the server: the key sent is "iron".
    app->typeText(" iron");
    app->tapText("Search");
    ASSERT_TRUE(settle());
    ASSERT_EQ(requestsTo("clan/search").size(), 1u);
    EXPECT_EQ(requestsTo("clan/search")[0].field("key"), "iron");
    EXPECT_EQ(screen(), search.get()) << "redrawn in place";
    EXPECT_EQ(search->getEditBox()->getText(), "") << "a fresh search box";
    EXPECT_TRUE(onScreen("Iron Wolves"));
    EXPECT_TRUE(onScreen("Iron Tide"));
    // Redrawing in place has to replace the old frame; a leftover one would show this title twice.
    EXPECT_EQ(NodeFinder::byText(search.get(), "My Guild").size(), 1u) << "one frame";

    // The search box refuses a percent sign as the naming popup does, and the alert is closed
    // before the rows are tapped.
    app->typeText("a%b");
    app->tapText("Search");
    EXPECT_EQ(shownCount("special_char_use"), 1u);
    app->tapText("Yes");
    app->step(1.0);

    engine::Node* wolves = rowShowing(search.get(), "Iron Wolves");
    ASSERT_NE(wolves, nullptr);
    server->clearLog();
    // Looked up inside the row, since the caption alone would not tell whose button it is. The
    // clan id 301 in the request confirms that the right row was hit.
    tapScrolled(NodeFinder::byText(wolves, "Visit").front());
    ASSERT_TRUE(settle());
    ASSERT_EQ(requestsTo("clan/info").size(), 1u);
    EXPECT_EQ(requestsTo("clan/info")[0].field("cid"), "301");
    // The cast yields null for another kind of screen, so the assertion proves that the visit
    // opened a clan's page.
    auto* page = dynamic_cast<GuildInfoLayer*>(MainView::runningMainView()->getCurrentScreen());
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(onScreen("Commander Vey"));
    EXPECT_TRUE(onScreen("[Leader]"));
    EXPECT_FALSE(onScreen("[Elder]")) << "only the leader is tagged";

    app->tapText("guild_join");
    ASSERT_EQ(popupCount(), 1u);
    // Three spaces trim to an empty greeting: nothing is sent and the popup stays, which is why
    // the next text can go into the same edit box.
    popupEditBox()->setText("   ");
    confirmPopup();
    EXPECT_TRUE(requestsTo("clan/join").empty());
    EXPECT_EQ(popupCount(), 1u) << "a blank greeting stays";
    popupEditBox()->setText("  Hello there  ");
    confirmPopup();
    ASSERT_EQ(requestsTo("clan/join").size(), 1u);
    EXPECT_EQ(requestsTo("clan/join")[0].field("cid"), "301");
    EXPECT_EQ(requestsTo("clan/join")[0].field("msg"), "Hello there");
    EXPECT_EQ(shownCount("Your application has been sent"), 1u);
    EXPECT_EQ(shownCount("success_title"), 1u);
    // The log has not been cleared since the visit, so the two requests are the visit itself and
    // the reload after applying.
    EXPECT_EQ(requestsTo("clan/info").size(), 2u) << "the page again";
    EXPECT_NE(app->findShownText("waiting"), nullptr);
    app->tapText("OK");  // the success alert
    app->step(1.0);

    // Withdrawing goes through a popup too. Afterwards the page must be back in its first state,
    // with guild_join offered and the waiting mark gone.
    app->tapText("join_cancel");
    confirmPopup();
    ASSERT_EQ(requestsTo("clan/joincancel").size(), 1u);
    EXPECT_EQ(requestsTo("clan/joincancel")[0].field("cid"), "301");
    EXPECT_NE(app->findShownText("guild_join"), nullptr);
    EXPECT_EQ(app->findShownText("waiting"), nullptr);

    // An unknown clan: the title, the back button and the refusal.
    MainView::runningMainView()->visitGuild(999, 0);
    ASSERT_TRUE(settle());
    EXPECT_EQ(shownCount("There is no such clan"), 1u);
    EXPECT_NE(app->findShownText("Guild Info"), nullptr);
    EXPECT_EQ(app->findShownText("guild_join"), nullptr);
}

// The no-clan page's own application withdrawn: the clan's id is sent, the page comes again
// without the row, and the server's message is shown.
TEST_F(GuildJoinTest, AnApplicationIsWithdrawnFromTheNoClanPage) {
    seatAs(kNoClan);
    // The old page is held so that its address cannot be reused: the later check that the screen
    // is a different object would mean nothing if the new page could be allocated in the same
    // place.
    const engine::RefPtr<GuildLayer> hall(openClanPage(kPageIndexGuildMain));
    ASSERT_TRUE(onScreen("Red Lanterns"));
    engine::Node* row = rowShowing(hall.get(), "Red Lanterns");
    ASSERT_NE(row, nullptr);
    EXPECT_FALSE(NodeFinder::byText(row, "2 / 20").empty()) << "members and their maximum";
    tapScrolled(NodeFinder::byText(row, "join_cancel").front());
    ASSERT_EQ(popupCount(), 1u);
    EXPECT_TRUE(requestsTo("clan/joincancel").empty()) << "asked first";
    confirmPopup();
    const auto cancels = requestsTo("clan/joincancel");
    ASSERT_EQ(cancels.size(), 1u);
    // 304 is the id of Red Lanterns, taken from the row and not from the player, who has no clan.
    EXPECT_EQ(cancels[0].field("cid"), "304");
    EXPECT_EQ(requestsTo("clan/main").size(), 1u) << "the page again";
    ASSERT_NE(screen(), nullptr);
    EXPECT_NE(screen(), hall.get());
    // The row has gone while the heading of the application list is still drawn, so an empty list
    // does not remove its section.
    EXPECT_FALSE(onScreen("Red Lanterns"));
    EXPECT_TRUE(onScreen("guild_apply_list"));
    EXPECT_EQ(shownCount("Your application has been withdrawn"), 1u);
    EXPECT_EQ(shownCount("success_title"), 1u);
}

// Recommended rows name the members and the maximum, search rows the members alone; Back on a
// clan's page returns to the page before it.
TEST_F(GuildJoinTest, RecommendedRowsShowTheMaximumAndBackLeavesAClansPage) {
    seatAs(kNoClan);
    const engine::RefPtr<GuildLayer> search(openClanPage(kPageIndexGuildSearch));
    app->typeText("iron");
    app->tapText("Search");
    ASSERT_TRUE(settle());
    engine::Node* wolves = rowShowing(search.get(), "Iron Wolves");
    ASSERT_NE(wolves, nullptr);
    EXPECT_FALSE(NodeFinder::byText(wolves, "9").empty());
    EXPECT_TRUE(NodeFinder::byText(wolves, "9 / 20").empty());

    server->clearLog();
    app->tapText("Recommand Guild");
    ASSERT_TRUE(settle());
    ASSERT_EQ(requestsTo("clan/recommand").size(), 1u);
    const struct {
        const char* clan;
        const char* members;
    } rows[] = {{"Iron Wolves", "9 / 20"},
                {"Ash Vanguard", "3 / 20"},
                {"Red Lanterns", "2 / 20"},
                {"Storm Wardens", "1 / 20"}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.clan);
        // Searched under the same layer that held the search results, so the recommended rows must
        // have been drawn into it and not into a new page.
        engine::Node* row = rowShowing(search.get(), r.clan);
        ASSERT_NE(row, nullptr);
        EXPECT_FALSE(NodeFinder::byText(row, r.members).empty());
    }
    EXPECT_FALSE(onScreen("Iron Tide")) << "a full clan is not recommended";

    tapScrolled(NodeFinder::byText(rowShowing(search.get(), "Red Lanterns"), "Visit").front());
    ASSERT_TRUE(settle());
    auto* page = dynamic_cast<GuildInfoLayer*>(MainView::runningMainView()->getCurrentScreen());
    ASSERT_NE(page, nullptr);
    // The back button has no caption to look for, so it is recognised by a label with an empty
    // string. Buttons without a label are passed over, and if several match, the last one is
    // taken.
    CommonButton* back = nullptr;
    for (auto* button : NodeFinder::byType<CommonButton>(page)) {
        if (button->getLabel() && button->getLabel()->getString().empty()) back = button;
    }
    ASSERT_NE(back, nullptr) << "the button without a caption";
    server->clearLog();
    // Tapped through its menu item, as there is no text to aim at.
    app->tap(back->getItem());
    ASSERT_TRUE(settle());
    app->stepFrames(1);
    EXPECT_EQ(MainView::runningMainView()->getPageIndex(), kPageIndexGuildSearch);
    EXPECT_NE(dynamic_cast<GuildLayer*>(MainView::runningMainView()->getCurrentScreen()), nullptr);
    // The log was cleared just before the tap, so going back must not have asked for the clan's
    // page again.
    EXPECT_TRUE(requestsTo("clan/info").empty());
}

TEST_F(GuildJoinTest, AChatLineIsSentTrimmedAndShownAndABlankOneIsNot) {
    seatAs(kMember);
    // Held for the same reason as in the withdrawal test: sending replaces the page, and the old
    // one is compared with the new.
    const engine::RefPtr<GuildLayer> chat(openClanPage(kPageIndexGuildChat));
    EXPECT_TRUE(onScreen("Wonder upgrade tonight."));
    chat->getChatEditBox()->setText(" \t \n");
    tapOnScreen("OK");
    EXPECT_EQ(chat->getChatEditBox()->getText(), "");
    ASSERT_TRUE(settle());
    EXPECT_TRUE(requestsTo("clan/chat_send").empty());

    // The blank line before left the box empty, so the 100 characters kept out of 101 are the
    // box's own limit.
    app->typeText(std::string(101, 'w'));
    EXPECT_EQ(chat->getChatEditBox()->getText(), std::string(100, 'w'));
    chat->getChatEditBox()->setText("  Hold fast \t");
    tapOnScreen("OK");
    // Read before settle, while the answer is still outstanding; after it the page is replaced and
    // this box is no longer the one on screen.
    EXPECT_EQ(chat->getChatEditBox()->getText(), "Hold fast") << "trimmed while it is sent";
    ASSERT_TRUE(settle());
    app->stepFrames(1);
    const auto lines = requestsTo("clan/chat_send");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].field("msg"), "Hold fast");
    EXPECT_EQ(lines[0].field("msg_type"), "1");
    EXPECT_EQ(requestsTo("clan/chat").size(), 1u) << "the chat read again";
    ASSERT_NE(screen(), nullptr);
    EXPECT_NE(screen(), chat.get());
    EXPECT_TRUE(onScreen("Hold fast"));
}

}  // namespace
}  // namespace clanscene
