/*
 * Plays the same stores into a document a thousand times and checks that its memory pool does not
 * grow with the number of rounds and that its content stays the same. A rapidjson pool does not
 * free single values, so replaced ones remain as garbage until the pool as a whole is renewed. The
 * size after ten rounds is the yardstick, and twice that size is the limit.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/GameData.h"
#include "engine/Log.h"
#include "tests/support/GameTest.h"
#include "tests/support/SampleAnswers.h"
#include "tests/support/StoreDocuments.h"

namespace {

using testsupport::jsonText;
using testsupport::sampleUserAnswer;

class StoreMemoryTest : public testsupport::GameTest {
protected:
    // The document's pool in bytes: live values and garbage alike.
    static size_t poolSize(rapidjson::Document& document) { return document.GetAllocator().Size(); }

    engine::Log::Capture quiet;
};

// One round of what a document goes through again and again.
struct Round {
    const char* name;
    // Each call must leave the document with the same content, since the text after ten rounds is
    // compared with the text after a thousand.
    std::function<void(rapidjson::Document&)> play;
};

void store(rapidjson::Document& document, const std::string& answer) {
    GameData::setMemberDocument(document, answer);
}

TEST_F(StoreMemoryTest, TheSameAnswerStoredAThousandTimesLeavesTheDocumentAsStoredOnce) {
    const std::string answer = sampleUserAnswer();
    rapidjson::Document once;
    store(once, answer);

    rapidjson::Document& document = GameData::getInstance()->m_userDoc;
    for (int i = 0; i < 10; ++i) store(document, answer);
    const size_t after10 = poolSize(document);
    for (int i = 10; i < 1000; ++i) store(document, answer);

    // If the garbage of each store stayed, the pool would be about a hundred times its size after
    // ten stores.
    EXPECT_LE(poolSize(document), 2 * after10);
    EXPECT_TRUE(jsonText(document) == jsonText(once));
}

TEST_F(StoreMemoryTest, EveryKindOfStoreKeepsThePoolBounded) {
    const std::string full = sampleUserAnswer();
    const std::string partial = R"({"result_code":0,"result_msg":"","g_user_info":{"coin":7}})";
    const std::string refused = R"({"result_code":9003,"result_msg":"Not enough coin"})";
    // This local hides the function of the same name, which is why the rounds call ::store.
    GameData* store = GameData::getInstance();
    const Round rounds[] = {
        {"a partial answer after a full one",
         [&](rapidjson::Document& document) {
             ::store(document, full);
             ::store(document, partial);
         }},
        {"refusals into a filled document",
         [&](rapidjson::Document& document) {
             ::store(document, full);
             for (int i = 0; i < 5; ++i) ::store(document, refused);
         }},
        {"unreadable and huge unreadable answers between stores",
         [&](rapidjson::Document& document) {
             ::store(document, partial);
             ::store(document, full.substr(0, full.size() - 1));
             ::store(document, std::string(100000, '['));
         }},
        {"screens merging records between stores",
         [&](rapidjson::Document& document) {
             ::store(document, partial);
             // The record has a pool of its own that goes away with each round, so the document
             // must not keep pointing into it after the merge.
             rapidjson::Document record;
             record.Parse(R"({"user_name":"A longer name than before","coin":9})");
             for (int i = 0; i < 5; ++i) {
                 store->mergeDocument(document["g_user_info"], record, document);
             }
         }},
    };
    for (const Round& round : rounds) {
        SCOPED_TRACE(round.name);
        rapidjson::Document& document = store->m_userDoc;
        // Drops the values of the case before but not the pool they lie in.
        document.SetNull();
        for (int i = 0; i < 10; ++i) round.play(document);
        const size_t after10 = poolSize(document);
        const std::string stored = jsonText(document);
        for (int i = 10; i < 1000; ++i) round.play(document);

        EXPECT_LE(poolSize(document), 2 * after10);
        EXPECT_TRUE(jsonText(document) == stored);
    }
}

}  // namespace
