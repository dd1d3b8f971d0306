#pragma once

#include "core/Json.h"
#include "engine/Color3B.h"
#include "engine/Vec2.h"

#include <cstdint>
#include <string>
#include <string_view>

// Reads a JSON value as an integer: an integer number that fits the result unchanged, a string
// through its leading digits after optional blanks and sign (no digits gives 0), anything else
// -1: null (so a missing member), booleans, every floating number, integers out of range.
int32_t getInt(const rapidjson::Value& value);
int64_t getInt64(const rapidjson::Value& value);

// The client's copy of the game state: one process-wide object, made on first use and never
// destroyed. Main thread only.
//
// The JSON helpers (GameDataJson.cpp) and the presentation tables (GameDataTables.cpp) are here;
// the documents, dispatchers and request operations join this class in their own sources.
class GameData {
public:
    static GameData* getInstance();

    // --- JSON access and merge ---

    // The value of the first member of `object` named `name` (same length, same bytes), or a
    // shared null value when there is none or `object` is not an object. The shared null is
    // read-only: it is handed out as const, and mergeDocument refuses it as a target.
    static const rapidjson::Value& getSubDictionary_json(const rapidjson::Value& object,
                                                         std::string_view name);

    // Folds `source` into `target`, allocating from `document`, which must own `target`.
    // Objects merge member by member and recursively; strings, numbers (keeping their kind:
    // 32-bit, 64-bit, unsigned 64-bit or floating) and arrays (whole) replace what is stored;
    // null and boolean members are never copied; nothing is removed. A target that is the
    // shared null value or the library's null for a missing member (a record the document does
    // not have) is left alone, so the merge changes nothing.
    void mergeDocument(rapidjson::Value& target, const rapidjson::Value& source,
                       rapidjson::Document& document);

    // A string value becomes the 32-bit integer its text gives (getInt's string rule); any
    // other value is left alone.
    void setValueTypeInteger(rapidjson::Value& value);

    // Diagnostic: logs every member with its kind and value, recursing into objects and arrays.
    // It logs values as they are, so it must not be run on the user document (or any answer that
    // carries the player's data) outside tests.
    void var_dump(const rapidjson::Value& value);

    // --- Presentation tables (fixed rules that turn game numbers into what is shown) ---

    // Rank 0..20 that a number of rank points earns.
    static int32_t getRank(int32_t points);
    // Points at which rank + 1 begins; 100000 for every rank without a next one.
    static int32_t getRankGoal(int32_t rank);
    // Cash price of finishing the remaining time at once; 0 for zero or negative counts.
    static int32_t getFinishCash(int32_t seconds);
    // Event side and arena map names: fixed English texts, not localised.
    static std::string getTeamName(int32_t side);
    static std::string getMapName(int32_t map);
    // Marker point of a member on an arena map; a random point in 0..299 on both axes (drawn
    // from engine::Random, x first) for a map or location outside the table.
    static engine::Vec2 getMapLocation(int32_t map, int32_t location);
    // Colour of a unit grade's name and of a unit type's name; white outside the tables.
    static engine::Color3B getGradeColor(int32_t grade);
    static engine::Color3B getUnitTypeColor(int32_t type);
    // A war quotation for the title screen, "quotation--author", in Korean on a Korean device
    // and in English otherwise, picked by engine::Random.
    static std::string getFamousSaying();

private:
    GameData() = default;
    GameData(const GameData&) = delete;
    GameData& operator=(const GameData&) = delete;
};
