/*
 * Holds the current audio engine and makes a recording one whenever instance() finds none.
 */
#include "engine/AudioEngine.h"

#include "engine/RecordingAudioEngine.h"

namespace engine {

namespace {

std::unique_ptr<AudioEngine>& current() {
    static std::unique_ptr<AudioEngine> engine;
    return engine;
}

}  // namespace

AudioEngine& AudioEngine::instance() {
    if (!current()) current() = std::make_unique<RecordingAudioEngine>();
    return *current();
}

void AudioEngine::setInstance(std::unique_ptr<AudioEngine> engine) {
    // Destroys the previous engine, so references kept from instance() end here.
    current() = std::move(engine);
}

}  // namespace engine
