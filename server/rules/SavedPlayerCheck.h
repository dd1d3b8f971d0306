#pragma once

#include <rapidjson/document.h>

#include <string>

namespace gameserver {

class Catalogue;

// Whether the players of a saved world (server/data/players/<name>.json, already of the shape
// PlayerFixture::check asks for) are players the rules could have made: each record's level
// and experience agree with the level table, it holds only catalogue units, each in a count of
// 0 or more, its missions stand where runs leave them (progress below progress_max, a rank up
// to the top one, open at its level), its alliance links are on both records with friend_count
// their number, and every clan member and applicant is a player of the world, applying only
// while in no clan. The server refuses to start on a world that holds anybody else.
class SavedPlayerCheck {
public:
    // What is impossible about the world's players, naming the first such player; empty when
    // nothing is.
    static std::string problem(const Catalogue& catalogue, const rapidjson::Value& fixture);
};

}  // namespace gameserver
