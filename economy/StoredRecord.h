#pragma once

#include <string>

#include "core/Json.h"

// The records of the building and wonder documents, which key their lists by type and then by
// id, both decimal texts: {"building_list": {"1": {"3": {record}}}}.
class StoredRecord {
public:
    // A key as the documents hold it: a text as it stands, a number in decimal (an answer may
    // send either).
    static std::string keyText(const rapidjson::Value& value);
    // The stored record under list, group and id, or null when the document has none.
    static const rapidjson::Value& find(const rapidjson::Value& document, const char* list,
                                        const std::string& group, const std::string& id);
    // Folds `changed` into the stored record under list, group and id (GameData::mergeDocument);
    // nothing when the document has no such record.
    static void merge(rapidjson::Document& document, const char* list, const std::string& group,
                      const std::string& id, const rapidjson::Value& changed);
};
