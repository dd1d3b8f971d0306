/*
 * Checks how GameData and its free functions read, merge, convert and log JSON values. Reading is
 * lenient: a missing member or a wrong kind gives a fixed answer, -1 for integers and the empty
 * text for strings, and lookups that find nothing share one null value. Merging folds a server
 * answer into a stored document and must copy what it takes, because the answer may be gone before
 * the stored document is read. Most tests parse short texts, run one function and compare the
 * resulting JSON text.
 */
#include "core/GameData.h"

#include "engine/Log.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/StoreDocuments.h"

namespace {

using testsupport::jsonText;
using testsupport::parsedDocument;

// One JSON text with what the 32-bit and the 64-bit reader make of it.
struct IntCase {
    const char* json;
    int32_t asInt;
    int64_t asInt64;
};

// A number outside the reader's range gives -1, but a numeric text is clamped: "-9000000000" reads
// as INT32_MIN in 32 bits and in full in 64. Texts are read up to the first character that does
// not fit, so " 12abc" is 12 and "abc" is 0. 3.0 counts as a fraction and gives -1. A caller
// cannot tell a stored -1 from a missing value.
TEST(GetInt, ReadsNumbersAndNumericStringsAndGivesMinusOneForTheRest) {
    const IntCase cases[] = {
        {"42", 42, 42},
        {R"("42")", 42, 42},
        {R"("-7")", -7, -7},
        {R"("+7")", 7, 7},
        {R"(" 12abc")", 12, 12},
        {R"("")", 0, 0},
        {R"("abc")", 0, 0},
        {"null", -1, -1},
        {"true", -1, -1},
        {"false", -1, -1},
        {"2.5", -1, -1},
        {"3.0", -1, -1},
        {"{}", -1, -1},
        {"[]", -1, -1},
        {"2147483647", 2147483647, 2147483647},
        {"-2147483648", INT32_MIN, INT32_MIN},
        {"3000000000", -1, 3000000000},
        {"-9000000000", -1, -9000000000},
        {R"("-9000000000")", INT32_MIN, -9000000000},
        {"18446744073709551615", -1, -1},
    };
    for (const IntCase& c : cases) {
        const rapidjson::Document value = parsedDocument(c.json);
        EXPECT_EQ(getInt(value), c.asInt) << c.json;
        EXPECT_EQ(getInt64(value), c.asInt64) << c.json;
    }
}

TEST(GetInt, MissingMemberReadsAsNullThroughBothAccessPaths) {
    const rapidjson::Document document = parsedDocument(R"({"result_code": 0, "s": "x"})");
    EXPECT_EQ(getInt(document["missing"]), -1);
    // The null given for a missing member can itself be indexed, so a chain of names needs no
    // check at every level.
    EXPECT_EQ(getInt(document["missing"]["deeper"]), -1);
    EXPECT_EQ(getInt(GameData::getSubDictionary_json(document, "missing")), -1);
    EXPECT_EQ(getInt(GameData::getSubDictionary_json(document, "result_code")), 0);
}

TEST(GetSubDictionary, GivesTheFirstExactNameOrTheOneSharedNull) {
    // "ab" stands before "a", so a comparison by prefix would find 1 instead of 2. Of the two
    // members named "a" the first wins.
    const rapidjson::Document document =
        parsedDocument(R"({"ab": 1, "a": 2, "a": 3, "s": "text"})");
    EXPECT_EQ(getInt(GameData::getSubDictionary_json(document, "a")), 2);
    EXPECT_EQ(getInt(GameData::getSubDictionary_json(document, "ab")), 1);

    const rapidjson::Value& missing = GameData::getSubDictionary_json(document, "b");
    EXPECT_TRUE(missing.IsNull());
    // Not an object: strings, arrays and null all give the same shared value.
    EXPECT_EQ(&GameData::getSubDictionary_json(document["s"], "a"), &missing);
    // The parsed document is a temporary, yet the address may be compared, since the shared null
    // does not belong to it.
    EXPECT_EQ(&GameData::getSubDictionary_json(parsedDocument("[1]"), "a"), &missing);
    EXPECT_EQ(&GameData::getSubDictionary_json(missing, "a"), &missing);
}

TEST(GetString, GivesTheWholeTextOfAStringMemberAndEmptyForTheRest) {
    const rapidjson::Document document =
        parsedDocument(R"({"msg": "a\u0000b", "code": 5, "none": null, "empty": ""})");
    // The length 3 keeps the zero byte in the expected text, which shows that the result is not
    // cut at it.
    EXPECT_EQ(GameData::getString_json(document, "msg"), std::string("a\0b", 3));
    for (const char* name : {"code", "none", "empty", "missing"}) {
        EXPECT_EQ(GameData::getString_json(document, name), "") << name;
    }
    EXPECT_EQ(GameData::getString_json(parsedDocument("[1]"), "msg"), "");
}

struct MergeCase {
    const char* target;
    const char* source;
    const char* expected;
};

TEST(MergeDocument, FoldsTheSourceIntoTheTarget) {
    // Null and booleans are dropped as members, but kept as elements of a list. Objects directly
    // in a list are filtered too, while those in a list within a list are copied as they are,
    // which is why the member k with its null survives.
    const MergeCase cases[] = {
        // Null and booleans never reach the target.
        {R"({"a":5})", R"({"a":null,"b":true})", R"({"a":5})"},
        // Records merge member by member; new members go after the existing ones.
        {R"({"o":{"y":2}})", R"({"o":{"x":1}})", R"({"o":{"y":2,"x":1}})"},
        {R"({"a":1,"b":2})", R"({"c":3,"a":"x"})", R"({"a":"x","b":2,"c":3})"},
        // Lists replace the stored list whole.
        {R"({"list":[1,2]})", R"({"list":[]})", R"({"list":[]})"},
        {R"({"o":[]})", R"({"o":{"x":1}})", R"({"o":{"x":1}})"},
        {R"({"o":"s"})", R"({"o":{"x":1}})", R"({"o":{"x":1}})"},
        // Objects in lists lose their null and boolean members; everything else is copied.
        {"{}", R"({"list":[{"a":true,"b":1},true]})", R"({"list":[{"b":1},true]})"},
        {R"({"a":[1]})", R"({"a":[[null,true,{"k":null}]]})", R"({"a":[[null,true,{"k":null}]]})"},
        // Numbers keep their kind.
        {R"({"n":2})", R"({"n":1.5})", R"({"n":1.5})"},
        {R"({"n":1})", R"({"n":9000000000})", R"({"n":9000000000})"},
        {R"({"n":1})", R"({"n":18446744073709551615})", R"({"n":18446744073709551615})"},
        {R"({"g":{"coin":1,"oil":2}})", R"({"g":{"coin":5000000000}})",
         R"({"g":{"coin":5000000000,"oil":2}})"},
        // The source's kind decides at the root too.
        {"1", "9000000000", "9000000000"},
        {"null", R"({"a":1})", R"({"a":1})"},
        {R"({"a":1})", R"([1,{"b":false,"c":2}])", R"([1,{"c":2}])"},
        {R"({"a":1})", R"("x")", R"("x")"},
        {R"("s")", "true", R"("s")"},
        {"[1]", "null", "[1]"},
    };
    for (const MergeCase& c : cases) {
        rapidjson::Document target = parsedDocument(c.target);
        const rapidjson::Document source = parsedDocument(c.source);
        // The third argument is the document that the target value belongs to; at the root the two
        // are the same.
        GameData::getInstance()->mergeDocument(target, source, target);
        EXPECT_EQ(jsonText(target), c.expected) << c.target << " <- " << c.source;
    }
}

TEST(MergeDocument, MemberCreatedInANonObjectTargetIsLogged) {
    rapidjson::Document target = parsedDocument(R"({"o":5})");
    engine::Log::Capture log;
    // The stored number 5 has to become an object before it can take the member. The source is a
    // temporary that ends with this statement, so the name k must have been copied by the time the
    // text is compared.
    GameData::getInstance()->mergeDocument(target["o"], parsedDocument(R"({"k":1})"), target);
    EXPECT_TRUE(log.contains("create key: k"));
    EXPECT_EQ(jsonText(target), R"({"o":{"k":1}})");
}

TEST(MergeDocument, MergeIntoAMissingRecordChangesNothing) {
    rapidjson::Document user = parsedDocument(R"({"result_code":0})");
    const rapidjson::Document answer = parsedDocument(R"({"g_user_info":{"coin":10}})");
    GameData* store = GameData::getInstance();

    // The lookup gives a null that is not a member of the document. Merging into it creates no
    // record, so new data is lost unless the member exists beforehand.
    rapidjson::Value& record = user["g_user_info"];
    store->mergeDocument(record, answer["g_user_info"], user);
    EXPECT_TRUE(record.IsNull());
    // Even a caller that casts the const away cannot write through the shared null.
    const rapidjson::Value& shared = GameData::getSubDictionary_json(user, "g_user_info");
    store->mergeDocument(const_cast<rapidjson::Value&>(shared), answer["g_user_info"], user);

    EXPECT_EQ(jsonText(user), R"({"result_code":0})");
    // Had the merge written into the null, later lookups of missing names would return the coin
    // record. Both ways of access are therefore checked again.
    EXPECT_TRUE(user["g_user_info"].IsNull());
    EXPECT_TRUE(GameData::getSubDictionary_json(user, "g_user_info").IsNull());
}

TEST(MergeDocument, MergedValuesOwnTheirStorage) {
    rapidjson::Document target = parsedDocument("{}");
    {
        // Names and texts that only refer to a buffer (the library would share them on copy).
        std::string name = "name";
        std::string text = "borrowed text that outlives nothing";
        rapidjson::Document source(rapidjson::kObjectType);
        rapidjson::Value list(rapidjson::kArrayType);
        // StringRef keeps a pointer and copies nothing, here for a list element and below for a
        // member's name and value.
        list.PushBack(rapidjson::Value(rapidjson::StringRef(text.c_str())), source.GetAllocator());
        source.AddMember(rapidjson::StringRef(name.c_str()), rapidjson::StringRef(text.c_str()),
                         source.GetAllocator());
        source.AddMember("list", list, source.GetAllocator());
        GameData::getInstance()->mergeDocument(target, source, target);
        // Overwrites the texts in place with the same length, so a pointer kept by the target
        // would now show the new characters. The source document ends with the block as well,
        // before the target is read.
        name.assign(name.size(), '#');
        text.assign(text.size(), '#');
    }
    EXPECT_EQ(jsonText(target), R"({"name":"borrowed text that outlives nothing",)"
                                R"("list":["borrowed text that outlives nothing"]})");
}

TEST(SetValueTypeInteger, TurnsStringsIntoIntegersAndLeavesTheRest) {
    rapidjson::Document document =
        parsedDocument(R"({"a":"12","b":"x","c":5.5,"d":true,"e":"-3"})");
    GameData* store = GameData::getInstance();
    // Converts each value in place through the reference. Text without digits becomes 0, while the
    // fraction and the boolean stay as they are.
    for (auto& member : document.GetObject()) store->setValueTypeInteger(member.value);
    EXPECT_EQ(jsonText(document), R"({"a":12,"b":0,"c":5.5,"d":true,"e":-3})");
    EXPECT_TRUE(document["a"].IsInt());
}

TEST(VarDump, LogsEveryMemberWithItsKindAtEveryDepth) {
    const rapidjson::Document document = parsedDocument(R"({"a":1,"o":{"s":"x"},"l":[true]})");
    engine::Log::Capture log;
    GameData::getInstance()->var_dump(document);
    // Names are written as paths from the root, with a dot before a member and an index in
    // brackets for a list element. An object is reported itself and then through its members.
    EXPECT_TRUE(log.contains("var_dump out Type of member a is int value : 1"));
    EXPECT_TRUE(log.contains("var_dump out Type of member o is object"));
    EXPECT_TRUE(log.contains("var_dump out Type of member o.s is string value : x"));
    EXPECT_TRUE(log.contains("var_dump out Type of member l[0] is bool value : true"));
}

}  // namespace
