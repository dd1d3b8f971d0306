/*
 * Stands in for a sound device by updating a few state fields and appending a record of each
 * command to one list. A command is recorded even when it changes nothing, so the list shows what
 * callers asked for and the fields show the outcome. Queries leave the list untouched.
 */
#include "engine/RecordingAudioEngine.h"

#include <algorithm>

namespace engine {

void RecordingAudioEngine::preloadEffect(const std::string& path) {
    m_preloaded.insert(path);
    m_calls.push_back({.op = Op::PreloadEffect, .path = path});
}

AudioEngine::EffectId RecordingAudioEngine::playEffect(const std::string& path, bool loop,
                                                       float pitch, float pan, float gain) {
    // One-shot effects use up ids too: a one-shot followed by a loop get 1 and 2, and only 2
    // enters the playing set.
    const EffectId id = m_nextEffectId++;
    // A headless effect ends at once unless it loops, as a short sound would.
    if (loop) m_playingEffects.insert(id);
    m_calls.push_back({.op = Op::PlayEffect,
                       .path = path,
                       .loop = loop,
                       .pitch = pitch,
                       .pan = pan,
                       .gain = gain,
                       .id = id});
    return id;
}

void RecordingAudioEngine::stopEffect(EffectId id) {
    // Erasing an id that is not in the set does nothing, so stopping a one-shot effect only adds a
    // record.
    m_playingEffects.erase(id);
    m_calls.push_back({.op = Op::StopEffect, .id = id});
}

void RecordingAudioEngine::stopAllEffects() {
    m_playingEffects.clear();
    m_calls.push_back({.op = Op::StopAllEffects});
}

void RecordingAudioEngine::pauseAllEffects() {
    // Looping ids stay in the playing set while paused; only this flag changes.
    m_effectsPaused = true;
    m_calls.push_back({.op = Op::PauseAllEffects});
}

void RecordingAudioEngine::resumeAllEffects() {
    m_effectsPaused = false;
    m_calls.push_back({.op = Op::ResumeAllEffects});
}

void RecordingAudioEngine::playBackgroundMusic(const std::string& path, bool loop) {
    m_musicPath = path;
    m_musicLoop = loop;
    m_musicPlaying = true;
    // Clears a pause left by the previous music, or the new one would be reported as not playing.
    m_musicPaused = false;
    m_calls.push_back({.op = Op::PlayMusic, .path = path, .loop = loop});
}

void RecordingAudioEngine::stopBackgroundMusic(bool releaseData) {
    m_musicPlaying = false;
    m_musicPaused = false;
    // The path doubles as the loaded flag, so a stop without releaseData leaves the music counted
    // as loaded.
    if (releaseData) m_musicPath.clear();
    m_calls.push_back({.op = Op::StopMusic, .releaseData = releaseData});
}

void RecordingAudioEngine::pauseBackgroundMusic() {
    // Music that is not playing cannot become paused, so a set paused flag implies a set playing
    // flag.
    if (m_musicPlaying) m_musicPaused = true;
    m_calls.push_back({.op = Op::PauseMusic});
}

void RecordingAudioEngine::resumeBackgroundMusic() {
    m_musicPaused = false;
    m_calls.push_back({.op = Op::ResumeMusic});
}

bool RecordingAudioEngine::isBackgroundMusicPlaying() const {
    return m_musicPlaying && !m_musicPaused;
}

void RecordingAudioEngine::setEffectsVolume(float volume) {
    // The record holds the clamped volume, not the argument: 1.5 is stored and recorded as 1.
    m_effectsVolume = std::clamp(volume, 0.0f, 1.0f);
    m_calls.push_back({.op = Op::SetEffectsVolume, .volume = m_effectsVolume});
}

void RecordingAudioEngine::setBackgroundMusicVolume(float volume) {
    m_musicVolume = std::clamp(volume, 0.0f, 1.0f);
    m_calls.push_back({.op = Op::SetMusicVolume, .volume = m_musicVolume});
}

std::vector<RecordingAudioEngine::Call> RecordingAudioEngine::callsOf(Op op) const {
    std::vector<Call> found;
    std::copy_if(m_calls.begin(), m_calls.end(), std::back_inserter(found),
                 [op](const Call& call) { return call.op == op; });
    return found;
}

}  // namespace engine
