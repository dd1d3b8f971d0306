#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <span>

#include "army/BuyInfo.h"
#include "core/Json.h"
#include "ui/CommonLayer.h"

namespace engine {
class Label;
class Node;
class ProgressTimer;
}  // namespace engine

class MissionLayer;

// One mission of the mission screen, a card 640 x 285: picture, name, rank, progress, rewards,
// the chance of finding a unit, and what a run needs (energy, friends, up to three kinds of
// unit). It works out from the unit document which units the player lacks; "Do it" then sends
// the run, or opens the purchase of what is missing. What it shows is read once, as it is built.
class MissionRow : public CommonLayer {
public:
    using RunCallback = std::function<void(bool)>;
    // One run callback held by every row of a list, so that a row takes it without a copy.
    using SharedRunCallback = std::shared_ptr<const RunCallback>;

    static constexpr float kCardWidth = 640.0f;
    static constexpr float kCardHeight = 285.0f;

    // missionIndex is the mission's place in mission_main_data.mission_list; the row stays
    // empty (0 high) when the list has no such entry. runCallback receives the run's outcome.
    static MissionRow* create(MissionLayer* missionLayer, int missionIndex,
                              RunCallback runCallback);
    // The same for a row of a list whose rows share one callback.
    static MissionRow* createSharing(MissionLayer* missionLayer, int missionIndex,
                                     SharedRunCallback runCallback);

    // The share of the mission done, 0 to 100: none for a mission without a maximum.
    static int progressPercent(int progress, int progressMax);
    // The word of a capture chance in percent.
    static const char* lootChanceKey(int lootRate);

    std::span<const BuyInfo> getMissingUnits() const {
        return {m_missingUnits.data(), m_missingCount};
    }
    engine::ProgressTimer* getProgressBar() const { return m_progressBar; }

protected:
    MissionRow() = default;

private:
    // The members of the mission record the card reads, and the font of its texts.
    struct Record;

    bool renderInit();
    void addHeading(engine::Node* card, const Record& mission);
    void addProgress(engine::Node* card, const Record& mission);
    void addRewards(engine::Node* card, const Record& mission);
    void addRequirements(engine::Node* card, const Record& mission);
    void addUnitSlots(engine::Node* card, const Record& mission);
    void addUnitSlot(engine::Node* card, int slot, int count, int unitType, int unitId,
                     const rapidjson::Value& unit);
    void addDoIt(engine::Node* card, int missionId);
    void clickDoIt();
    void doIt(int missionId, std::span<const BuyInfo> missing);

    int m_missionIndex = 0;
    // Children of the card.
    engine::Label* m_rankLabel = nullptr;
    engine::Label* m_percentLabel = nullptr;
    engine::ProgressTimer* m_progressBar = nullptr;
    engine::Label* m_unitCountLabel = nullptr;
    SharedRunCallback m_runCallback;
    // The screen that made the row, which holds it.
    MissionLayer* m_missionLayer = nullptr;
    // What "Do it" runs or buys: the mission and the units missing from its requirements.
    // At most one entry a slot, kept in place: most rows lack something.
    int m_missionId = 0;
    std::array<BuyInfo, 3> m_missingUnits{};
    size_t m_missingCount = 0;
};
