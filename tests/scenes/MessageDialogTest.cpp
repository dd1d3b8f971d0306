// The main scene's message dialog and the closer for buttons inside popups.

#include <gtest/gtest.h>

#include "DialogTestFixture.h"
#include "engine/WeakRef.h"

namespace {

using dialogs::DialogTest;

TEST_F(DialogTest, OkClosesOnlyTheUpperMessage) {
    MainView* view = openWithPlayer();
    engine::WeakRef<engine::LayerColor> lower(view->showMessage("First", "item_buy_success"));
    engine::WeakRef<engine::LayerColor> upper(view->showMessage("Second", "Upper text"));
    ASSERT_TRUE(lower.get() && upper.get());
    EXPECT_EQ(upper.get()->getLocalZOrder(), MainView::kPopupZOrder);
    app->step(1.0);
    // Texts are shown as given: a key stays a key.
    EXPECT_NE(app->findShownText("Upper text"), nullptr);
    EXPECT_EQ(app->findByText("item_buy_success").size(), 1u);

    app->tapText("OK");
    EXPECT_EQ(upper.get(), nullptr);
    ASSERT_NE(lower.get(), nullptr);
    EXPECT_NE(app->findShownText("First"), nullptr);
    app->tapText("OK");
    EXPECT_EQ(lower.get(), nullptr);
}

TEST_F(DialogTest, MessageTakesEveryTouchBeneathIt) {
    MainView* view = openWithPlayer();
    view->showMessage("Note", "Text");
    app->step(1.0);
    app->tapText("Units");
    settle();
    EXPECT_EQ(mainscene::MainSceneTest::screenCaption(view), "BankLayer(26)");
}

TEST_F(DialogTest, SenderUserObjectIsClosed) {
    MainView* view = openWithPlayer();
    engine::WeakRef<engine::LayerColor> popup(view->showMessage("Held", "By a button"));
    engine::RefPtr<engine::Node> sender(engine::Node::create());
    app->stepFrames(1);  // nothing but the scene and the sender holds the popup now
    view->clickSenderUserObject(sender.get());  // no user object: nothing happens
    EXPECT_NE(popup.get(), nullptr);
    sender->setUserObject(popup.get());
    view->clickSenderUserObject(sender.get());
    EXPECT_EQ(popup.get(), nullptr);
    view->clickSenderUserObject(nullptr);
}

}  // namespace
