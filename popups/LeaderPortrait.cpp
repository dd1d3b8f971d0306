#include "popups/LeaderPortrait.h"

#include <string>
#include <unordered_map>

#include "engine/KeptPicture.h"

namespace {

// As "%02d" writes it, without formatting a text.
std::string nameOf(int32_t nationId) {
    const char* pad = nationId >= 0 && nationId < 10 ? "0" : "";
    return "image/leader/thum_" + (pad + std::to_string(nationId)) + ".png";
}

}  // namespace

const engine::Picture& LeaderPortrait::picture(int32_t nationId) {
    // Elements of an unordered map keep their address while the map grows.
    static std::unordered_map<int32_t, engine::KeptPicture> portraits;
    auto found = portraits.find(nationId);
    if (found == portraits.end()) found = portraits.try_emplace(nationId, nameOf(nationId)).first;
    return found->second.picture();
}
