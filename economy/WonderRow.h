#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "core/Json.h"
#include "engine/Label.h"
#include "engine/ProgressTimer.h"
#include "engine/RefPtr.h"
#include "ui/CommonButton.h"
#include "ui/RowWidgetCache.h"

class NamedNodes;

// One wonder of the wonder tab on the content box: picture, name, level, the effect line, the
// price, the main button (Build, Upgrade, Finish or Complete, named by its tag), a construction
// bar with its countdown and, for collectable wonders, Collect with the time to the next
// collection. Its changing nodes are put in the tab's NamedNodes under "<name>_<wonder id>",
// where the tab's timer and the answers of wonder/buy_sell_proc find them (Nodes).
class WonderRow {
public:
    // The main button's tags, which name its action.
    enum Action : int { kBuild = 0, kUpgrade = 1, kFinish = 2, kComplete = 3, kCollect = 4 };
    static constexpr int32_t kTopLevel = 12;

    // A button of the row pressed: the action, the wonder's type and its id.
    using OnAction = std::function<void(int action, int32_t wonderType, int32_t wonderId)>;

    // The registered nodes of one wonder's row; collect and collectTime are null but for
    // collectable wonders.
    struct Nodes {
        engine::Label* level = nullptr;
        engine::Node* progressFrame = nullptr;
        engine::ProgressTimer* progress = nullptr;
        engine::Label* progressLabel = nullptr;
        engine::Label* description = nullptr;
        engine::Label* costCaption = nullptr;
        engine::Label* coin = nullptr;
        engine::Label* cash = nullptr;
        CommonButton* mainButton = nullptr;
        CommonButton* collect = nullptr;
        engine::Label* collectTime = nullptr;

        // Nothing when the wonder has no complete row.
        static std::optional<Nodes> find(const NamedNodes& registry, int32_t wonderId);
    };

    // The row box of a record as wonder/main sent it, its nodes registered.
    static engine::Node* create(const rapidjson::Value& record, int32_t playerLevel,
                                NamedNodes& registry, const OnAction& onAction);
    // The section bar that opens ids 1, 101, 201 and so on; null for any other id.
    static engine::Node* createSectionHeader(int32_t wonderId);

    // What the tick changes on a row, found by name once and kept by the tab until it builds
    // its list again; any of them may be missing. The countdown's text is written over in place
    // each second.
    struct TickNodes {
        engine::RefPtr<engine::ProgressTimer> progress;
        engine::RefPtr<engine::Label> progressLabel;
        engine::RefPtr<engine::Node> progressFrame;
        engine::RefPtr<CommonButton> collect;
        engine::RefPtr<engine::Label> collectTime;
        std::string countdownText;

        static std::optional<TickNodes> find(const NamedNodes& registry, int32_t wonderId);
    };

    using TickCache = RowWidgetCache<TickNodes>;

    // The one-second tick of a wonder's row: its elapsed counter (the fill's tag while it is
    // being built, else the collect countdown's tag) goes up by one and the bar or the collect
    // countdown follows. The button and its price stay as they are. A wonder without those
    // nodes is passed over. The row's nodes are found in the registry the first time and kept.
    static void tick(const NamedNodes& registry, TickCache& kept, const rapidjson::Value& record);
    // Redraws a row from a wonder's new state in an answer; the elapsed counters start again
    // from 0, since the answer's times are new. The state line and the picture stay.
    static void redraw(const Nodes& nodes, const rapidjson::Value& record, int32_t playerLevel);

    // The effect line of a record: its description filled for its id, level and effect value.
    static std::string effectText(const rapidjson::Value& record, int32_t level);
};
