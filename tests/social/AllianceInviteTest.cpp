// The invite panel: the own code, invitations by code, and the answers to those received.

#include "SocialTestFixture.h"
#include "engine/EditBox.h"
#include "engine/RecordingHostBridge.h"
#include "social/AllianceInvite.h"
#include "social/AllianceLayer.h"

namespace socialtest {
namespace {

using gameserver::RouteOverride;

// Reaches the invite panel through the alliances screen, so each test goes the way a player does.
// The server's log, the shown text and the stored game data are then compared with what the panel
// displays.
class AllianceInviteTest : public SocialTest {
protected:
    // The invite panel of page 18.
    AllianceInvite* openPanel(MainView* view) {
        moveTo(view, kPageIndexAllianceInvite);
        auto* screen = dynamic_cast<AllianceLayer*>(view->getCurrentScreen());
        // Null when another screen is open or the screen has no panel, which is why the tests
        // assert the result before using it.
        return screen ? screen->getInvitePanel() : nullptr;
    }
    void invite(MainView* view, AllianceInvite* panel, const std::string& code) {
        // Setting the text directly skips the keyboard and its filtering of characters.
        panel->getCodeBox()->setText(code);
        tapIn(view, panel, "Invite", 2);  // the button, after the section and the bar's title
    }
    // The distance from the top of the screen down to the panel's section header.
    static float headerDepth(AllianceInvite* panel) {
        const engine::Node* screen = panel->getParent();
        const engine::Node* header = panel->getChildren().front().get();
        return screen->getContentSize().height - panel->getPositionY() - header->getPositionY();
    }
};

TEST_F(AllianceInviteTest, TheOwnCodeIsShownGroupedAndCopiedPlain) {
    struct Case {
        std::string code;
        std::string shown;
    };
    // Ten digits are grouped as three, three and four. Of eleven, the last is dropped, so
    // 10158459191 looks like its first ten digits. Nine digits or none are left as they are.
    for (const Case& c : {Case{"1015845919", "101 584 5919"}, Case{"10158459191", "101 584 5919"},
                          Case{"123456789", "123456789"}, Case{"", ""}}) {
        EXPECT_EQ(AllianceInvite::groupedCode(c.code), c.shown) << c.code;
    }

    useRecordingHost();
    MainView* view = openAsVeteran();
    AllianceInvite* panel = openPanel(view);
    ASSERT_NE(panel, nullptr);
    tapIn(view, panel, "Copy");
    const auto copies = host->callsOf(engine::HostBridge::Method::CopyToClipboard);
    ASSERT_EQ(copies.size(), 1u);
    // The clipboard gets the code without the blanks of the grouped display.
    EXPECT_EQ(copies[0].arguments, (std::vector<std::string>{"AllianceCode", codeOf(kVeteran)}));
    EXPECT_NE(app->findShownText("success_title"), nullptr);
    EXPECT_NE(app->findShownText("copied"), nullptr);
}

TEST_F(AllianceInviteTest, TheBoxTakesTenDigitsAndSendsTheCodeTrimmed) {
    MainView* view = openAsVeteran();
    AllianceInvite* panel = openPanel(view);
    ASSERT_NE(panel, nullptr);
    engine::EditBox* box = panel->getCodeBox();
    box->openKeyboard();
    // The letter, blank, dash and point fall out, leaving 12345678901234, of which the box keeps
    // the first ten digits.
    app->typeText("12a 3-4.5678901234");
    EXPECT_EQ(box->getText(), "1234567890");

    // Blanks only: emptied, nothing sent.
    box->setText(" \t ");
    tapIn(view, panel, "Invite", 2);
    EXPECT_EQ(box->getText(), "");
    EXPECT_TRUE(requestsTo("alliance/invite_friend").empty());

    // Holding the answer keeps the request open, so the trimmed box and the loading layer can be
    // checked before the reply changes the screen.
    server->setOverride("alliance/invite_friend", RouteOverride::held());
    server->clearLog();
    box->setText("  12345 ");
    app->tap(NodeFinder::byText(panel, "Invite").at(2));
    EXPECT_EQ(box->getText(), "12345") << "the box shows what is sent";
    EXPECT_NE(view->getLoadingLayer(), nullptr);
    // Waits until the request has reached the server, since the log is read next while the answer
    // is still held.
    ASSERT_TRUE(server->waitForRequests(1, std::chrono::seconds(5)));
    EXPECT_EQ(requestsTo("alliance/invite_friend").at(0).field("insert_code"), "12345");
    server->release("alliance/invite_friend");
    ASSERT_TRUE(settle());
}

TEST_F(AllianceInviteTest, RefusedInvitationsAreShownAndEmptyTheBox) {
    struct Case {
        const char* name;
        std::string code;
        const char* canned;  // null: the server's own answer
        const char* shown;
    };
    const Case cases[] = {
        {"unknown", "1000000000", nullptr, "No player has this alliance code"},
        {"own", codeOf(kVeteran), nullptr, "This is your own alliance code"},
        {"allied", codeOf(2003), nullptr, "You are already allied with this player"},
        {"has invited", codeOf(2005), nullptr, "This player has already invited you"},
        {"too many", codeOf(2002), R"({"result_code":9005,"result_msg":"full"})",
         "failure_alliance_count_title"},
    };
    MainView* view = openAsVeteran();
    AllianceInvite* panel = openPanel(view);
    ASSERT_NE(panel, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cases without a canned answer go to the server's own rules, so these depend on the
        // veteran's links: 2003 is already an ally and 2005 has an invitation waiting.
        if (c.canned)
            server->setOverride("alliance/invite_friend", RouteOverride::cannedText(c.canned));
        invite(view, panel, c.code);
        EXPECT_NE(app->findShownText(c.shown), nullptr);
        EXPECT_EQ(panel->getCodeBox()->getText(), "");
        // A refusal leaves the one received invitation waiting.
        EXPECT_EQ(countIn(panel, "Accept:(1)"), 1u);
        tapAndSettle("OK");
        app->step(1.0);
        // Otherwise the canned refusal of one case would answer the next.
        server->clearOverrides();
    }
    // The log is not cleared in the loop, so this shows that every case was sent, even the
    // player's own code: the refusal comes with the answer and not from a check in the panel.
    ASSERT_EQ(requestsTo("alliance/invite_friend").size(), std::size(cases));

    // A network failure keeps what was typed.
    server->setOverride("alliance/invite_friend", RouteOverride::dropConnection());
    invite(view, panel, codeOf(2002));
    EXPECT_NE(app->findShownText("Network Error"), nullptr);
    EXPECT_EQ(panel->getCodeBox()->getText(), codeOf(2002));
}

TEST_F(AllianceInviteTest, AGoodInvitationIsStoredAndLeavesTheRowsAlone) {
    MainView* view = openAsVeteran();
    AllianceInvite* panel = openPanel(view);
    ASSERT_NE(panel, nullptr);
    // The panel lists received invitations only, so sending one must not change the screen's
    // height.
    const float height = panel->getParent()->getContentSize().height;
    invite(view, panel, codeOf(2002));
    EXPECT_NE(app->findShownText("Your invitation was sent to Mara Quill"), nullptr);
    EXPECT_EQ(panel->getCodeBox()->getText(), "");
    EXPECT_EQ(panel->getParent()->getContentSize().height, height);
    const auto& list = jsonMember(
        jsonMember(GameData::getInstance()->m_allianceDoc, "alliance_main_data"), "friend_list");
    ASSERT_TRUE(list.IsArray());
    // The new invitation is added at the end of friend_list, so the last entry is the one just
    // sent.
    EXPECT_EQ(GameData::getString_json(list[list.Size() - 1], "friend_id"), "2002");
    EXPECT_EQ(testsupport::userInt("friend_count"), 2);
}

TEST_F(AllianceInviteTest, AnsweringAnInvitationRedrawsTheRowsInPlace) {
    // The last text has a %s too, although no single player is meant; the question expected below
    // has it filled with nothing.
    useLanguageTable({{"AlliancePopUpAccept", "Ally with %s?"},
                      {"AlliancePopUpcancel", "Decline %s?"},
                      {"AlliancePopUpAllAccept", "Accept them all?%s"}});
    MainView* view = openAsVeteran();
    // Has to come before the panel is opened, because opening it loads the links that the rows are
    // built from. No allies are given, so the friend count starts from none and the first
    // acceptance makes it 1.
    ASSERT_TRUE(server->setAllianceLinks(kDevice, {.received = {2002, 2004, 2005}}));
    AllianceInvite* panel = openPanel(view);
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(countIn(panel, "Accept:(3)"), 1u);
    const float depth = headerDepth(panel);

    // Each on the first row left.
    struct Step {
        const char* button;
        const char* question;
        const char* route;
        const char* field;
        const char* value;
        const char* message;
        int waitingAfter;
        int friendsAfter;
    };
    // The steps build on each other: accepting 2002 leaves 2004 and 2005, declining 2004 leaves
    // 2005, and accepting all takes that one. The waiting count goes 3, 2, 1, 0 and the friends 1,
    // 1, 2.
    const Step steps[] = {
        {"Accept", "Ally with Mara Quill?", "alliance/accept_alliance", "accept_id", "2002",
         "You are now allied with Mara Quill", 2, 1},
        {"Decline", "Decline Ilse Varn?", "alliance/remove_alliance", "remove_id", "2004",
         "The invitation was declined", 1, 1},
        {"All Accept", "Accept them all?", "alliance/accept_all_alliance", nullptr, nullptr,
         "You accepted 1 invitation", 0, 2},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.button);
        // Both heights are taken anew for each step, as the step before has shortened them.
        const float screenBefore = panel->getParent()->getContentSize().height;
        const float listBefore = panel->getRequestList()->getContentSize().height;
        server->clearLog();
        tapIn(view, panel, step.button);
        EXPECT_NE(app->findShownText(step.question), nullptr);
        // Refused first, then asked again and confirmed, so that the request counted below can
        // only come from the Yes.
        answerConfirm(false);
        app->step(1.0);
        EXPECT_TRUE(server->requestLog().empty()) << "No sends nothing";
        tapIn(view, panel, step.button);
        answerConfirm(true);
        const auto sent = requestsTo(step.route);
        ASSERT_EQ(sent.size(), 1u);
        if (step.field) {
            EXPECT_EQ(sent[0].field(step.field), step.value);
        }
        EXPECT_NE(app->findShownText(step.message), nullptr);
        EXPECT_EQ(countIn(panel, "Accept:(" + std::to_string(step.waitingAfter) + ")"), 1u);
        // The button for all goes away with the last waiting row.
        EXPECT_EQ(countIn(panel, "All Accept"), step.waitingAfter > 0 ? 1u : 0u);
        const float change = panel->getRequestList()->getContentSize().height - listBefore;
        EXPECT_LT(change, 0.0f);
        // The screen loses exactly the height the list lost, so no gap is left behind.
        EXPECT_EQ(panel->getParent()->getContentSize().height, screenBefore + change);
        EXPECT_EQ(headerDepth(panel), depth) << "the rows above keep their place";
        EXPECT_EQ(testsupport::userInt("friend_count"), step.friendsAfter);
        tapAndSettle("OK");
        app->step(1.0);
    }
}

// The first accept_waiting_count entries of friend_list are the rows, but never more than the list
// holds: 5 waiting with two entries gives two rows. The header prints the count unchecked, so -3
// appears as it is, and a missing count reads as -1; both give no rows.
TEST_F(AllianceInviteTest, RowsFollowTheWaitingCountWithinTheList) {
    const std::string entry =
        R"({"friend_id":"31","friend_name":"Row One","nation_id":1,"level":4,"friend_type":1})";
    const std::string second =
        R"({"friend_id":"32","friend_name":"Row Two","nation_id":1,"level":5,"friend_type":1})";
    struct Case {
        const char* waiting;  // the member's text, or null for none
        const char* header;
        size_t rows;
    };
    for (const Case& c : {Case{"0", "Accept:(0)", 0}, Case{nullptr, "Accept:(-1)", 0},
                          Case{"5", "Accept:(5)", 2}, Case{"-3", "Accept:(-3)", 0}}) {
        SCOPED_TRACE(c.header);
        // The document is shared through the GameData singleton, so it is emptied to keep one
        // case's count out of the next.
        GameData::getInstance()->m_allianceDoc.SetObject();
        // Left without its closing brace so that the count can still be added; the two braces at
        // the end of the canned answer close this object and the one around it.
        std::string data = R"({"friend_list":[)" + entry + "," + second + "]";
        if (c.waiting) data += std::string(R"(,"accept_waiting_count":)") + c.waiting;
        server->setOverride(
            "alliance/main",
            RouteOverride::cannedText(R"({"result_code":0,"alliance_main_data":)" + data + "}}"));
        MainView* view = openAsVeteran();
        AllianceInvite* panel = openPanel(view);
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(countIn(panel, c.header), 1u);
        EXPECT_EQ(countIn(panel, "Row One") + countIn(panel, "Row Two"), c.rows);
        EXPECT_EQ(countIn(panel, "All Accept"), c.rows > 0 ? 1u : 0u);
        server->clearOverrides();
    }
}

}  // namespace
}  // namespace socialtest
