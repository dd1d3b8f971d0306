#pragma once

#include <gtest/gtest.h>

#include <string>

#include "core/GameData.h"

// Reading and writing the store's documents in the game's tests.
namespace testsupport {

// Serialises a value for comparisons.
inline std::string jsonText(const rapidjson::Value& value) {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    value.Accept(writer);
    return std::string(buffer.GetString(), buffer.GetSize());
}

// The JSON text parsed into a document of its own; a test failure when it does not parse.
inline rapidjson::Document parsedDocument(const std::string& text) {
    rapidjson::Document document;
    document.Parse(text.c_str());
    EXPECT_FALSE(document.HasParseError()) << text;
    return document;
}

// Replaces document with the JSON text (null for "null").
inline void setDocument(rapidjson::Document& document, const std::string& text) {
    document.Parse(text.c_str());
    ASSERT_FALSE(document.HasParseError()) << text;
}

// The player record of the user document.
inline const rapidjson::Value& userInfo() {
    return GameData::getSubDictionary_json(GameData::getInstance()->m_userDoc, "g_user_info");
}

inline int userInt(const char* member) {
    return getInt(GameData::getSubDictionary_json(userInfo(), member));
}

}  // namespace testsupport
