#pragma once

namespace engine {
class Node;
}  // namespace engine

// A clan member's portrait on a row of the clan screens, which opens the member's profile.
class MemberPortrait {
public:
    // The portrait "image/leader/thum_%02d.png" of a nation centred at `centre` on the row, with
    // an invisible 110 x 110 button on it that opens the player's profile with the click sound.
    static void add(engine::Node* row, int nationId, int userId, float x, float y);
};
