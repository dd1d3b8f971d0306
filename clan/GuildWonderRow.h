#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "clan/CountdownText.h"
#include "core/Json.h"
#include "engine/Label.h"
#include "engine/Language.h"
#include "engine/ProgressTimer.h"
#include "engine/RefPtr.h"
#include "ui/NamedNodes.h"

namespace engine {
class Node;
}  // namespace engine

// One row of the clan wonder page (640 x 190): picture, name, level, effect, the bar and time
// left of a running step, the price of the next step and, for the leader, the action button.
// The widgets that an answer and the 1 s timer change are kept in the screen's map under names
// made with the wonder's id ("wonder_level_7", ...), so that both find them again without
// walking the rows.
//
//   row (box1, 640 x 190)
//    +- picture, name, level, status line, effect (+ icon for ids 100 to 199)
//    +- bar background -- bar (its tag counts the ticks since the row was drawn)
//    +- time left, "Cost" caption, price figure (+ cash icon), action button
class GuildWonderRow {
public:
    using NodeMap = NamedNodes;
    // The action button's tap: the button's kind (its tag), the record's type and id as text.
    using ActionHandler =
        std::function<void(int kind, const std::string& typeText, const std::string& idText)>;

    // The button's kinds, carried as its tag.
    enum ButtonKind : int { kBuild = 0, kUpgrade = 1, kFinish = 2, kComplete = 3 };
    static constexpr int32_t kTopLevel = 10;
    static constexpr float kRowGap = 10.0f;

    // Widget names: each prefix followed by the wonder's id ("wonder_level_7").
    static constexpr const char* kLevelName = "wonder_level_";
    static constexpr const char* kBarBackgroundName = "wonder_progress_bg_";
    static constexpr const char* kBarName = "wonder_progress_";
    static constexpr const char* kTimeName = "wonder_progress_label_";
    static constexpr const char* kEffectName = "wonder_desc_";
    static constexpr const char* kCostName = "wonder_cost_label_";
    static constexpr const char* kPriceName = "wonder_cash_";
    static constexpr const char* kButtonName = "btn_buy_";

    // The row of a clan wonder record; clanTrophy is the clan's trophies, leader whether the
    // player leads the clan (only the leader sees the price and the button).
    static engine::Node* create(const rapidjson::Value& record, int32_t clanTrophy, bool leader,
                                NodeMap& nodes, ActionHandler onAction);
    // Rewrites a drawn row from the record an action answered with; the status line stays as
    // drawn. False, changing nothing, when the row's widgets are not in the map.
    static bool rewrite(const rapidjson::Value& record, int32_t clanTrophy, NodeMap& nodes);
    // What a tick reads of a record, in one pass over its members.
    struct StepTimes {
        bool running = false;  // is_progress is 1
        int32_t id = 0;
        int32_t start = 0;
        int32_t end = 0;
        static StepTimes of(const rapidjson::Value& record);
    };
    // What a tick changes on a drawn row, found by name once and kept by the page until it draws
    // its rows again (the bar's background is the bar's parent); the time-left text is kept to
    // be rewritten in place each second.
    struct TickWidgets {
        engine::RefPtr<engine::ProgressTimer> bar;
        engine::RefPtr<engine::Label> time;
        CountdownText timeText;
        // Nothing when the row's widgets are not in the map (a record the page did not draw).
        static std::optional<TickWidgets> find(const NodeMap& nodes, int32_t wonderId);
    };

    // One tick of the 1 s timer for a running record: the bar's tick count goes up by one and
    // the bar and time left follow the record's times moved on by that count. False, changing
    // nothing, when the row's widgets are not in the map (a record the page did not draw).
    static bool tick(const rapidjson::Value& record, NodeMap& nodes);
    // The same tick on widgets already found, with the time left in the given language.
    static void tick(const StepTimes& times, TickWidgets& widgets, engine::Language language);

    // The bar's percentage for a step that began `start` seconds ago and ends at `end` (minus
    // the seconds left): start / (start - end) x 100 in single precision, truncated, within 0 to
    // 100; a step of no length (or a record without times) counts as done.
    static int progressPercent(int64_t start, int64_t end);
    static ButtonKind buttonKind(const rapidjson::Value& record);
    static std::string widgetName(const char* prefix, int32_t wonderId);
};
