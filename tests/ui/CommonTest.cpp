/*
 * Runs the root layer Common in a headless application and checks how its canvas fits various
 * windows, how its dialogs open, answer and close, and which scenes can show the store's alerts. A
 * test sets the platform, language and safe area before it creates the root, since these are read
 * while the root or a dialog is being built. Tests that tap a dialog first step one second, past
 * the 0.8 s pop-in, and later 0.2 s, past the 0.1 s closing.
 */
#include "ui/Common.h"

#include <gtest/gtest.h>

#include <string>

#include "core/GameData.h"
#include "core/VtLangHandler.h"
#include "engine/Application.h"
#include "engine/Button.h"
#include "engine/FileUtils.h"
#include "engine/ImageSource.h"
#include "engine/Label.h"
#include "engine/Scene.h"
#include "engine/headless/HeadlessApp.h"

namespace {

using engine::Application;
using engine::Rect;
using engine::Size;
using engine::Vec2;
using engine::headless::HeadlessApp;

// A scene whose root layer is a plain Common, as every scene of the game has one.
Common* runCommonScene(HeadlessApp& app) {
    engine::Scene* scene = engine::Scene::create();
    Common* root = Common::create();
    // The tag is what the lookup of the root layer goes by; under another tag the store's alerts
    // would not find this layer.
    scene->addChild(root, 0, kRootLayerTag);
    app.runScene(scene);
    return root;
}

void useSampleTables() {
    // The root is changed first and the tables dropped after it, so that the next lookup reads the
    // sample texts. Call this before opening a dialog, because button texts are looked up at that
    // moment.
    engine::FileUtils::instance().setAssetRoot(std::string(GAME_TEST_FIXTURES) + "/lang/sample");
    VtLangHandler::unload();
}

class CommonTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_savedRoot = engine::FileUtils::instance().assetRoot();
        engine::ImageSource::instance().setListedSize("image/common/pop_box2.png", {600, 620});
        engine::ImageSource::instance().setListedSize("image/common/btn_02.png", {180, 70});
        engine::ImageSource::instance().setListedSize("image/common/btn_02_on.png", {180, 70});
    }
    void TearDown() override {
        // The asset root, language, platform and image sizes belong to process-wide objects, so
        // whatever a test changed has to be put back or it would carry over into the next one.
        engine::FileUtils::instance().setAssetRoot(m_savedRoot);
        VtLangHandler::unload();
        Application::instance().setLanguage(engine::Language::English);
        Application::instance().setTargetPlatform(engine::TargetPlatform::Desktop);
        engine::ImageSource::instance().reset();
    }

private:
    std::string m_savedRoot;
};

TEST_F(CommonTest, CanvasIsSixHundredFortyWideScaledIntoTheSafeAreaAndCentredInIt) {
    // The scale is the safe width over 640 and the height is what that scale leaves room for. In
    // the first case 1080 / 640 = 1.6875 and 1920 * 640 / 1080 = 1137.8, rounded to 1138.
    const struct {
        Size window;
        Rect safeArea;
        int height;
        float scale;
    } cases[] = {
        // A notch and a bar take 40 and 20 points: the canvas centres in what is left.
        {{1080, 1980}, {0, 20, 1080, 1920}, 1138, 1.6875f},
        {{1080, 2160}, {0, 0, 1080, 2160}, 1280, 1.6875f},
        {{720, 1280}, {0, 0, 720, 1280}, 1138, 1.125f},
        {{1080, 2340}, {0, 0, 1080, 2340}, 1387, 1.6875f},
    };
    for (const auto& c : cases) {
        HeadlessApp app(c.window);
        // The root reads the safe area once, while it is created, so it must be set before
        // runCommonScene.
        app.director().setSafeArea(c.safeArea);
        Common* root = runCommonScene(app);
        EXPECT_EQ(root->getCanvasWidth(), 640);
        EXPECT_EQ(root->getCanvasHeight(), c.height) << c.safeArea.size.height;
        EXPECT_FLOAT_EQ(root->getCanvasScale(), c.scale);
        EXPECT_EQ(root->getCanvas()->getPosition(), c.safeArea.getCenter());
        EXPECT_EQ(root->getCanvas()->getContentSize(), Size(640, c.height));
        EXPECT_FLOAT_EQ(GameData::getInstance()->m_canvasWidth, 640.0f);
        EXPECT_FLOAT_EQ(GameData::getInstance()->m_canvasHeight, static_cast<float>(c.height));
        // The canvas's top left corner lands on the safe area's.
        const Vec2 topLeft = root->getCanvas()->convertToWorldSpace(Vec2(0, c.height));
        // The half point of tolerance absorbs the rounded height: 1387 * 1.6875 is 2340.56 for an
        // area 2340 high, which puts the top edge 0.28 too high.
        EXPECT_NEAR(topLeft.x, c.safeArea.getMinX(), 0.5f);
        EXPECT_NEAR(topLeft.y, c.safeArea.getMaxY(), 0.5f);
    }
}

TEST_F(CommonTest, OnATabletTheCanvasStaysNineHundredSixtyHighInTheWindowCentre) {
    Application::instance().setTargetPlatform(engine::TargetPlatform::Tablet);
    HeadlessApp app({768, 1024});
    // The safe area is made shorter than the window to show that a tablet ignores it: following it
    // would put the centre at y 500 instead of 512.
    app.director().setSafeArea(Rect(0, 0, 768, 1000));
    Common* root = runCommonScene(app);
    EXPECT_EQ(root->getCanvasHeight(), 960);
    EXPECT_FLOAT_EQ(root->getCanvasScale(), 1024.0f / 960.0f);
    EXPECT_EQ(root->getCanvas()->getPosition(), Vec2(384, 512));
}

TEST_F(CommonTest, TwoQuickTapsOnTheAlertButtonCloseItOnce) {
    HeadlessApp app({720, 1280});
    Common* root = runCommonScene(app);
    int closed = 0;
    root->alertMessage(
        "Title", "Message", [&] { ++closed; }, "Done");
    app.step(1.0);
    ASSERT_TRUE(app.findShownText("Done"));
    app.tapText("Done");
    // The dialog is still on the canvas while it shrinks, so its button can be found and tapped
    // again, but the first tap has disabled it.
    app.tapAt(engine::headless::NodeFinder::centreOf(app.findByText("Done").front()));
    EXPECT_EQ(closed, 1);
    app.step(0.2);
    EXPECT_TRUE(app.findByText("Message").empty());
    EXPECT_EQ(closed, 1);
}

TEST_F(CommonTest, ATouchBesideTheBoxReachesNothingBeneathTheAlert) {
    HeadlessApp app({720, 1280});
    Common* root = runCommonScene(app);
    int beneath = 0;
    engine::Button* below = engine::Button::create();
    below->setContentSize(Size(200, 80));
    below->setPosition(320, 100);
    below->addClickEventListener([&](engine::Ref*) { ++beneath; });
    root->getCanvas()->addChild(below);
    // This tap, before the alert opens, proves that the button can be reached at this spot;
    // without it, an unchanged count later would prove nothing.
    app.tap(below);
    ASSERT_EQ(beneath, 1);

    bool closed = false;
    root->alertMessage("Title", "Message", [&] { closed = true; });
    app.step(1.0);
    app.tap(below);
    // A point near the window's top left corner, well outside the box: it must not close the alert
    // either.
    app.tapAt(Vec2(5, 1275));
    EXPECT_EQ(beneath, 1);
    EXPECT_FALSE(closed);
    ASSERT_TRUE(app.findShownText("OK"));
}

TEST_F(CommonTest, EmptyButtonTextsShowTheLocalisedOkAndCancel) {
    useSampleTables();
    HeadlessApp app({720, 1280});
    Common* root = runCommonScene(app);
    root->alertMessage("Notice", "Saved");
    root->alertConfirm("Question", "Leave?");
    app.step(1.0);
    // Two, because the alert and the confirm are open together and each has an OK button; only the
    // confirm adds a Cancel.
    EXPECT_EQ(app.findByText("Okay").size(), 2u);
    EXPECT_EQ(app.findByText("Not now").size(), 1u);
    EXPECT_TRUE(app.findByText("OK").empty());
}

TEST_F(CommonTest, ConfirmAnswersOnceAndAnEmptyCallbackStillCloses) {
    HeadlessApp app({720, 1280});
    Common* root = runCommonScene(app);
    std::vector<bool> answers;
    root->alertConfirm(
        "Question", "Leave?", [&](bool ok) { answers.push_back(ok); }, "Leave", "Stay");
    app.step(1.0);
    app.tapText("Leave");
    // The other button, tapped while the confirm closes, answers nothing more.
    app.tapAt(engine::headless::NodeFinder::centreOf(app.findByText("Stay").front()));
    app.step(0.2);
    EXPECT_EQ(answers, std::vector<bool>{true});
    EXPECT_TRUE(app.findByText("Leave?").empty());

    // No button texts are given here, so the tap below goes by the default "Cancel".
    root->alertConfirm("Question", "Again?", [&](bool ok) { answers.push_back(ok); });
    app.step(1.0);
    app.tapText("Cancel");
    app.step(0.2);
    EXPECT_EQ(answers, (std::vector<bool>{true, false}));

    // Neither dialog gets a callback, so both have to close on the tap alone.
    root->alertConfirm("Question", "Silent?");
    root->alertMessage("Title", "Quiet");
    app.step(1.0);
    app.tapText("OK");  // the alert, drawn above the confirm, takes the tap first
    app.step(0.2);
    EXPECT_TRUE(app.findByText("Quiet").empty());
    app.tapText("OK");
    app.step(0.2);
    EXPECT_TRUE(app.findByText("Silent?").empty());
}

TEST_F(CommonTest, DialogTextsUseTheTextFontOfTheDeviceLanguage) {
    // Korean has a font of its own; Japanese stands for the languages that share the other one
    // with English.
    for (auto [language, font] :
         {std::pair{engine::Language::Korean, "fonts/NanumGothicExtraBold.ttf"},
          std::pair{engine::Language::English, "fonts/OrbitronNanum-Black.ttf"},
          std::pair{engine::Language::Japanese, "fonts/OrbitronNanum-Black.ttf"}}) {
        Application::instance().setLanguage(language);
        HeadlessApp app({720, 1280});
        Common* root = runCommonScene(app);
        root->alertMessage("Title", "Message", {}, "Close");
        for (const char* text : {"Title", "Message", "Close"}) {
            auto* label = dynamic_cast<engine::Label*>(app.findByText(text).front());
            ASSERT_NE(label, nullptr);
            EXPECT_EQ(label->getFontFile(), font) << text;
        }
    }
    EXPECT_STREQ(kNumberFont, "fonts/Orbitron-Black.ttf");
}

TEST_F(CommonTest, StoreAlertsNeedARunningRootLayer) {
    HeadlessApp app({720, 1280});
    app.runScene(engine::Scene::create());
    // No Common is in this scene, so nothing can show the alert. The result is true when no alert
    // appeared and false, below, when one did.
    EXPECT_TRUE(GameData::alertFailHttpRequest());
    EXPECT_TRUE(app.findByText("Network Error").empty());

    runCommonScene(app);
    app.step(0.1);
    EXPECT_FALSE(GameData::alertFailHttpRequest());
    EXPECT_EQ(app.findByText("Network Error").size(), 1u);
    // One match although "Network Error" is shown too, so the search compares whole texts.
    EXPECT_EQ(app.findByText("Error").size(), 1u);
}

TEST_F(CommonTest, GetCPIsTheCentreOfTheContent) {
    engine::Node* node = engine::Node::create();
    node->setContentSize(Size(300, 120));
    // The anchor is moved to a corner to show that only the content size counts: 300 / 2 and 120 /
    // 2.
    node->setAnchorPoint(Vec2(0, 0));
    EXPECT_EQ(Common::getCP(node), Vec2(150, 60));
}

}  // namespace
