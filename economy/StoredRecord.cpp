/*
 * Reads and updates a single record nested three levels deep in a JSON document, walking from the
 * root through list, group and id; a read returns a reference into the document, an update changes
 * it in place.
 */
#include "economy/StoredRecord.h"

#include "core/GameData.h"

std::string StoredRecord::keyText(const rapidjson::Value& value) {
    if (value.IsString()) return std::string(value.GetString(), value.GetStringLength());
    return std::to_string(getInt(value));
}

const rapidjson::Value& StoredRecord::find(const rapidjson::Value& document, const char* list,
                                           const std::string& group, const std::string& id) {
    return jsonMember(jsonMember(jsonMember(document, list), group), id);
}

void StoredRecord::merge(rapidjson::Document& document, const char* list, const std::string& group,
                         const std::string& id, const rapidjson::Value& changed) {
    rapidjson::Value* at = &document;
    for (const std::string& name : {std::string(list), group, id}) {
        // Checked before each step because FindMember may only be called on an object; a missing
        // level ends the merge with nothing created.
        if (!at->IsObject()) return;
        auto found = at->FindMember(name);
        if (found == at->MemberEnd()) return;
        at = &found->value;
    }
    GameData::getInstance()->mergeDocument(*at, changed, document);
}
