#include "popups/LeaderPortrait.h"

std::string LeaderPortrait::image(int32_t nationId) {
    // As "%02d" writes it, without formatting a text for each of hundreds of cards.
    const char* pad = nationId >= 0 && nationId < 10 ? "0" : "";
    return "image/leader/thum_" + (pad + std::to_string(nationId)) + ".png";
}
