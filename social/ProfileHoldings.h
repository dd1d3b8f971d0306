#pragma once

#include <functional>

#include "core/Json.h"

namespace engine {
class Node;
}  // namespace engine

// What a profile page lists of the player's holdings: the units of one type in rows of four
// picture buttons, the buildings of a group in rows of four tiles and the wonders of a group in
// rows of three, each under its section header. Entries are shown in the order of the answer;
// one with no count (or level) takes no place in its grid. A tap calls back with the record's
// own type and id.
class ProfileHoldings {
public:
    using OnTap = std::function<void(int type, int id)>;

    static void addUnits(engine::Node* page, const rapidjson::Value& unitList, int unitType,
                         const OnTap& onTap);
    static void addBuildings(engine::Node* page, const rapidjson::Value& buildingList, int group,
                             const OnTap& onTap);
    static void addWonders(engine::Node* page, const rapidjson::Value& wonderList, int group,
                           const OnTap& onTap);

private:
    // One kind of tile: the record's members, the grid and the tile's pictures and lines.
    struct TileKind;
    static void addTiles(engine::Node* page, const rapidjson::Value& group, const TileKind& kind,
                         const OnTap& onTap);
    static void addUnitButton(engine::Node* row, int column, const rapidjson::Value& unit,
                              const OnTap& onTap);
};
