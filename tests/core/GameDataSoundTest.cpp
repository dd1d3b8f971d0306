/*
 * Checks the settings that GameData keeps and how they switch its sound and music. GameData's
 * functions are static and find the settings store and the audio engine through process-wide
 * instances, so the fixture points both at test versions before each test and releases them
 * afterwards. Two tables pair each key with its getter and setter and drive the tests of defaults
 * and of persistence. The sound tests call GameData and then read which calls the recording engine
 * received.
 */
#include "core/GameData.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/AudioEngine.h"
#include "engine/Log.h"
#include "engine/RecordingAudioEngine.h"
#include "engine/SettingsStore.h"
#include "tests/support/ScratchDirectory.h"

namespace {

using engine::RecordingAudioEngine;
using engine::SettingsStore;
using Op = RecordingAudioEngine::Op;

// The process-wide settings store opened on a file of a fresh directory, and a recording audio
// engine in place of the real one.
class GameDataSoundTest : public ::testing::Test {
protected:
    void SetUp() override {
        store().open(settingsFile());
        auto recording = std::make_unique<RecordingAudioEngine>();
        // Taken before the move below, which leaves the unique_ptr empty. The engine holder owns
        // the recorder from then on; this pointer only looks at it.
        audio = recording.get();
        engine::AudioEngine::setInstance(std::move(recording));
    }
    void TearDown() override {
        // Closed while the scratch directory still exists, since that member is destroyed only
        // after TearDown.
        store().close();
        // Takes the recorder out of the process-wide slot, so audio must not be used after this.
        engine::AudioEngine::setInstance(nullptr);
    }

    static SettingsStore& store() { return SettingsStore::instance(); }
    std::string settingsFile() const { return directory.file(SettingsStore::kFileName); }
    // Forces the values to come back from the file, not from memory.
    void reopen() {
        store().close();
        store().open(settingsFile());
    }

    ScratchDirectory directory;
    RecordingAudioEngine* audio = nullptr;
};

struct BoolSetting {
    const char* key;
    std::function<bool()> get;
    std::function<void(bool)> set;
    // Belongs to the reader and not to the key. With USERDEF_KEY_SOUND_ON absent, getIsSound gives
    // true but getIsSoundOnResume gives false, so that key has two rows.
    bool fresh;
};

struct IntSetting {
    const char* key;
    std::function<int32_t()> get;
    std::function<void(int32_t)> set;
    int32_t fresh;
};

// Every stored key with the reader's default on a fresh installation.
const BoolSetting kBoolSettings[] = {
    {"USERDEF_KEY_SOUND_ON", GameData::getIsSound, GameData::setIsSound, true},
    {"USERDEF_KEY_SOUND_ON", GameData::getIsSoundOnResume, GameData::setIsSound, false},
    {"USERDEF_KEY_BGM_ON", GameData::getIsBGM, GameData::setIsBGM, true},
    {"USERDEF_KEY_AUTO_BATTLE", GameData::getAutoBattle, GameData::setAutoBattle, false},
    {"USERDEF_KEY_REVIEW_WRITE_2", GameData::getReviewWritten, GameData::setReviewWritten, false},
    {"STORY_SKIP", GameData::getStorySkip, GameData::setStorySkip, false},
};
const IntSetting kIntSettings[] = {
    {"USERDEF_KEY_BANNER_NO", GameData::getBannerNo, GameData::setBannerNo, 0},
    {"USERDEF_KEY_MISSION_TYPE", GameData::getMissionType, GameData::setMissionType, 0},
};

TEST_F(GameDataSoundTest, AFreshStoreGivesEveryReadersDefault) {
    // Only reads: a setter called here would store the shared sound key and hide that its two
    // readers have different defaults.
    for (const BoolSetting& setting : kBoolSettings) {
        EXPECT_EQ(setting.get(), setting.fresh) << setting.key;
    }
    for (const IntSetting& setting : kIntSettings) {
        EXPECT_EQ(setting.get(), setting.fresh) << setting.key;
    }
    EXPECT_FALSE(GameData::getBattleAnimation());
}

TEST_F(GameDataSoundTest, ValuesSetAreOnTheFileAtOnceAndSurviveReopening) {
    // Writes the opposite of each default, so a lost write shows. The shared sound key is written
    // twice, first false and then true, and the next line settles it.
    for (const BoolSetting& setting : kBoolSettings) setting.set(!setting.fresh);
    GameData::setIsSound(false);  // one key, two readers: store one value for both
    // A negative number checks that the sign survives the file.
    GameData::setBannerNo(-7);
    GameData::setMissionType(3);
    GameData::setBattleAnimation(true);

    // Read back by a second store from the file while the first is still open: nothing waits
    // for a close.
    SettingsStore onFile;
    onFile.open(settingsFile());
    // Each fallback is the opposite of the expected value, so a key missing from the file fails
    // the check.
    EXPECT_FALSE(onFile.getBool("USERDEF_KEY_SOUND_ON", true));
    EXPECT_FALSE(onFile.getBool("USERDEF_KEY_BGM_ON", true));
    EXPECT_TRUE(onFile.getBool("USERDEF_KEY_AUTO_BATTLE", false));
    EXPECT_TRUE(onFile.getBool("USERDEF_KEY_REVIEW_WRITE_2", false));
    EXPECT_TRUE(onFile.getBool("STORY_SKIP", false));
    EXPECT_TRUE(onFile.getBool("USERDEF_KEY_BATTLE_ANI", false));
    EXPECT_EQ(onFile.getInt("USERDEF_KEY_BANNER_NO", 0), -7);
    EXPECT_EQ(onFile.getInt("USERDEF_KEY_MISSION_TYPE", 0), 3);

    reopen();
    EXPECT_FALSE(GameData::getIsSound());
    EXPECT_FALSE(GameData::getIsSoundOnResume());
    EXPECT_FALSE(GameData::getIsBGM());
    EXPECT_TRUE(GameData::getAutoBattle());
    EXPECT_TRUE(GameData::getReviewWritten());
    EXPECT_TRUE(GameData::getStorySkip());
    EXPECT_EQ(GameData::getBannerNo(), -7);
    EXPECT_EQ(GameData::getMissionType(), 3);
    // Stored, yet the battle animation stays off.
    EXPECT_FALSE(GameData::getBattleAnimation());

    // Once the player chose effects on, both readers agree.
    GameData::setIsSound(true);
    EXPECT_TRUE(GameData::getIsSound());
    EXPECT_TRUE(GameData::getIsSoundOnResume());
}

TEST_F(GameDataSoundTest, GettersReadTheStoreAtEveryCall) {
    EXPECT_TRUE(GameData::getIsBGM());
    // Written past GameData's setter, so a getter that kept its own copy would still answer true.
    store().setBool("USERDEF_KEY_BGM_ON", false);
    EXPECT_FALSE(GameData::getIsBGM());
    store().setInt("USERDEF_KEY_BANNER_NO", 4);
    EXPECT_EQ(GameData::getBannerNo(), 4);
}

TEST_F(GameDataSoundTest, EffectPlaysOnceUnchangedWhileSoundIsOnAndIsOnlyLoggedWhenOff) {
    {
        // The block ends this capture before the second one starts below.
        engine::Log::Capture log;
        GameData::playEffect("sound/effect/click.mp3");  // fresh store: sound on
        EXPECT_TRUE(log.contains("playEffect : sound/effect/click.mp3"));
    }
    // Fatal, because the first element is read next.
    ASSERT_EQ(audio->callsOf(Op::PlayEffect).size(), 1u);
    const RecordingAudioEngine::Call played = audio->callsOf(Op::PlayEffect)[0];
    EXPECT_EQ(played.path, "sound/effect/click.mp3");
    EXPECT_FALSE(played.loop);
    EXPECT_EQ(played.pitch, 1.0f);
    EXPECT_EQ(played.pan, 0.0f);
    EXPECT_EQ(played.gain, 1.0f);

    audio->clearCalls();
    GameData::setIsSound(false);
    engine::Log::Capture log;
    GameData::playEffect("sound/effect/hint.mp3");
    EXPECT_TRUE(log.contains("playEffect : sound/effect/hint.mp3"));
    // Looks at calls of any kind, not just PlayEffect.
    EXPECT_TRUE(audio->calls().empty());
}

TEST_F(GameDataSoundTest, MusicPlaysAtHalfVolumeWhileMusicIsOnAndNothingWhenOff) {
    GameData::playBackgroundMusic("sound/bg/bg_1.mp3", true);
    // A reference to the recorder's own list, so it is read in full before clearCalls() empties
    // that list.
    const auto& calls = audio->calls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].op, Op::PlayMusic);
    EXPECT_EQ(calls[0].path, "sound/bg/bg_1.mp3");
    EXPECT_TRUE(calls[0].loop);
    // The volume has to be set after the music is started, not before.
    EXPECT_EQ(calls[1].op, Op::SetMusicVolume);
    // Exact comparison works because 0.5 has an exact float value.
    EXPECT_EQ(calls[1].volume, 0.5f);

    audio->clearCalls();
    GameData::playBackgroundMusic("sound/bg/bg_2.mp3", false);
    ASSERT_EQ(audio->callsOf(Op::PlayMusic).size(), 1u);
    EXPECT_FALSE(audio->callsOf(Op::PlayMusic)[0].loop);

    audio->clearCalls();
    GameData::setIsBGM(false);
    GameData::playBackgroundMusic("sound/bg/bg_1.mp3", true);
    // With music off, not even the volume may be touched.
    EXPECT_TRUE(audio->calls().empty());
}

}  // namespace
