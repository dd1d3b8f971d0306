#pragma once

#include <rapidjson/document.h>

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace gameserver {

class PlayerRecord;
class RuleContext;

// The alliance links of one player, kept in the social part of the record as lists of user
// ids, oldest first:
//   "invitations_received": [2005], "allies": [2003, 2006], "invitations_sent": []
// Every link has two sides: an invitation that A sent is one that B received, and an alliance
// is on both records. A player has at most one link with another. user_info.friend_count
// follows the number of allies.
class AllianceLinks {
public:
    enum class Kind { Received, Ally, Sent };
    // In the order alliance/main lists them.
    static constexpr std::array kKinds = {Kind::Received, Kind::Ally, Kind::Sent};
    // Alliances and sent invitations together, at most.
    static constexpr size_t kMaxLinks = 50;

    static std::string_view listName(Kind kind);
    // The kind of the same link on the other player's record.
    static Kind mirrored(Kind kind);

    static std::vector<int64_t> ids(const PlayerRecord& record, Kind kind);
    // The kind of the record's link with the player, or nullopt when there is none.
    static std::optional<Kind> linkWith(const PlayerRecord& record, int64_t userId);
    // Alliances and sent invitations: what kMaxLinks limits.
    static size_t countedLinks(const PlayerRecord& record);

    // Adds or drops the link on this record alone; the caller changes the other side too.
    static void add(PlayerRecord& record, Kind kind, int64_t userId);
    static void remove(PlayerRecord& record, Kind kind, int64_t userId);
    // Empties every list.
    static void clear(PlayerRecord& record);

    // Makes, moves or drops the link between the caller's record and another player on both
    // records (the other side only when that player is stored).
    static void link(RuleContext& context, PlayerRecord& record, Kind kind, int64_t userId);
    static void unlink(RuleContext& context, PlayerRecord& record, Kind kind, int64_t userId);

    // alliance_main_data for the record: the received invitations first (their number is
    // accept_waiting_count), then the alliances, then the invitations sent; each entry names
    // the other player ("friend_id" as text); links to players no longer stored are left out.
    // g_user_info carries friend_count.
    static rapidjson::Value mainData(RuleContext& context, const PlayerRecord& record,
                                     rapidjson::Document::AllocatorType& allocator);
};

}  // namespace gameserver
