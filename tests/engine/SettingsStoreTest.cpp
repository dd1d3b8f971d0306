/*
 * Writes settings through one SettingsStore and reads them back through another, to see what
 * reaches the disk. Values are set in memory and go to the file on flush or close; a key that is
 * missing, or holds the other type, yields the default the reader passes. The tests that use a
 * file open it in a scratch directory of their own, and a log capture shows whether a problem was
 * reported.
 */
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/SettingsStore.h"

#include "tests/support/ScratchDirectory.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>

namespace {

using engine::SettingsStore;

void writeText(const std::string& path, const std::string& text) {
    // The temporary stream is destroyed at the end of the statement, so the text is written and
    // the file closed before a store opens it.
    std::ofstream(path, std::ios::binary) << text;
}

// Entries directly in the directory count, subdirectories among them; their contents do not.
size_t filesIn(const std::filesystem::path& directory) {
    size_t count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(directory)) {
        ++count;
    }
    return count;
}

TEST(SettingsStore, UnsetKeysGiveTheReadersDefaultAndDifferFromFalse) {
    ScratchDirectory directory;
    SettingsStore store;
    store.open(directory.file("settings.json"));

    EXPECT_FALSE(store.contains("USERDEF_KEY_SOUND_ON"));
    EXPECT_TRUE(store.getBool("USERDEF_KEY_SOUND_ON", true));
    EXPECT_FALSE(store.getBool("USERDEF_KEY_SOUND_ON", false));
    EXPECT_EQ(store.getInt("USERDEF_KEY_BANNER_NO", 0), 0);

    store.setBool("USERDEF_KEY_SOUND_ON", false);
    EXPECT_TRUE(store.contains("USERDEF_KEY_SOUND_ON"));
    EXPECT_FALSE(store.getBool("USERDEF_KEY_SOUND_ON", true));
    // A key holding the other kind reads as unset.
    EXPECT_EQ(store.getInt("USERDEF_KEY_SOUND_ON", 5), 5);
}

TEST(SettingsStore, FlushedValuesSurviveClosingAndReopening) {
    ScratchDirectory directory;
    {
        SettingsStore store;
        store.open(directory.file("settings.json"));
        store.setBool("STORY_SKIP", true);
        store.setBool("USERDEF_KEY_BGM_ON", false);
        store.setInt("USERDEF_KEY_MISSION_TYPE", -3);
        // The largest 32-bit value and a negative one show that neither range nor sign is lost in
        // the file.
        store.setInt("USERDEF_KEY_BANNER_NO", INT32_MAX);
        ASSERT_TRUE(store.flush());
        store.close();
    }
    SettingsStore reopened;
    reopened.open(directory.file("settings.json"));
    EXPECT_TRUE(reopened.getBool("STORY_SKIP", false));
    EXPECT_FALSE(reopened.getBool("USERDEF_KEY_BGM_ON", true));
    EXPECT_EQ(reopened.getInt("USERDEF_KEY_MISSION_TYPE", 0), -3);
    EXPECT_EQ(reopened.getInt("USERDEF_KEY_BANNER_NO", 0), INT32_MAX);
    // The replacement left no temporary file behind.
    EXPECT_EQ(filesIn(directory.path()), 1u);
}

TEST(SettingsStore, CorruptFileReadsAsEmptyAndTheNextFlushRepairsIt) {
    // Cut off, and nested past what a parse that recursed could take.
    for (const std::string& corrupt : {std::string("{\"STORY_SKIP\": tru"),
                                       std::string(200000, '[') + std::string(200000, ']')}) {
        SCOPED_TRACE(corrupt.substr(0, 20));
        ScratchDirectory directory;
        const std::string path = directory.file("settings.json");
        writeText(path, corrupt);

        SettingsStore store;
        {
            // Set up before open, because that is where the corruption is reported.
            engine::Log::Capture log;
            store.open(path);
            EXPECT_TRUE(log.contains("settings file corrupt"));
        }
        EXPECT_FALSE(store.contains("STORY_SKIP"));
        store.setInt("USERDEF_KEY_BANNER_NO", 4);
        ASSERT_TRUE(store.flush());

        SettingsStore reopened;
        engine::Log::Capture log;
        reopened.open(path);
        // The first store is still open, so flush alone must have put the new file in place.
        EXPECT_EQ(reopened.getInt("USERDEF_KEY_BANNER_NO", 0), 4);
        EXPECT_TRUE(log.lines().empty());
    }
}

TEST(SettingsStore, RelativePathLivesUnderTheWritablePath) {
    ScratchDirectory directory;
    engine::FileUtils& files = engine::FileUtils::instance();
    const std::string previous = files.writablePath();
    // The FileUtils instance is shared by the process, so the old path is put back at the end for
    // later tests.
    files.setWritablePath(directory.path().string());

    SettingsStore store;
    store.open(SettingsStore::kFileName);
    store.setBool("USERDEF_KEY_AUTO_BATTLE", true);
    store.close();  // writes what was not flushed
    EXPECT_TRUE(files.fileExists(directory.file(SettingsStore::kFileName)));

    files.setWritablePath(previous);
}

TEST(SettingsStore, FlushWithoutAnOpenFileFailsAndSaysSo) {
    SettingsStore store;
    engine::Log::Capture log;
    store.setBool("STORY_SKIP", true);
    EXPECT_FALSE(store.flush());
    EXPECT_TRUE(log.contains("no settings file is open"));
    // A failed flush leaves the value in memory.
    EXPECT_TRUE(store.getBool("STORY_SKIP", false));
}

}  // namespace
