// The main scene's frame: layers and layout, the tutorial layout, the background, the loading
// overlay and the scroll view.

#include <algorithm>

#include "MainSceneFixture.h"
#include "engine/LayerColor.h"
#include "engine/Sprite.h"
#include "scenes/PageIndex.h"
#include "scenes/TopUserInfoLayer.h"
#include "ui/CommonLayer.h"

namespace mainscene {
namespace {

using MainViewTest = MainSceneTest;

// These tests open the main scene on a chosen page with a prepared player record, then compare
// node positions, z orders, sprites and server requests as the clock is stepped. The record has to
// be set before the scene opens, since its tutorial step decides between the normal and the
// tutorial layout. Positions are exact because the window is 640 by 960 canvas units. Nodes that a
// test expects to be removed are held by a reference, so that their parent can still be asked for
// afterwards.
std::string withTutorialStep(int step) {
    std::string info = kPlayer;
    // This text must match the one in kPlayer to the letter: if find came back empty-handed,
    // replace would throw std::out_of_range. With step 3 the record ends in "tutorial_step":3.
    const std::string key = R"("tutorial_step":5)";
    info.replace(info.find(key), key.size(), R"("tutorial_step":)" + std::to_string(step));
    return info;
}

// Counts direct children of the canvas only; a node with the tag deeper in the tree is not seen.
size_t canvasChildrenWithTag(MainView* view, int tag) {
    const auto& children = view->getCanvas()->getChildren();
    return static_cast<size_t>(std::count_if(children.begin(), children.end(),
                                             [tag](const auto& c) { return c->getTag() == tag; }));
}

TEST_F(MainViewTest, SceneHoldsTheLiveMainViewAsItsRootLayer) {
    setUserInfo(kPlayer);
    engine::Scene* scene = MainView::scene(kPageIndexBank);
    ASSERT_NE(scene, nullptr);
    auto* root = dynamic_cast<MainView*>(scene->getChildByTag(kRootLayerTag));
    ASSERT_NE(root, nullptr);
    // The view is already the running one here, before runScene: building the scene is enough to
    // register it.
    EXPECT_EQ(root, MainView::runningMainView());
    app->runScene(scene);
    settle();
    EXPECT_EQ(Common::runningRoot(), root);
    // From back to front: background 0, scroll view 1, header 3, bottom bar 4. The bars thus cover
    // whatever scrolls beneath them.
    EXPECT_EQ(root->getScrollView()->getLocalZOrder(), 1);
    EXPECT_EQ(root->getTopUserInfoLayer()->getLocalZOrder(), 3);
    EXPECT_EQ(root->getBottomBar()->getLocalZOrder(), 4);
    EXPECT_EQ(root->getMainBG()->getLocalZOrder(), 0);
}

TEST_F(MainViewTest, RunningMainViewIsClearedWhenTheSceneGoes) {
    setUserInfo(kPlayer);
    openMainView(kPageIndexBank);
    ASSERT_NE(MainView::runningMainView(), nullptr);
    app->runScene(engine::Scene::create());
    // A scene that replaces another enters at the next frame, so the old view is still there right
    // after runScene.
    app->stepFrames(2);
    EXPECT_EQ(MainView::runningMainView(), nullptr);
}

TEST_F(MainViewTest, StartPageChoosesTheBackgroundAndTheFirstPage) {
    setUserInfo(kPlayer);
    MainView* home = openMainView(kPageIndexHome);
    EXPECT_EQ(home->getMainBGNumber(), 1);
    EXPECT_EQ(home->getMainBG()->getFile(), "image/common/main_bg_1.jpg");
    EXPECT_EQ(screenCaption(home), "HomeLayer()");
    EXPECT_EQ(routes(), std::vector<std::string>{"user/main"});
}

TEST_F(MainViewTest, StartOnPageOneLoadsTheMissionDocumentsFirst) {
    setUserInfo(kPlayer);
    MainView* view = openMainView(kPageIndexMission);
    EXPECT_EQ(view->getMainBGNumber(), 2);
    // The comparison covers order and number: the mission document is asked for before the units,
    // and nothing else is requested.
    EXPECT_EQ((std::vector<std::string>{"mission/main", "unit/main"}), routes());
    EXPECT_EQ(screenCaption(view), "MissionLayer(0)");
}

TEST_F(MainViewTest, BackgroundOfTheSameNumberKeepsItsSprite) {
    setUserInfo(kPlayer);
    MainView* view = openMainView(kPageIndexBank);
    // Held here, so that "replaced" is seen by the old sprite leaving the canvas rather than by
    // an address the allocator may hand out again.
    engine::RefPtr<engine::Sprite> shown(view->getMainBG());
    // The bank page opens with background 2, so asking for 2 again must keep the very same sprite,
    // while 1 swaps it for a new one.
    view->setMainBG(2);
    EXPECT_EQ(view->getMainBG(), shown.get());
    EXPECT_EQ(shown->getParent(), view->getCanvas());
    view->setMainBG(1);
    EXPECT_EQ(shown->getParent(), nullptr);
    EXPECT_EQ(view->getMainBG()->getParent(), view->getCanvas());
    EXPECT_EQ(view->getMainBG()->getFile(), "image/common/main_bg_1.jpg");
    EXPECT_EQ(view->getMainBG()->getPosition(), engine::Vec2(320.0f, 480.0f));
}

TEST_F(MainViewTest, LoadingStartTwiceLeavesOneOverlay) {
    setUserInfo(kPlayer);
    MainView* view = openMainView(kPageIndexBank);
    // Without this reference the replaced overlay could be freed, and the parent check below would
    // read a dead object.
    engine::RefPtr<engine::LayerColor> first(view->loadingStart(true));
    engine::LayerColor* second = view->loadingStart(false);
    EXPECT_EQ(first->getParent(), nullptr);  // replaced
    EXPECT_EQ(canvasChildrenWithTag(view, MainView::kLoadingLayerTag), 1u);
    EXPECT_EQ(second->getLocalZOrder(), 1000);
    EXPECT_EQ(second->getFillColor().a, 100);
    EXPECT_EQ(view->getLoadingLayer(), second);
    view->loadingEnd(nullptr);
    EXPECT_EQ(canvasChildrenWithTag(view, MainView::kLoadingLayerTag), 0u);
    EXPECT_EQ(view->getLoadingLayer(), nullptr);
    view->loadingEnd(nullptr);  // nothing shown: nothing happens
}

TEST_F(MainViewTest, LoadingOverlaySwallowsTouchesAndTakesAPopupAlong) {
    setUserInfo(kPlayer);
    MainView* view = openMainView(kPageIndexBank);
    // The bar must have slid in, or the tap would miss the button and the test would pass without
    // the overlay stopping anything.
    app->step(2.1);  // the bottom bar in place
    // Forgets the requests made while opening, so that the empty log below speaks for the tap
    // alone.
    server->clearLog();
    view->loadingStart(true);
    app->tapText("Battle");
    settle();
    EXPECT_TRUE(routes().empty());
    EXPECT_EQ(screenCaption(view), "BankLayer(26)");

    auto* popup = engine::LayerColor::create(engine::Color4B(0, 0, 0, 0), 10.0f, 10.0f);
    view->getCanvas()->addChild(popup, MainView::kPopupZOrder);
    engine::RefPtr<engine::LayerColor> keep(popup);
    view->loadingEnd(popup);
    EXPECT_EQ(popup->getParent(), nullptr);
    EXPECT_EQ(view->getLoadingLayer(), nullptr);

    // The same tap works once the overlay is gone, which shows that the overlay was what held it
    // back.
    app->tapText("Battle");
    settle();
    EXPECT_EQ(screenCaption(view), "BattleLayer(3)");
}

TEST_F(MainViewTest, ScreenShorterThanTheViewSitsAtTheTop) {
    setUserInfo(kPlayer);
    MainView* view = openMainView(kPageIndexTransfer);
    engine::ScrollView* scroll = view->getScrollView();
    const float viewHeight = scroll->getViewSize().height;
    // The view is 664 high and starts 111 above the bottom edge, so it ends at 775 and leaves 185
    // for the header.
    EXPECT_EQ(viewHeight, 960.0f - 296.0f);
    EXPECT_EQ(scroll->getPosition(), engine::Vec2(0.0f, 111.0f));
    engine::Node* screen = view->getCurrentScreen();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(scroll->getInnerContainerSize().height, viewHeight);
    // Positions count from the bottom, so a screen shorter than the view is lifted by the
    // difference to put its top edge at the view's top.
    EXPECT_EQ(screen->getPositionY(), viewHeight - screen->getContentSize().height);
    EXPECT_EQ(view->getScrollViewPositionTop(), 0.0f);
    EXPECT_EQ(view->getPageBlocker(), nullptr);
}

TEST_F(MainViewTest, TallScreenKeepsItsOffsetAndScrollsBackToItsTop) {
    setUserInfo(kPlayer);
    MainView* view = openMainView(kPageIndexBank);
    engine::ScrollView* scroll = view->getScrollView();
    const float viewHeight = scroll->getViewSize().height;
    // Empties the scroll view of the bank screen first, so that the single child counted below is
    // the tall layer.
    view->removeScrollView();
    view->addToScrollView(CommonLayer::create(engine::Color4B(0, 0, 0, 0), 640.0f, 2000.0f));
    view->addToScrollView(nullptr);  // adds nothing
    EXPECT_EQ(scroll->getInnerContainer()->getChildrenCount(), 1u);
    EXPECT_EQ(scroll->getInnerContainerSize().height, 2000.0f);
    // At its top a 2000 high screen has its container at 664 - 2000 = -1336; scrolling down raises
    // that number towards 0.
    EXPECT_EQ(scroll->getInnerContainerPosition().y, viewHeight - 2000.0f);

    view->resizeScrollView(false, 100.0f);
    EXPECT_EQ(view->getScrollViewPositionTop(), 100.0f);
    view->initScrollViewPositionY(1);  // scrolled further down than the top: it stays
    EXPECT_EQ(view->getScrollViewPositionTop(), 100.0f);
    view->initScrollViewPositionY(0);  // from the top again
    EXPECT_EQ(scroll->getInnerContainerPosition().y, viewHeight - 2000.0f);

    // This puts the container at -1436, 100 below its place at the top. Argument 1 keeps a
    // position further down the screen but brings one past the top back to 0.
    scroll->setInnerContainerPosition(engine::Vec2(0.0f, viewHeight - 2100.0f));  // pulled past it
    view->initScrollViewPositionY(1);
    EXPECT_EQ(view->getScrollViewPositionTop(), 0.0f);
}

TEST_F(MainViewTest, HomeScreenAddedWithoutAFitShowsFromItsTop) {
    setUserInfo(kPlayer);
    MainView* view = openMainView(kPageIndexHome);
    engine::ScrollView* scroll = view->getScrollView();
    engine::Node* screen = view->getCurrentScreen();
    ASSERT_NE(screen, nullptr);
    // The home screen is exactly as high as the view, so its container rests at 0 with nothing to
    // scroll.
    EXPECT_EQ(screen->getContentSize().height, scroll->getViewSize().height);
    EXPECT_EQ(scroll->getInnerContainerPosition().y, 0.0f);
    EXPECT_NE(dynamic_cast<HomeLayer*>(screen), nullptr);
}

TEST_F(MainViewTest, BarsSlideInWithTheNormalLayout) {
    // Step 4 is the first with the normal layout; the next test takes step 3 for the other side of
    // the limit.
    setUserInfo(withTutorialStep(4));
    MainView* view = openMainView(kPageIndexBank);
    EXPECT_FALSE(view->isTutorialLayout());
    // The bar waits below the window at -200 for the first 0.9 seconds and has arrived by 2.0.
    app->step(0.9);
    EXPECT_EQ(view->getBottomBar()->getPositionY(), -200.0f);
    app->step(1.1);
    EXPECT_EQ(view->getBottomBar()->getPosition(), engine::Vec2(0.0f, 0.0f));
    EXPECT_EQ(view->getTopUserInfoLayer()->getPosition(), engine::Vec2(0.0f, 960.0f - 160.0f));
}

TEST_F(MainViewTest, TutorialStepThreeHidesTheBottomBarAndLengthensTheView) {
    setUserInfo(withTutorialStep(3));
    MainView* view = openMainView(kPageIndexBank);
    EXPECT_TRUE(view->isTutorialLayout());
    app->step(3.0);
    EXPECT_EQ(view->getBottomBar()->getPositionY(), -200.0f);
    EXPECT_EQ(view->getScrollView()->getPosition(), engine::Vec2(0.0f, 0.0f));
    // Without the bottom bar the view starts at 0 and gains the 111 units below it: 664 + 111 =
    // 775. Its upper edge stays where it was.
    EXPECT_EQ(view->getScrollView()->getViewSize().height, 960.0f - 185.0f);
    EXPECT_EQ(view->getTopUserInfoLayer()->getPosition(), engine::Vec2(0.0f, 800.0f));
}

TEST_F(MainViewTest, TutorialLayoutEndsWhenAnAnswerBringsTheTutorialsEnd) {
    // A missing tutorial_step (a failed user/main at start-up) reads -1: the tutorial layout.
    setUserInfo(R"({"level":3})");
    MainView* view = openMainView(kPageIndexBank);
    app->step(2.0);
    EXPECT_TRUE(view->isTutorialLayout());
    // Only the stored record changes here and nothing is called on the view, which has to notice
    // the new step by itself within the next second.
    setUserInfo(withTutorialStep(4));
    app->step(1.0);
    EXPECT_FALSE(view->isTutorialLayout());
    EXPECT_EQ(view->getScrollView()->getPosition(), engine::Vec2(0.0f, 111.0f));
    EXPECT_EQ(view->getScrollView()->getViewSize().height, 960.0f - 296.0f);
    // The layout switches first and the bar slides in afterwards, so it gets another second before
    // its position is checked.
    app->step(1.0);
    EXPECT_EQ(view->getBottomBar()->getPosition(), engine::Vec2(0.0f, 0.0f));
}

TEST_F(MainViewTest, HeaderAnimationShowsPictureOneThreeTimesThenTheOthers) {
    setUserInfo(kPlayer);
    MainView* view = openMainView(kPageIndexBank);
    engine::Sprite* header = MainView::getTopAniSprite("image/news/title_%02d.png", 3);
    view->getCanvas()->addChild(header);
    const std::vector<std::string> expected = {
        "image/news/title_01.png", "image/news/title_01.png", "image/news/title_01.png",
        "image/news/title_02.png", "image/news/title_03.png", "image/news/title_01.png"};
    // Pictures change every 0.5 seconds, so sampling starts a quarter second in and stays clear of
    // the changes. One round is 1, 1, 1, 2, 3 and lasts 2.5 seconds; the sixth sample is the start
    // of the next round.
    app->step(0.25);  // between frame changes
    for (const std::string& file : expected) {
        EXPECT_EQ(header->getFile(), file) << app->elapsed();
        app->step(0.5);
    }
    MainView::changeTopAniSprite(header, "image/boss/title_%02d.png", 2);
    app->step(0.25);
    EXPECT_EQ(header->getFile(), "image/boss/title_01.png");
    // Now 1.75 seconds into the new animation, past the three turns of picture 1 that end at 1.5.
    // This holds only if the change starts the round afresh.
    app->step(1.5);
    EXPECT_EQ(header->getFile(), "image/boss/title_02.png");
}

TEST_F(MainViewTest, BoxEnterAniPopsABoxInWithoutAMainScene) {
    app->runScene(engine::Scene::create());
    engine::Sprite* box = engine::Sprite::create();
    app->runningScene()->addChild(box);
    // Starts from nothing, so that the full scale at the end can only come from the animation.
    box->setScale(0.0f);
    MainView::boxEnterAni(box);
    app->step(0.8);
    EXPECT_FLOAT_EQ(box->getScale(), 1.0f);
}

}  // namespace
}  // namespace mainscene
