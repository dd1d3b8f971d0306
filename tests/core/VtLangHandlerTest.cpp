/*
 * Checks text lookup by key against language tables in the fixture folder: which file a device
 * language selects, what comes back when a key, its text or the whole file is missing, what is
 * logged, and when the table is read. The fixture sets the asset root and language on process-wide
 * singletons and then unloads the table, so the next valueForKey reads it again with those
 * settings. Results are judged by the returned text and by the log lines caught while a Capture is
 * in scope.
 */
#include "core/VtLangHandler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Application.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"

namespace {

using engine::Application;
using engine::FileUtils;
using engine::Language;

// Each test picks an asset root and a device language, then loads the table afresh.
class VtLangHandlerTest : public ::testing::Test {
protected:
    void SetUp() override { m_savedRoot = FileUtils::instance().assetRoot(); }
    void TearDown() override {
        FileUtils::instance().setAssetRoot(m_savedRoot);
        Application::instance().setLanguage(Language::English);
        // A table that is already loaded does not follow a change of language, so without this a
        // later test in the same process could still read this one's table.
        VtLangHandler::unload();
    }

    // Sets both inputs of the load first and then drops the table. The load itself waits for the
    // first lookup, which is why a Capture opened after this call still sees the load line.
    static void useTables(const std::string& root, Language language) {
        FileUtils::instance().setAssetRoot(root);
        Application::instance().setLanguage(language);
        VtLangHandler::unload();
    }

    static std::string sampleRoot() { return std::string(GAME_TEST_FIXTURES) + "/lang/sample"; }

private:
    std::string m_savedRoot;
};

TEST_F(VtLangHandlerTest, TheKoreanDeviceReadsTableSevenAndEveryOtherLanguageTableZero) {
    const struct {
        Language language;
        const char* file;
        const char* ok;
    } cases[] = {
        {Language::Korean, "lang/7.plist", "확인"},
        {Language::English, "lang/0.plist", "Okay"},
        {Language::Japanese, "lang/0.plist", "Okay"},
        {Language::Chinese, "lang/0.plist", "Okay"},
    };
    for (const auto& c : cases) {
        useTables(sampleRoot(), c.language);
        // A new capture for each case, so the load line of one English-table case cannot satisfy
        // the next, which expects the same file name.
        engine::Log::Capture log;
        EXPECT_EQ(VtLangHandler::valueForKey("OK"), c.ok) << c.file;
        EXPECT_TRUE(log.contains(std::string("load lang file : ") + c.file)) << c.file;
    }
}

TEST_F(VtLangHandlerTest, MissingKeysAndEmptyTextsGiveTheKeyAndNumbersTheirDecimalText) {
    useTables(sampleRoot(), Language::English);
    EXPECT_EQ(VtLangHandler::valueForKey("Network Error"), "The network failed");
    EXPECT_EQ(VtLangHandler::valueForKey("no_such_key"), "no_such_key");
    EXPECT_EQ(VtLangHandler::valueForKey("empty_text"), "empty_text");
    EXPECT_EQ(VtLangHandler::valueForKey("level_max"), "99");
    EXPECT_EQ(VtLangHandler::valueForKey(""), "");
}

TEST_F(VtLangHandlerTest, WithoutALanguageFileEveryLookupGivesItsKey) {
    // The file is looked for as lang/0.plist below the root, so this root would need a further
    // lang folder of its own to have a table.
    useTables(std::string(GAME_TEST_FIXTURES) + "/lang", Language::English);
    for (const char* key : {"OK", "Cancel", "Network Error", "app_title"}) {
        EXPECT_EQ(VtLangHandler::valueForKey(key), key);
    }
}

// A run shows its language file's gaps: each key the table lacks (or holds with no text) is
// reported once, however often it is asked for; a key the table has is never reported.
TEST_F(VtLangHandlerTest, EachKeyTheTableLacksIsReportedOnce) {
    // Earlier tests may have asked for these keys in the same process, so the reports expected
    // below need the unload to forget what was already reported.
    useTables(sampleRoot(), Language::English);
    engine::Log::Capture log;
    for (int round = 0; round < 3; ++round) {
        for (const char* key : {"OK", "no_such_key", "empty_text", "level_max", "Network Error"})
            VtLangHandler::valueForKey(key);
    }
    std::vector<std::string> reports;
    for (const std::string& line : log.lines()) {
        if (line.find("lang key missing") != std::string::npos) reports.push_back(line);
    }
    // Fifteen lookups leave two reports, in the order the keys were first asked for. level_max is
    // held as a number and counts as present.
    EXPECT_EQ(reports, (std::vector<std::string>{"lang key missing : no_such_key",
                                                 "lang key missing : empty_text"}));
}

// Keys asked for from the same place in memory with other letters (a reused buffer) each get
// their own text, however often they alternate.
TEST_F(VtLangHandlerTest, AKeyIsReadByItsLettersWhereverItLies) {
    useTables(sampleRoot(), Language::English);
    std::string key;
    // The longest key has 13 letters, so every assignment fits the reserved space and the letters
    // change while the address stays. A lookup that remembered keys by address would answer with
    // the previous key's text.
    key.reserve(32);
    for (int round = 0; round < 3; ++round) {
        key = "OK";
        EXPECT_EQ(VtLangHandler::valueForKey(key), "Okay");
        key = "no_such_key";
        EXPECT_EQ(VtLangHandler::valueForKey(key), "no_such_key");
        key = "Network Error";
        EXPECT_EQ(VtLangHandler::valueForKey(key), "The network failed");
    }
}

TEST_F(VtLangHandlerTest, TheTableIsLoadedOnceAndKeepsItsLanguage) {
    useTables(sampleRoot(), Language::English);
    EXPECT_EQ(VtLangHandler::valueForKey("OK"), "Okay");
    Application::instance().setLanguage(Language::Korean);
    // Opened after the first lookup has loaded the table, so only a second load could put a load
    // line in here.
    engine::Log::Capture log;
    EXPECT_EQ(VtLangHandler::valueForKey("OK"), "Okay");
    EXPECT_FALSE(log.contains("load lang file"));
}

}  // namespace
