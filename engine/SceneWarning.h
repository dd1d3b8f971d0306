#pragma once

namespace engine {

// Reports a misuse of the scene graph (the call is refused and state left unchanged) on the
// engine's log.
void sceneWarning(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace engine
