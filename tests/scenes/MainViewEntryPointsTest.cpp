// The main scene's members that no control calls: the alliance revenge posted straight from a
// tagged control, and the shop's special-item popup opened on the canvas.

#include <string>

#include "economy/ShopSpItemPopup.h"
#include "engine/RefPtr.h"
#include "scenes/TopUserInfoLayer.h"
#include "tests/scenes/DialogTestFixture.h"
#include "ui/CommonLayer.h"

namespace {

using engine::headless::NodeFinder;

// These tests call two members of the main view directly and check what follows on the canvas, at
// the server and in the header. The revenge test needs a real second player, whose id travels as
// the control's tag into the request's tid field. The special-item test opens the popup, cancels
// it and makes sure no purchase was sent.
class MainViewEntryPointsTest : public dialogs::DialogTest {};

TEST_F(MainViewEntryPointsTest, RevengeFromATaggedControlClosesItsPopupAndPostsTheTag) {
    ASSERT_TRUE(server->createPlayer("rival device", "Grim Rival", 2));
    rapidjson::Document rival;
    rival.Parse(server->userInfo("rival device").value_or("{}").c_str());
    // The id comes from the server's own record of the rival, so the posted tag names a player
    // that exists there.
    const int rivalId = getInt(GameData::getSubDictionary_json(rival, "user_id"));
    MainView* view = openWithPlayer(R"({"cash":150})");

    // The control lies in a popup that it holds as its user object.
    CommonLayer* popup = CommonLayer::create(engine::Color4B(0, 0, 0, 0), 640.0f, 960.0f);
    view->getCanvas()->addChild(popup, MainView::kPopupZOrder);
    engine::Node* control = engine::Node::create();
    control->setTag(rivalId);
    control->setUserObject(popup);
    popup->addChild(control);
    // Keeps the popup alive once the canvas lets go of it, so that its missing parent can be
    // checked.
    engine::RefPtr<CommonLayer> shown(popup);

    view->clickAllianceRevengeRequest(control);
    // Checked before settle, while the request is still under way and the loading overlay is up.
    EXPECT_EQ(shown->getParent(), nullptr) << "the popup goes before the answer";
    EXPECT_NE(view->getLoadingLayer(), nullptr);
    ASSERT_TRUE(settle());
    app->stepFrames(1);
    const auto sent = requestsTo("battle/alliance_revenge_ins");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].field("tid"), std::to_string(rivalId));
    EXPECT_EQ(view->getLoadingLayer(), nullptr);
    // The player starts with 150 cash and the revenge takes 100; the server's record and the
    // header label must both show 50.
    EXPECT_EQ(serverInfo("cash"), 50);
    EXPECT_EQ(view->getTopUserInfoLayer()->getCashLabel()->getString(), "50");
    EXPECT_NE(app->findShownText("success_title"), nullptr);
}

TEST_F(MainViewEntryPointsTest, SpecialItemPopupOpensOnTheCanvasAboveThePopups) {
    MainView* view = openWithPlayer();
    engine::LayerColor* popup = view->createSpItemPopup(ShopSpItemPopup::kRenameItem);
    ASSERT_NE(dynamic_cast<ShopSpItemPopup*>(popup), nullptr);
    EXPECT_EQ(popup->getParent(), view->getCanvas());
    EXPECT_EQ(popup->getLocalZOrder(), MainView::kOverlayZOrder);
    EXPECT_EQ(popup->getPosition(), engine::Vec2(0.0f, 0.0f));
    app->step(1.0);
    EXPECT_NE(app->findShownText("Rename"), nullptr);
    EXPECT_NE(app->findShownText("rename_desc"), nullptr);

    // Cancel takes it away and nothing is bought.
    app->tapText("Cancel");
    // Any purchase that Cancel had set off would be in the server's log by now, so the empty list
    // below means something.
    ASSERT_TRUE(settle());
    EXPECT_TRUE(NodeFinder::byType<ShopSpItemPopup>(view->getCanvas()).empty());
    EXPECT_TRUE(requestsTo("shop/buy_item").empty());
}

}  // namespace
