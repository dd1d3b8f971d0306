#include "engine/SceneWarning.h"

#include <cstdarg>
#include <cstdio>

namespace engine {

void sceneWarning(const char* format, ...) {
    std::fputs("engine: ", stderr);
    va_list args;
    va_start(args, format);
    std::vfprintf(stderr, format, args);
    va_end(args);
    std::fputc('\n', stderr);
}

}  // namespace engine
