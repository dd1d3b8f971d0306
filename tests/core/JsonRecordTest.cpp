#include "core/JsonRecord.h"

#include "core/GameData.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <string_view>

#include "tests/support/StoreDocuments.h"

namespace {

using testsupport::parsedDocument;

// A record of `members` members "m0" .. "m<n-1>", member i holding i.
std::string wideRecord(int members) {
    std::string text = "{";
    for (int i = 0; i < members; ++i) {
        text += (i ? ",\"m" : "\"m") + std::to_string(i) + "\":" + std::to_string(i);
    }
    return text + "}";
}

// The index reads every member as the store's helpers read it, one linear search a field.
TEST(JsonRecord, ReadsEveryMemberAsTheStoresHelpersDo) {
    const rapidjson::Document document = parsedDocument(
        R"({"id": 7, "ab": 1, "a": 2, "a": 3, "big": 9000000000, "text": "12x", "msg": "a\u0000b",)"
        R"( "none": null, "flag": true, "": 5, "nested": {"id": 1}})");
    const JsonRecord record(document);
    for (const char* name : {"id", "ab", "a", "big", "text", "msg", "none", "flag", "", "nested",
                             "missing", "i", "idx"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(&record.member(name), &GameData::getSubDictionary_json(document, name));
        EXPECT_EQ(record.integer(name), GameData::getInt_json(document, name));
        EXPECT_EQ(record.integer64(name), GameData::getInt64_json(document, name));
        EXPECT_EQ(record.text(name), GameData::getString_json(document, name));
    }
    EXPECT_EQ(record.integer("a"), 2);  // the first of a name
    EXPECT_EQ(record.text("msg"), std::string("a\0b", 3));
}

TEST(JsonRecord, ARecordThatIsNoObjectHasNoMembers) {
    const rapidjson::Value& shared = GameData::getSubDictionary_json(rapidjson::Value(), "x");
    for (const char* text : {"[1, 2]", "\"id\"", "null", "3"}) {
        SCOPED_TRACE(text);
        const rapidjson::Document document = parsedDocument(text);
        const JsonRecord record(document);
        EXPECT_EQ(&record.member("id"), &shared);
        EXPECT_EQ(record.integer("id"), -1);
        EXPECT_EQ(record.text("id"), "");
    }
}

// Records wider than the index held in place, and the sizes around that limit.
TEST(JsonRecord, FindsEveryMemberOfWideRecords) {
    for (const int members : {0, 1, 31, 32, 33, 200}) {
        SCOPED_TRACE(members);
        const rapidjson::Document document = parsedDocument(wideRecord(members));
        const JsonRecord record(document);
        for (int i = 0; i < members; ++i) {
            ASSERT_EQ(record.integer("m" + std::to_string(i)), i);
        }
        EXPECT_EQ(record.integer("m" + std::to_string(members)), -1);
    }
}

// A pick finds each field as the store's helpers do, among members of the same length and ends
// that differ only inside, short and long, doubled and missing.
TEST(JsonRecord, PickFindsEachFieldAsTheStoresHelpersDo) {
    const rapidjson::Document document = parsedDocument(
        R"({"sender_nome": 1, "sender_name": 2, "abzd": 3, "abcd": 4, "abcd": 5, "a": 6, "": 7,)"
        R"( "create_datetine": 8, "create_datetime": 9, "ab": 10})");
    constexpr std::array<std::string_view, 7> kNames = {"sender_name",     "abcd", "a",      "",
                                                        "create_datetime", "ac",   "missing"};
    const auto found = JsonRecord::pick(document, kNames);
    for (size_t i = 0; i < kNames.size(); ++i) {
        SCOPED_TRACE(std::string(kNames[i]));
        EXPECT_EQ(found[i], &GameData::getSubDictionary_json(document, kNames[i]));
    }
}

}  // namespace
