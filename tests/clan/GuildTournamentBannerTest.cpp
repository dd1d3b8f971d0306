/*
 * Builds the tournament banner for clans and for players and compares the texts it draws, in
 * order, with a fixed ladder of places and rewards. One helper creates the banner and collects its
 * labels; the tests differ in the language table they install first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "clan/GuildTournamentBanner.h"
#include "engine/Label.h"
#include "engine/RefPtr.h"
#include "engine/Sprite.h"
#include "engine/headless/NodeFinder.h"
#include "tests/support/GameTest.h"

namespace {

using engine::headless::NodeFinder;
using Kind = GuildTournamentBanner::Kind;

class GuildTournamentBannerTest : public testsupport::GameTest {
protected:
    // The countdown label comes back through the second argument and must start empty, so the
    // filter for empty strings also keeps it out of the list.
    std::vector<std::string> texts(Kind kind) {
        engine::Label* countdown = nullptr;
        banner = GuildTournamentBanner::create(kind, countdown);
        EXPECT_NE(countdown, nullptr);
        EXPECT_EQ(countdown ? countdown->getString() : "-", "");
        std::vector<std::string> shown;
        for (auto* label : NodeFinder::byType<engine::Label>(banner.get())) {
            if (!label->getString().empty()) shown.push_back(label->getString());
        }
        return shown;
    }
    engine::RefPtr<engine::Sprite> banner;
};

TEST_F(GuildTournamentBannerTest, EachBannerShowsItsFixedLadder) {
    // The table has no colon after "Ends in"; the banner adds it.
    useLanguageTable({{"Rank", "Rank %d"}, {"Ends in", "Ends in"}});
    EXPECT_EQ(texts(Kind::Clan),
              (std::vector<std::string>{"guild_ranking_reward_desc", "Guild Tournament",
                                        "Ends in:", "Rank 1", "20000", "/10", "Rank 2", "10000",
                                        "/10", "Rank 3", "5000", "/10", "~ Rank 5", "2000", "/5",
                                        "~ Rank 10", "900", "/3"}));
    // From the places up to 10 straight to those up to 50: no line with 300.
    EXPECT_EQ(texts(Kind::Player),
              (std::vector<std::string>{"User Tournament", "Ends in:", "Rank 1", "5000", "Rank 2",
                                        "3000", "Rank 3", "2000", "~ Rank 5", "1000", "~ Rank 10",
                                        "500", "~ Rank 50", "200", "~ Rank 100", "100"}));
}

TEST_F(GuildTournamentBannerTest, WithoutARankTextThePlacesShowTheKey) {
    const auto shown = texts(Kind::Player);
    // Ranks 1 to 3 stand alone and the bands up to 5, 10, 50 and 100 carry the tilde, which makes
    // three and four.
    EXPECT_EQ(std::count(shown.begin(), shown.end(), "Rank"), 3);
    EXPECT_EQ(std::count(shown.begin(), shown.end(), "~ Rank"), 4);
}

}  // namespace
