/*
 * Reads and updates the army's part of the store that GameData holds; nothing is cached here, so
 * each call finds its member again by name. The reads chain jsonMember downwards, and a missing
 * level hands the null value on to the next lookup. The merges need a writable target, so they go
 * down through storedObject and stop at the first level that is absent or not an object.
 */
#include "army/UnitDocument.h"

#include <string>

#include "core/GameData.h"

namespace {

// The object member `name` of `object`, or null when it has no such object.
rapidjson::Value* storedObject(rapidjson::Value& object, std::string_view name) {
    if (!object.IsObject()) return nullptr;
    // The key points at the caller's characters together with their length, so nothing is copied
    // and the view need not end in a zero; it serves this one lookup only.
    auto found = object.FindMember(rapidjson::Value(
        rapidjson::StringRef(name.data(), static_cast<rapidjson::SizeType>(name.size()))));
    if (found == object.MemberEnd() || !found->value.IsObject()) return nullptr;
    return &found->value;
}

// Folds the answer's member `name` into the document's member of that name.
void mergeMember(rapidjson::Document& document, const char* name, const rapidjson::Value& answer) {
    const rapidjson::Value& changed = jsonMember(answer, name);
    rapidjson::Value* stored = storedObject(document, name);
    // The target must exist already: a member the document does not have is not created from the
    // answer.
    if (!changed.IsObject() || !stored) return;
    GameData::getInstance()->mergeDocument(*stored, changed, document);
}

}  // namespace

const rapidjson::Value& UnitDocument::unitList() {
    return jsonMember(GameData::getInstance()->m_unitDoc, "unit_list");
}

const rapidjson::Value& UnitDocument::group(int32_t unitType) {
    return jsonMember(unitList(), std::to_string(unitType));
}

// record(1, 101) goes through unit_list, then "1", then "101".
const rapidjson::Value& UnitDocument::record(int32_t unitType, int32_t unitId) {
    return jsonMember(group(unitType), std::to_string(unitId));
}

const rapidjson::Value& UnitDocument::combineInfo(int32_t grade) {
    return jsonMember(jsonMember(GameData::getInstance()->m_unitDoc, "unit_combine_info"),
                      std::to_string(grade));
}

const rapidjson::Value& UnitDocument::userInfo() {
    return GameData::getInstance()->userInfo();
}

int32_t UnitDocument::userInt(std::string_view name) {
    return getInt(jsonMember(userInfo(), name));
}

int64_t UnitDocument::userInt64(std::string_view name) {
    return getInt64(jsonMember(userInfo(), name));
}

int32_t UnitDocument::wonderEffect(std::string_view name) {
    return getInt(jsonMember(jsonMember(userInfo(), "wonder_effect"), name));
}

void UnitDocument::mergeUnitList(const rapidjson::Value& answer) {
    mergeMember(GameData::getInstance()->m_unitDoc, "unit_list", answer);
}

void UnitDocument::mergeRecord(int32_t unitType, int32_t unitId, const rapidjson::Value& changed) {
    rapidjson::Document& document = GameData::getInstance()->m_unitDoc;
    rapidjson::Value* list = storedObject(document, "unit_list");
    rapidjson::Value* records = list ? storedObject(*list, std::to_string(unitType)) : nullptr;
    rapidjson::Value* stored = records ? storedObject(*records, std::to_string(unitId)) : nullptr;
    // A null at one level carries through to here, so an unknown type and an unknown id end the
    // same way.
    if (stored && changed.IsObject()) {
        GameData::getInstance()->mergeDocument(*stored, changed, document);
    }
}

void UnitDocument::setUnitCount(int32_t count) {
    rapidjson::Document& document = GameData::getInstance()->m_unitDoc;
    rapidjson::Value* list = storedObject(document, "unit_list");
    if (!list) return;
    auto found = list->FindMember("unit_count");
    if (found != list->MemberEnd()) {
        found->value.SetInt(count);
    } else {
        // The name is copied into the document's allocator, because the new member has to live as
        // long as the tree it joins.
        list->AddMember(rapidjson::Value("unit_count", document.GetAllocator()),
                        rapidjson::Value(count), document.GetAllocator());
    }
}
