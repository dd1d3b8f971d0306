#include "popups/LeaderPortrait.h"

#include <unordered_map>

namespace {

// As "%02d" writes it, without formatting a text.
std::string nameOf(int32_t nationId) {
    const char* pad = nationId >= 0 && nationId < 10 ? "0" : "";
    return "image/leader/thum_" + (pad + std::to_string(nationId)) + ".png";
}

struct Portrait {
    std::string name;
    engine::Picture picture;
};

Portrait& portraitOf(int32_t nationId) {
    // Elements of an unordered map keep their address while the map grows.
    static std::unordered_map<int32_t, Portrait> portraits;
    auto found = portraits.find(nationId);
    if (found == portraits.end())
        found = portraits.emplace(nationId, Portrait{nameOf(nationId), {}}).first;
    return found->second;
}

}  // namespace

const std::string& LeaderPortrait::image(int32_t nationId) {
    return portraitOf(nationId).name;
}

const engine::Picture& LeaderPortrait::picture(int32_t nationId) {
    Portrait& portrait = portraitOf(nationId);
    // Looked up again once the image settings have changed since.
    if (!portrait.picture.isCurrent()) portrait.picture = engine::Picture(portrait.name);
    return portrait.picture;
}
