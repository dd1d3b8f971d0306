#pragma once

#include <cstdint>
#include <string_view>

#include "core/Json.h"

// What the army screens read of the store, and the merges their answers make: the unit records
// of the unit document (unit_list, keyed by unit type and then unit id, both in decimal), the
// combine prices of a grade, and the player's g_user_info. Every read gives the store's shared
// null value when the member is missing, so numbers read from it with getInt are -1.
class UnitDocument {
public:
    static const rapidjson::Value& unitList();
    // The records of one unit type.
    static const rapidjson::Value& group(int32_t unitType);
    static const rapidjson::Value& record(int32_t unitType, int32_t unitId);
    // unit_combine_info of the grade.
    static const rapidjson::Value& combineInfo(int32_t grade);

    static const rapidjson::Value& userInfo();
    static int32_t userInt(std::string_view member);
    static int64_t userInt64(std::string_view member);
    // A member of g_user_info's wonder_effect, -1 when missing.
    static int32_t wonderEffect(std::string_view name);

    // The answer's unit_list folded into the unit document's; a member the answer lacks, or a
    // document not loaded yet, changes nothing.
    static void mergeUnitList(const rapidjson::Value& answer);
    // The record's members replaced or added from `changed`; nothing when there is no record.
    static void mergeRecord(int32_t unitType, int32_t unitId, const rapidjson::Value& changed);
    // unit_list.unit_count, the count of all units held.
    static void setUnitCount(int32_t count);
};
