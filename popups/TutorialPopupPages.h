#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <string>

#include "engine/Color3B.h"
#include "engine/Size.h"
#include "engine/Vec2.h"

// The tutorial's pages and layout, shared by the sources of TutorialPopup.
namespace tutorial {

// The pages of step 0.
constexpr int kWelcomePage = 0;
constexpr int kClassPage = 1;
constexpr int kNicknamePage = 2;
constexpr int kConfirmationPage = 3;
constexpr int kCompletionPage = 4;
// A page shown at every status of its step.
constexpr int kAnyStatus = -1;

enum class Portrait {
    kNone,
    kWelcome,      // four classes in turn
    kChosenClass,  // the class chosen on the class page
    kNation,       // g_user_info.nation_id
    kCharacter,    // g_user_info.chr_type
};

// What the page shows below its title besides its portrait and buttons.
enum class Content {
    kText,          // the text
    kClassChoice,   // the class menu and panel, no text
    kNickname,      // the text and the nickname field
    kConfirmation,  // the chosen class and nickname
    kCompletion,    // the text; drawing it forgets the mission document
};

// What OK does, and whether Prev stands beside it.
enum class Buttons {
    kNextStatus,
    kPrevAndNextStatus,
    kPrevAndRequest,
    kNextStep,
    kClose,
    kCloseAndComplete,
};

constexpr float kTextWidth = 330.0f;
constexpr float kMissionTextWidth = 360.0f;
constexpr float kWelcomeTextHeight = 500.0f;

// A page: its title, its content, its portrait and its buttons. The text is the format with
// each "%s" filled by the text of the next key.
struct Page {
    int step;
    int status;
    const char* titleKey;
    const char* format;
    std::array<const char*, 4> textKeys;
    Portrait portrait;
    Buttons buttons;
    Content content = Content::kText;
    float textWidth = kTextWidth;
};

inline constexpr std::array<Page, 12> kPages = {{
    {0,
     kWelcomePage,
     "game_start",
     "%s\n\n%s\n\n%s\n\n\n\n",
     {"welcome_wizard1", "welcome_wizard2", "welcome_wizard3", nullptr},
     Portrait::kWelcome,
     Buttons::kNextStatus},
    {0,
     kClassPage,
     "class",
     "",
     {},
     Portrait::kNone,
     Buttons::kPrevAndNextStatus,
     Content::kClassChoice},
    {0,
     kNicknamePage,
     "nickname",
     "%s\n%s",
     {"nickname_1", "limit_12chr", nullptr, nullptr},
     Portrait::kNone,
     Buttons::kPrevAndNextStatus,
     Content::kNickname},
    {0,
     kConfirmationPage,
     "input_complete",
     "",
     {},
     Portrait::kChosenClass,
     Buttons::kPrevAndRequest,
     Content::kConfirmation},
    {0,
     kCompletionPage,
     "complete",
     "%s\n\n\n\n%s\n",
     {"game_start_ready", "intro_basic", nullptr, nullptr},
     Portrait::kChosenClass,
     Buttons::kNextStep,
     Content::kCompletion},
    {1,
     kAnyStatus,
     "Quest",
     "%s\n%s\n%s\n\n%s\n",
     {"quest_desc1", "quest_desc2", "quest_desc3", "quest_desc4"},
     Portrait::kNation,
     Buttons::kClose,
     Content::kText,
     kMissionTextWidth},
    {2,
     0,
     "Battle",
     "%s\n%s\n\n%s\n",
     {"intro_battle", "battle_desc1", "battle_desc2", nullptr},
     Portrait::kCharacter,
     Buttons::kClose},
    {2,
     1,
     "Battle",
     "%s\n%s\n\n%s\n",
     {"best_best", "battle_benefit", "battle_unit_count_desc", nullptr},
     Portrait::kCharacter,
     Buttons::kNextStep},
    {3,
     0,
     "Dragon",
     "%s\n%s\n\n%s\n",
     {"get_new_grade_through_combine", "combine_benefit", "combine_may_fail", nullptr},
     Portrait::kCharacter,
     Buttons::kNextStatus},
    {3,
     1,
     "BossBattle",
     "%s\n%s\n\n%s\n",
     {"boss_battle_limit_level", "boss_battle_intro", "world_boss_battle_intro", nullptr},
     Portrait::kCharacter,
     Buttons::kNextStatus},
    {3,
     2,
     "Building",
     "%s\n\n%s\n",
     {"building_benefit", "building_buy_guide", nullptr, nullptr},
     Portrait::kCharacter,
     Buttons::kNextStatus},
    {3,
     3,
     "tutorial_complete",
     "%s\n\n%s\n\n%s\n",
     {"intro_end", "thx_see_intro", "let_start_war", nullptr},
     Portrait::kCharacter,
     Buttons::kCloseAndComplete},
}};

constexpr const char* kBoxImage = "image/tutorial/tutorial_box1.png";
constexpr const char* kOkImageBase = "image/common/btn_03";
constexpr const char* kPrevImageBase = "image/common/btn_08";

constexpr engine::Vec2 kTitlePosition{266.5f, 655.0f};
constexpr float kTitleFontSize = 30.0f;
constexpr engine::Vec2 kTextPosition{30.0f, 570.0f};
constexpr float kTextFontSize = 20.0f;
constexpr float kLineSpacing = 2.0f;
constexpr engine::Vec2 kPortraitPosition{400.0f, 300.0f};
constexpr engine::Vec2 kOkPosition{266.5f, 70.0f};
constexpr engine::Vec2 kOkBesidePrevPosition{383.0f, 70.0f};
constexpr engine::Vec2 kPrevPosition{150.0f, 70.0f};
constexpr int kButtonFontSize = 25;

constexpr size_t kWelcomePortraits = 4;
constexpr unsigned kWelcomeRepetitions = 20;
constexpr float kWelcomeTurnSeconds = 2.0f;
inline std::string leaderImage(int32_t chrType) {
    char file[64];
    std::snprintf(file, sizeof file, "image/leader/leader_%02d.png", chrType);
    return file;
}

}  // namespace tutorial
