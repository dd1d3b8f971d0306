#include <gtest/gtest.h>

#include <string>

#include "core/AnswerParser.h"
#include "tests/support/StoreDocuments.h"

namespace {

using testsupport::jsonText;

std::string nestedArrays(size_t depth) {
    return std::string(depth, '[') + std::string(depth, ']');
}

std::string nestedObjects(size_t depth) {
    std::string text;
    for (size_t i = 1; i < depth; ++i) text += R"({"a":)";
    text += "{}";
    text += std::string(depth - 1, '}');
    return text;
}

std::string inArrays(const std::string& inner, size_t depth) {
    std::string text(depth, '[');
    text += inner;
    text.append(depth, ']');
    return text;
}

TEST(AnswerParserTest, ReadsJsonUpToTheDepthLimitAndNothingDeeper) {
    const size_t limit = AnswerParser::kMaxDepth;
    const struct {
        const char* name;
        std::string text;
        bool parsed;
    } cases[] = {
        {"arrays at the limit", nestedArrays(limit), true},
        {"arrays one past it", nestedArrays(limit + 1), false},
        {"objects at the limit", nestedObjects(limit), true},
        {"objects one past it", nestedObjects(limit + 1), false},
        {"objects in arrays past it", inArrays(nestedObjects(limit - 1), 2), false},
        // Far deeper than any stack would take, had the parse recursed.
        {"200,000 arrays", nestedArrays(200000), false},
        {"200,000 unclosed arrays", std::string(200000, '['), false},
        {"a list root", "[1,2]", true},
        {"a number root", "1e300", true},
        {"the empty text", "", false},
        {"blanks only", " \n\t", false},
        {"truncated", R"({"result_code":0,"g_user_info":{"coin":5)", false},
        {"two roots", "{} {}", false},
        {"a trailing comma", R"({"a":1,})", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        rapidjson::Document document;
        document.Parse(R"({"kept":true})");
        EXPECT_EQ(AnswerParser::parse(document, c.text), c.parsed);
        // A failed parse leaves the document as it was.
        if (!c.parsed) {
            EXPECT_EQ(jsonText(document), R"({"kept":true})");
        }
    }
}

TEST(AnswerParserTest, KeepsEveryByteNumberKindAndMemberOrder) {
    const std::string text(R"({"z":1,"a":-2,"big":9000000000,"u":18446744073709551615,)"
                           R"("f":1.5,"s":"a\u0000b\u00e9","n":null,"t":true,"l":[{}]})");
    rapidjson::Document document;
    ASSERT_TRUE(AnswerParser::parse(document, text));
    EXPECT_EQ(jsonText(document),
              R"({"z":1,"a":-2,"big":9000000000,"u":18446744073709551615,"f":1.5,)"
              "\"s\":\"a\\u0000b\xC3\xA9\",\"n\":null,\"t\":true,\"l\":[{}]}");
    EXPECT_TRUE(document["big"].IsInt64());
    EXPECT_TRUE(document["u"].IsUint64());
    EXPECT_EQ(document["s"].GetStringLength(), 5u);
}

}  // namespace
