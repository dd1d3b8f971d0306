// A property list in memory (XML or binary), as the language tables and particle files are read.

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/Log.h"
#include "engine/PropertyList.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::setSink([](const std::string&) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const engine::ValueMap map = engine::PropertyList::parseDictionary(
        std::string(reinterpret_cast<const char*>(data), size));
    (void)map.size();
    return 0;
}
