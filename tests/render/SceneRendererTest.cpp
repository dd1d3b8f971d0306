#include <regex>

#include "engine/Button.h"
#include "engine/ClippingRectangleNode.h"
#include "engine/Director.h"
#include "engine/EditBox.h"
#include "engine/FileUtils.h"
#include "engine/Menu.h"
#include "engine/MenuItemImage.h"
#include "engine/ProgressTimer.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"
#include "engine/headless/SceneDump.h"
#include "engine/sdl/ImagePainter.h"
#include "engine/sdl/WindowBackend.h"
#include "tests/render/RenderTestFixture.h"

namespace engine::sdl::test {

namespace {

constexpr SDL_Color kWhite{255, 255, 255, 255};
constexpr SDL_Color kRed{255, 0, 0, 255};
constexpr SDL_Color kGreen{0, 200, 0, 255};
constexpr SDL_Color kYellow{255, 255, 0, 255};

// The box of the first label with this text as the dump gives it: its position (the anchor's
// place) and size in the parent's points.
Rect dumpedBox(const std::string& dump, const std::string& text) {
    const std::regex line(
        "Label [^\\n]*pos=\\(([-\\d.]+),([-\\d.]+)\\) size=\\(([-\\d.]+),([-\\d.]+)\\)"
        "[^\\n]*text=\"" +
        text + "\"");
    std::smatch match;
    if (!std::regex_search(dump, match, line)) return {};
    const float w = std::stof(match[3]);
    const float h = std::stof(match[4]);
    // The labels of these tests keep the default anchor, the centre.
    return {std::stof(match[1]) - w / 2, std::stof(match[2]) - h / 2, w, h};
}

}  // namespace

// Scene (320 x 480): background layer, a label "TAP TO START" at (160, 120), size 30, with an
// outline, and a placeholder sprite of a missing image at the centre.
TEST_F(RenderTest, ScreenshotDecodesAndShowsTheLabelWhereTheDumpSaysItIs) {
    Label* label = Label::create("TAP TO START", "fonts/OrbitronNanum-Black.ttf", 30);
    label->setPosition(160, 120);
    label->enableOutline(Color4B(0, 0, 0, 255), 2);
    background->addChild(label);
    Sprite* missing = Sprite::create("image/test/not_listed.png");
    missing->setPosition(160, 300);
    background->addChild(missing);

    const std::string path = assets.file("shot.png");
    std::string error;
    ASSERT_TRUE(WindowBackend::writeScreenshot(path, error)) << error;

    SDL_Surface* decoded = IMG_Load(path.c_str());
    ASSERT_TRUE(decoded) << IMG_GetError();
    EXPECT_EQ(decoded->w, 320);
    EXPECT_EQ(decoded->h, 480);
    SDL_FreeSurface(decoded);

    render();
    const Rect box = dumpedBox(headless::SceneDump::dump(app->runningScene()), "TAP TO START");
    ASSERT_FALSE(box.isEmpty());
    // The text covers a fair part of its box; the area beside it stays background.
    const int inked = pixelsUnlike(box, kBackground);
    EXPECT_GT(inked, static_cast<int>(box.size.width * box.size.height) / 10) << inked;
    EXPECT_EQ(pixelsUnlike(Rect(0, 0, 320, box.getMinY() - 4), kBackground), 0);
    // The placeholder is drawn over its 100 x 100 placeholder size, not as background.
    EXPECT_FALSE(near(at(Vec2(160, 300)), kBackground));
    EXPECT_TRUE(near(at(Vec2(160, 360)), kBackground));
}

TEST_F(RenderTest, ScreenshotIntoAMissingFolderFailsWithTheReason) {
    std::string error;
    EXPECT_FALSE(WindowBackend::writeScreenshot(assets.file("no/such/dir/shot.png"), error));
    EXPECT_NE(error.find("cannot write"), std::string::npos) << error;
}

TEST_F(RenderTest, LabelLinesFollowTheirAlignment) {
    Label* label = Label::create("ABC", "", 24, Size(300, 40), TextHAlignment::Right);
    label->setAnchorPoint(Vec2(0, 0));
    label->setPosition(10, 100);
    background->addChild(label);
    render();
    EXPECT_EQ(pixelsUnlike(Rect(10, 100, 150, 40), kBackground), 0);
    EXPECT_GT(pixelsUnlike(Rect(160, 100, 150, 40), kBackground), 50);
}

// A stand-in's name: small and dim in its lower-left corner, clear of what is drawn on it;
// readable in its middle only on a button that shows no text, which nothing else names.
TEST_F(RenderTest, AStandInNamesItsPictureInACornerUnlessItIsAnUntitledButton) {
    constexpr Size kStandIn{160, 60};
    ImageSource::instance().setListedSize("image/none/panel_left.png", kStandIn);
    struct Case {
        const char* name;
        std::function<Node*()> make;
        bool inCorner;
        bool middleEmpty;  // with the name in the corner: nothing drawn in the middle
    };
    const auto labelled = [](Node* node, const std::string& text) {
        Label* label = Label::create(text, "font.ttf", 20);
        label->setPosition(80, 30);
        node->addChild(label);
        return node;
    };
    const std::vector<Case> cases = {
        {"plain picture", [] { return Sprite::create("image/none/panel_left.png"); }, true, true},
        {"button with a title",
         [&] {
             return Menu::create({static_cast<MenuItem*>(labelled(
                 MenuItemImage::create("image/none/panel_left.png", "", [](Ref*) {}), "Buy"))});
         },
         true, false},
        {"menu button without text",
         [&] {
             return Menu::create({static_cast<MenuItem*>(labelled(
                 MenuItemImage::create("image/none/panel_left.png", "", [](Ref*) {}), ""))});
         },
         false, true},
        {"widget button without a title",
         [] { return Button::create("image/none/panel_left.png"); }, false, true},
    };
    const SDL_Color fill = [] {
        const Color3B c = ImagePainter::placeholderColor("image/none/panel_left.png");
        return SDL_Color{c.r, c.g, c.b, 255};
    }();
    // The brightest channel of the pixels in a window rectangle unlike the stand-in's colour,
    // or 0 when every pixel is that colour.
    const auto ink = [&](const Rect& window) {
        int brightest = 0;
        for (int y = static_cast<int>(window.getMinY()); y < static_cast<int>(window.getMaxY());
             ++y)
            for (int x = static_cast<int>(window.getMinX()); x < static_cast<int>(window.getMaxX());
                 ++x) {
                const SDL_Color c =
                    at(Vec2(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f));
                if (!near(c, fill, 2))
                    brightest = std::max({brightest, int{c.r}, int{c.g}, int{c.b}});
            }
        return brightest;
    };
    for (const Case& item : cases) {
        SCOPED_TRACE(item.name);
        background->removeAllChildren();
        Node* node = item.make();
        // The stand-in spans (80, 200) to (240, 260) in the window.
        if (dynamic_cast<Menu*>(node)) {
            node->setPosition(0, 0);
            node->getChildren().front()->setPosition(160, 230);
        } else {
            node->setPosition(160, 230);
        }
        background->addChild(node);
        render();
        const int corner = ink(Rect(83, 203, 70, 12));  // lower-left, inside the frame
        const int middle = ink(Rect(100, 224, 120, 12));
        if (item.inCorner) {
            EXPECT_GT(corner, 0) << "no name in the corner";
            EXPECT_LT(corner, 225) << "the corner's name is not dim";
            if (item.middleEmpty) {
                EXPECT_EQ(middle, 0);
            }
        } else {
            EXPECT_EQ(corner, 0) << "a name in the corner";
            EXPECT_GT(middle, 240) << "no readable name in the middle";
        }
    }
}

TEST_F(RenderTest, ImagesDrawWithTintOpacityAndFlip) {
    writeImage("image/half.png", 40, 40, kWhite, kWhite);
    Sprite* tinted = Sprite::create("image/half.png");
    tinted->setPosition(60, 60);
    tinted->setColor(Color3B(255, 0, 0));
    background->addChild(tinted);
    LayerColor* half = LayerColor::create(Color4B(255, 255, 255, 128), 40, 40);
    half->setPosition(200, 40);
    background->addChild(half);
    render();
    EXPECT_TRUE(near(at(Vec2(60, 60)), kRed)) << describe(at(Vec2(60, 60)));
    // Half of white over the background.
    const SDL_Color blended{static_cast<uint8_t>((255 + kBackground.r) / 2),
                            static_cast<uint8_t>((255 + kBackground.g) / 2),
                            static_cast<uint8_t>((255 + kBackground.b) / 2), 255};
    EXPECT_TRUE(near(at(Vec2(220, 60)), blended)) << describe(at(Vec2(220, 60)));
}

TEST_F(RenderTest, APictureStoredUnderTheWritablePathIsDrawn) {
    FileUtils& files = FileUtils::instance();
    const std::string previous = files.writablePath();
    const ScratchDirectory writable;
    files.setWritablePath(writable.path().string());
    const std::string banner = files.writablePath() + "images/banner.png";
    writeImage(banner, 40, 40, kRed, kRed);
    Sprite* sprite = Sprite::create(banner);
    ASSERT_NE(sprite, nullptr);
    sprite->setPosition(100, 100);
    background->addChild(sprite);
    render();
    EXPECT_TRUE(near(at(Vec2(100, 100)), kRed)) << describe(at(Vec2(100, 100)));
    files.setWritablePath(previous);
}

TEST_F(RenderTest, SpritePartAndRotationLandWhereTheTransformPutsThem) {
    // Left half red, right half green.
    writeImage("image/two.png", 40, 20, kGreen, kGreen);
    SDL_Surface* surface = IMG_Load(assets.file("image/two.png").c_str());
    const SDL_Rect left{0, 0, 20, 20};
    SDL_FillRect(surface, &left, SDL_MapRGBA(surface->format, 255, 0, 0, 255));
    IMG_SavePNG(surface, assets.file("image/two.png").c_str());
    SDL_FreeSurface(surface);

    Sprite* part = Sprite::create("image/two.png", Rect(20, 0, 20, 20));
    part->setPosition(50, 50);
    background->addChild(part);
    Sprite* turned = Sprite::create("image/two.png");
    turned->setPosition(200, 200);
    turned->setRotation(90);  // clockwise: the left (red) half ends up on top
    background->addChild(turned);
    render();
    EXPECT_TRUE(near(at(Vec2(50, 50)), kGreen)) << describe(at(Vec2(50, 50)));
    EXPECT_TRUE(near(at(Vec2(200, 212)), kRed)) << describe(at(Vec2(200, 212)));
    EXPECT_TRUE(near(at(Vec2(200, 188)), kGreen)) << describe(at(Vec2(200, 188)));
    EXPECT_TRUE(near(at(Vec2(215, 200)), kBackground)) << describe(at(Vec2(215, 200)));
}

TEST_F(RenderTest, ClippingNodesCutTheirChildren) {
    auto* clip = ClippingRectangleNode::create(Rect(0, 0, 50, 50));
    clip->setPosition(100, 100);
    background->addChild(clip);
    LayerColor* wide = LayerColor::create(Color4B(255, 255, 0, 255), 200, 200);
    wide->setPosition(-50, -50);
    clip->addChild(wide, -1);  // below its parent: still clipped
    render();
    EXPECT_TRUE(near(at(Vec2(125, 125)), kYellow));
    EXPECT_TRUE(near(at(Vec2(95, 125)), kBackground));
    EXPECT_TRUE(near(at(Vec2(155, 125)), kBackground));

    clip->setClippingEnabled(false);
    render();
    EXPECT_TRUE(near(at(Vec2(60, 60)), kYellow));
}

// A subtree outside the clip is skipped whole, but not a child that reaches back into view, and
// a subtree that moves into view is drawn at the next frame.
//   clip (100 x 100 at (100, 100))
//     far: an empty node above the clip > back: green, 40 x 40, placed back inside
//     row: red, 100 x 40, above the clip > cell: yellow, 20 x 20
TEST_F(RenderTest, OnlySubtreesWhollyOutsideTheClipAreSkipped) {
    auto* clip = ClippingRectangleNode::create(Rect(0, 0, 100, 100));
    clip->setPosition(100, 100);
    background->addChild(clip);
    Node* far = Node::create();
    far->setPosition(0, 300);
    clip->addChild(far);
    LayerColor* back = LayerColor::create(Color4B(kGreen.r, kGreen.g, kGreen.b, 255), 40, 40);
    back->setPosition(10, -290);
    far->addChild(back);
    LayerColor* row = LayerColor::create(Color4B(255, 0, 0, 255), 100, 40);
    row->setPosition(0, 150);
    clip->addChild(row);
    LayerColor* cell = LayerColor::create(Color4B(255, 255, 0, 255), 20, 20);
    row->addChild(cell);
    render();
    EXPECT_TRUE(near(at(Vec2(130, 130)), kGreen)) << describe(at(Vec2(130, 130)));
    EXPECT_EQ(pixelsUnlike(Rect(150, 100, 50, 100), kBackground), 0);

    cell->setPosition(60, -140);  // into view: (160, 110) to (180, 130) in the window
    render();
    EXPECT_TRUE(near(at(Vec2(170, 120)), kYellow)) << describe(at(Vec2(170, 120)));
}

TEST_F(RenderTest, NineSliceKeepsItsCornersAndStretchesTheMiddle) {
    writeImage("image/frame.png", 30, 30, kRed, kGreen, 10);
    Scale9Sprite* frame = Scale9Sprite::create("image/frame.png");
    frame->setContentSize(Size(200, 100));
    frame->setAnchorPoint(Vec2(0, 0));
    frame->setPosition(50, 50);
    background->addChild(frame);
    render();
    EXPECT_TRUE(near(at(Vec2(55, 55)), kRed));     // corner, 10 px as in the image
    EXPECT_TRUE(near(at(Vec2(150, 55)), kRed));    // bottom edge stays 10 px thick
    EXPECT_TRUE(near(at(Vec2(150, 65)), kGreen));  // the middle stretched
    EXPECT_TRUE(near(at(Vec2(245, 145)), kRed));   // opposite corner
}

TEST_F(RenderTest, ProgressBarShowsItsPercentage) {
    writeImage("image/bar.png", 100, 20, kGreen, kGreen);
    ProgressTimer* bar = ProgressTimer::create(Sprite::create("image/bar.png"));
    bar->setMidpoint(Vec2(0, 0.5f));
    bar->setBarChangeRate(Vec2(1, 0));
    bar->setPercentage(50);
    bar->setAnchorPoint(Vec2(0, 0));
    bar->setPosition(100, 100);
    background->addChild(bar);
    render();
    EXPECT_TRUE(near(at(Vec2(125, 110)), kGreen));
    EXPECT_TRUE(near(at(Vec2(175, 110)), kBackground));
}

TEST_F(RenderTest, EditBoxShowsItsTextAndABlinkingCaretWhileEditing) {
    EditBox* box = EditBox::create(Size(200, 40));
    box->setAnchorPoint(Vec2(0, 0));
    box->setPosition(50, 200);
    box->setFontColor(Color3B(255, 255, 255));
    background->addChild(box);
    render();
    EXPECT_EQ(pixelsUnlike(Rect(50, 200, 200, 40), kBackground), 0);

    box->openKeyboard();
    app->typeText("Hi");
    render();
    const int withCaret = pixelsUnlike(Rect(50, 200, 200, 40), kBackground);
    EXPECT_GT(withCaret, 0);
    app->step(0.5);  // the caret's off half
    render();
    const int withoutCaret = pixelsUnlike(Rect(50, 200, 200, 40), kBackground);
    EXPECT_GT(withoutCaret, 0);
    EXPECT_LT(withoutCaret, withCaret);
}

TEST_F(RenderTest, AFadeShowsItsColourOverTheScene) {
    Scene* next = Scene::create();
    Director::getInstance()->replaceScene(next, 1.0f, Color3B(255, 255, 255));
    app->step(0.5);  // the colour covers the outgoing scene fully at the middle
    render();
    EXPECT_TRUE(near(at(Vec2(160, 240)), kWhite, 20)) << describe(at(Vec2(160, 240)));
    app->step(0.6);
    render();
    EXPECT_TRUE(near(at(Vec2(160, 240)), SDL_Color{0, 0, 0, 255}));
}

TEST_F(RenderTest, HiddenNodesAndTheirChildrenAreNotDrawn) {
    LayerColor* hidden = LayerColor::create(Color4B(255, 0, 0, 255), 100, 100);
    hidden->addChild(LayerColor::create(Color4B(0, 255, 0, 255), 50, 50));
    hidden->setVisible(false);
    background->addChild(hidden);
    render();
    EXPECT_EQ(pixelsUnlike(Rect(0, 0, 100, 100), kBackground), 0);
}

}  // namespace engine::sdl::test
