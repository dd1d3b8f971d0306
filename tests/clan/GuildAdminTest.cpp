// The clan's administration: the message and symbol editor, the answered applications, and
// leaving or disbanding with the typed word.

#include <string>

#include "clan/GuildLayer.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "tests/clan/ClanSceneFixture.h"

namespace clanscene {
namespace {

using GuildAdminTest = ClanSceneTest;

// The symbol button of symbol n in the open editor (its tag is 999 + n).
engine::Node* symbolButton(int symbol) {
    // The search covers the whole canvas, so it gives null while no editor is up. Symbol 9, for
    // example, has tag 1008.
    auto popups =
        engine::headless::NodeFinder::byTag(MainView::runningMainView()->getCanvas(), 999 + symbol);
    return popups.empty() ? nullptr : popups.front();
}

TEST_F(GuildAdminTest, TheEditorMovesItsMarkerAndSendsTheTrimmedMessageWithTheSymbol) {
    seatAs(kLeader);
    GuildLayer* hall = openClanPage(kPageIndexGuildMain);
    app->tapText("Edit");
    ASSERT_EQ(popupCount(), 1u);
    app->step(1.0);
    ASSERT_NE(hall->getSymbolMarker(), nullptr);
    EXPECT_EQ(hall->getSelectedSymbol(), 3);
    EXPECT_EQ(hall->getSymbolMarker()->getPosition(), symbolButton(3)->getPosition());
    EXPECT_EQ(popupEditBox()->getText(), "Hold the line. Donate daily.");

    app->tap(symbolButton(9));
    EXPECT_EQ(hall->getSelectedSymbol(), 9);
    // The selection is checked right after the tap, the marker only after 0.15 s, by when it must
    // have arrived at symbol 9.
    app->step(0.15);
    EXPECT_EQ(hall->getSymbolMarker()->getPosition(), engine::Vec2(80.0f, 505.0f));
    app->typeText(std::string(10, 'x'));
    // The old message has 28 characters and the 10 typed ones are added to it, so 38 shows that
    // typing appends and that nothing is cut at this length.
    EXPECT_EQ(popupEditBox()->getText().size(), 38u);
    // Blanks at both ends and a newline: the sent message must lose these and keep the spaces
    // between its words.
    popupEditBox()->setText("  Rally at dawn \n");
    confirmPopup();
    const auto sent = requestsTo("clan/msg");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].field("msg"), "Rally at dawn");
    EXPECT_EQ(sent[0].field("clan_logo"), "9");
    EXPECT_EQ(popupCount(), 0u);
    // openClanPage cleared the log after its own request, so this one can only come from the saved
    // message.
    EXPECT_EQ(requestsTo("clan/main").size(), 1u) << "the hall drawn again";
    EXPECT_EQ(
        getInt(GameData::getSubDictionary_json(
            GameData::getSubDictionary_json(GameData::getInstance()->m_clanDoc, "clan_user_info"),
            "clan_logo")),
        9)
        << "the server keeps it";
    EXPECT_NE(app->findShownText("Rally at dawn"), nullptr);

    // A member's message editor: the server refuses, the editor closes all the same.
    seatAs(kMember);
    // Set before the page opens, because opening it sends the clan/main request that takes this
    // answer. A clan_logo of 0 matches no symbol.
    answerWith("clan/main", R"({"result_code":0,"clan_user_info":{"clan_logo":0,"msg":"m"}})");
    hall = openClanPage(kPageIndexGuildMain);
    // A member's hall has no Edit button to tap, so the editor is opened by calling its handler.
    hall->createGuildMsg(nullptr);
    app->step(1.0);
    EXPECT_EQ(hall->getSymbolMarker(), nullptr) << "no symbol in range, no marker";
    app->tap(symbolButton(12));
    ASSERT_NE(hall->getSymbolMarker(), nullptr) << "the first tap places one";
    EXPECT_EQ(hall->getSymbolMarker()->getPosition(), symbolButton(12)->getPosition());
    confirmPopup();
    EXPECT_EQ(requestsTo("clan/msg")[0].field("clan_logo"), "12");
    EXPECT_EQ(popupCount(), 0u);
    EXPECT_EQ(shownCount("failed_title"), 1u);
}

TEST_F(GuildAdminTest, AnsweredApplicationsLeaveTheListAndTheAlertFollowsTheAnswer) {
    seatAs(kLeader);
    GuildLayer* manage = openClanPage(kPageIndexGuildManage);
    ASSERT_NE(manage, nullptr);
    EXPECT_EQ(manage->getApplyCount(), 3);
    for (int applicant : {2906, 2907, 2908}) EXPECT_NE(manage->subjectRow(applicant), nullptr);
    EXPECT_TRUE(onScreen("I donate every day."));

    // Read before the tap, since the page is not rebuilt on an answer: the same layer drops the
    // row and shrinks, and `manage` stays valid for the next applicant.
    const float height = manage->getContentSize().height;
    tapOnRow(kApplicant, "Approve");
    ASSERT_TRUE(settle());
    ASSERT_EQ(requestsTo("clan/approve").size(), 1u);
    EXPECT_EQ(requestsTo("clan/approve")[0].field("tid"), "2906");
    // The type carries the decision: 1 approves, -1 declines.
    EXPECT_EQ(requestsTo("clan/approve")[0].field("type"), "1");
    EXPECT_EQ(manage->subjectRow(kApplicant), nullptr);
    EXPECT_FLOAT_EQ(manage->getContentSize().height, height - 190.0f) << "the row and its gap";
    EXPECT_EQ(manage->getApplyCount(), 2);
    EXPECT_EQ(shownCount("Approve_OK"), 1u);
    // The alert is closed before the next row is tapped. The counts below rely on it too:
    // Decline_OK is expected once after 2907 and again once after 2908, not twice.
    app->tapText("Yes");
    app->step(1.0);

    tapOnRow(2907, "Decline");
    ASSERT_TRUE(settle());
    // The log is not cleared between the answers, so the second one is at index 1.
    EXPECT_EQ(requestsTo("clan/approve")[1].field("type"), "-1");
    EXPECT_EQ(manage->subjectRow(2907), nullptr);
    EXPECT_EQ(manage->getApplyCount(), 1);
    EXPECT_EQ(shownCount("Decline_OK"), 1u);
    app->tapText("Yes");
    app->step(1.0);

    // What the server did decides the alert, not the button pressed.
    answerWith("clan/approve",
               R"({"result_code":0,"result_msg":"","clan_user":{"user_id":2908},"type":-1})");
    // Approve is pressed, but the prepared answer says type -1 for 2908, so the decline alert must
    // come up. The row goes in either case.
    tapOnRow(2908, "Approve");
    ASSERT_TRUE(settle());
    EXPECT_EQ(shownCount("Decline_OK"), 1u);
    EXPECT_EQ(manage->getApplyCount(), 0);
    EXPECT_EQ(manage->subjectRow(2908), nullptr);
    app->tapText("Yes");
    app->step(1.0);

    // A refusal keeps the row.
    seatAs(kLeader);
    manage = openClanPage(kPageIndexGuildManage);
    answerWith("clan/approve", R"({"result_code":-7,"result_msg":"Your clan is full"})");
    tapOnRow(2907, "Approve");
    ASSERT_TRUE(settle());
    EXPECT_EQ(shownCount("Your clan is full"), 1u);
    EXPECT_NE(manage->subjectRow(2907), nullptr);
    EXPECT_EQ(manage->getApplyCount(), 3);
}

TEST_F(GuildAdminTest, OnlyTheExactWordLeavesAndTheHallThenHasNoClan) {
    seatAs(kMember);
    // Held so that the old hall's address cannot be given to the new screen, which would make the
    // comparison at the end of the test meaningless.
    const engine::RefPtr<GuildLayer> hall(openClanPage(kPageIndexGuildMain));
    tapOnScreen("Secession");
    ASSERT_EQ(popupCount(), 1u);
    app->typeText("leave");
    EXPECT_EQ(popupEditBox()->getText(), "LEAVE") << "typed in capitals";
    const struct {
        const char* word;
        bool alert;
    } words[] = {{"", false}, {"leave", true}, {" LEAVE", true}, {"LEAVE ", true}};
    // setText passes by the capitals that typing gives, so lower case reaches the check. The
    // comparison is exact: case and outer spaces count, unlike in the clan message, which is
    // trimmed. An empty box does nothing, without even an alert.
    for (const auto& w : words) {
        SCOPED_TRACE(w.word);
        const size_t alerts = shownCount("alert_title_info");
        popupEditBox()->setText(w.word);
        confirmPopup();
        EXPECT_EQ(shownCount("alert_title_info"), alerts + (w.alert ? 1u : 0u));
        // The alert is not among the popups counted here, so the count stays 1 while it is up.
        EXPECT_EQ(popupCount(), 1u) << "the popup stays";
        if (w.alert) {
            app->tapText("OK");
            app->step(1.0);
        }
    }
    EXPECT_TRUE(requestsTo("clan/secession").empty());
    // The same popup still works after four failed tries, and only now does a request go out.
    popupEditBox()->setText("LEAVE");
    confirmPopup();
    EXPECT_EQ(requestsTo("clan/secession").size(), 1u);
    EXPECT_EQ(popupCount(), 0u);
    // The user document has to be read again, since g_clan_info in it must turn null for the
    // player to count as having no clan.
    EXPECT_EQ(requestsTo("user/main").size(), 1u) << "the membership read again";
    EXPECT_TRUE(GameData::getSubDictionary_json(GameData::getInstance()->m_userDoc, "g_clan_info")
                    .IsNull());
    ASSERT_NE(screen(), nullptr);
    EXPECT_NE(screen(), hall.get());
    EXPECT_TRUE(onScreen("guild_main_desc")) << "the no-clan page";
}

TEST_F(GuildAdminTest, TheLeaderDisbandsWithTheWordDisband) {
    seatAs(kLeader);
    openClanPage(kPageIndexGuildMain);
    tapOnScreen("Disband");
    ASSERT_EQ(popupCount(), 1u);
    // The word that lets a member leave is a wrong one here, and the alert names the word for
    // disbanding instead.
    popupEditBox()->setText("LEAVE");
    confirmPopup();
    EXPECT_EQ(shownCount("input_disband"), 1u);
    app->tapText("OK");
    app->step(1.0);
    popupEditBox()->setText("DISBAND");
    confirmPopup();
    EXPECT_EQ(requestsTo("clan/disband").size(), 1u);
    EXPECT_TRUE(onScreen("guild_main_desc"));
}

}  // namespace
}  // namespace clanscene
