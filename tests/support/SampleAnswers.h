/*
 * Builds two JSON texts by joining strings, with no clock, random source or JSON library, so every
 * call gives the same bytes. Brackets and commas are balanced by hand across the literals and
 * loops, and nothing here checks the result, so a changed piece has to leave open exactly what the
 * next one continues.
 */
#pragma once

#include <string>

// Server answers of realistic shape and size for the store's tests and benchmarks, made the same
// in every run: a user/main answer of about 5 KB and a unit/main answer listing 500 units, about
// 200 KB.
namespace testsupport {

// user/main: the player record, the clan record, the notices and the world chat lines.
inline std::string sampleUserAnswer() {
    // The position of a name decides its value, so inserting one shifts the values of all that
    // follow.
    static const char* const kFigures[] = {
        "level",
        "exp",
        "level_exp_start",
        "level_exp_end",
        "rank",
        "trophy",
        "skill_point",
        "atk",
        "def",
        "coin",
        "bank_coin",
        "cash",
        "oil",
        "coin_time",
        "health",
        "max_health",
        "health_time",
        "health_interval",
        "energy",
        "max_energy",
        "energy_time",
        "energy_interval",
        "stamina",
        "max_stamina",
        "stamina_time",
        "stamina_interval",
        "radar_time",
        "refill_coin",
        "tutorial_step",
        "news_count",
        "friend_count",
        "is_battle_push",
        "is_noti_news",
        "is_noti_full",
        "income",
        "upkeep",
        "net_income",
        "nation_id",
        "user_id",
        "chr_type",
    };
    std::string text = R"({"result_code":0,"result_msg":"","g_user_info":{)";
    int number = 0;
    for (const char* figure : kFigures) {
        if (number > 0) text += ',';
        // Gives each figure its own value: "level" is 1000, "exp" 1037 and the last, at index 39,
        // 2443. Names that read like flags or times get such numbers too.
        text.append("\"").append(figure).append("\":").append(std::to_string(1000 + 37 * number));
        ++number;
    }
    // Can begin with a comma because the loop has written at least one figure. The first closing
    // brace at its end closes wonder_effect, the second g_user_info.
    text += R"(,"user_name":"Marshal Orrin","user_code":"AB12CD34","wonder_effect":{)"
            R"("UNIT_COMBINE":0,"UNIT_LOOT_SUCCESS":0,"UNIT_BATTLE":0,"SKILL_ATTACK":0,)"
            R"("SKILL_DEFENSE":0,"CASH":0}},)";
    text += R"("g_clan_info":{"clan_id":12,"clan_name":"Iron Wolves","clan_logo":3,"grade":2,)"
            R"("master_user_id":40,"clan_cash":1500},)";
    text += R"("notification":{"boss_battle":0,"team_battle":1,"guild_war":0},"banner":[],)"
            R"("banner_no":0,"top_line_notice":[)";
    for (int line = 0; line < 20; ++line) {
        if (line > 0) text += ',';
        text += R"({"grade":9,"user_name":"Marshal Orrin","contents":"drew a Railgun from a )"
                R"(Silver Unit Box"})";
    }
    text += R"(],"world_msg":[)";
    for (int line = 0; line < 26; ++line) {
        if (line > 0) text += ',';
        // The line number, 0 to 25, ends each message, so no two chat lines are equal, unlike the
        // notices above.
        text.append(R"({"user_name":"Ivo Brandt","contents":"Anyone up for a clan war tonight? )")
            .append(std::to_string(line))
            .append("\"}");
    }
    text += "]}";
    return text;
}

// unit/main: 500 unit records under five unit types, with the combine prices.
inline std::string sampleUnitListAnswer() {
    constexpr int kTypes = 5;
    constexpr int kUnitsPerType = 100;
    // Closes unit_combine_info but leaves unit_list open for the types added below.
    std::string text = R"({"result_code":0,"result_msg":"","g_user_info":{"coin":5000,"cash":100},)"
                       R"("unit_list":{"user_allowed_unit_count":120,"unit_combine_info":{)"
                       R"("coin":2000,"coin_rate":40,"cash":20,"cash_rate":80,)"
                       R"("coin_original":2000,"cash_original":20})";
    for (int type = 1; type <= kTypes; ++type) {
        // The comma needs no test for the first type, as unit_combine_info stands before it.
        text += ",\"" + std::to_string(type) + "\":{";
        for (int unit = 0; unit < kUnitsPerType; ++unit) {
            // Type 3 and unit 7 give 3007, which also names the image file. Ids stay unique while
            // a type has at most 1000 units.
            const std::string id = std::to_string(type * 1000 + unit);
            // The std::string at the front makes each + a string operation; two bare literals
            // cannot be added.
            text +=
                std::string(unit == 0 ? "" : ",") + "\"" + id + "\":{\"unit_id\":" + id +
                ",\"unit_type\":" + std::to_string(type) + ",\"unit_name\":\"Rifle Squad Mark " +
                std::to_string(unit) +
                R"(","grade":2,"plus":0,"attack":11,"defense":11,"upkeep":3,"unit_count":4,)"
                R"("min_level":1,"coin":650,"cash":0,"oil":0,"resold_coin":325,)"
                R"("description":"A squad of riflemen: cheap, steady in defence, and quick )"
                R"(to train. Good for holding the line while the armour comes up behind them.",)"
                R"("image":"image/unit/unit_)" +
                id + R"(.png"})";
        }
        text += "}";
    }
    // Closes unit_list and then the answer itself.
    text += "}}";
    return text;
}

}  // namespace testsupport
