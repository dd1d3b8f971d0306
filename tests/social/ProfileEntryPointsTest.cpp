// The profile's members that no control of the page reaches: the raid from a tagged control,
// the leader portrait after an answer, and the hello message sent and kept.

#include <string>

#include "SocialTestFixture.h"
#include "engine/EditBox.h"
#include "engine/RefPtr.h"
#include "engine/WeakRef.h"
#include "social/UserInfoLayer.h"
#include "ui/CommonLayer.h"
#include "ui/ProfileThumb.h"

namespace socialtest {
namespace {

using gameserver::RouteOverride;

// Calls the screen's public methods directly and watches the requests, the node tree and the user
// document for their effects. Here openProfile clears the log after the page has loaded, so the
// requests counted later come from the calls under test and not from opening the page.
class ProfileEntryPointsTest : public SocialTest {
protected:
    UserInfoLayer* openProfile(MainView* view, int param) {
        moveTo(view, kPageIndexProfile, param);
        server->clearLog();
        return dynamic_cast<UserInfoLayer*>(view->getCurrentScreen());
    }
};

TEST_F(ProfileEntryPointsTest, RaidFromATaggedControlClosesItsPopupAndRaidsTheTag) {
    MainView* view = openAsVeteran();
    UserInfoLayer* screen = openProfile(view, -2005);
    ASSERT_NE(screen, nullptr);
    // The battle gets a fixed answer, as the test looks at the request sent and not at a fight.
    answerWith("battle/battle_proc", R"({"result_code":9002,"result_msg":""})");
    CommonLayer* popup = CommonLayer::create(engine::Color4B(0, 0, 0, 0), 640.0f, 960.0f);
    view->getCanvas()->addChild(popup, MainView::kPopupZOrder);
    engine::Node* control = engine::Node::create();
    // clickRaid takes what it needs from the control: the enemy's id from the tag and the popup to
    // close from the user object.
    control->setTag(2005);
    control->setUserObject(popup);
    popup->addChild(control);
    // Closing takes the popup out of its parent, which could free it. This reference is taken
    // before the click so that getParent can still be asked afterwards.
    engine::RefPtr<CommonLayer> shown(popup);

    screen->clickRaid(control);
    // Checked before settling, so the popup has to close at the click itself and not when the
    // answer arrives.
    EXPECT_EQ(shown->getParent(), nullptr);
    ASSERT_TRUE(settle());
    const auto raids = requestsTo("battle/battle_proc");
    ASSERT_EQ(raids.size(), 1u);
    EXPECT_EQ(raids[0].field("enemy_id"), "2005");
    EXPECT_EQ(raids[0].field("stamina"), "50");
}

// The leader of the user document stands on the page in place of the one before, and the
// answer's result is shown.
TEST_F(ProfileEntryPointsTest, LeaderAnswerPutsOneLeaderPortraitOnThePage) {
    MainView* view = openAsVeteran();
    UserInfoLayer* screen = openProfile(view, 0);
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(screen->getProfileNode(), nullptr);
    // The second round starts with the portrait of the first on the page, so counting one portrait
    // then proves a replacement and not just an addition.
    for (int unit : {104, 203}) {
        SCOPED_TRACE(unit);
        const std::string answer =
            R"({"result_code":0,"result_msg":"Leader set","g_user_info":{"leader_unit_id":)" +
            std::to_string(unit) +
            R"(,"leader_unit_type":2,"leader_unit_grade":7,"leader_unit_plus":1}})";
        // The answer is put into the user document first, because doResponseLeader takes both the
        // leader's figures and the result from there.
        ASSERT_TRUE(GameData::setMemberDocument(GameData::getInstance()->m_userDoc, answer));
        screen->doResponseLeader(true);
        ProfileThumb* thumb = screen->getLeaderThumb();
        ASSERT_NE(thumb, nullptr);
        EXPECT_EQ(thumb->getParent(), screen->getProfileNode());
        EXPECT_EQ(thumb->getUnitId(), unit);
        EXPECT_EQ(thumb->getUnitType(), 2);
        EXPECT_EQ(thumb->getGrade(), 7);
        EXPECT_EQ(thumb->getPlus(), 1);
        size_t onPage = 0;
        for (const auto& child : screen->getProfileNode()->getChildren()) {
            onPage += dynamic_cast<ProfileThumb*>(child.get()) != nullptr;
        }
        EXPECT_EQ(onPage, 1u) << "the earlier portrait is gone";
        EXPECT_NE(app->findShownText("success_title"), nullptr);
        EXPECT_NE(app->findShownText("Leader set"), nullptr);
    }
    // A refusal keeps the figures and shows its message.
    ASSERT_TRUE(GameData::setMemberDocument(GameData::getInstance()->m_userDoc,
                                            R"({"result_code":5,"result_msg":"No leader"})"));
    // This answer carries no leader figures, so the portrait must stay at 203, the unit of the
    // last round.
    screen->doResponseLeader(true);
    EXPECT_EQ(screen->getLeaderThumb()->getUnitId(), 203);
    EXPECT_NE(app->findShownText("No leader"), nullptr);
}

TEST_F(ProfileEntryPointsTest, HelloMessageIsSentTrimmedAndKeptOnceTaken) {
    MainView* view = openAsVeteran();
    UserInfoLayer* screen = openProfile(view, 0);
    ASSERT_NE(screen, nullptr);
    // The box is not added to the page, so this reference is what keeps it alive while the screen
    // uses it.
    engine::RefPtr<engine::EditBox> box(engine::EditBox::create(engine::Size(400.0f, 50.0f)));
    box->setText("  Well met, ally\t");
    screen->setHelloMsgBox(box.get());

    screen->doRequestHelloMsgSet();
    // These two checks run before settle, while the request is still open: the text is trimmed
    // already and the loading layer is up. After settle the layer must be gone.
    EXPECT_EQ(box->getText(), "Well met, ally") << "trimmed while it is on its way";
    EXPECT_NE(view->getLoadingLayer(), nullptr);
    ASSERT_TRUE(settle());
    const auto sent = requestsTo("office/office_update_hello_msg");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].field("hello_msg"), "Well met, ally");
    EXPECT_EQ(view->getLoadingLayer(), nullptr);
    // The message reaches the user document once the server has accepted it, and in its trimmed
    // form.
    EXPECT_EQ(GameData::getString_json(GameData::getInstance()->userInfo(), "hello_msg"),
              "Well met, ally");
    EXPECT_EQ(box->getText(), "Well met, ally");

    // Refused, the stored message stays; a later text in the box is not taken for it.
    answerWith("office/office_update_hello_msg", R"({"result_code":5,"result_msg":"No"})");
    // The new text is sent and refused with code 5, so the box and the stored message now differ
    // and the stored one must win.
    box->setText("Begone");
    screen->doRequestHelloMsgSet();
    ASSERT_TRUE(settle());
    EXPECT_EQ(GameData::getString_json(GameData::getInstance()->userInfo(), "hello_msg"),
              "Well met, ally");

    // Without a box nothing is sent.
    server->clearLog();
    screen->setHelloMsgBox(nullptr);
    screen->doRequestHelloMsgSet();
    ASSERT_TRUE(settle());
    EXPECT_TRUE(requestsTo("office/office_update_hello_msg").empty());
}

}  // namespace
}  // namespace socialtest
