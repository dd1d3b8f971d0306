// The desktop host's English language file (host/assets/): the screens fill its format texts
// with values of fixed kinds, in a fixed order, so a text that lost a placeholder or took one of
// the wrong kind shows a bare "Rank" or a raw "%d".

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/TextFiller.h"
#include "core/VtLangHandler.h"
#include "engine/Application.h"
#include "engine/FileUtils.h"

namespace {

using Value = TextFiller::Value;

class LanguageFileTest : public ::testing::Test {
protected:
    // Order matters: the root and the language are set first, then the table is unloaded, so the
    // first lookup in a test reads the host's own English file and not a table an earlier test
    // left in memory.
    void SetUp() override {
        // The asset root belongs to a singleton that outlives the test, so it is kept here for
        // TearDown to put back.
        m_savedRoot = engine::FileUtils::instance().assetRoot();
        engine::FileUtils::instance().setAssetRoot(GAME_SOURCE_DIR "/host/assets");
        engine::Application::instance().setLanguage(engine::Language::English);
        VtLangHandler::unload();
    }
    void TearDown() override {
        engine::FileUtils::instance().setAssetRoot(m_savedRoot);
        // Drops the table read from the host's assets, so that code running after this test looks
        // its texts up under the restored root.
        VtLangHandler::unload();
    }

private:
    std::string m_savedRoot;
};

// Looks for these four spellings and no others. "%lld" needs its own entry because it does not
// contain "%d". A text that starts to use another spelling needs it added here, or a leftover of
// that kind goes unnoticed.
bool holdsPlaceholder(const std::string& text) {
    for (const char* placeholder : {"%d", "%lld", "%s", "%.1f"}) {
        if (text.find(placeholder) != std::string::npos) return true;
    }
    return false;
}

// Each format key with values of the kinds and in the order its screen passes them.
struct Format {
    const char* key;
    // The kind of each value matters as much as its place. In building_info_desc the level 3 is a
    // number, while "1,200" and "45,000" are strings that already carry their commas, so the text
    // needs a string placeholder for the last two.
    std::vector<Value> values;
    // May hold more than the bare value: rank_bonus_1 is given 35 and must show "35%", which also
    // checks the sign after the number.
    std::vector<const char*> shown;  // what the filled text must show
};

TEST_F(LanguageFileTest, EveryFormatTextTakesTheValuesItsScreenGives) {
    const Format formats[] = {
        {"Rank", {7}, {"7"}},
        {"join_approved_title", {7}, {"7"}},
        {"mission_rank", {3}, {"3"}},
        {"mission_level_limit", {12}, {"12"}},
        {"open_building_limit_level", {12}, {"12"}},
        {"open_unit_limit_level", {12}, {"12"}},
        {"open_wonder_limit_trophy", {1500}, {"1500"}},
        {"boss_join_user_desc", {7}, {"7"}},
        {"boss_result_desc", {7}, {"7"}},
        {"boss_summon_level", {10}, {"10"}},
        {"team_battle_join_rank", {7}, {"7"}},
        {"guild_war_join_rank", {7}, {"7"}},
        {"tarvok_arena_join_rank", {7}, {"7"}},
        {"team_battle_reward_sub_title", {2}, {"2"}},
        {"tarvok_arena_reward_sub_title", {2}, {"2"}},
        {"guild_war_reward_sub_title", {"1st"}, {"1st"}},
        {"rank_bonus_1", {35}, {"35%"}},
        {"rank_bonus_2", {7, 8}, {"7", "8"}},
        {"rank_bonus_3", {7, 8}, {"7", "8"}},
        {"unit_info_desc1", {4}, {"4"}},
        {"unit_info_desc2", {"Veteran"}, {"Veteran"}},
        {"unit_info_desc3", {"Armor"}, {"Armor"}},
        {"unit_info_desc4", {120}, {"120"}},
        {"unit_info_desc5", {130}, {"130"}},
        {"unit_info_desc6", {140}, {"140"}},
        {"battle_result_desc_msg", {31, 42}, {"31", "42"}},
        {"total_used_unit", {31, 42}, {"31", "42"}},
        {"unit_list_count_desc", {31, 42}, {"31", "42"}},
        {"user_used_unit", {5, 24}, {"5", "24"}},
        {"value_per_skillpoint", {1, 3}, {"1", "3"}},
        {"values_per_skillpoint", {2, 1}, {"2", "1"}},
        {"building_info_desc", {3, "1,200", "45,000"}, {"3", "1,200", "45,000"}},
        {"quest_rank_master_desc2", {"Border Patrol", 2}, {"Border Patrol", "2"}},
        {"AlliancePopUpAccept", {"Ann"}, {"Ann"}},
        {"AlliancePopUpDelete", {"Ann"}, {"Ann"}},
        {"AlliancePopUpcancel", {"Ann"}, {"Ann"}},
        {"boss_clear_success", {"Behemoth"}, {"Behemoth"}},
        {"boss_clear_fail", {"Behemoth"}, {"Behemoth"}},
        {"do_change_name", {"Ann"}, {"Ann"}},
        {"expel_desc", {"Ann"}, {"Ann"}},
        {"promotion_desc", {"Ann"}, {"Ann"}},
        {"relegated_desc", {"Ann"}, {"Ann"}},
        {"quest_mandate", {"Ann"}, {"Ann"}},
        {"msg_battle_attack", {"Ann"}, {"Ann"}},
        {"msg_raid_attack", {"Ann"}, {"Ann"}},
        {"rank_desc", {"Captain"}, {"Captain"}},
        {"wantd_reward_request", {"Ann"}, {"Ann"}},
        {"wanted_ko", {"Ann"}, {"Ann"}},
        {"wanted_yet_live", {"Ann"}, {"Ann"}},
    };
    // These keys need no separate check for a missing entry. A key that is not in the file comes
    // back as itself, and "achieve_7_desc" holds no "25", so the first expectation fails. The
    // value 25 lies outside the key numbers 1 to 18, so a key cannot show it by chance.
    for (int achievement = 1; achievement <= 18; ++achievement) {
        const std::string key = "achieve_" + std::to_string(achievement) + "_desc";
        const std::string filled = TextFiller::fill(VtLangHandler::valueForKey(key), {25});
        EXPECT_NE(filled.find("25"), std::string::npos) << key << ": " << filled;
        EXPECT_FALSE(holdsPlaceholder(filled)) << key << ": " << filled;
    }
    for (const Format& format : formats) {
        const std::string text = VtLangHandler::valueForKey(format.key);
        // The lookup answers an unknown key with the key itself, so equality means the entry is
        // absent. This also means that a text spelled exactly like its key would fail here. The
        // ASSERT ends the test at the first such key.
        ASSERT_NE(text, format.key) << format.key << " is not in the file";
        const std::string filled = TextFiller::fill(text, format.values);
        // The two checks catch different mistakes: a placeholder left over had no fitting value,
        // while a value that does not show had no placeholder. The value may stand anywhere in the
        // text.
        EXPECT_FALSE(holdsPlaceholder(filled)) << format.key << ": " << filled;
        for (const char* shown : format.shown)
            EXPECT_NE(filled.find(shown), std::string::npos) << format.key << ": " << filled;
    }
}

TEST_F(LanguageFileTest, TheHelpFileHoldsEveryEntryTheHelpTabReads) {
    const engine::ValueMap help =
        engine::FileUtils::instance().valueMapFromFile("lang/help/0.plist");
    // Numbers start at 1 and are joined straight to the name, from title1 and contents1 to title25
    // and contents25, so 50 entries are looked up.
    for (int entry = 1; entry <= 25; ++entry) {
        for (const std::string name : {"title", "contents"}) {
            const auto found = help.find(name + std::to_string(entry));
            // Has to be an ASSERT, because the next line dereferences the iterator.
            ASSERT_NE(found, help.end()) << name << entry;
            EXPECT_FALSE(found->second.asString().empty()) << name << entry;
        }
    }
}

}  // namespace
