#pragma once

#include <memory>
#include <string>

namespace engine {

// Sound effects and background music. One instance for the process; the headless one records
// every call (RecordingAudioEngine), a window build installs one that plays. Main thread only.
class AudioEngine {
public:
    using EffectId = unsigned;

    static AudioEngine& instance();
    // Replaces the process-wide engine; an empty pointer puts a fresh recording one back.
    static void setInstance(std::unique_ptr<AudioEngine> engine);

    virtual ~AudioEngine() = default;

    virtual void preloadEffect(const std::string& path) = 0;
    // Returns an id for stopEffect; ids are never 0.
    virtual EffectId playEffect(const std::string& path, bool loop = false, float pitch = 1.0f,
                                float pan = 0.0f, float gain = 1.0f) = 0;
    virtual void stopEffect(EffectId id) = 0;
    virtual void stopAllEffects() = 0;
    virtual void pauseAllEffects() = 0;
    virtual void resumeAllEffects() = 0;

    virtual void playBackgroundMusic(const std::string& path, bool loop) = 0;
    // Stops the music; with releaseData false its data stays loaded for a quick restart.
    virtual void stopBackgroundMusic(bool releaseData = false) = 0;
    virtual void pauseBackgroundMusic() = 0;
    virtual void resumeBackgroundMusic() = 0;
    virtual bool isBackgroundMusicPlaying() const = 0;

    // Volumes from 0 to 1; values outside are clamped.
    virtual void setEffectsVolume(float volume) = 0;
    virtual float effectsVolume() const = 0;
    virtual void setBackgroundMusicVolume(float volume) = 0;
    virtual float backgroundMusicVolume() const = 0;
};

}  // namespace engine
