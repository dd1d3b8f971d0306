#pragma once

#include <cstdint>
#include <vector>

namespace gameserver {

// A player's alliance links as tests set them (GameServer::setAllianceLinks): user ids of the
// players whose invitations it received, of its allies and of the players it invited, each list
// oldest first.
struct SocialLinks {
    std::vector<int64_t> received = {};
    std::vector<int64_t> allies = {};
    std::vector<int64_t> sent = {};
};

}  // namespace gameserver
