/*
 * Plays effects and music through the SDL audio engine on the dummy driver and checks both the
 * engine's own answers and SDL_mixer's counters. The fixture writes a small wave file into a
 * scratch asset root and creates the engine last, once the driver name and the root are set. The
 * tests cover files that are missing, files that play, and volumes out of range.
 */
#include <SDL2/SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>

#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/sdl/SdlAudioEngine.h"
#include "tests/render/RenderTestFixture.h"

namespace engine::sdl::test {

namespace {

// Wave files are little-endian, so the low byte goes first: 0x0400 is written as 00 04.
void put16(std::ofstream& out, uint16_t v) {
    out.put(static_cast<char>(v & 0xFF)).put(static_cast<char>(v >> 8));
}
void put32(std::ofstream& out, uint32_t v) {
    put16(out, static_cast<uint16_t>(v & 0xFFFF));
    put16(out, static_cast<uint16_t>(v >> 16));
}

// Two seconds of a quiet square wave, 16-bit mono PCM.
void writeWave(const std::string& path) {
    // 22050 samples a second for two seconds make 44100 samples, or 88200 bytes at two bytes each.
    const uint32_t rate = 22050, samples = rate * 2;
    std::ofstream out(path, std::ios::binary);
    out.write("RIFF", 4);
    // The RIFF size counts what follows this field: 36 bytes of headers and the samples, here
    // 88236.
    put32(out, 36 + samples * 2);
    out.write("WAVEfmt ", 8);
    put32(out, 16);
    put16(out, 1);  // PCM
    put16(out, 1);  // mono
    put32(out, rate);
    // Bytes per second, then bytes per sample frame, then bits per sample; the three must agree
    // with 16-bit mono.
    put32(out, rate * 2);
    put16(out, 2);
    put16(out, 16);
    out.write("data", 4);
    put32(out, samples * 2);
    // The level flips every 50 samples between 0xFC00, which is -1024 as a signed value, and
    // 0x0400, which is 1024. A full period is 100 samples, about 220 Hz.
    for (uint32_t i = 0; i < samples; ++i) put16(out, (i / 50) % 2 ? 0x0400 : 0xFC00);
}

}  // namespace

// On SDL's dummy sound device, which mixes without a sound card.
class SdlAudioEngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        // SDL reads the driver name when audio is opened, so this must be set before the engine is
        // created.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        previousRoot = FileUtils::instance().assetRoot();
        FileUtils::instance().setAssetRoot(assets.path().string());
        std::filesystem::create_directories(assets.path() / "sound" / "effect");
        writeWave(assets.file("sound/effect/click.wav"));
        audio = std::make_unique<SdlAudioEngine>();
    }
    void TearDown() override {
        // The engine goes first, while the driver name and asset root it was created under still
        // hold.
        audio.reset();
        FileUtils::instance().setAssetRoot(previousRoot);
        unsetenv("SDL_AUDIODRIVER");
    }

    ScratchDirectory assets;
    std::string previousRoot;
    std::unique_ptr<SdlAudioEngine> audio;
};

TEST_F(SdlAudioEngineTest, MissingSoundFilesPlaySilentlyWithTheEngineStateIntact) {
    Log::Capture log;
    audio->preloadEffect("sound/effect/none.mp3");
    const auto first = audio->playEffect("sound/effect/none.mp3");
    const auto second = audio->playEffect("sound/effect/none.mp3");
    // Even a missing effect gets a nonzero id, and a fresh one for each call.
    EXPECT_NE(first, 0u);
    EXPECT_NE(first, second);
    audio->stopEffect(first);
    audio->playBackgroundMusic("sound/bg/none.mp3", true);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    audio->pauseBackgroundMusic();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    audio->resumeBackgroundMusic();
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    audio->stopBackgroundMusic(true);
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    // The message is built only when the check fails, so front() is not called on an empty list.
    EXPECT_TRUE(log.lines().empty()) << log.lines().front();
}

TEST_F(SdlAudioEngineTest, SoundFilesUnderTheAssetRootPlayAndStop) {
    // The checks below ask SDL_mixer itself, which has channels to count only when a device is
    // open.
    if (!audio->isAudible()) GTEST_SKIP() << "no sound device";
    const auto id = audio->playEffect("sound/effect/click.wav", true);
    // Channel -1 asks for the number of busy channels: one, then two with the second effect, one
    // after the first is stopped by id, and none at the end.
    EXPECT_EQ(Mix_Playing(-1), 1);
    audio->playEffect("sound/effect/click.wav");
    EXPECT_EQ(Mix_Playing(-1), 2);
    audio->stopEffect(id);
    EXPECT_EQ(Mix_Playing(-1), 1);
    audio->stopAllEffects();
    EXPECT_EQ(Mix_Playing(-1), 0);

    audio->playBackgroundMusic("sound/effect/click.wav", true);
    EXPECT_EQ(Mix_PlayingMusic(), 1);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    audio->pauseBackgroundMusic();
    // SDL_mixer still counts paused music as playing, so the zero after the stop shows a real stop
    // and not just the pause.
    EXPECT_EQ(Mix_PausedMusic(), 1);
    audio->stopBackgroundMusic();
    EXPECT_EQ(Mix_PlayingMusic(), 0);
}

TEST_F(SdlAudioEngineTest, VolumesStayWithinZeroAndOne) {
    const struct {
        float asked;
        float kept;
    } cases[] = {{0.5f, 0.5f}, {-1.0f, 0.0f}, {3.0f, 1.0f}};
    for (const auto& c : cases) {
        audio->setEffectsVolume(c.asked);
        audio->setBackgroundMusicVolume(c.asked);
        EXPECT_FLOAT_EQ(audio->effectsVolume(), c.kept);
        EXPECT_FLOAT_EQ(audio->backgroundMusicVolume(), c.kept);
    }
}

}  // namespace engine::sdl::test
