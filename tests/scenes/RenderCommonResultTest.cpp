// Result codes turned into what the player sees.

#include "MainSceneFixture.h"
#include "popups/FailurePopup.h"
#include "scenes/PageIndex.h"

namespace mainscene {
namespace {

using RenderCommonResultTest = MainSceneTest;

// Feeds result codes to renderCommonResult and checks that each opens exactly one dialog: an alert
// with a title and text, or a shortage popup of a certain kind. The table test runs its rows on
// one view and removes each dialog before the next row. The second test closes a shortage popup by
// its button and shows that the scene beneath responds again.
struct ResultCase {
    int code;
    const char* message;
    // The alert's title and text, or the shortage popup's kind (0: none).
    const char* title;
    const char* text;
    int failureKind;
};

// Codes 9000 to 9010 are not handled alike: 9007 and 9009 are plain alerts with the server's
// message, and 9005 is an alert whose own text replaces that message.
TEST_F(RenderCommonResultTest, CodesTable) {
    const std::vector<ResultCase> cases = {
        {0, "Saved", "success_title", "Saved", 0},
        {-1, "Try later", "failed_title", "Try later", 0},
        {12345, "", "failed_title", "", 0},
        {9007, "No builder", "failed_title", "No builder", 0},
        {9009, "No oil", "failed_title", "No oil", 0},
        {9005, "ignored", "failure", "failure_alliance_count_title", 0},
        {9000, "x", nullptr, nullptr, 10},
        {9001, "x", nullptr, nullptr, 12},
        {9002, "x", nullptr, nullptr, 11},
        {9003, "x", nullptr, nullptr, 9},
        {9004, "x", nullptr, nullptr, 100},
        {9006, "x", nullptr, nullptr, 21},
        {9008, "x", nullptr, nullptr, 30},
        {9010, "x", nullptr, nullptr, 9010},
    };
    setUserInfo(kPlayer);
    MainView* view = openMainView(kPageIndexBank);
    for (const ResultCase& c : cases) {
        SCOPED_TRACE(c.code);
        // Counted anew for each row, so the check does not depend on what else the canvas holds.
        const size_t before = view->getCanvas()->getChildrenCount();
        view->renderCommonResult(c.code, c.message);
        ASSERT_EQ(view->getCanvas()->getChildrenCount(), before + 1);  // one dialog, no more
        engine::Node* dialog = view->getCanvas()->getChildren().back().get();
        if (c.failureKind != 0) {
            EXPECT_EQ(dialog->getLocalZOrder(), MainView::kPopupZOrder);
            auto* failure = dynamic_cast<FailurePopup*>(dialog);
            ASSERT_NE(failure, nullptr);
            EXPECT_EQ(failure->getKind(), c.failureKind);
            EXPECT_EQ(shownCount("failed_title"), 0u);
        } else {
            EXPECT_EQ(dialog->getLocalZOrder(), kAlertZOrder);
            EXPECT_EQ(shownCount(c.title), 1u);
            // The row for 12345 has neither text nor message, so there is no label to look for.
            if (*c.text) {
                EXPECT_EQ(shownCount(c.text), 1u);
            }
            if (*c.message) {
                // For -1 the message is also the expected text, so "Try later" shows once. For
                // 9005 the two differ, so "ignored" must not show at all.
                EXPECT_EQ(shownCount(c.message), std::string(c.text) == c.message ? 1u : 0u);
            }
        }
        // Without this, a title such as "failed_title" would be counted again in the next rows
        // that use it.
        dialog->removeFromParent();
    }
}

TEST_F(RenderCommonResultTest, ShortagePopupClosesItself) {
    setUserInfo(kPlayer);
    MainView* view = openMainView(kPageIndexBank);
    engine::LayerColor* popup = view->showFailure(9);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getParent(), view->getCanvas());
    app->step(1.0);
    // The tap destroys the popup, so its end is observed through a weak reference, not the raw
    // pointer.
    engine::WeakRef<engine::LayerColor> shown(popup);
    app->tapText("CLOSE");
    EXPECT_EQ(shown.get(), nullptr);
    // Beneath it the scene takes touches again.
    app->step(1.1);
    app->tapText("Units");
    settle();
    EXPECT_EQ(screenCaption(view), "Units");
}

}  // namespace
}  // namespace mainscene
