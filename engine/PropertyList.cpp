/*
 * Turns a property list into engine values by letting libplist build its node tree and then
 * copying that tree recursively. A file is read whole into memory and handed to the in-memory
 * parser, so both entry points share one conversion. The array and dictionary converters call back
 * into the per-node one, so each level of nesting in the input costs a level of recursion. The
 * library's tree is freed once the copy is made.
 */
#include "engine/PropertyList.h"

#include "engine/Log.h"

#include <plist/plist.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <limits>
#include <memory>
#include <sstream>

namespace engine {

namespace {

// Frees the whole tree under the node, so it may hold only a root: items reached through a
// container belong to that container.
struct PlistDeleter {
    void operator()(plist_t node) const { plist_free(node); }
};
using PlistPtr = std::unique_ptr<void, PlistDeleter>;

// For memory the library allocates with malloc and leaves to the caller, here the dictionary
// iterator and the key copies.
struct FreeDeleter {
    void operator()(void* memory) const { std::free(memory); }
};

Value valueOf(plist_t node);

std::string stringOf(plist_t node) {
    // The library's own copy stops the program on a string that holds a zero byte (it checks
    // the length against the text's); read through its pointer, the text ends at that byte.
    uint64_t length = 0;
    const char* text = plist_get_string_ptr(node, &length);
    return text ? std::string(text, strnlen(text, length)) : std::string();
}

ValueVector vectorOf(plist_t node) {
    ValueVector values;
    const uint32_t size = plist_array_get_size(node);
    values.reserve(size);
    for (uint32_t index = 0; index < size; ++index) {
        values.push_back(valueOf(plist_array_get_item(node, index)));
    }
    return values;
}

ValueMap mapOf(plist_t node) {
    ValueMap values;
    plist_dict_iter rawIterator = nullptr;
    plist_dict_new_iter(node, &rawIterator);
    std::unique_ptr<void, FreeDeleter> iterator(rawIterator);
    if (!iterator) return values;
    for (;;) {
        char* rawKey = nullptr;
        plist_t item = nullptr;
        // Each round yields a fresh key copy to free, while the item stays owned by the
        // dictionary. A null item marks the end.
        plist_dict_next_item(node, rawIterator, &rawKey, &item);
        std::unique_ptr<char, FreeDeleter> key(rawKey);
        if (!item) break;
        values.insert_or_assign(key ? key.get() : "", valueOf(item));
    }
    return values;
}

Value valueOf(plist_t node) {
    switch (plist_get_node_type(node)) {
        case PLIST_BOOLEAN: {
            uint8_t flag = 0;
            plist_get_bool_val(node, &flag);
            return Value(flag != 0);
        }
        case PLIST_UINT: {
            // Negative integers come back as their two's complement bit pattern.
            uint64_t bits = 0;
            plist_get_uint_val(node, &bits);
            // The cast brings the sign back: a pattern of 64 one bits becomes -1.
            return Value(static_cast<int64_t>(bits));
        }
        case PLIST_REAL: {
            double number = 0;
            plist_get_real_val(node, &number);
            return Value(number);
        }
        case PLIST_STRING:
        case PLIST_KEY:
            return Value(stringOf(node));
        case PLIST_ARRAY:
            return Value(vectorOf(node));
        case PLIST_DICT:
            return Value(mapOf(node));
        default:
            // Dates, data and identifiers have no use in this program.
            return Value();
    }
}

}  // namespace

ValueMap PropertyList::readDictionary(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        Log::print("property list not found: %s", path.c_str());
        return {};
    }
    std::ostringstream bytes;
    bytes << file.rdbuf();
    if (file.bad()) {
        Log::print("property list unreadable: %s", path.c_str());
        return {};
    }
    ValueMap values = parseDictionary(bytes.str());
    // A valid but empty dictionary is logged too, since the map alone cannot tell it from a failed
    // parse.
    if (values.empty()) Log::print("property list empty or invalid: %s", path.c_str());
    return values;
}

ValueMap PropertyList::parseDictionary(const std::string& bytes) {
    // The library takes a 32-bit length, so longer input is refused rather than cut short by the
    // cast below.
    if (bytes.empty() || bytes.size() > std::numeric_limits<uint32_t>::max()) return {};
    plist_t rawRoot = nullptr;
    plist_from_memory(bytes.data(), static_cast<uint32_t>(bytes.size()), &rawRoot);
    // Takes ownership before the type check, so a tree whose root is not a dictionary is freed on
    // the early return.
    PlistPtr root(rawRoot);
    if (!root || plist_get_node_type(rawRoot) != PLIST_DICT) return {};
    return mapOf(rawRoot);
}

}  // namespace engine
