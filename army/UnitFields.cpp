/*
 * Reads a unit record's fields together; kNames matches names to enum values by position alone, so
 * both lists must change together.
 */
#include "army/UnitFields.h"

namespace {

// In the order of UnitFields::Field.
constexpr JsonFields<UnitFields::kFieldCount> kNames({
    "unit_id",
    "unit_type",
    "unit_name",
    "grade",
    "plus",
    "attack",
    "defense",
    "upkeep",
    "unit_count",
    "min_level",
    "coin",
    "cash",
    "oil",
});

}  // namespace

UnitFields::UnitFields(const rapidjson::Value& record)
    : m_record(&record), m_values(kNames.read(record)) {}
