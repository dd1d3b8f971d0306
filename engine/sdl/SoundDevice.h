#pragma once

#include <filesystem>
#include <functional>
#include <string>

namespace engine::sdl {

// Whether the machine has somewhere to play sound: a driver chosen by the user, a sound
// server's socket, or a sound card. Asked before the audio opens: with none of them, the sound
// library falls back to the card driver, which writes a page of its own errors to the log before
// failing anyway.
class SoundDevice {
public:
    // The value of an environment variable, or null when it is not set.
    using Environment = std::function<const char*(const char*)>;

    static bool present();
    // With the environment and the folder of the sound cards' device files (/dev/snd) given.
    static bool present(const Environment& environment, const std::filesystem::path& cardDevices);
};

}  // namespace engine::sdl
