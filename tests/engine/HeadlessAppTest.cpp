/*
 * Runs a small scene in HeadlessApp and checks the tools a test uses to drive and inspect it: taps
 * and drags, searches, the text dump and the clock. Taps by text consider only labels that are
 * shown, while the searches by text, tag, type and name also reach hidden nodes. The dump walks
 * the visible nodes and gives each its own values and its rectangle in the window. Misuse, such as
 * tapping a text that is not shown, throws a DriverError.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/Button.h"
#include "engine/ClippingRectangleNode.h"
#include "engine/ImageSource.h"
#include "engine/Label.h"
#include "engine/LayerColor.h"
#include "engine/Menu.h"
#include "engine/MenuItemImage.h"
#include "engine/Scene.h"
#include "engine/headless/DriverError.h"
#include "engine/headless/HeadlessApp.h"
#include "engine/headless/SceneDump.h"

namespace engine::test {
namespace {

using headless::DriverError;
using headless::HeadlessApp;

// scene
//   LayerColor black, tag 7777
//     Menu
//       MenuItemImage "btn.png" / "btn_on.png" at (320, 300), tag 1
//         Label "Buy"
//     Button "ok.png" at (320, 600), tag 2, title "Sell"
//     Label "Hidden", hidden
class HeadlessAppTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The image source is shared between tests, so it is reset here and in TearDown. The sizes
        // listed next give the button images their dimensions, on which the touch areas and the
        // dump's rectangles depend.
        ImageSource::instance().reset();
        ImageSource::instance().setListedSize("btn.png", {200, 80});
        ImageSource::instance().setListedSize("ok.png", {160, 60});
        Scene* scene = Scene::create();
        LayerColor* root = LayerColor::create(Color4B(0, 0, 0, 255));
        scene->addChild(root, 0, 7777);

        MenuItemImage* buy =
            MenuItemImage::create("btn.png", "btn_on.png", [this](Ref*) { ++bought; });
        buy->setTag(1);
        buy->setPosition(320, 300);
        Label* caption = Label::create("Buy", "font.ttf", 20);
        // The middle of the 200 x 80 item, in the item's own coordinates.
        caption->setPosition(100, 40);
        buy->addChild(caption);
        root->addChild(Menu::create({buy}));

        Button* sell = Button::create("ok.png");
        sell->setTag(2);
        sell->setPosition(320, 600);
        sell->setTitleText("Sell");
        sell->addClickEventListener([this](Ref*) { ++sold; });
        root->addChild(sell);

        Label* hidden = Label::create("Hidden", "font.ttf", 20);
        hidden->setVisible(false);
        root->addChild(hidden);

        app.runScene(scene);
    }
    void TearDown() override { ImageSource::instance().reset(); }

    HeadlessApp app{Size(640, 960)};
    int bought = 0;
    int sold = 0;
};

TEST_F(HeadlessAppTest, TapsByVisibleText) {
    EXPECT_TRUE(app.tapText("Buy"));
    EXPECT_TRUE(app.tapText("Sell"));
    EXPECT_EQ(bought, 1);
    EXPECT_EQ(sold, 1);

    // The message lists the texts that could have been tapped; "Hidden" is missing from that list
    // because its label is not visible.
    try {
        app.tapText("Hidden");
        FAIL() << "a hidden text was tapped";
    } catch (const DriverError& error) {
        EXPECT_EQ(std::string(error.what()),
                  "tapText: no label shows \"Hidden\" in the running scene; texts shown: "
                  "\"Buy\", \"Sell\"");
    }
    // The whole text must match; a part of "Buy" is not enough.
    EXPECT_THROW(app.tapText("Bu"), DriverError);
}

TEST_F(HeadlessAppTest, DumpShowsVisibleNodesIndentedByDepth) {
    // Rectangles add up from parent to child. The item of 200 x 80 centred at (320,300) starts at
    // (220,260); its label of 30 x 24, centred at (100,40) inside it, starts at 220 + 100 - 15 =
    // 305 and 260 + 40 - 12 = 288. The hidden label has no line, nor has the item's "btn_on.png"
    // image.
    EXPECT_EQ(
        app.dump(),
        "Scene tag=-1 z=0 pos=(0,0) size=(640,960) at=(0,0,640,960)\n"
        "  LayerColor tag=7777 z=0 pos=(0,0) size=(640,960) at=(0,0,640,960) "
        "color=rgba(0,0,0,255)\n"
        "    Menu tag=-1 z=0 pos=(0,0) size=(640,960) at=(0,0,640,960)\n"
        "      MenuItemImage tag=1 z=0 pos=(320,300) size=(200,80) at=(220,260,200,80)\n"
        "        Sprite tag=-1 z=0 pos=(0,0) size=(200,80) at=(220,260,200,80) image=\"btn.png\"\n"
        "        Label tag=-1 z=0 pos=(100,40) size=(30,24) at=(305,288,30,24) text=\"Buy\"\n"
        "    Button tag=2 z=0 pos=(320,600) size=(160,60) at=(240,570,160,60)\n"
        "      Sprite tag=-1 z=-2 pos=(80,30) size=(160,60) at=(240,570,160,60) image=\"ok.png\"\n"
        "      Label tag=-1 z=-1 pos=(80,30) size=(48,28.8) at=(296,585.6,48,28.8) "
        "text=\"Sell\"\n");
}

// Scaled, clipped and see-through: the window rectangle takes every ancestor's transform in.
TEST_F(HeadlessAppTest, DumpPlacesEachNodeInTheWindowWithItsClipAndOpacity) {
    Scene* scene = Scene::create();
    ClippingRectangleNode* clip = ClippingRectangleNode::create(Rect(10, 20, 100, 50));
    clip->setPosition(100, 200);
    clip->setScale(2.0f);
    scene->addChild(clip);
    Label* faint = Label::create("Faint", "font.ttf", 20);
    faint->setAnchorPoint(Vec2(0, 0));
    faint->setPosition(5, 5);
    faint->setOpacity(0);
    clip->addChild(faint);
    app.runScene(scene);
    app.stepFrames(1);

    const std::string dump = app.dump();
    // The clip rectangle is scaled by 2 and then moved by the node's position: 100 + 2 * 10 = 120
    // and 200 + 2 * 20 = 240, with a size of 200 x 100.
    EXPECT_NE(dump.find("ClippingRectangleNode tag=-1 z=0 pos=(100,200) size=(0,0) "
                        "at=(100,200,0,0) clip=(120,240,200,100)\n"),
              std::string::npos)
        << dump;
    // The label lies at 100 + 2 * 5 = 110 and 200 + 2 * 5 = 210 with its size doubled, and the
    // clip does not cut this rectangle. An opacity of 0 is reported, but unlike setVisible(false)
    // it does not remove the node from the dump.
    EXPECT_NE(dump.find("at=(110,210,100,48) opacity=0 text=\"Faint\""), std::string::npos) << dump;
}

TEST_F(HeadlessAppTest, FindsByTextTagTypeAndName) {
    EXPECT_EQ(app.findByText("Hidden").size(), 1u);
    EXPECT_EQ(app.findShownText("Hidden"), nullptr);
    ASSERT_EQ(app.findByTag(2).size(), 1u);
    EXPECT_EQ(app.findByTag(2).front(), app.findByType<Button>().front());
    // The three are the caption "Buy", the label the button made for its title "Sell", and the
    // hidden one.
    EXPECT_EQ(app.findByType<Label>().size(), 3u);
    app.findByTag(1).front()->setName("buy");
    EXPECT_EQ(app.findByName("buy"), app.findByTag(1));
    EXPECT_TRUE(app.findByName("nobody").empty());
}

TEST_F(HeadlessAppTest, ClockMovesInWholeFramesThatAddUp) {
    int ticks = 0;
    app.runningScene()->scheduleOnce([&](float) { ++ticks; }, 1.0f, "once");
    // Together the two steps make 1.02 s, which is 61.2 frames of 1/60 s, so 61 whole frames have
    // run. The first step alone stays below the 60 frames that the one-second schedule needs.
    app.step(0.98);
    EXPECT_EQ(ticks, 0);
    app.step(0.04);
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(app.director().getFrameCount(), 61u);

    // Each step is 0.6 of a frame, so the remainder has to carry over between calls. The total of
    // 2.02 s is 121.2 frames, of which 121 have run.
    for (int i = 0; i < 100; ++i) app.step(0.01);  // 1 s in steps shorter than a frame
    EXPECT_EQ(app.director().getFrameCount(), 121u);
    // Elapsed time may trail the time asked for by the unfinished frame: 121 frames are about
    // 2.017 s, within the half frame allowed here.
    EXPECT_NEAR(app.elapsed(), 2.02, 1.0 / 120);
}

TEST_F(HeadlessAppTest, TouchesGoThroughTheRealDispatcher) {
    // The result tells whether a node claimed the touch. The menu and the colour layer cover this
    // point but do not claim it.
    EXPECT_FALSE(app.tapAt({10, 10}));  // nothing there
    // The button reaches from y 570 to 630, so a drag ending at 610 is still on it and counts as a
    // click.
    EXPECT_TRUE(app.drag({320, 600}, {320, 610}, 2));
    EXPECT_EQ(sold, 1);
    EXPECT_THROW(app.tap(nullptr), DriverError);
    EXPECT_EQ(app.director().getEventDispatcher().activeTouchCount(), 0u);
}

}  // namespace
}  // namespace engine::test
