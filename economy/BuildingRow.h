#pragma once

#include <functional>
#include <string>

#include "core/Json.h"

namespace engine {
class Node;
}  // namespace engine

class NamedNodes;

// One building of the buildings tab, on the content box: picture, name, the income one adds,
// the next price, how many are held, and Buy and Sell. The price label, the held count and the
// two buttons are put in `nodes` under "building_coin_<id>", "building_count_<id>",
// "btn_buy_<id>" and "btn_sell_<id>", where an answer finds them again.
class BuildingRow {
public:
    // Buy (mode 0) or Sell (mode 1) pressed on the row of that type and id (decimal texts).
    using OpenPopup = std::function<void(int mode, const std::string& type, const std::string& id)>;

    static engine::Node* create(const rapidjson::Value& record, int playerLevel, NamedNodes& nodes,
                                const OpenPopup& openPopup);
    // The next building to unlock: its picture in grey and the level it opens at; no buttons.
    static engine::Node* createLocked(const rapidjson::Value& record);

    // The next price as the row shows it: "$ 1,234", or the localised "Not available" when the
    // base price is below 1 or the price lies beyond 64 bits.
    static std::string priceText(const rapidjson::Value& record);
    // Whether the row's price label exists: only for a base price of 1 or more.
    static bool hasPrice(const rapidjson::Value& record);
    // Buy needs the level; Sell a building held.
    static bool canBuy(const rapidjson::Value& record, int playerLevel);
    static bool canSell(const rapidjson::Value& record);
    // The record's type and id as the texts the document is keyed by and the popup takes:
    // a number is written in decimal, a text taken as it stands.
    static std::string typeText(const rapidjson::Value& record);
    static std::string idText(const rapidjson::Value& record);
};
