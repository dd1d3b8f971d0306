#include "army/UnitFields.h"

#include <string_view>

#include "core/GameData.h"
#include "core/JsonRecord.h"

namespace {

using Field = UnitFields::Field;

// The field a member's name is, or kFieldCount for a member the lists do not read. The name's
// length tells most of them apart, and one or two comparisons the rest: a record is read for
// every unit of a list, and a general search costs more than the tile's own labels.
Field fieldNamed(std::string_view name) {
    switch (name.size()) {
        case 3:
            if (name == "oil") return UnitFields::kOil;
            break;
        case 4:
            if (name == "plus") return UnitFields::kPlus;
            if (name == "coin") return UnitFields::kCoin;
            if (name == "cash") return UnitFields::kCash;
            break;
        case 5:
            if (name == "grade") return UnitFields::kGrade;
            break;
        case 6:
            if (name == "attack") return UnitFields::kAttack;
            if (name == "upkeep") return UnitFields::kUpkeep;
            break;
        case 7:
            if (name == "unit_id") return UnitFields::kUnitId;
            if (name == "defense") return UnitFields::kDefense;
            break;
        case 9:
            if (name == "unit_type") return UnitFields::kUnitType;
            if (name == "unit_name") return UnitFields::kUnitName;
            if (name == "min_level") return UnitFields::kMinLevel;
            break;
        case 10:
            if (name == "unit_count") return UnitFields::kUnitCount;
            break;
        default:
            break;
    }
    return UnitFields::kFieldCount;
}

}  // namespace

UnitFields::UnitFields(const rapidjson::Value& record) : m_record(&record) {
    const rapidjson::Value* const none = &JsonRecord::missing();
    m_values.fill(none);
    if (!record.IsObject()) return;
    for (const auto& member : record.GetObject()) {
        const Field field =
            fieldNamed(std::string_view(member.name.GetString(), member.name.GetStringLength()));
        // The first member of a name is the one the store's helpers read.
        if (field != kFieldCount && m_values[field] == none) {
            m_values[field] = &member.value;
        }
    }
}

int32_t UnitFields::integer(Field field) const {
    return getInt(value(field));
}

int64_t UnitFields::integer64(Field field) const {
    return getInt64(value(field));
}

std::string UnitFields::text(Field field) const {
    const rapidjson::Value& found = value(field);
    return found.IsString() ? std::string(found.GetString(), found.GetStringLength())
                            : std::string();
}
