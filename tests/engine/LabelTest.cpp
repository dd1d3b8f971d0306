/*
 * Checks how a label turns text into lines, a content size and a rendered font size, with
 * measurers simple enough to work out each expected number by hand. The label tests create a
 * label, change it through its setters and read the layout back, so no real font is loaded. The
 * measurer is set on the class rather than on one label, which makes it state shared between
 * tests: a test that installs its own passes null at the end to bring the headless one back. The
 * code point counter behind the headless widths is also called directly, without a label.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "SceneTestFixture.h"
#include "engine/HeadlessTextMeasurer.h"
#include "engine/Label.h"
#include "engine/TextMeasurer.h"

namespace engine::test {
namespace {

using Lines = std::vector<std::string>;

class LabelTest : public SceneTest {};

// Headless metrics: a code point is half the font size wide, a line 1.2 x the size high.
TEST_F(LabelTest, HeadlessMeasureLaysOutTheText) {
    // One layout and its expected result. A zero in dimensions leaves that side free: zero width
    // means no wrapping, zero height means the lines decide the height.
    struct Case {
        const char* what;
        std::string text;
        float fontSize;
        Size dimensions;
        bool breakAnywhere;
        float lineSpacing;
        Lines lines;
        Size contentSize;
    };
    // At size 20 a code point is 10 wide, so a width of 60 holds six: "aaa bbb" needs 70 and
    // wraps, "aa bb" needs 50 and stays together. Spacing is added between lines only, so two
    // lines with spacing 5 give 24 + 24 + 5 = 53. The mixed text has 17 bytes but 11 code points,
    // hence 11 x 5 = 55 at size 10.
    const Case cases[] = {
        {"one line", "Hello", 20, {}, false, 0, {"Hello"}, {50, 24}},
        {"empty", "", 20, {}, false, 0, {}, {0, 0}},
        {"code points, not bytes",
         "\xea\xb0\x80\xeb\x82\x98\xeb\x8b\xa4",
         10,
         {},
         false,
         0,
         {"\xea\xb0\x80\xeb\x82\x98\xeb\x8b\xa4"},
         {15, 12}},
        {"code points counted eight bytes at a time and past them",
         "ab\xea\xb0\x80"
         "cd\xeb\x82\x98"
         "efg\xeb\x8b\xa4h",
         10,
         {},
         false,
         0,
         {"ab\xea\xb0\x80"
          "cd\xeb\x82\x98"
          "efg\xeb\x8b\xa4h"},
         {55, 12}},
        {"explicit break", "a\nbcd", 20, {}, false, 0, {"a", "bcd"}, {30, 48}},
        {"line spacing", "a\nbcd", 20, {}, false, 5, {"a", "bcd"}, {30, 53}},
        {"wrap at spaces", "aaa bbb ccc", 20, {60, 0}, false, 0, {"aaa", "bbb", "ccc"}, {60, 72}},
        {"words share a line when they fit",
         "aa bb cc",
         20,
         {60, 0},
         false,
         0,
         {"aa bb", "cc"},
         {60, 48}},
        {"a break takes one blank of a run, the others stay",
         "aaa  bbb",
         20,
         {60, 0},
         false,
         0,
         {"aaa ", "bbb"},
         {60, 48}},
        {"a long word keeps its line",
         "aaaaaaaaaa",
         20,
         {60, 0},
         false,
         0,
         {"aaaaaaaaaa"},
         {60, 24}},
        {"break anywhere", "aaaaaaaaaa", 20, {60, 0}, true, 0, {"aaaaaa", "aaaa"}, {60, 48}},
        {"a break anywhere swallows the blank it falls on",
         "aaaaaa bbb",
         20,
         {60, 0},
         true,
         0,
         {"aaaaaa", "bbb"},
         {60, 48}},
        {"break anywhere, paragraph by paragraph",
         "aaaaaaaa\nbb",
         20,
         {60, 0},
         true,
         0,
         {"aaaaaa", "aa", "bb"},
         {60, 72}},
        {"break anywhere between code points",
         "\xea\xb0\x80\xea\xb0\x80\xea\xb0\x80\xea\xb0\x80\xea\xb0\x80\xea\xb0\x80\xea\xb0\x80",
         20,
         {60, 0},
         true,
         0,
         {"\xea\xb0\x80\xea\xb0\x80\xea\xb0\x80\xea\xb0\x80\xea\xb0\x80\xea\xb0\x80",
          "\xea\xb0\x80"},
         {60, 48}},
        {"fixed height", "a", 20, {100, 80}, false, 0, {"a"}, {100, 80}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Label* label = Label::create("", "fonts/Any.ttf", c.fontSize, c.dimensions);
        label->setLineBreakWithoutSpace(c.breakAnywhere);
        label->setLineSpacing(c.lineSpacing);
        // The text comes last, after the wrapping mode and spacing, so it is laid out with both
        // already in place.
        label->setString(c.text);
        EXPECT_EQ(label->getLines(), c.lines);
        // With a fixed width the size reports the box, not the text: the unbreakable ten-letter
        // word is 100 wide, yet 60 is expected.
        EXPECT_FLOAT_EQ(label->getContentSize().width, c.contentSize.width);
        EXPECT_FLOAT_EQ(label->getContentSize().height, c.contentSize.height);
    }
}

// A free line is laid out as its text: the lines read after each change are the text then,
// also after a wrapped text and back.
// Each eight-byte step counts its continuation bytes at once, up to a step made of nothing else.
TEST(HeadlessTextMeasurerTest, CountsCodePointsWhateverTheStepHolds) {
    // UTF-8 continuation bytes, 0x80 to 0xBF, add nothing to the count, so eight of them alone
    // give 0 even though they are not valid text. The 13-byte case has three four-byte characters
    // and a "z", which gives 4 and leaves five bytes after the first full step.
    const struct {
        std::string_view text;
        size_t codePoints;
    } cases[] = {
        {"abcdefgh", 8},
        {"\x80\x80\x80\x80\x80\x80\x80\x80", 0},
        {"\xf0\x9f\x98\x80\xf0\x9f\x98\x80", 2},
        {"\xf0\x9f\x98\x80\xf0\x9f\x98\x80\xf0\x9f\x98\x80z", 4},
        {"a\xbf\xbf\xbf\xbf\xbf\xbf\xbf\xbf\xc3\xa9", 2},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(engine::HeadlessTextMeasurer::codePointCount(c.text), c.codePoints) << c.text;
    }
}

// Reads the lines between changes on purpose, so that lines kept from an earlier read would show
// up as stale. The order goes from one line to two, back to one and then to none.
TEST_F(LabelTest, LinesFollowEachNewText) {
    Label* label = Label::create("12", "fonts/Any.ttf", 20);
    EXPECT_EQ(label->getLines(), Lines{"12"});
    label->setString("3456");
    EXPECT_EQ(label->getLines(), Lines{"3456"});
    label->setString("a\nb");
    EXPECT_EQ(label->getLines(), (Lines{"a", "b"}));
    label->setString("789");
    EXPECT_EQ(label->getLines(), Lines{"789"});
    // Three code points at 10 each, so the width too has left the two-line text behind.
    EXPECT_FLOAT_EQ(label->getContentSize().width, 30);
    label->setString("");
    EXPECT_TRUE(label->getLines().empty());
}

// Shrinking changes the rendered size only; the requested font size and the box stay as they were
// set.
TEST_F(LabelTest, ShrinkToFitFindsTheLargestSizeThatFits) {
    struct Case {
        const char* what;
        std::string text;
        Size dimensions;
        bool breakAnywhere;
        LabelOverflow overflow;
        float renderedSize;
    };
    // Ten letters at size s are 5s wide, so a width of 60 allows 12. Twelve letters broken
    // anywhere fill two lines at size 20, 48 high in a box of 30; two lines fit once 2.4s is at
    // most 30, so s is 12.5, where nine letters still fit on a line.
    const Case cases[] = {
        {"fits already", "abc", {60, 24}, false, LabelOverflow::Shrink, 20.0f},
        {"too wide", "aaaaaaaaaa", {60, 24}, false, LabelOverflow::Shrink, 12.0f},
        {"too many lines", "aaaaaaaaaaaa", {60, 30}, true, LabelOverflow::Shrink, 12.5f},
        {"no shrinking without the mode",
         "aaaaaaaaaa",
         {60, 24},
         false,
         LabelOverflow::None,
         20.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Label* label = Label::create(c.text, "fonts/Any.ttf", 20, c.dimensions);
        label->setLineBreakWithoutSpace(c.breakAnywhere);
        label->setOverflow(c.overflow);
        // The tolerance leaves room for a size that is approached in steps rather than computed
        // exactly.
        EXPECT_NEAR(label->getRenderedFontSize(), c.renderedSize, 0.01f);
        EXPECT_FLOAT_EQ(label->getFontSize(), 20.0f);
        EXPECT_EQ(label->getContentSize(), c.dimensions);
    }
}

TEST_F(LabelTest, SetStringRemeasures) {
    Label* label = Label::create("ab", "fonts/Any.ttf", 10);
    EXPECT_FLOAT_EQ(label->getContentSize().width, 10.0f);
    label->setString("abcd");
    EXPECT_FLOAT_EQ(label->getContentSize().width, 20.0f);
    EXPECT_EQ(label->getString(), "abcd");
    // The description must follow the new text as well, not just the getter.
    EXPECT_EQ(label->describe().content, "abcd");
}

TEST_F(LabelTest, OutlineWidthZeroAllowedNegativeMeansNone) {
    Label* label = Label::create("ab", "fonts/Any.ttf", 10);
    label->enableOutline(Color4B(0, 0, 0, 255), 0);
    EXPECT_EQ(label->getOutlineWidth(), 0);
    label->enableOutline(Color4B(10, 20, 30, 255), 2);
    EXPECT_EQ(label->getOutlineWidth(), 2);
    EXPECT_EQ(label->getOutlineColor(), Color4B(10, 20, 30, 255));
    // Comes after a width of 2, so the 0 expected next cannot be a leftover from the first call.
    label->enableOutline(Color4B(0, 0, 0, 255), -3);
    EXPECT_EQ(label->getOutlineWidth(), 0);
}

// A measurer with fixed widths, standing in for a real font.
class WideMeasurer : public TextMeasurer {
public:
    // Counts bytes and ignores the font size, so its results cannot be mistaken for headless ones.
    float lineWidth(std::string_view utf8, const std::string&, float) const override {
        return 7.0f * static_cast<float>(utf8.size());
    }
    float lineHeight(const std::string&, float) const override { return 9.0f; }
};

// A font whose digits are 6 wide and every other character 10, counting what it measures.
class FigureMeasurer : public TextMeasurer {
public:
    // The flag changes only what the font claims about its digits. They measure 6 wide either way,
    // so a label's decision to measure again can be tested apart from the resulting width.
    explicit FigureMeasurer(bool tabular) : m_tabular(tabular) {}
    float lineWidth(std::string_view utf8, const std::string&, float) const override {
        ++measured;
        float width = 0.0f;
        for (char c : utf8) width += c >= '0' && c <= '9' ? 6.0f : 10.0f;
        return width;
    }
    float lineHeight(const std::string&, float) const override { return 9.0f; }
    bool digitsShareOneWidth(const std::string&) const override { return m_tabular; }

    // Mutable because lineWidth is const. Tests set it back to 0 to count from a chosen moment.
    mutable int measured = 0;

private:
    bool m_tabular;
};

// A free line whose digits alone change keeps its width unmeasured when the font's digits are
// one width; any other change, another length, a bounded label or other digits measure again.
// Either way the label shows the new text, also after its lines were read.
TEST_F(LabelTest, ALineWhoseDigitsChangeKeepsItsWidthInATabularFont) {
    const struct {
        const char* what;
        const char* before;
        const char* after;
        bool tabular;
        Size dimensions;
        bool measured;
        float width;
    } cases[] = {
        {"a countdown's second", "12:30", "12:29", true, {}, false, 34},
        {"the same text", "12:30", "12:30", true, {}, false, 34},
        {"a long countdown's last step", "9d 23:59:59", "9d 23:59:58", true, {}, false, 82},
        {"a digit into a letter", "12:30", "12:3a", true, {}, true, 38},
        {"a letter in the first step", "9d 23:59:59", "9e 23:59:59", true, {}, true, 82},
        {"a longer figure", "9", "10", true, {}, true, 12},
        {"digits of their own widths", "12:30", "12:29", false, {}, true, 34},
        {"a bounded label", "12:30", "12:29", true, {100, 20}, true, 100},
    };
    // Widths are 6 per digit and 10 per other character: "12:30" is 4 x 6 + 10 = 34, "12:3a" is 3
    // x 6 + 2 x 10 = 38, and the long countdown is 7 x 6 + 4 x 10 = 82. The bounded label reports
    // its box width of 100 instead.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The test keeps its own pointer to the measurer so it can read the counter while the
        // label uses it.
        auto measurer = std::make_shared<FigureMeasurer>(c.tabular);
        Label::setTextMeasurer(measurer);
        Label* label = Label::create(c.before, "f.ttf", 20, c.dimensions);
        EXPECT_EQ(label->getLines(), Lines{c.before});
        // Creating the label has already measured the first text; from here only the work caused
        // by setString counts.
        measurer->measured = 0;
        label->setString(c.after);
        // Checked before the size or lines are read, so any measuring has to happen inside
        // setString itself.
        EXPECT_EQ(measurer->measured > 0, c.measured);
        EXPECT_FLOAT_EQ(label->getContentSize().width, c.width);
        EXPECT_EQ(label->getString(), c.after);
        EXPECT_EQ(label->getLines(), Lines{c.after});
    }
    Label::setTextMeasurer(nullptr);
}

TEST_F(LabelTest, InstalledMeasurerIsUsedAndNullRestoresTheHeadlessOne) {
    Label::setTextMeasurer(std::make_shared<WideMeasurer>());
    // Three bytes at 7 give 21, with a height of 9. The headless measurer would give 75 x 60 at
    // size 50, so the two cannot be confused.
    EXPECT_EQ(Label::create("abc", "f.ttf", 50)->getContentSize(), Size(21, 9));
    Label::setTextMeasurer(nullptr);
    EXPECT_EQ(Label::create("abc", "f.ttf", 10)->getContentSize(), Size(15, 12));
}

}  // namespace
}  // namespace engine::test
