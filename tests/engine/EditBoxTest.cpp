/*
 * Types into an EditBox through the headless app and checks what the box keeps, what its label
 * shows and what its delegate hears. Typed text passes the input mode, the input flag and the
 * maximum length before it is stored, and the label then shows the stored text, bullets for a
 * password or the placeholder. Focus decides which box takes the typing; a lone box takes it
 * without a tap, while two boxes need one of them tapped first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/EditBox.h"
#include "engine/EditBoxDelegate.h"
#include "engine/Scale9Sprite.h"
#include "engine/headless/DriverError.h"
#include "tests/engine/WidgetTestFixture.h"

namespace engine::test {
namespace {

// Stores each call with the box's text at that moment, so one list shows both the order of the
// calls and what the delegate could read during them.
class RecordingDelegate : public EditBoxDelegate {
public:
    void editBoxEditingDidEnd(EditBox* box) override { events.push_back("end:" + box->getText()); }
    void editBoxReturn(EditBox* box) override { events.push_back("return:" + box->getText()); }
    std::vector<std::string> events;
};

// scene
//   EditBox 400 x 60 centred at (320, 480)
class EditBoxTest : public WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        box = EditBox::create({400, 60}, Scale9Sprite::create());
        box->setPosition(320, 480);
        // Passed by address, so the delegate is a fixture member that stays in place while the box
        // reports to it.
        box->setDelegate(&delegate);
        scene->addChild(box);
        app->stepFrames(1);
    }

    EditBox* box = nullptr;
    RecordingDelegate delegate;
};

TEST_F(EditBoxTest, MaximumLengthCountsCodePoints) {
    struct Case {
        int max;
        const char* typed;
        const char* kept;
    };
    // The limit counts code points, not bytes: three of "a한b글c" are "a한b", which take 5 bytes in
    // UTF-8, and two emoji take 8. A maximum of 0 means no limit.
    const Case cases[] = {
        {5, "hello world", "hello"},
        {5, "안녕하세요반갑습니다", "안녕하세요"},
        {3, "a한b글c", "a한b"},
        {2, "😀😀😀", "😀😀"},
        {0, "안녕하세요반갑습니다", "안녕하세요반갑습니다"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        box->setText("");
        box->setMaxLength(c.max);
        app->typeText(c.typed);
        EXPECT_EQ(box->getText(), c.kept);
        if (c.max > 0) {
            app->typeText("더");  // typing stops at the limit
            EXPECT_EQ(box->getText(), c.kept);
        }
    }
}

TEST_F(EditBoxTest, TextSetByCodeIsCutAtTheMaximumToo) {
    box->setMaxLength(4);
    box->setText("대한민국만세");
    EXPECT_EQ(box->getText(), "대한민국");
    // Lowering the limit cuts the text already in the box, without waiting for the next change.
    box->setMaxLength(2);
    EXPECT_EQ(box->getText(), "대한");
}

TEST_F(EditBoxTest, InputModesAndCapitalisation) {
    using Mode = EditBox::InputMode;
    using Flag = EditBox::InputFlag;
    struct Case {
        const char* name;
        Mode mode;
        Flag flag;
        const char* typed;
        const char* text;
        const char* shown;
    };
    // Decimal keeps digits and the first point, so "1a2.5.0-" becomes "12.50"; Numeric drops the
    // point as well. SingleLine removes the line break without putting a space in its place. A
    // password is stored as typed and shown as one bullet per code point, three for "pw한".
    const Case cases[] = {
        {"any", Mode::Any, Flag::None, "two\nlines", "two\nlines", "two\nlines"},
        {"single line", Mode::SingleLine, Flag::None, "one\nline", "oneline", "oneline"},
        {"decimal", Mode::Decimal, Flag::None, "1a2.5.0-", "12.50", "12.50"},
        {"numeric", Mode::Numeric, Flag::None, " 1a2.5-0 ", "1250", "1250"},
        {"password", Mode::SingleLine, Flag::Password, "pw한", "pw한", "●●●"},
        {"sentences", Mode::Any, Flag::InitialCapsSentence, "hi. so? yes", "Hi. So? Yes",
         "Hi. So? Yes"},
        {"all capitals", Mode::Any, Flag::InitialCapsAllCharacters, "abc 한 d", "ABC 한 D",
         "ABC 한 D"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        box->setText("");
        box->setInputMode(c.mode);
        box->setInputFlag(c.flag);
        app->typeText(c.typed);
        EXPECT_EQ(box->getText(), c.text);
        EXPECT_EQ(box->getDisplayedText(), c.shown);
        EXPECT_EQ(box->getTextLabel()->getString(), c.shown);
    }
}

TEST_F(EditBoxTest, PlaceholderShowsWhileTheTextIsEmpty) {
    box->setPlaceHolder("Name");
    box->setPlaceholderFontColor(Color3B(120, 120, 120));
    box->setFontColor(Color3B::BLACK);
    EXPECT_EQ(box->getDisplayedText(), "Name");
    // One label serves for both placeholder and text, so its colour has to change together with
    // what it shows.
    EXPECT_EQ(box->getTextLabel()->getColor(), Color3B(120, 120, 120));
    box->setText("Kim");
    EXPECT_EQ(box->getDisplayedText(), "Kim");
    EXPECT_EQ(box->getTextLabel()->getColor(), Color3B::BLACK);
}

TEST_F(EditBoxTest, TapFocusesAndReturnEndsEditingThenTellsTheDelegate) {
    EditBox* other = EditBox::create({400, 60});
    other->setPosition(320, 200);
    scene->addChild(other);

    EXPECT_THROW(app->typeText("x"), headless::DriverError);  // two boxes, none focused
    app->tap(box);
    EXPECT_TRUE(box->isEditing());
    app->typeText("  10");
    app->pressReturn();
    // The end of editing is reported before the return, and both calls see the text with its
    // leading spaces kept.
    EXPECT_EQ(delegate.events, (std::vector<std::string>{"end:  10", "return:  10"}));
    EXPECT_FALSE(box->isEditing());
    // The return has ended the editing, so no box is left to take a second one.
    EXPECT_THROW(app->pressReturn(), headless::DriverError);

    // Focusing another box ends this one's editing without a return.
    delegate.events.clear();
    app->tap(box);
    app->tap(other);
    EXPECT_TRUE(other->isEditing());
    EXPECT_EQ(delegate.events, std::vector<std::string>{"end:  10"});
    // A tap beside both boxes leaves the focus where it is.
    app->tapAt({20, 20});
    EXPECT_TRUE(other->isEditing());
}

TEST_F(EditBoxTest, BoxLeavingTheSceneDropsTheFocusQuietly) {
    app->tap(box);
    // Removal may drop the last reference to the box, so the checks below ask the static
    // getFocused and the delegate, not the box.
    box->removeFromParent();
    EXPECT_EQ(EditBox::getFocused(), nullptr);
    EXPECT_TRUE(delegate.events.empty());
}

TEST_F(EditBoxTest, TextAlignmentPlacesTheLabel) {
    box->setText("42");
    box->setTextHorizontalAlignment(TextHAlignment::Right);
    EXPECT_EQ(box->getTextLabel()->getAnchorPoint(), Vec2(1, 0.5f));
    // With the anchor at its right middle, the label ends one padding short of the box's width of
    // 400 and sits at half its height of 60.
    EXPECT_EQ(box->getTextLabel()->getPosition(), Vec2(400 - EditBox::kTextPadding, 30));
}

}  // namespace
}  // namespace engine::test
