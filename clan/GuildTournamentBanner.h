#pragma once

namespace engine {
class Label;
class Sprite;
}  // namespace engine

// The banner that heads the ranking pages: the tournament's title, the time left after the
// "Ends in" caption, and the reward ladder (the places and the cash each earns). The ladder is
// fixed text; the server decides and pays the real rewards. The countdown starts empty: the
// list drawn under the banner fills it from its answer.
//
//   banner "image/home/guild_bg.png"
//    +- (clan only) description, title, "Ends in:" and the countdown
//    +- ladder: "Rank 1" | cash icon, "20000" | "/10" (the suffix: clan only)
class GuildTournamentBanner {
public:
    enum class Kind { Clan, Player };

    // The banner placed at x 320 and half its height, ready to be stacked as a row; its
    // countdown label is handed back through `countdown`.
    static engine::Sprite* create(Kind kind, engine::Label*& countdown);
};
