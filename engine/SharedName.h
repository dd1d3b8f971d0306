#pragma once

#include <string>
#include <string_view>

namespace engine {

// One copy, kept for the whole run, of each picture or font name that nodes hold. A list of
// many sprites of one picture, or many labels in one font, then holds a reference to that copy
// instead of a string each. The names a game uses are few (its asset and font files), so the
// table only grows by the distinct names ever asked for. Main thread only, like the nodes.
class SharedName {
public:
    // The kept copy of name: the same reference for every equal name.
    static const std::string& of(std::string_view name);
    // The empty name.
    static const std::string& empty();
};

}  // namespace engine
