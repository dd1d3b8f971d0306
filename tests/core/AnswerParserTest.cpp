#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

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

// The two ways in: the text as it is, and a copy the parse writes over (its string ends with
// the zero byte the in-place parse needs).
enum class Way { kAsItIs, kInPlace };
constexpr Way kWays[] = {Way::kAsItIs, Way::kInPlace};

bool parseTheWay(Way way, rapidjson::Document& document, std::string& text) {
    return way == Way::kAsItIs ? AnswerParser::parse(document, text)
                               : AnswerParser::parseInPlace(document, text.data());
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
    for (const Way way : kWays) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (way == Way::kInPlace ? ", in place" : ""));
            rapidjson::Document document;
            document.Parse(R"({"kept":true})");
            std::string text = c.text;
            EXPECT_EQ(parseTheWay(way, document, text), c.parsed);
            // A failed parse leaves the document as it was.
            if (!c.parsed) {
                EXPECT_EQ(jsonText(document), R"({"kept":true})");
            }
        }
    }
}

TEST(AnswerParserTest, KeepsEveryByteNumberKindAndMemberOrder) {
    const std::string text(R"({"z":1,"a":-2,"big":9000000000,"u":18446744073709551615,)"
                           R"("f":1.5,"s":"a\u0000b\u00e9","n":null,"t":true,"l":[{}]})");
    for (const Way way : kWays) {
        SCOPED_TRACE(way == Way::kInPlace ? "in place" : "as it is");
        std::string copy = text;
        rapidjson::Document document;
        ASSERT_TRUE(parseTheWay(way, document, copy));
        EXPECT_EQ(jsonText(document),
                  R"({"z":1,"a":-2,"big":9000000000,"u":18446744073709551615,"f":1.5,)"
                  "\"s\":\"a\\u0000b\xC3\xA9\",\"n\":null,\"t\":true,\"l\":[{}]}");
        EXPECT_TRUE(document["big"].IsInt64());
        EXPECT_TRUE(document["u"].IsUint64());
        EXPECT_EQ(document["s"].GetStringLength(), 5u);
    }
}

// A parse of the text as it is owns its strings: they outlive the text and the next parse, and
// a copy into another document that shares the constant strings of its source still reads them
// once the source has been parsed again.
TEST(AnswerParserTest, ADocumentParsedAsItIsKeepsItsStringsInItsOwnPool) {
    rapidjson::Document first;
    {
        const std::string text = R"({"name":"Iron \"Colossus\"","tags":["a\u00e9","bb"]})";
        ASSERT_TRUE(AnswerParser::parse(first, text));
    }
    rapidjson::Document copied;
    copied.CopyFrom(first, copied.GetAllocator());
    rapidjson::Document second;
    ASSERT_TRUE(AnswerParser::parse(second, std::string(R"({"name":"xxxxxxxxxxxxxxxxxxxx"})")));
    ASSERT_TRUE(AnswerParser::parse(first, std::string(R"({"other":"yyyyyyyyyyyyyyyyyyyy"})")));

    EXPECT_EQ(jsonText(copied), R"({"name":"Iron \"Colossus\"","tags":["a)"
                                "\xC3\xA9"
                                R"(","bb"]})");
    EXPECT_EQ(jsonText(second), R"({"name":"xxxxxxxxxxxxxxxxxxxx"})");
}

// A zero byte ends the text either way: what stands before it is the whole text.
TEST(AnswerParserTest, AZeroByteEndsTheTextEitherWay) {
    const struct {
        std::string text;
        bool parsed;
    } cases[] = {
        {std::string("{\"a\":1}\0garbage", 15), true},
        {std::string("[1\0,2]", 6), false},
        {std::string("{\"a\":\"b\0c\"}", 12), false},
    };
    for (const Way way : kWays) {
        for (const auto& c : cases) {
            std::string text = c.text;
            rapidjson::Document document;
            EXPECT_EQ(parseTheWay(way, document, text), c.parsed) << jsonText(document);
        }
    }
}

// The folders of the code that runs in the game. Text from outside, the answers above all, is
// read only through AnswerParser, whose parse does not recurse and refuses nesting past its
// limit, so that nothing that walks a document afterwards can run out of stack. The engine, which
// cannot reach it, reads only its own files (configuration and settings, top-level members) and
// does so with rapidjson's iterative parse. The server, the fuzz targets and the tests are free.
const char* const kGameFolders[] = {"engine", "core",    "ui",     "scenes", "popups", "army",
                                    "battle", "economy", "events", "clan",   "social"};
constexpr const char* kTheParser = "core/AnswerParser.cpp";

// A call of one of rapidjson's parses, or a reader of its own.
const std::regex kParseCall(R"((\.|->)\s*Parse(Insitu|Stream)?\s*[<(]|\b(Generic)?Reader\b)");

// The file's lines without their comments.
std::vector<std::string> codeLines(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    bool inBlockComment = false;
    for (std::string line; std::getline(in, line);) {
        std::string code;
        size_t at = 0;
        while (at < line.size()) {
            const std::string_view rest = std::string_view(line).substr(at);
            if (inBlockComment) {
                const size_t end = rest.find("*/");
                if (end == std::string_view::npos) break;
                inBlockComment = false;
                at += end + 2;
            } else if (rest.starts_with("/*")) {
                inBlockComment = true;
                at += 2;
            } else if (rest.starts_with("//")) {
                break;
            } else {
                code += line[at++];
            }
        }
        lines.push_back(code);
    }
    return lines;
}

TEST(AnswerParserTest, NoGameCodeParsesJsonAnyOtherWay) {
    const std::filesystem::path root(GAME_SOURCE_DIR);
    std::vector<std::string> offending;
    size_t parserCalls = 0;
    for (const char* folder : kGameFolders) {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root / folder)) {
            const std::string extension = entry.path().extension().string();
            if (extension != ".cpp" && extension != ".h") continue;
            const std::string name = entry.path().lexically_relative(root).generic_string();
            const std::vector<std::string> lines = codeLines(entry.path());
            for (size_t i = 0; i < lines.size(); ++i) {
                const bool mayCall = lines[i].find("Parse") != std::string::npos ||
                                     lines[i].find("Reader") != std::string::npos;
                if (!mayCall || !std::regex_search(lines[i], kParseCall)) continue;
                if (name == kTheParser) {
                    ++parserCalls;
                } else if (std::string_view(folder) != "engine" ||
                           lines[i].find("kParseIterativeFlag") == std::string::npos) {
                    offending.push_back(name + ":" + std::to_string(i + 1) + ": " + lines[i]);
                }
            }
        }
    }
    EXPECT_GT(parserCalls, 0u) << "the scan no longer recognises the parser's own call";
    std::ostringstream list;
    for (const std::string& line : offending) list << line << "\n";
    EXPECT_TRUE(offending.empty()) << "parse through AnswerParser::parse instead:\n" << list.str();
}

}  // namespace
