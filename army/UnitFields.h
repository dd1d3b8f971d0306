#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "core/Json.h"
#include "core/JsonFields.h"

// The fields of a unit record that the army's lists read, found in one pass over the record's
// members: a list of 500 units reads a dozen fields of each, and a search a field would walk the
// record a dozen times. Each field reads as the store's helpers read it: the first member of its
// name, -1 from integer() and integer64() when it is missing, text() empty unless it is a string.
//
// It points into the record, which must keep its members while the fields are read.
class UnitFields {
public:
    enum Field : size_t {
        kUnitId,
        kUnitType,
        kUnitName,
        kGrade,
        kPlus,
        kAttack,
        kDefense,
        kUpkeep,
        kUnitCount,
        kMinLevel,
        kCoin,
        kCash,
        kOil,
        kFieldCount
    };

    explicit UnitFields(const rapidjson::Value& record);

    const rapidjson::Value& record() const { return *m_record; }
    const rapidjson::Value& value(Field field) const { return m_values[field]; }
    int32_t integer(Field field) const { return m_values.integer(field); }
    int64_t integer64(Field field) const { return m_values.integer64(field); }
    std::string text(Field field) const { return m_values.text(field); }

private:
    const rapidjson::Value* m_record;
    JsonFields<kFieldCount>::Values m_values;
};
