#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace gameserver::test {

// A saved world (the form of server/data/players/*.json) of a player 4040 past the tutorial and
// `others` players from 4041 on, named "P<id>", at levels 1 up.
inline std::string crowdFixture(int others) {
    auto record = [](int64_t id) {
        return R"({"user_info":{"user_id":)" + std::to_string(id) + R"(,"user_name":"P)" +
               std::to_string(id) + R"(","level":)" + std::to_string(id % 40 + 1) +
               R"(,"nation_id":1,"coin":1000,"tutorial_step":4}})";
    };
    std::string fixture = R"({"player":)" + record(4040) + R"(,"others":[)";
    for (int i = 1; i <= others; ++i) fixture += (i > 1 ? "," : "") + record(4040 + i);
    return fixture + "]}";
}

// `count` user ids from `first` on.
inline std::vector<int64_t> idsFrom(int64_t first, size_t count) {
    std::vector<int64_t> ids;
    for (size_t i = 0; i < count; ++i) ids.push_back(first + static_cast<int64_t>(i));
    return ids;
}

}  // namespace gameserver::test
