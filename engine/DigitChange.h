#pragma once

#include <string_view>

namespace engine {

// Whether two texts of one length differ only where both hold an ASCII digit (equal texts
// included): a countdown or a counter rewritten each second changes nothing else. Eight bytes
// are compared at a time.
bool onlyDigitsDiffer(std::string_view before, std::string_view after);

}  // namespace engine
