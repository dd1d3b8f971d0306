/*
 * Checks the rewriting of test scripts from bare language keys to the explicit tap-key and
 * expect-key commands. KeyForm::rewrite receives the script, a lookup from key to text, and a list
 * for notes about lines that need a person's attention. Here the lookup is textOf over a small
 * fixed table, so no language file is involved.
 */
#include "host/KeyForm.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

// The language file the rewrites read: a key with its text, absent keys give "".
const std::map<std::string, std::string> kTable = {
    {"nation_03", "Iron Legion"},
    {"guild_ranking", "Clan Ranking"},
    {"item_hold", "Held"},
    {"OK", "OK"},
    {"Do it", "Go"},
    {"Rank", "Rank %d"},
    {"SkillPoint", "Skill Points"},
    {"upkeep", "Upkeep"},
};

// An absent key and a key with an empty text look the same to the caller.
std::string textOf(const std::string& key) {
    const auto found = kTable.find(key);
    return found == kTable.end() ? std::string() : found->second;
}

// A key that is the whole argument is written bare, as with upkeep, while one beside other text
// gets braces, as in "{item_hold}: 4". An index such as "#2" stays outside the key. OK keeps its
// plain tap because its text equals the key, and nation_03X is no match for nation_03. Keys
// already in braces stay literal, and upkeep inside a sentence is left as a word. Indentation, the
// \r\n ending and the last line without a newline must survive.
TEST(KeyFormTest, RewritesTheKeysOfTapsAndExpectationsAndLeavesEveryOtherLine) {
    const std::string script =
        "# server: --seed 7\n"
        "# tap nation_03 in a comment stays\n"
        "wait 2\n"
        "tap nation_03\n"
        "  tap guild_ranking #2\n"
        "expect item_hold: 4\n"
        "tap Do it #1\n"
        "tap OK\n"
        "expect Rookie\n"
        "type nation_03\n"
        "tap-key nation_03\n"
        "expect {nation_03}\n"
        "\n"
        "expect [nation_03] and nation_03X\r\n"
        "expect {SkillPoint} : 2\n"
        "expect SkillPoint : 2\n"
        "expect Each unit costs upkeep\n"
        "expect upkeep\n"
        "tap-at 1 2";
    const std::string expected =
        "# server: --seed 7\n"
        "# tap nation_03 in a comment stays\n"
        "wait 2\n"
        "tap-key nation_03\n"
        "  tap-key guild_ranking #2\n"
        "expect-key {item_hold}: 4\n"
        "tap-key Do it #1\n"
        "tap OK\n"
        "expect Rookie\n"
        "type nation_03\n"
        "tap-key nation_03\n"
        "expect {nation_03}\n"
        "\n"
        "expect-key [{nation_03}] and nation_03X\r\n"
        "expect {SkillPoint} : 2\n"
        "expect-key {SkillPoint} : 2\n"
        "expect Each unit costs upkeep\n"
        "expect-key upkeep\n"
        "tap-at 1 2";
    std::vector<std::string> notes;
    EXPECT_EQ(KeyForm::rewrite(script, textOf, notes), expected);
    EXPECT_TRUE(notes.empty());
}

// The screen fills such a key with values the script does not know: the rewrite names the line.
TEST(KeyFormTest, NamesTheLinesWhoseKeysTheScreensFill) {
    // The line is still rewritten; the note comes in addition, because "Rank %d" cannot match a
    // screen until its number is known. Lines count from 1, so the second line is reported as 2.
    std::vector<std::string> notes;
    EXPECT_EQ(KeyForm::rewrite("wait 1\nexpect Rank\n", textOf, notes),
              "wait 1\nexpect-key Rank\n");
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_EQ(notes[0],
              "line 2: the text of Rank is filled by the screen (\"Rank %d\"): give its values "
              "as {Rank|VALUE}");
}

}  // namespace
