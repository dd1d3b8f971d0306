#include "popups/LeaderPortrait.h"

#include <unordered_map>

namespace {

// As "%02d" writes it, without formatting a text.
std::string nameOf(int32_t nationId) {
    const char* pad = nationId >= 0 && nationId < 10 ? "0" : "";
    return "image/leader/thum_" + (pad + std::to_string(nationId)) + ".png";
}

}  // namespace

const std::string& LeaderPortrait::image(int32_t nationId) {
    // Elements of an unordered map keep their address while the map grows.
    static std::unordered_map<int32_t, std::string> names;
    auto found = names.find(nationId);
    if (found == names.end()) found = names.emplace(nationId, nameOf(nationId)).first;
    return found->second;
}
