#pragma once

#include "engine/AudioEngine.h"

#include <set>
#include <string>
#include <vector>

namespace engine {

// The headless audio engine: plays nothing, keeps the state a real one would have and a list of
// every call for tests to inspect.
class RecordingAudioEngine : public AudioEngine {
public:
    enum class Op {
        PreloadEffect,
        PlayEffect,
        StopEffect,
        StopAllEffects,
        PauseAllEffects,
        ResumeAllEffects,
        PlayMusic,
        StopMusic,
        PauseMusic,
        ResumeMusic,
        SetEffectsVolume,
        SetMusicVolume,
    };
    struct Call {
        Op op = Op::PreloadEffect;
        std::string path = {};
        bool loop = false;
        float pitch = 1.0f;
        float pan = 0.0f;
        float gain = 1.0f;
        float volume = 0.0f;  // set-volume calls
        EffectId id = 0;      // play and stop of an effect
        bool releaseData = false;
    };

    void preloadEffect(const std::string& path) override;
    EffectId playEffect(const std::string& path, bool loop, float pitch, float pan,
                        float gain) override;
    void stopEffect(EffectId id) override;
    void stopAllEffects() override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;

    void playBackgroundMusic(const std::string& path, bool loop) override;
    void stopBackgroundMusic(bool releaseData) override;
    void pauseBackgroundMusic() override;
    void resumeBackgroundMusic() override;
    bool isBackgroundMusicPlaying() const override;

    void setEffectsVolume(float volume) override;
    float effectsVolume() const override { return m_effectsVolume; }
    void setBackgroundMusicVolume(float volume) override;
    float backgroundMusicVolume() const override { return m_musicVolume; }

    const std::vector<Call>& calls() const { return m_calls; }
    void clearCalls() { m_calls.clear(); }
    // The calls of one kind, oldest first.
    std::vector<Call> callsOf(Op op) const;

    bool isPreloaded(const std::string& path) const { return m_preloaded.count(path) != 0; }
    const std::set<EffectId>& playingEffects() const { return m_playingEffects; }
    bool areEffectsPaused() const { return m_effectsPaused; }
    // The last music started and whether its data is still loaded after a stop.
    const std::string& musicPath() const { return m_musicPath; }
    bool isMusicLoaded() const { return !m_musicPath.empty(); }
    bool isMusicLooping() const { return m_musicLoop; }
    bool isMusicPaused() const { return m_musicPaused; }

private:
    std::vector<Call> m_calls;
    std::set<std::string> m_preloaded;
    std::set<EffectId> m_playingEffects;
    EffectId m_nextEffectId = 1;
    bool m_effectsPaused = false;
    std::string m_musicPath;
    bool m_musicLoop = false;
    bool m_musicPlaying = false;
    bool m_musicPaused = false;
    float m_effectsVolume = 1.0f;
    float m_musicVolume = 1.0f;
};

}  // namespace engine
