/*
 * Checks the layout helpers of CommonLayer: stacking rows in a container, sizing and outlining
 * labels, and swapping a node's user object. The stacking tests work from the bottom up: a new row
 * goes in at the bottom, the rows already there rise by its height plus gap, and the container
 * grows by the same amount. Removing a row needs the gap it was added with, or the heights no
 * longer agree. The label tests rely on the fixed character and line sizes of the headless
 * measurer, which make the expected numbers exact enough to write down.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Label.h"
#include "engine/Node.h"
#include "engine/Sprite.h"
#include "tests/ui/UiKitTestFixture.h"
#include "ui/CommonLayer.h"

namespace ui::test {
namespace {

engine::Node* rowOfHeight(float height) {
    engine::Node* row = engine::Node::create();
    row->setContentSize(engine::Size(640.0f, height));
    return row;
}

// container (640 x 0)
//   A: 100 high, added with gap 30
//   B: 50 high, added with gap 10 (optional)
class RowStackingTest : public UiKitTest {
protected:
    void SetUp() override {
        UiKitTest::SetUp();
        makeRows();
    }
    // Runs once in SetUp and again for each stacking case, because a case changes the container's
    // height and the rows' positions. Earlier containers stay in the scene, but the members point
    // to the newest set.
    void makeRows() {
        container = CommonLayer::create(engine::Color4B(0, 0, 0, 0), 640.0f, 0.0f);
        scene->addChild(container);
        rowA = rowOfHeight(100.0f);
        rowB = rowOfHeight(50.0f);
    }

    CommonLayer* container = nullptr;
    engine::Node* rowA = nullptr;
    engine::Node* rowB = nullptr;
};

struct StackCase {
    const char* name;
    // Gets the container and both rows, which are not in it yet; a case adds the ones it needs.
    std::function<void(engine::Node* container, engine::Node* a, engine::Node* b)> build;
    float height;
    float yA;  // -1: A is not in the container
    float yB;
};

// Worked through for A then B: A takes 100 + 30 = 130 and sits at 0. B takes 50 + 10 = 60, so A
// rises to 60, B sits at 0 and the container is 190 high. The gap therefore lies above its row.
// Taking out B lowers A by 60 again, while taking out A moves nothing, since no row is above it.
TEST_F(RowStackingTest, RowsStackTopToBottomAndComeOutAgain) {
    auto addBoth = [](engine::Node* c, engine::Node* a, engine::Node* b) {
        CommonLayer::addChildRow(c, a, 30.0f);
        CommonLayer::addChildRow(c, b, 10.0f);
    };
    const StackCase cases[] = {
        {"A alone", [](auto* c, auto* a, auto*) { CommonLayer::addChildRow(c, a, 30.0f); }, 130.0f,
         0.0f, -1.0f},
        {"A then B", addBoth, 190.0f, 60.0f, 0.0f},
        {"remove B, the bottom row: A comes down",
         [&](auto* c, auto* a, auto* b) {
             addBoth(c, a, b);
             CommonLayer::removeChildRow(c, b, 10.0f);
         },
         130.0f, 0.0f, -1.0f},
        {"remove A, the top row: B stays",
         [&](auto* c, auto* a, auto* b) {
             addBoth(c, a, b);
             CommonLayer::removeChildRow(c, a, 30.0f);
         },
         60.0f, -1.0f, 0.0f},
        {"a null spacer raises every row",
         [&](auto* c, auto* a, auto* b) {
             addBoth(c, a, b);
             // With no row to add, the 20 is plain space at the bottom: A goes from 60 to 80, B
             // from 0 to 20 and the height from 190 to 210.
             CommonLayer::addChildRow(c, nullptr, 20.0f);
         },
         210.0f, 80.0f, 20.0f},
        {"a removal larger than the container leaves 0",
         [](auto* c, auto* a, auto*) {
             CommonLayer::addChildRow(c, a, 30.0f);
             // 100 + 500 is more than the 130 the container has, so the height stops at 0 instead
             // of going negative.
             CommonLayer::removeChildRow(c, a, 500.0f);
         },
         0.0f, -1.0f, -1.0f},
        {"the bottom row shrank: rows above come down, it stays at 0",
         [&](auto* c, auto* a, auto* b) {
             addBoth(c, a, b);
             // Takes the change in height, not the new height: -20 brings A from 60 to 40 and the
             // container from 190 to 170.
             CommonLayer::resizeLastChildRow(c, -20.0f);
         },
         170.0f, 40.0f, 0.0f},
        {"the bottom row grew",
         [&](auto* c, auto* a, auto* b) {
             addBoth(c, a, b);
             CommonLayer::resizeLastChildRow(c, 25.0f);
         },
         215.0f, 85.0f, 0.0f},
    };
    for (const StackCase& c : cases) {
        SCOPED_TRACE(c.name);
        makeRows();
        c.build(container, rowA, rowB);
        EXPECT_FLOAT_EQ(container->getContentSize().height, c.height);
        for (auto [row, y] : {std::pair{rowA, c.yA}, std::pair{rowB, c.yB}}) {
            // A negative y marks a row that must be outside the container, whether it was removed
            // or never added.
            if (y < 0.0f) {
                EXPECT_NE(row->getParent(), container);
            } else {
                ASSERT_EQ(row->getParent(), container);
                EXPECT_FLOAT_EQ(row->getPositionY(), y);
            }
        }
    }
}

TEST_F(RowStackingTest, SeveralRowsAtOnceStandAsOneAfterTheOther) {
    // Under an existing row, rows of 40 and 60 at their own y of 0 and 5, one gap for both.
    CommonLayer* oneByOne = CommonLayer::create(engine::Color4B(0, 0, 0, 0), 640.0f, 0.0f);
    scene->addChild(oneByOne);
    // Makes a new row at each call, since a node has one parent and both containers need a set of
    // their own.
    const auto make = [](float height, float y) {
        engine::Node* row = rowOfHeight(height);
        row->setPositionY(y);
        return row;
    };
    CommonLayer::addChildRow(container, rowA, 30.0f);
    CommonLayer::addChildRow(oneByOne, rowOfHeight(100.0f), 30.0f);
    CommonLayer::addChildRows(container, {make(40.0f, 0.0f), make(60.0f, 5.0f)}, 10.0f);
    for (engine::Node* row : {make(40.0f, 0.0f), make(60.0f, 5.0f)}) {
        CommonLayer::addChildRow(oneByOne, row, 10.0f);
    }
    // Then rows of 20 and 30 with gaps of their own, 25 and 5.
    CommonLayer::addChildRows(container, {{make(20.0f, 0.0f), 25.0f}, {make(30.0f, 0.0f), 5.0f}});
    CommonLayer::addChildRow(oneByOne, make(20.0f, 0.0f), 25.0f);
    CommonLayer::addChildRow(oneByOne, make(30.0f, 0.0f), 5.0f);
    ASSERT_EQ(container->getContentSize().height, oneByOne->getContentSize().height);
    ASSERT_EQ(container->getChildren().size(), oneByOne->getChildren().size());
    // Compared index by index, so the children have to be in the same order as well as at the same
    // heights.
    for (size_t i = 0; i < container->getChildren().size(); ++i) {
        EXPECT_EQ(container->getChildren()[i]->getPositionY(),
                  oneByOne->getChildren()[i]->getPositionY())
            << i;
    }
    // Row plus gap for each step: 100 + 30, 40 + 10, 60 + 10, 20 + 25 and 30 + 5, which is 330 in
    // all. Whole numbers of this size are exact as floats, so plain equality will do.
    EXPECT_EQ(container->getContentSize().height, 130.0f + 50.0f + 70.0f + 45.0f + 35.0f);
}

TEST_F(RowStackingTest, ANullContainerIsLeftAloneAndTheRowKept) {
    CommonLayer::addChildRow(nullptr, rowA, 30.0f);
    CommonLayer::resizeLastChildRow(nullptr, 10.0f);
    // The row is put into a real container first, so that a removal from null which still detached
    // it would show.
    container->addChild(rowA);
    CommonLayer::removeChildRow(nullptr, rowA, 30.0f);
    EXPECT_EQ(rowA->getParent(), container);
}

TEST_F(RowStackingTest, RowsKeepTheirXAndZ) {
    rowA->setPosition(320.0f, 0.0f);
    rowA->setLocalZOrder(5);
    CommonLayer::addChildRow(container, rowA, 30.0f);
    // Adding B is what moves A, so this is the step that could disturb its x or z order.
    CommonLayer::addChildRow(container, rowB, 10.0f);
    EXPECT_FLOAT_EQ(rowA->getPositionX(), 320.0f);
    EXPECT_EQ(rowA->getLocalZOrder(), 5);
}

// The headless measurer gives 0.5 x the font size a character and 1.2 x the size a line: at size
// 20 a character is 10 wide and a line 24 high.
class CommonLayerTest : public UiKitTest {};

struct DimensionsCase {
    int characters;
    int width;
    int lines;
};

// The line count is the text's width divided by the label's, plus one line for a remainder. 100
// characters are 1000 wide, so 400 goes in twice with 200 left over, giving 3 lines; 800 fits
// exactly and stays at 2. The height is 24 x 1.1 for each line, so 3 lines reserve 79.2.
TEST_F(CommonLayerTest, SetDimensionsReservesTheLinesTheTextNeeds) {
    const DimensionsCase cases[] = {
        {100, 400, 3},  // 1000 / 400 = 2, remainder 200
        {80, 400, 2},   // exactly 800
        {10, 400, 1},
        {40, 400, 1},
    };
    for (const DimensionsCase& c : cases) {
        SCOPED_TRACE(c.characters);
        engine::Label* label =
            engine::Label::create(std::string(c.characters, 'x'), "f.ttf", 20.0f);
        CommonLayer::setDimensions(label, c.width);
        EXPECT_FLOAT_EQ(label->getDimensions().width, static_cast<float>(c.width));
        EXPECT_NEAR(label->getDimensions().height, 24.0 * 1.1 * c.lines, 1e-3);
    }
}

// The width is the divisor of the line count, so zero and negative widths must leave the label's
// dimensions as they were.
TEST_F(CommonLayerTest, SetDimensionsRefusesAWidthOfZero) {
    engine::Label* label = engine::Label::create("some text", "f.ttf", 20.0f);
    CommonLayer::setDimensions(label, 0);
    CommonLayer::setDimensions(label, -5);
    EXPECT_EQ(label->getDimensions(), engine::Size());
}

// Laid out once, the fitted label is the one that creating and fitting it gives, word wrapping
// and all: short, long, empty and several-paragraph texts, and a refused width.
TEST_F(CommonLayerTest, AFittedLabelIsTheLabelThatSetDimensionsGives) {
    const std::pair<std::string, int> cases[] = {
        {"short", 290},
        {"a mission name long enough to wrap over three lines of text", 290},
        {std::string(80, 'x'), 400},
        {"", 290},
        {"two\nparagraphs of a longer text", 100},
        {"refused", 0},
    };
    // The expected values come from setDimensions rather than from fixed numbers, so a change to
    // its rule has to reach fittedLabel too. In the refused case both labels stay unsized and must
    // still match.
    for (const auto& [text, width] : cases) {
        SCOPED_TRACE(text);
        engine::Label* expected = engine::Label::create(text, "f.ttf", 25.0f);
        CommonLayer::setDimensions(expected, width);
        const engine::Label* fitted = CommonLayer::fittedLabel(text, "f.ttf", 25.0f, width);
        EXPECT_EQ(fitted->getString(), text);
        EXPECT_EQ(fitted->getDimensions(), expected->getDimensions());
        EXPECT_EQ(fitted->getContentSize(), expected->getContentSize());
        EXPECT_EQ(fitted->getLines(), expected->getLines());
    }
}

TEST_F(CommonLayerTest, BoldOutlinesInTheLabelsOwnColourWithATruncatedWidth) {
    engine::Label* label = engine::Label::create("Power", "f.ttf", 20.0f);
    label->setTextColor(engine::Color4B(200, 100, 50, 128));
    // The width is cut to a whole number, not rounded: 2.9 gives 2, and 0.5 gives no outline. The
    // outline takes the text's red, green and blue but is opaque, 255 in place of the text's 128.
    for (auto [width, expected] : {std::pair{0.5f, 0}, std::pair{1.0f, 1}, std::pair{2.9f, 2}}) {
        CommonLayer::bold(label, width);
        EXPECT_EQ(label->getOutlineWidth(), expected);
        EXPECT_EQ(label->getOutlineColor(), engine::Color4B(200, 100, 50, 255));
    }
}

class CountedObject : public engine::Ref {
public:
    // Keeps a reference to the caller's counter, which must outlive the object because the
    // destructor writes to it.
    explicit CountedObject(int& destroyed) : m_destroyed(destroyed) {}
    ~CountedObject() override { ++m_destroyed; }

private:
    int& m_destroyed;
};

TEST_F(CommonLayerTest, ANewUserObjectTakesTheOldNodeOffTheScreen) {
    CommonLayer* screen = CommonLayer::create(engine::Color4B(0, 0, 0, 0), 640.0f, 0.0f);
    scene->addChild(screen);
    engine::Sprite* overlay = engine::Sprite::create("image/common/loading.png");
    screen->addChild(overlay);
    screen->setUserObject(overlay);
    EXPECT_EQ(overlay->getParent(), screen);

    engine::Sprite* popup = engine::Sprite::create("image/common/pop_box.png");
    screen->addChild(popup);
    // Setting the new object takes the old one out of its parent. The popup is already a child by
    // now and stays one.
    screen->setUserObject(popup);
    EXPECT_EQ(overlay->getParent(), nullptr);
    EXPECT_EQ(popup->getParent(), screen);
    EXPECT_EQ(screen->getUserObject(), popup);

    screen->setUserObject(nullptr);
    EXPECT_EQ(popup->getParent(), nullptr);
    EXPECT_EQ(screen->getUserObject(), nullptr);
    app->stepFrames(1);  // the pool lets go of both; nothing refers to them any more

    int destroyed = 0;
    // A Ref that is not a node has no parent to leave, so here only the reference counting is
    // tested. The new object starts with one reference and the screen takes another; after
    // release() the screen holds the last one, and setting null destroys the object.
    auto* plain = new CountedObject(destroyed);
    screen->setUserObject(plain);
    plain->release();
    screen->setUserObject(nullptr);
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(screen->getChildrenCount(), 0u);
}

}  // namespace
}  // namespace ui::test
