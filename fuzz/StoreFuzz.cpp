// Answers stored into the store's documents through the yes/no dispatcher, as the transport hands
// them over: the first byte picks the request type, the rest holds up to three answers stored in
// turn into its document (separated by the byte 0xFF, which UTF-8 text never holds). Then the
// answer's player record is merged into the user document and read as the screens read it. Each
// answer is also parsed both of the game's ways, which must read it as the library's own parse
// does.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/AnswerParser.h"
#include "core/GameData.h"
#include "core/RequestType.h"
#include "engine/Log.h"

namespace {

constexpr int32_t kDocumentTypes[] = {
    kRequestTypeUser,       kRequestTypeUnit,       kRequestTypeBuilding, kRequestTypeWonder,
    kRequestTypeAlliance,   kRequestTypeNews,       kRequestTypeProfile,  kRequestTypeBattleList,
    kRequestTypeWantedList, kRequestTypeClan,       kRequestTypeMission,  kRequestTypeCommon,
    kRequestTypeBossJoin,   kRequestTypeBattleProc, kRequestTypeShop,     kRequestTypeShopBuy,
};
constexpr size_t kMostAnswers = 3;

std::vector<std::string> answersIn(std::string_view bytes) {
    std::vector<std::string> answers;
    while (answers.size() + 1 < kMostAnswers) {
        const size_t end = bytes.find('\xFF');
        if (end == std::string_view::npos) break;
        answers.emplace_back(bytes.substr(0, end));
        bytes.remove_prefix(end + 1);
    }
    answers.emplace_back(bytes);
    return answers;
}

// What the screens do with a stored document: read its code and message, and fold its player
// record into the user document.
void readAsScreensDo(GameData& store, rapidjson::Document& document) {
    (void)getInt(GameData::getSubDictionary_json(document, "result_code"));
    (void)GameData::getString_json(document, "result_msg");
    const rapidjson::Value& record = GameData::getSubDictionary_json(document, "g_user_info");
    if (&document != &store.m_userDoc && store.m_userDoc.IsObject()) {
        store.mergeDocument(store.m_userDoc["g_user_info"], record, store.m_userDoc);
    }
    const rapidjson::Value& info = GameData::getSubDictionary_json(store.m_userDoc, "g_user_info");
    for (const char* member : {"level", "coin", "cash", "health", "max_health", "tutorial_step"}) {
        (void)getInt64(GameData::getSubDictionary_json(info, member));
    }
}

// The deepest nesting of objects and arrays in a value (the root counts), found without
// recursing: the reference parse below has no depth limit.
size_t depthOf(const rapidjson::Value& root) {
    size_t deepest = 0;
    std::vector<std::pair<const rapidjson::Value*, size_t>> pending{{&root, 1}};
    while (!pending.empty()) {
        const auto [value, depth] = pending.back();
        pending.pop_back();
        if (value->IsObject()) {
            deepest = std::max(deepest, depth);
            for (const auto& member : value->GetObject())
                pending.push_back({&member.value, depth + 1});
        } else if (value->IsArray()) {
            deepest = std::max(deepest, depth);
            for (const auto& element : value->GetArray()) pending.push_back({&element, depth + 1});
        }
    }
    return deepest;
}

std::string textOf(const rapidjson::Value& value) {
    rapidjson::StringBuffer text;
    rapidjson::Writer<rapidjson::StringBuffer> writer(text);
    value.Accept(writer);
    return std::string(text.GetString(), text.GetSize());
}

// Both of the game's parses read every text as the library's own parse of the bytes as they
// stand does, within the depth limit: the same verdict, the same document.
void expectParsesAgree(const std::string& text) {
    rapidjson::Document reference;
    rapidjson::MemoryStream stream(text.data(), text.size());
    reference.ParseStream<rapidjson::kParseIterativeFlag>(stream);
    const bool expected =
        !reference.HasParseError() && depthOf(reference) <= AnswerParser::kMaxDepth;

    rapidjson::Document plain;
    if (AnswerParser::parse(plain, text) != expected) __builtin_trap();
    std::string copy = text;
    rapidjson::Document inPlace;
    if (AnswerParser::parseInPlace(inPlace, copy.data()) != expected) __builtin_trap();
    if (!expected) return;
    const std::string referenceText = textOf(reference);
    if (textOf(plain) != referenceText || textOf(inPlace) != referenceText) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::setSink([](const std::string&) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    GameData& store = *GameData::getInstance();
    const int32_t type = kDocumentTypes[data[0] % std::size(kDocumentTypes)];
    rapidjson::Document* document = store.documentFor(type);
    store.m_userDoc.SetNull();
    document->SetNull();

    const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    for (const std::string& answer : answersIn(bytes)) {
        expectParsesAgree(answer);
        store.getInfoCallbackResult(type, answer, [](bool) {});
        readAsScreensDo(store, *document);
    }
    return 0;
}
