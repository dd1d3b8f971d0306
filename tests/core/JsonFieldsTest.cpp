/*
 * Checks that reading a fixed list of names out of one JSON record in a single pass yields the
 * same members as the store's own lookups, which serve as the reference. The enum and the name
 * table run in parallel, so an enumerator is both the index of a value read and the position of
 * its name. Members are compared by address, so a copy or a later member of the same name would
 * not pass even if its value were equal. The last test carries one order object from record to
 * record and holds each guided read against an unguided one.
 */
#include "core/JsonFields.h"

#include "core/GameData.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "tests/support/StoreDocuments.h"

namespace {

using testsupport::parsedDocument;

// The sequence must match the names given to kFields and the list in the first test. kCount stays
// last: it is the size of the table and also the place reported for a name that is not in it.
enum Field : size_t { kId, kAb, kA, kBig, kText, kMsg, kNone, kFlag, kEmpty, kMissing, kCount };
constexpr JsonFields<kCount> kFields({"id", "ab", "a", "big", "text", "msg", "none", "flag", "",
                                      "missing"});

// One pass finds every field as the store's helpers find it, one linear search a field.
TEST(JsonFields, ReadsEveryFieldAsTheStoresHelpersDo) {
    // Full of near misses: "idx" begins like "id", "a" begins "ab" and occurs twice, and the "id"
    // inside "nested" must not be taken for the outer one.
    const rapidjson::Document document = parsedDocument(
        R"({"idx": 4, "id": 7, "ab": 1, "a": 2, "a": 3, "big": 9000000000, "text": "12x",)"
        R"( "msg": "a\u0000b", "none": null, "flag": true, "": 5, "nested": {"id": 1}})");
    const auto values = kFields.read(document);
    for (size_t field = 0; field < kCount; ++field) {
        const std::string_view name = std::array<std::string_view, kCount>{
            "id", "ab", "a", "big", "text", "msg", "none", "flag", "", "missing"}[field];
        SCOPED_TRACE(std::string(name));
        EXPECT_EQ(&values[field], &GameData::getSubDictionary_json(document, name));
        EXPECT_EQ(values.integer(field), GameData::getInt_json(document, name));
        EXPECT_EQ(values.integer64(field), GameData::getInt64_json(document, name));
        EXPECT_EQ(values.text(field), GameData::getString_json(document, name));
    }
    EXPECT_EQ(values.integer(kA), 2);  // the first of a name
    EXPECT_EQ(values.text(kMsg), std::string("a\0b", 3));
    // A member holding null is present; only contains tells it from an absent one.
    EXPECT_TRUE(values.contains(kNone));
    EXPECT_FALSE(values.contains(kMissing));
    EXPECT_EQ(kFields.placeOf("nested"), kCount);
}

TEST(JsonFields, ARecordThatIsNoObjectHasNoMembers) {
    for (const char* text : {"[1, 2]", "\"id\"", "null", "3", "{}"}) {
        SCOPED_TRACE(text);
        const rapidjson::Document document = parsedDocument(text);
        const auto values = kFields.read(document);
        EXPECT_EQ(&values[kId], &GameData::getSubDictionary_json(document, "id"));
        EXPECT_EQ(values.integer(kId), -1);
        EXPECT_EQ(values.text(kText), "");
        EXPECT_FALSE(values.contains(kNone));
    }
}

// Read with the order of the record before, records in the same order, in another order, with
// members missing, added, doubled or renamed at a known place, and wider than the places kept,
// each read as it reads alone.
TEST(JsonFields, AnOrderGuessesPlacesButNeverTheMembers) {
    std::string wide = R"({"id": 1)";
    for (int i = 0; i < 70; ++i) wide += ",\"w" + std::to_string(i) + "\": 0";
    wide += R"(, "flag": true, "text": "late"})";
    const char* const records[] = {
        R"({"id": 1, "ab": 2, "a": 3, "text": "x", "flag": true})",
        R"({"id": 4, "ab": 5, "a": 6, "text": "y", "flag": false})",
        R"({"flag": 1, "text": "z", "a": 7, "ab": 8, "id": 9})",
        R"({"id": 10, "a": 11, "text": "w"})",
        R"({"id": 12, "idx": 0, "ab": 13, "a": 14, "a": 15, "text": "v", "flag": null})",
        R"({"id": 16, "ac": 17, "b": 18, "txt": "u", "flag": true})",
        R"({"ab": 19, "id": 20, "ab": 21})",
        wide.c_str(),
        "[1, 2]",
        R"({"id": 22, "ab": 23, "a": 24, "text": "t", "flag": true})",
    };
    // Declared outside the loop, so each record is read with what the record before it left
    // behind.
    JsonFields<kCount>::Order order;
    for (const char* text : records) {
        SCOPED_TRACE(text);
        const rapidjson::Document document = parsedDocument(text);
        const auto alone = kFields.read(document);
        const auto guided = kFields.read(document, order);
        for (size_t field = 0; field < kCount; ++field) {
            EXPECT_EQ(&guided[field], &alone[field]) << field;
        }
    }
}

}  // namespace
