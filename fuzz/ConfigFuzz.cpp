// The configuration file's text, as the desktop host and the local server read it.

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/Config.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    const auto config =
        engine::Config::fromText(std::string(reinterpret_cast<const char*>(data), size), error);
    if (!config && error.empty()) __builtin_trap();  // a refusal always says why
    return 0;
}
