/*
 * Loads sound files through FileUtils and plays them with SDL_mixer. The constructor either opens
 * the mixer and sets m_open or leaves it false, and the other methods reach the mixer only when it
 * is set. Effects are decoded once into m_effects and started on a channel the mixer picks, with
 * m_channelOwner tying that channel to the id the caller got; music is a single track in m_music.
 * The music flags and the volumes change before m_open is looked at, so they read the same without
 * a device.
 */
#include "engine/sdl/SdlAudioEngine.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/sdl/SdlSubsystems.h"
#include "engine/sdl/SoundDevice.h"

namespace engine::sdl {

SdlAudioEngine::SdlAudioEngine() {
    if (!SoundDevice::present()) {
        Log::print("audio: no sound device, playing silently");
        return;
    }
    if (SdlSubsystems::acquire(SDL_INIT_AUDIO) != 0) {
        Log::print("audio: no sound device, playing silently: %s", SDL_GetError());
        return;
    }
    Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
    if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, kChannels, kChunkBytes) != 0) {
        Log::print("audio: no sound device, playing silently: %s", Mix_GetError());
        // Undoes the steps above in reverse, because the destructor returns early while m_open is
        // false.
        Mix_Quit();
        SdlSubsystems::release(SDL_INIT_AUDIO);
        return;
    }
    m_open = true;
    Mix_AllocateChannels(kMixingChannels);
    // Owner 0 marks a channel without an effect, which is why playEffect() never hands out 0 as an
    // id.
    m_channelOwner.assign(kMixingChannels, 0);
}

SdlAudioEngine::~SdlAudioEngine() {
    if (!m_open) return;
    // Playback stops before the data it reads is freed, and the data is freed while the mixer is
    // still open.
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    // A null entry stands for a file that was missing or could not be decoded.
    for (auto& [path, chunk] : m_effects)
        if (chunk) Mix_FreeChunk(chunk);
    if (m_music) Mix_FreeMusic(m_music);
    Mix_CloseAudio();
    Mix_Quit();
    SdlSubsystems::release(SDL_INIT_AUDIO);
}

int SdlAudioEngine::mixerVolume(float volume) {
    // MIX_MAX_VOLUME is 128, so 0.5 gives 64 and anything above 1 gives 128.
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

// Loads a path on its first request only. A failure is stored as null too, so a bad file is not
// tried or logged again, and a file that turns up later is not noticed by this engine.
Mix_Chunk* SdlAudioEngine::effect(const std::string& path) {
    if (!m_open || path.empty()) return nullptr;
    auto found = m_effects.find(path);
    if (found != m_effects.end()) return found->second;
    const FileUtils& files = FileUtils::instance();
    Mix_Chunk* chunk = nullptr;
    if (files.fileExists(path)) {
        chunk = Mix_LoadWAV(files.fullPathFor(path).c_str());
        if (!chunk) Log::print("audio: cannot decode %s: %s", path.c_str(), Mix_GetError());
    }
    m_effects.emplace(path, chunk);
    return chunk;
}

void SdlAudioEngine::preloadEffect(const std::string& path) {
    effect(path);
}

// Returns a new id even when nothing is heard, so a caller can hand it to stopEffect() in either
// case.
AudioEngine::EffectId SdlAudioEngine::playEffect(const std::string& path, bool loop, float,
                                                 float pan, float gain) {
    const EffectId id = m_nextEffectId++;
    // When the counter wraps round it skips 0, the mark of a free channel.
    if (m_nextEffectId == 0) m_nextEffectId = 1;
    Mix_Chunk* chunk = effect(path);
    if (!chunk) return id;
    // The first -1 asks for any free channel. With all of them busy the call gives -1, and the
    // effect is dropped while its id is still returned.
    const int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0 || channel >= static_cast<int>(m_channelOwner.size())) return id;
    // Replaces the id of a sound that ended here earlier; a sound that ends by itself does not
    // clear its entry.
    m_channelOwner[channel] = id;
    // The gain is folded into the channel's volume: effects volume 0.5 with gain 0.5 gives 0.25,
    // which is 32 of 128.
    Mix_Volume(channel, mixerVolume(m_effectsVolume * std::clamp(gain, 0.0f, 1.0f)));
    // pan -1 is all left, 1 all right.
    const float right = (std::clamp(pan, -1.0f, 1.0f) + 1.0f) * 0.5f;
    // The two sides add up to 254: pan 0 gives 127 and 127, pan 1 gives 0 and 254.
    Mix_SetPanning(channel, static_cast<Uint8>(std::lround((1.0f - right) * 254)),
                   static_cast<Uint8>(std::lround(right * 254)));
    return id;
}

// Does nothing for an id whose channel a newer effect has taken over. Without a device
// m_channelOwner is empty, so the mixer is not called.
void SdlAudioEngine::stopEffect(EffectId id) {
    for (size_t channel = 0; channel < m_channelOwner.size(); ++channel) {
        if (m_channelOwner[channel] != id) continue;
        m_channelOwner[channel] = 0;
        Mix_HaltChannel(static_cast<int>(channel));
    }
}

void SdlAudioEngine::stopAllEffects() {
    std::fill(m_channelOwner.begin(), m_channelOwner.end(), 0);
    if (m_open) Mix_HaltChannel(-1);
}

void SdlAudioEngine::pauseAllEffects() {
    if (m_open) Mix_Pause(-1);
}

void SdlAudioEngine::resumeAllEffects() {
    if (m_open) Mix_Resume(-1);
}

// Clearing the path along with the track makes the next playBackgroundMusic() of the same file
// load it again.
void SdlAudioEngine::releaseMusic() {
    if (m_music) {
        Mix_HaltMusic();
        Mix_FreeMusic(m_music);
    }
    m_music = nullptr;
    m_musicPath.clear();
}

void SdlAudioEngine::playBackgroundMusic(const std::string& path, bool loop) {
    m_musicPlaying = true;
    m_musicPaused = false;
    if (!m_open) return;
    // The same path restarts the track already loaded. The path is kept even when loading fails,
    // so asking again does not retry until the music is released or another path is played.
    if (path != m_musicPath) {
        releaseMusic();
        m_musicPath = path;
        const FileUtils& files = FileUtils::instance();
        if (files.fileExists(path)) {
            m_music = Mix_LoadMUS(files.fullPathFor(path).c_str());
            if (!m_music) Log::print("audio: cannot decode %s: %s", path.c_str(), Mix_GetError());
        }
    }
    if (!m_music) return;
    Mix_VolumeMusic(mixerVolume(m_musicVolume));
    // Mix_PlayMusic counts plays where Mix_PlayChannel counts repeats, so playing once is 1 here
    // and 0 there; -1 loops in both.
    Mix_PlayMusic(m_music, loop ? -1 : 1);
}

void SdlAudioEngine::stopBackgroundMusic(bool releaseData) {
    m_musicPlaying = false;
    m_musicPaused = false;
    if (!m_open) return;
    Mix_HaltMusic();
    if (releaseData) releaseMusic();
}

void SdlAudioEngine::pauseBackgroundMusic() {
    // Pausing needs music that was started, so a resume after a stop finds m_musicPaused false and
    // does nothing.
    if (!m_musicPlaying) return;
    m_musicPaused = true;
    if (m_open) Mix_PauseMusic();
}

void SdlAudioEngine::resumeBackgroundMusic() {
    if (!m_musicPaused) return;
    m_musicPaused = false;
    if (m_open) Mix_ResumeMusic();
}

bool SdlAudioEngine::isBackgroundMusicPlaying() const {
    if (!m_musicPlaying || m_musicPaused) return false;
    // Music that is heard reports its end; silent music plays until it is stopped.
    if (m_open && m_music) return Mix_PlayingMusic() != 0;
    return true;
}

void SdlAudioEngine::setEffectsVolume(float volume) {
    m_effectsVolume = std::clamp(volume, 0.0f, 1.0f);
    if (m_open) Mix_Volume(-1, mixerVolume(m_effectsVolume));
}

void SdlAudioEngine::setBackgroundMusicVolume(float volume) {
    m_musicVolume = std::clamp(volume, 0.0f, 1.0f);
    if (m_open) Mix_VolumeMusic(mixerVolume(m_musicVolume));
}

}  // namespace engine::sdl
