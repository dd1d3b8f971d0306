// The style table of the timed events, walked whole: every kind has its own row of each style,
// and each row is one the screens can lay out.

#include <gtest/gtest.h>

#include <string>

#include "events/EventRecords.h"
#include "events/EventResultLayer.h"
#include "events/EventStyles.h"
#include "events/EventViewLayer.h"

namespace {

const EventKind* const kKinds[] = {&EventRecords::kTeamBattle, &EventRecords::kGuildWar,
                                   &EventRecords::kTarvok};

TEST(EventStylesTest, EveryKindHasItsOwnRowsAndEachRowCanBeLaidOut) {
    for (const EventKind* kind : kKinds) {
        SCOPED_TRACE(kind->module);
        const EventResultStyle& result = EventStyles::result(*kind);
        EXPECT_EQ(result.kind, kind);
        // A group rank line has its caption and its figure, or neither.
        EXPECT_EQ(result.groupRankCaption == nullptr, result.groupRankKey == nullptr);
        EXPECT_GT(result.pointSize, 0.0f);

        const EventViewStyle& view = EventStyles::view(*kind);
        EXPECT_EQ(view.kind, kind);
        EXPECT_FALSE(view.battleRanks.empty());
        EXPECT_FALSE(view.endRanks.empty());
        for (const auto& ranks : {view.battleRanks, view.endRanks}) {
            for (const EventRankLine& line : ranks) {
                EXPECT_NE(line.captionKey, nullptr);
                EXPECT_NE(line.valueKey, nullptr);
            }
        }
        // The player's own rank is on the box in every kind, before and after the battle.
        EXPECT_EQ(std::string(view.battleRanks.back().captionKey), "MyRank");
        EXPECT_EQ(std::string(view.endRanks.back().captionKey), "MyRank");
        EXPECT_GT(view.rewardSections, 0);
        EXPECT_NE(view.unrankedText, nullptr);
    }
}

TEST(EventStylesTest, TheGroupsOfTheRankTabAreTheKindsOwn) {
    EXPECT_EQ(EventStyles::view(EventRecords::kTeamBattle).selector,
              EventViewStyle::Selector::kTeams);
    EXPECT_EQ(EventStyles::view(EventRecords::kGuildWar).selector,
              EventViewStyle::Selector::kClans);
    EXPECT_EQ(EventStyles::view(EventRecords::kTarvok).selector, EventViewStyle::Selector::kNone);
    EXPECT_STREQ(EventStyles::result(EventRecords::kTeamBattle).groupRankCaption, "TeamRank");
    EXPECT_STREQ(EventStyles::result(EventRecords::kGuildWar).groupRankCaption, "GuildRank");
    EXPECT_EQ(EventStyles::result(EventRecords::kTarvok).groupRankCaption, nullptr);
}

}  // namespace
