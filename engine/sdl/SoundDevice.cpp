/*
 * Judges from environment variables and file-system entries, without calling SDL, whether there is
 * a sound output to open. The checks stop at the first hit: the two driver and server variables,
 * then the server sockets, then a scan of the card folder. The version without arguments runs the
 * same checks on the process environment and /dev/snd.
 */
#include "engine/sdl/SoundDevice.h"

#include <cstdlib>
#include <string_view>
#include <system_error>

namespace engine::sdl {

namespace {

// The sound servers' sockets under the user's runtime folder.
constexpr const char* kServerSockets[] = {"pulse/native", "pipewire-0"};

// A variable set to empty text counts as not set.
bool isSet(const SoundDevice::Environment& environment, const char* name) {
    const char* value = environment(name);
    return value && *value;
}

bool hasServerSocket(const SoundDevice::Environment& environment) {
    if (!isSet(environment, "XDG_RUNTIME_DIR")) return false;
    const std::filesystem::path runtime = environment("XDG_RUNTIME_DIR");
    // With an error code, exists() answers false for a path it cannot examine instead of throwing.
    std::error_code error;
    for (const char* socket : kServerSockets)
        if (std::filesystem::exists(runtime / socket, error)) return true;
    return false;
}

// A playback or capture device of a card ("pcmC0D0p").
bool hasCard(const std::filesystem::path& cardDevices) {
    std::error_code error;
    std::filesystem::directory_iterator entries(cardDevices, error);
    // A missing or unreadable folder arrives here as an error and means no card.
    if (error) return false;
    for (const auto& entry : entries) {
        if (std::string_view(entry.path().filename().native()).starts_with("pcm")) return true;
    }
    return false;
}

}  // namespace

bool SoundDevice::present() {
    return present([](const char* name) { return std::getenv(name); }, "/dev/snd");
}

bool SoundDevice::present(const Environment& environment,
                          const std::filesystem::path& cardDevices) {
    return isSet(environment, "SDL_AUDIODRIVER") || isSet(environment, "PULSE_SERVER") ||
           hasServerSocket(environment) || hasCard(cardDevices);
}

}  // namespace engine::sdl
