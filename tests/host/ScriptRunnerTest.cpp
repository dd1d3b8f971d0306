/*
 * Plays short scripts against a small scene on a headless host and checks what the taps, typing,
 * drags and dumps did to it. The fixture builds the scene on request, with counters behind its
 * buttons, and play() parses a text and runs it, handing back the error of the failed step. Host,
 * scene and output stream last for a whole test, so a second play carries on from the state the
 * first one left.
 */
#include "host/ScriptRunner.h"

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "core/VtLangHandler.h"
#include "engine/Button.h"
#include "engine/EditBox.h"
#include "engine/FileUtils.h"
#include "engine/ImageSource.h"
#include "engine/Scene.h"
#include "engine/ScrollView.h"
#include "host/HeadlessHost.h"
#include "host/Script.h"
#include "ui/Common.h"

namespace {

// A window half the design size, so canvas units and window points differ by a factor of two.
//
// scene
//   Common root, tag 7777 (canvas 640 units wide, scale 0.5)
//     canvas
//       Button "ok.png" 160 x 60 at (320, 600), title "Sell"
//       Button "ok.png" at (320, 200), title "Buy", hidden
//       EditBox 300 x 50 at (320, 400), only when the test asks for it
//       ScrollView 640 x 600 at (0, 0), only when the test asks for it
//         container 640 x 900: "Buy" at y 750, 450 and 150, the last below the view
class ScriptRunnerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::ImageSource::instance().reset();
        // Gives the button image a size by name, so that the buttons have an area to hit. The
        // reset before it clears what earlier tests set in the shared image source.
        engine::ImageSource::instance().setListedSize("ok.png", {160, 60});
    }

    void buildScene(bool withEditBox, bool withList = false) {
        engine::Scene* scene = engine::Scene::create();
        Common* root = Common::create();
        scene->addChild(root, 0, kRootLayerTag);
        root->getCanvas()->addChild(button("Sell", {320, 600}, [this] { ++sold; }));
        engine::Button* hidden = button("Buy", {320, 200}, [this] { ++bought; });
        // Hidden but still in the tree, so the tests can tell "not there for the player" from "not
        // there at all".
        hidden->setVisible(false);
        root->getCanvas()->addChild(hidden);
        if (withEditBox) {
            box = engine::EditBox::create({300, 50});
            box->setPosition(320, 400);
            root->getCanvas()->addChild(box);
        }
        if (withList) root->getCanvas()->addChild(list());
        host.app().runScene(scene);
    }

    static engine::Button* button(const std::string& title, engine::Vec2 at,
                                  std::function<void()> onClick) {
        engine::Button* made = engine::Button::create("ok.png");
        made->setTitleText(title);
        made->setPosition(at);
        // The listener keeps its own copy of onClick, since the parameter is gone once this
        // function returns.
        made->addClickEventListener([onClick](engine::Ref*) { onClick(); });
        return made;
    }

    engine::ScrollView* list() {
        engine::ScrollView* view = engine::ScrollView::create();
        view->setViewSize({640, 600});
        view->setInnerContainerSize({640, 900});
        for (int row = 0; row < 3; ++row) {
            // The row number is captured by value, so each button reports its own row, 0 for the
            // topmost.
            view->getInnerContainer()->addChild(button("Buy", {320, 750.0f - 300.0f * row},
                                                       [this, row] { boughtRows.push_back(row); }));
        }
        // The view is 600 high and the container 900, so at the top it shows container y 300 to
        // 900: the rows at 750 and 450, but not the one at 150.
        view->jumpToTop();
        return view;
    }

    // Plays the script's text; the error of the step that could not be done, or "".
    std::string play(const std::string& text) {
        std::string error;
        const auto script = Script::parse(text, error);
        // A gtest ASSERT returns nothing and so cannot stand in a function that returns a string;
        // hence the EXPECT and the separate return.
        EXPECT_TRUE(script) << error;
        if (!script) return error;
        // A new runner for each play, on the same host and the same output.
        ScriptRunner runner(host, out);
        return runner.run(*script, error) ? "" : error;
    }

    HeadlessHost host{engine::Size(320, 480)};
    std::ostringstream out;
    // Borrowed: the box hangs in the canvas. Stays null unless buildScene is asked for an edit
    // box.
    engine::EditBox* box = nullptr;
    int sold = 0;
    int bought = 0;
    std::vector<int> boughtRows;
};

TEST_F(ScriptRunnerTest, TapsByTextAndByCanvasPoint) {
    buildScene(false);
    EXPECT_EQ(play("tap Sell\ntap-at 320 600\ntap-at 320 700\n"), "");
    // Three taps but two sales: the button is 60 high at y 600, so the tap at y 700 misses it, and
    // a miss is not an error.
    EXPECT_EQ(sold, 2);
}

TEST_F(ScriptRunnerTest, ATextThatIsNotShownEndsThePlayNamingItAndWhatIsShown) {
    buildScene(false);
    const std::string error =
        play("tap Sell\n# hidden, so a player cannot tap it\ntap Buy\ntap Sell");
    EXPECT_EQ(error, "line 3: tap \"Buy\": no visible node shows \"Buy\"; texts shown: \"Sell\"");
    EXPECT_EQ(sold, 1) << "nothing after the failed step is played";
    EXPECT_EQ(bought, 0);
}

TEST_F(ScriptRunnerTest, ExpectPassesOnAShownTextAndOtherwiseSaysWhatIsShown) {
    buildScene(false);
    EXPECT_EQ(play("expect Sell\n"), "");
    EXPECT_EQ(play("expect Sell\nexpect Buy\ntap Sell\n"),
              "line 2: expect \"Buy\": no visible node shows \"Buy\"; texts shown: \"Sell\"");
    EXPECT_EQ(sold, 0) << "nothing after the failed expect is played";
    EXPECT_NE(play("expect Sel").find("no visible node shows \"Sel\""), std::string::npos)
        << "the whole text, not a part";
}

TEST_F(ScriptRunnerTest, TapWithANumberTakesThatNodeInTheDumpsOrderAndADragScrolls) {
    buildScene(false, true);
    // Two rows show in the view; the third is below it until the list is dragged up.
    EXPECT_EQ(play("tap Buy #2\ntap Buy #1\n"), "");
    // Number 2 is tapped first and gives row 1, then number 1 gives row 0. The hidden "Buy" of the
    // canvas takes no number.
    EXPECT_EQ(boughtRows, (std::vector<int>{1, 0}));
    EXPECT_EQ(play("tap Buy #3"), "line 1: tap \"Buy\" #3: 2 visible nodes show \"Buy\", not 3");
    // Dragging from y 50 to 350 moves the container up by 300, so the view now shows container y 0
    // to 600. Row 0 has left it, and number 2 is now row 2. The wait lets a second pass before the
    // tap.
    EXPECT_EQ(play("drag 320 50 320 350\nwait 1\ntap Buy #2\n"), "");
    EXPECT_EQ(boughtRows, (std::vector<int>{1, 0, 2}));
    EXPECT_EQ(sold, 0);
}

// A key step looks for the key's text: the table's when a language file is there (the fixture
// names "Sell" sell_caption), the key itself when none is.
TEST_F(ScriptRunnerTest, KeyStepsLookForTheTextOfTheirKeys) {
    const std::string savedRoot = engine::FileUtils::instance().assetRoot();
    buildScene(false);
    // Each change of the root is followed by an unload, or lookups would go on using the table
    // already in memory. The checks are EXPECTs, so a failure still reaches the lines at the end
    // that restore the root.
    engine::FileUtils::instance().setAssetRoot(std::string(GAME_TEST_FIXTURES) + "/lang/keyed");
    VtLangHandler::unload();
    EXPECT_EQ(play("tap-key sell_caption\nexpect-key {sell_caption}\n"), "");
    EXPECT_EQ(sold, 1);
    // The message names the key as the script wrote it and then the text that was looked for,
    // "Held".
    EXPECT_EQ(play("expect-key item_hold"),
              "line 1: expect-key \"item_hold\": no visible node shows \"Held\"; texts shown: "
              "\"Sell\"");
    engine::FileUtils::instance().setAssetRoot(std::string(GAME_TEST_FIXTURES) + "/lang");
    VtLangHandler::unload();
    EXPECT_EQ(play("tap-key Sell\n"), "");
    EXPECT_EQ(sold, 2);
    engine::FileUtils::instance().setAssetRoot(savedRoot);
    VtLangHandler::unload();
}

TEST_F(ScriptRunnerTest, TypesIntoTheOnlyEditBoxAndPressesReturn) {
    buildScene(true);
    // No tap on the box comes first: typing finds the box by itself, and return then ends the
    // editing.
    EXPECT_EQ(play("type Rookie\nreturn\n"), "");
    EXPECT_EQ(box->getText(), "Rookie");
    EXPECT_FALSE(box->isEditing());
    // Emptied so that the next check sees just what the second script typed.
    box->setText("");
    EXPECT_EQ(play("type \" Rookie  \"\n"), "");
    EXPECT_EQ(box->getText(), " Rookie  ") << "as it stands between the quotes";
}

TEST_F(ScriptRunnerTest, TypingOrReturnWithoutAnEditBoxIsAnError) {
    buildScene(false);
    // The two steps need different things: typing needs an edit box in the scene, return needs one
    // that has the focus.
    EXPECT_NE(play("type Rookie").find("line 1: type \"Rookie\": typeText: no edit box"),
              std::string::npos);
    EXPECT_NE(play("return").find("line 1: return: pressReturn: no edit box has the focus"),
              std::string::npos);
}

TEST_F(ScriptRunnerTest, DumpsShowTheVisibleNodesUnderATimeHeader) {
    buildScene(false);
    EXPECT_EQ(play("wait 1.5\ndump"), "");
    const std::string dump = out.str();
    // rfind with position 0 can match at the very start only, so this tests for a prefix: the time
    // with two decimals, then the scene as the first node.
    EXPECT_EQ(dump.rfind("# scene after 1.50 s\nScene ", 0), 0u) << dump;
    EXPECT_NE(dump.find("text=\"Sell\""), std::string::npos) << dump;
    EXPECT_EQ(dump.find("text=\"Buy\""), std::string::npos) << dump;
}

TEST_F(ScriptRunnerTest, AQuitEndsThePlayAndLeavesTheRestUnplayed) {
    buildScene(false);
    // The quit comes one second into the five-second wait, so it has to cut a step short and not
    // just fall between two steps.
    host.app().runningScene()->scheduleOnce([this](float) { host.quit(3); }, 1.0f, "quit");
    std::string error;
    const auto script = Script::parse("wait 5\ntap Sell\nexpect Sell\n", error);
    ASSERT_TRUE(script);
    // Built here instead of through play(), because the runner is asked afterwards how far it got.
    ScriptRunner runner(host, out);
    // A quit is not a failed step: run() reports success, and the unplayed lines tell that the
    // script was not finished.
    EXPECT_TRUE(runner.run(*script, error));
    EXPECT_TRUE(host.hasQuit());
    EXPECT_EQ(host.quitStatus(), 3);
    EXPECT_EQ(runner.firstUnplayedLine(), 2);
    EXPECT_EQ(runner.firstUnplayedExpectLine(), 3) << "an expectation that was never checked";
    EXPECT_EQ(sold, 0);
    // The time moves in frames, so up to two frames of 1/60 s are allowed around the second.
    EXPECT_NEAR(host.elapsed(), 1.0, 2.0 / 60.0) << "the clock stops at the quit";
}

}  // namespace
