// The transfer page: the player's CS code, the two code boxes, and the Transfer button, which
// opens the hospital and sends nothing.

#include <string>

#include "economy/TransferLayer.h"
#include "engine/EditBox.h"
#include "tests/scenes/DialogTestFixture.h"

namespace {

using dialogs::DialogTest;

// Opens the transfer page, types into both code boxes and presses Transfer, checking what is shown
// and that no request leaves. Each box is tapped before typing so that the text goes to it.
TEST_F(DialogTest, TransferPageShowsTheCodeAndItsBoxesAndSendsNothing) {
    MainView* view = openWithPlayer(R"({"cs_code":"CS1234"})", kPageIndexTransfer);
    auto* transfer = dynamic_cast<TransferLayer*>(view->getCurrentScreen());
    ASSERT_NE(transfer, nullptr);
    EXPECT_NE(app->findShownText("CS Code: CS1234"), nullptr);

    app->tap(transfer->getUserCodeBox());
    app->typeText("12345678901");
    // Eleven characters were typed and the box keeps the first ten.
    EXPECT_EQ(transfer->getUserCodeBox()->getText(), "1234567890");
    app->tap(transfer->getCsCodeBox());
    app->typeText("secret");
    EXPECT_EQ(transfer->getCsCodeBox()->getText(), "secret");
    EXPECT_EQ(transfer->getCsCodeBox()->getInputFlag(), engine::EditBox::InputFlag::Password);
    // getText still gives the real text; the password flag changes what is displayed.
    EXPECT_EQ(transfer->getCsCodeBox()->getDisplayedText().find("secret"), std::string::npos);

    server->clearLog();
    app->tapText("Transfer");
    ASSERT_TRUE(settle());
    EXPECT_EQ(screenCaption(view), "HospitalLayer()");
    EXPECT_TRUE(routes().empty());
}

TEST_F(DialogTest, TransferPageWithoutACodeShowsTheCaptionAlone) {
    // The document is written by hand with a user_id alone, so cs_code is absent, not empty.
    GameData::getInstance()->m_userDoc.Parse(R"({"g_user_info":{"user_id":1}})");
    MainView* view = openMainView(kPageIndexTransfer);
    ASSERT_NE(dynamic_cast<TransferLayer*>(view->getCurrentScreen()), nullptr);
    EXPECT_NE(app->findShownText("CS Code: "), nullptr);
}

}  // namespace
