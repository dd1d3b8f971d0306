#pragma once

#include <cstdint>

namespace engine {
class Node;
}  // namespace engine

// The own rank on the profile page: a box with the rank's picture and name, its three bonuses,
// the next rank (faded; none at the top rank), and a bar of the points towards the next rank's
// goal; under it a line that names the rank.
class ProfileRankBox {
public:
    static constexpr int kTopRank = 20;

    // Stacks the box (gap 20) and its line (gap 10) into the page for these rank points.
    static void addTo(engine::Node* page, int32_t points);

private:
    static void addRank(engine::Node* box, int32_t rank);
    static void addBonuses(engine::Node* box, int32_t rank);
    static void addNextRank(engine::Node* box, int32_t rank);
    static void addProgress(engine::Node* box, int32_t points, int32_t goal);
};
