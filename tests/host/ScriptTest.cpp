/*
 * Checks how script text becomes a list of steps, and how steps and errors are worded. Small
 * builders make the expected steps, which are compared with what Script::parse returns. Tables of
 * lines cover the edge cases of quoting and the lines that are refused, and the last test goes
 * through a real file. A refused script gives a false result and fills the error string with the
 * line number and the reason.
 */
#include "host/Script.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include <unistd.h>

namespace {

using Kind = ScriptStep::Kind;

// The builders below start from this one and set just the fields their kind uses. The others keep
// their defaults, so a comparison also notices a parser that fills in a field it should have left
// alone.
ScriptStep stepOf(Kind kind, int line) {
    ScriptStep step;
    step.kind = kind;
    step.line = line;
    return step;
}
ScriptStep wait(double seconds, int line) {
    ScriptStep step = stepOf(Kind::Wait, line);
    step.seconds = seconds;
    return step;
}
ScriptStep withText(Kind kind, const std::string& text, int line) {
    ScriptStep step = stepOf(kind, line);
    step.text = text;
    return step;
}
ScriptStep tapAt(float x, float y, int line) {
    ScriptStep step = stepOf(Kind::TapAt, line);
    step.x = x;
    step.y = y;
    return step;
}
ScriptStep bare(Kind kind, int line) {
    return stepOf(kind, line);
}

TEST(ScriptTest, ReadsEveryStepWithItsLine) {
    std::string error;
    const auto script = Script::parse(
        "# a new player\n"
        "\n"
        "wait 25\n"
        "  tap   TAP TO START  \n"
        "tap-at 320 200.5\r\n"
        "type Rookie #1\n"
        "return\n"
        "\t# indented comment\n"
        "dump\n"
        "wait 0.25\n"
        "tap Buy #2\n"
        "tap Item #x\n"
        "drag 320 300 320.5 700\n"
        "expect  Lv. 12 #2 ",
        error);
    ASSERT_TRUE(script) << error;
    // For a tap, "#2" at the end is an index and leaves the text. "Item #x" has no number after
    // the sign and stays whole, and type and expect keep "#1" and "#2" as part of their texts.
    ScriptStep second = withText(Kind::Tap, "Buy", 11);
    second.index = 2;
    ScriptStep drag = stepOf(Kind::Drag, 13);
    drag.x = 320;
    drag.y = 300;
    // Fractions such as 320.5, 200.5 and 0.25 are exact in binary, so the steps can be compared
    // with plain equality.
    drag.toX = 320.5f;
    drag.toY = 700;
    const std::vector<ScriptStep> expected = {
        wait(25, 3),
        withText(Kind::Tap, "TAP TO START", 4),
        tapAt(320, 200.5f, 5),
        withText(Kind::Type, "Rookie #1", 6),
        bare(Kind::Return, 7),
        bare(Kind::Dump, 9),
        wait(0.25, 10),
        second,
        withText(Kind::Tap, "Item #x", 12),
        drag,
        withText(Kind::Expect, "Lv. 12 #2", 14),
    };
    EXPECT_EQ(script->steps, expected);
    EXPECT_EQ(second.describe(), "tap \"Buy\" #2");
    EXPECT_EQ(drag.describe(), "drag 320 300 320.5 700");
    EXPECT_EQ(script->steps.back().describe(), "expect \"Lv. 12 #2\"");
}

TEST(ScriptTest, EmptyAndCommentOnlyScriptsHaveNoSteps) {
    // A script without steps is valid, not an error. A comment needs no blank after its sign, so
    // "#wait 3" is one, and a byte order mark may stand before it.
    for (const char* text : {"", "\n\n", "# nothing\n   \n#wait 3", "\xEF\xBB\xBF# marked\n"}) {
        std::string error;
        const auto script = Script::parse(text, error);
        ASSERT_TRUE(script) << error;
        EXPECT_TRUE(script->steps.empty()) << text;
    }
}

TEST(ScriptTest, AByteOrderMarkIsNotPartOfTheFirstStep) {
    std::string error;
    // The escape \xBF ends here because "w" is not a hexadecimal digit. With a step that starts
    // with a letter from a to f, such as "dump", the compiler would take that letter into the
    // escape, so the literal would have to be split.
    const auto script = Script::parse("\xEF\xBB\xBFwait 1\n", error);
    ASSERT_TRUE(script) << error;
    EXPECT_EQ(script->steps, std::vector<ScriptStep>{wait(1, 1)});
}

// A quoted type step types the text between its quotes as it stands; any other text is trimmed,
// quotes that do not enclose it whole included.
TEST(ScriptTest, TypeKeepsTheBlanksBetweenItsQuotes) {
    // Blanks around the whole text go first, so "Ash" with blanks outside its quotes still loses
    // the quotes. One pair is then removed if it encloses the rest, which leaves the quotes around
    // "hi" standing. A single quote cannot both open and close, so it is typed as it is.
    const struct {
        const char* line;
        const char* typed;
    } cases[] = {
        {"type \"  Recruit Ash  \"", "  Recruit Ash  "},
        {"type   Recruit Ash  ", "Recruit Ash"},
        {"type \"   \"", "   "},
        {"type \"say \"hi\"\"", "say \"hi\""},
        {"type \"", "\""},
        {"type \"open", "\"open"},
        {"type  \"Ash\" ", "Ash"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        std::string error;
        const auto script = Script::parse(c.line, error);
        ASSERT_TRUE(script) << error;
        // Guards the access to steps[0] below.
        ASSERT_EQ(script->steps.size(), 1u);
        EXPECT_EQ(script->steps[0].kind, Kind::Type);
        EXPECT_EQ(script->steps[0].text, c.typed);
    }
}

struct RefusedLine {
    const char* text;
    // A part of the expected message, not the whole of it: the message for an unknown step, for
    // one, goes on with a list of the steps.
    const char* error;
};

TEST(ScriptTest, RefusesLinesThatAreNoSteps) {
    const RefusedLine cases[] = {
        {"wait", "line 1: wait takes one number of seconds"},
        {"wait 1 2", "line 1: wait takes one number of seconds"},
        {"wait -1", "line 1: wait takes seconds from 0 to 86400, not \"-1\""},
        {"wait 86401", "line 1: wait takes seconds from 0 to 86400"},
        {"wait soon", "line 1: wait takes seconds from 0 to 86400, not \"soon\""},
        {"wait nan", "line 1: wait takes seconds from 0 to 86400"},
        {"wait inf", "line 1: wait takes seconds from 0 to 86400"},
        {"wait 1s", "line 1: wait takes seconds from 0 to 86400"},
        {"tap", "line 1: tap needs a text"},
        {"tap    ", "line 1: tap needs a text"},
        {"type", "line 1: type needs a text"},
        {"type \"\"", "line 1: type needs a text"},
        {"tap-at 320", "line 1: tap-at takes two numbers"},
        {"tap-at 320 x", "line 1: tap-at takes two numbers"},
        {"tap-at 1 2 3", "line 1: tap-at takes two numbers"},
        {"tap OK #0", "line 1: tap TEXT #N counts the nodes from 1"},
        {"drag 1 2 3", "line 1: drag takes four numbers"},
        {"drag 1 2 3 x", "line 1: drag takes four numbers"},
        {"expect", "line 1: expect needs a text"},
        {"return now", "line 1: return takes nothing more"},
        {"dump all", "line 1: dump takes nothing more"},
        {"wait 1\n\nclick OK", "line 3: unknown step \"click\""},
        {"Tap OK", "line 1: unknown step \"Tap\""},
        {"tapOK", "line 1: unknown step \"tapOK\""},
        {"tap-key", "line 1: tap-key needs a text"},
        {"tap-key {nation_03 #2", "line 1: tap-key: a \"{\" is not closed by a \"}\""},
        {"expect-key {}: 4", "line 1: expect-key: \"{}\" names no key"},
        {"tap-key OK #0", "line 1: tap TEXT #N counts the nodes from 1"},
    };
    for (const auto& refused : cases) {
        std::string error;
        EXPECT_FALSE(Script::parse(refused.text, error)) << refused.text;
        EXPECT_NE(error.find(refused.error), std::string::npos) << refused.text << " -> " << error;
    }
}

TEST(ScriptTest, DescribesStepsAsWritten) {
    // Numbers are written without trailing zeros: 1.5 and not 1.50, 320 and not 320.0. Texts
    // appear in quotes even where the script had none.
    EXPECT_EQ(wait(1.5, 1).describe(), "wait 1.5");
    EXPECT_EQ(withText(Kind::Tap, "OK", 1).describe(), "tap \"OK\"");
    EXPECT_EQ(tapAt(320, 480, 1).describe(), "tap-at 320 480");
    EXPECT_EQ(withText(Kind::Type, "Rookie", 1).describe(), "type \"Rookie\"");
    EXPECT_EQ(bare(Kind::Return, 1).describe(), "return");
}

TEST(ScriptTest, KeyStepsReadTheirTextAndIndexAsTapAndExpectDo) {
    std::string error;
    const auto script =
        Script::parse("tap-key guild_ranking #2\nexpect-key {item_hold}: 4\n", error);
    ASSERT_TRUE(script) << error;
    ASSERT_EQ(script->steps.size(), 2u);
    // Parsing keeps the key as written and does not look it up: the description still shows the
    // key, and in the second step the braces that mark it off from the ": 4" after it.
    EXPECT_EQ(script->steps[0].describe(), "tap-key \"guild_ranking\" #2");
    EXPECT_EQ(script->steps[1].describe(), "expect-key \"{item_hold}: 4\"");
    // The keyed flag is what sets these steps apart from a plain tap or expect.
    EXPECT_TRUE(script->steps[0].keyed && script->steps[1].keyed);
    EXPECT_EQ(script->steps[0].index, 2);
}

TEST(ScriptTest, FileErrorsNameTheFile) {
    std::string error;
    EXPECT_FALSE(Script::fromFile("/nonexistent/steps.txt", error));
    EXPECT_EQ(error, "the script cannot be read: /nonexistent/steps.txt");

    // The process id in the name keeps test runs that go on at the same time from sharing a file.
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("host-script-" + std::to_string(::getpid()));
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before it is read.
    std::ofstream(path) << "wait 1\nhop\n";
    EXPECT_FALSE(Script::fromFile(path.string(), error));
    EXPECT_EQ(error, path.string() +
                         ", line 2: unknown step \"hop\"; steps are wait, tap, tap-key, "
                         "tap-at, drag, type, return, dump, expect and expect-key");
    std::filesystem::remove(path);
}

}  // namespace
