#pragma once

#include "engine/Value.h"

#include <string>

namespace engine {

// Reads property lists (XML or binary) into values through libplist.
class PropertyList {
public:
    // The root dictionary of the file at path. A missing or unreadable file, or one whose root
    // is not a dictionary, gives an empty map and a log line.
    static ValueMap readDictionary(const std::string& path);
    // The same for a property list held in memory.
    static ValueMap parseDictionary(const std::string& bytes);
};

}  // namespace engine
