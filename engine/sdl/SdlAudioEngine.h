#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/AudioEngine.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace engine::sdl {

// Plays effects and music through SDL_mixer. Sound files are looked up under the asset root; a
// file that is not there (the module ships none), or a machine without a sound device, plays
// nothing and says nothing, while the engine's state (volumes, what plays, pause) behaves as
// with sound. Pitch is not supported by the mixer and is ignored.
class SdlAudioEngine : public AudioEngine {
public:
    static constexpr int kFrequency = 44100;
    static constexpr int kChannels = 2;
    static constexpr int kChunkBytes = 1024;
    static constexpr int kMixingChannels = 16;

    SdlAudioEngine();
    ~SdlAudioEngine() override;
    SdlAudioEngine(const SdlAudioEngine&) = delete;
    SdlAudioEngine& operator=(const SdlAudioEngine&) = delete;

    // Whether a sound device was opened.
    bool isAudible() const { return m_open; }

    void preloadEffect(const std::string& path) override;
    EffectId playEffect(const std::string& path, bool loop = false, float pitch = 1.0f,
                        float pan = 0.0f, float gain = 1.0f) override;
    void stopEffect(EffectId id) override;
    void stopAllEffects() override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;

    void playBackgroundMusic(const std::string& path, bool loop) override;
    void stopBackgroundMusic(bool releaseData = false) override;
    void pauseBackgroundMusic() override;
    void resumeBackgroundMusic() override;
    bool isBackgroundMusicPlaying() const override;

    void setEffectsVolume(float volume) override;
    float effectsVolume() const override { return m_effectsVolume; }
    void setBackgroundMusicVolume(float volume) override;
    float backgroundMusicVolume() const override { return m_musicVolume; }

private:
    // The loaded effect, or null when the file is missing or no device is open.
    Mix_Chunk* effect(const std::string& path);
    void releaseMusic();
    static int mixerVolume(float volume);

    bool m_open = false;
    std::map<std::string, Mix_Chunk*> m_effects;
    // Which effect each mixing channel plays now, so a stop never halts a later sound.
    std::vector<EffectId> m_channelOwner;
    EffectId m_nextEffectId = 1;

    Mix_Music* m_music = nullptr;
    std::string m_musicPath;
    bool m_musicPlaying = false;
    bool m_musicPaused = false;
    float m_effectsVolume = 1.0f;
    float m_musicVolume = 1.0f;
};

}  // namespace engine::sdl
