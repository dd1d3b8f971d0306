/*
 * Checks how KeyText turns a key, or a text with keys in braces, into what a screen shows, and
 * which brace forms its check refuses. Results depend on process-wide state: the asset root, the
 * language and the loaded table. useTable sets these for a pass, and TearDown restores the root
 * and drops the table so that later tests do not read the fixture texts.
 */
#include "host/KeyText.h"

#include <gtest/gtest.h>

#include <string>

#include "core/VtLangHandler.h"
#include "engine/Application.h"
#include "engine/FileUtils.h"

namespace {

// A key text reads as the screens show the keys: with the table's texts when a language file is
// there, and with the keys themselves when none is.
class KeyTextTest : public ::testing::Test {
protected:
    void SetUp() override { m_savedRoot = engine::FileUtils::instance().assetRoot(); }
    void TearDown() override {
        engine::FileUtils::instance().setAssetRoot(m_savedRoot);
        VtLangHandler::unload();
    }

    // Unloading comes after the new root and language are set, so the next lookup reads from there
    // instead of answering from the table of the pass before.
    static void useTable(bool withFile) {
        const std::string fixtures(GAME_TEST_FIXTURES);
        engine::FileUtils::instance().setAssetRoot(fixtures + (withFile ? "/lang/keyed" : "/lang"));
        engine::Application::instance().setLanguage(engine::Language::English);
        VtLangHandler::unload();
    }

private:
    std::string m_savedRoot;
};

// Values after the bars fill the placeholders in order, and 5000000000 must come through whole
// although it exceeds 32 bits. Without a file the key stands for itself and its values are
// dropped, so "{Rank|7}" reads "Rank". An unknown key likewise reads as itself.
TEST_F(KeyTextTest, ResolvesKeysAloneAndInBracesAndFillsThemAsTheScreensDo) {
    const struct {
        const char* text;
        const char* withFile;
        const char* withoutFile;
    } cases[] = {
        {"sell_caption", "Sell", "sell_caption"},
        {"{item_hold}: 4", "Held: 4", "item_hold: 4"},
        {"[{sell_caption}] {buy_caption}", "[Sell] Buy", "[sell_caption] buy_caption"},
        {"{Rank|7}", "Rank 7", "Rank"},
        {"{joined|Ann|12|40.5|5000000000}", "Ann joined with 12 units (40.5%), 5000000000 coins",
         "joined"},
        // Quoted digits are a text: "%d" takes none, and the rest stays as written.
        {"{Rank|\"7\"}", "Rank %d", "Rank"},
        {"{joined|\"12\"|12|1.5|3}", "12 joined with 12 units (1.5%), 3 coins", "joined"},
        {"no_such key", "no_such key", "no_such key"},
    };
    // The pass with the file runs first, so a table left loaded would show up in the second pass
    // as "Sell" where "sell_caption" is expected.
    for (const bool withFile : {true, false}) {
        useTable(withFile);
        for (const auto& c : cases) {
            EXPECT_EQ(KeyText::resolve(c.text), withFile ? c.withFile : c.withoutFile)
                << c.text << (withFile ? " with the file" : " without it");
        }
    }
}

// Braces do not nest: in "{item_hold{Rank}}" the second opening brace arrives before the first is
// closed, so the first counts as unclosed. Values alone do not make a key, so "{|3}" is refused
// like "{}". The error must match in full here.
TEST_F(KeyTextTest, RefusesBracesThatNameNoKeyOrAreNotPaired) {
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"", "the text names no key"},
        {"{item_hold", "a \"{\" is not closed by a \"}\""},
        {"{item_hold{Rank}}", "a \"{\" is not closed by a \"}\""},
        {"item_hold}", "a \"}\" closes no \"{\""},
        {"{}: 4", "\"{}\" names no key"},
        {"{|3}", "\"{}\" names no key"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(KeyText::check(c.text, error)) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
    }
    std::string error;
    EXPECT_TRUE(KeyText::check("{Rank|3} of {item_hold}", error)) << error;
}

}  // namespace
