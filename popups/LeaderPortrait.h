#pragma once

#include <cstdint>
#include <string>

// The portrait of a nation's leader on a news card or chat line.
class LeaderPortrait {
public:
    // "image/leader/thum_%02d.png" of the nation.
    static std::string image(int32_t nationId);
};
