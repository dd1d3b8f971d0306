/*
 * Formats a printf-style message of any length by measuring it first, then passes it to the log.
 */
#include "engine/SceneWarning.h"

#include <cstdarg>
#include <cstdio>
#include <string>

#include "engine/Log.h"

namespace engine {

void sceneWarning(const char* format, ...) {
    va_list args;
    va_start(args, format);
    va_list measure;
    // The measuring pass uses up its list, so it gets a copy.
    va_copy(measure, args);
    const int length = std::vsnprintf(nullptr, 0, format, measure);
    va_end(measure);
    std::string text(length > 0 ? static_cast<size_t>(length) : 0, '\0');
    if (length > 0) std::vsnprintf(text.data(), text.size() + 1, format, args);
    va_end(args);
    Log::print("engine: %s", text.c_str());
}

}  // namespace engine
