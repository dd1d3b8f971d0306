#pragma once

#include <stdexcept>
#include <string>

namespace engine::headless {

// A test driver's request that cannot be carried out (no such text on screen, no edit box to
// type into). Thrown to the test, never inside an engine callback.
class DriverError : public std::runtime_error {
public:
    explicit DriverError(const std::string& what) : std::runtime_error(what) {}
};

}  // namespace engine::headless
