// The ranking tab (page 50) against the local game server on the tournament world: 60 clans and
// 120 players, Captain Rhee (3000) leading Granite Crown (3901), 12th among the clans.

#include "tests/clan/ClanSceneFixture.h"

#include "clan/GuildRankingRows.h"
#include "core/GameData.h"
#include "engine/ImageSource.h"
#include "engine/Label.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"

namespace {

using clanscene::NodeFinder;

constexpr int kLeader = 3000;
// Seated to get an own window with a row that belongs to no clan.
constexpr int kClanless = 3115;

// Seats a player in the tournament world, opens the ranking tab and reads it back by rows. Labels
// are traced up to the screen's direct children, and the box image a row stands on tells whether
// it is marked as the player's own.
class GuildRankingPageTest : public clanscene::ClanSceneTest {
protected:
    void SetUp() override {
        ClanSceneTest::SetUp();
        // The %d carries the place into the text. Without this entry the rows would show the bare
        // key and could not be told apart by their rank.
        useLanguageTable({{"Rank", "Rank %d"}});
        // The two row boxes exist, so that each row tells which it stands on.
        engine::ImageSource::instance().setListedSize("image/common/box/box1.png", {640, 80});
        engine::ImageSource::instance().setListedSize("image/common/box/box6.png", {640, 66});
    }
    GuildLayer* openRankings(int userId = kLeader) {
        std::string error;
        // EXPECT and not ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value. The player is loaded after seating and before the page opens, so that
        // the page is drawn for userId.
        EXPECT_TRUE(server->seatFixture(kDevice, "tournament", error, userId)) << error;
        loadPlayer();
        return openClanPage(kPageIndexGuildRanking);
    }
    // Taps a button of the ranking bar (the Nth of its text) and lets its answer come back.
    void tapBar(const std::string& text, size_t nth = 0) {
        // Several captions occur more than once on the page, so nth picks among them in the order
        // found. The assertion guards the index, but a failure leaves only this helper and the
        // calling test goes on.
        const auto found = NodeFinder::byText(screen(), text);
        ASSERT_GT(found.size(), nth) << text;
        tapScrolled(found[nth]);
        ASSERT_TRUE(settle());
        app->stepFrames(1);
    }
    // The screen's rows that hold a label of that text, top to bottom.
    std::vector<engine::Node*> rowsShowing(const std::string& text) const {
        // One entry for each matching label, so a row holding the text twice would be listed
        // twice. The climb stops at the topmost node if the screen is not met, so no entry is
        // null.
        std::vector<engine::Node*> rows;
        for (engine::Node* label : NodeFinder::byText(screen(), text)) {
            engine::Node* row = label;
            while (row->getParent() && row->getParent() != screen()) row = row->getParent();
            rows.push_back(row);
        }
        return rows;
    }
    static bool onOwnBox(const engine::Node* row) {
        // The row itself must be the Scale9Sprite; a plain node or another image counts as not the
        // own row.
        const auto* box = dynamic_cast<const engine::Scale9Sprite*>(row);
        return box && box->getFile() == "image/common/box/box6.png";
    }
};

TEST_F(GuildRankingPageTest, ThePageSendsNothingUntilAButtonIsTapped) {
    openRankings();
    EXPECT_TRUE(server->requestLog().empty());
    for (const char* text : {"guild_ranking", "user_ranking"}) EXPECT_TRUE(onScreen(text)) << text;
    EXPECT_EQ(NodeFinder::byText(screen(), "Result").size(), 2u);

    // The index tells equal captions apart: the first Result belongs to the clans and the second
    // to the players, while the clan ranking's button is the second node showing guild_ranking.
    const struct {
        const char* text;
        size_t nth;
        const char* route;
        const char* banner;
    } buttons[] = {
        {"guild_ranking", 1, "clan/ranking", "Guild Tournament"},
        {"Result", 0, "clan/ranking_reward", "Guild Tournament"},
        {"user_ranking", 0, "user/ranking", "User Tournament"},
        {"Result", 1, "user/ranking_reward", "User Tournament"},
    };
    for (const auto& button : buttons) {
        SCOPED_TRACE(button.route);
        server->clearLog();
        tapBar(button.text, button.nth);
        EXPECT_EQ(requestsTo(button.route).size(), 1u);
        // The whole log holds one request, so the tap asked for its own route and nothing besides.
        EXPECT_EQ(server->requestLog().size(), 1u);
        EXPECT_TRUE(onScreen(button.banner));
    }
}

TEST_F(GuildRankingPageTest, TheClanRankingShowsTensAndTheOwnClanInBothSections) {
    openRankings();
    tapBar("guild_ranking", 1);
    // The banner is created with an empty countdown, so text here means that the page has filled
    // it in.
    EXPECT_FALSE(screen()->getGuildTournamentTimeLabel()->getString().empty());
    // The own place is 12, so a window of five starts at 10 and repeats ranks 10 and 11 below the
    // full ranking. Index 0 is the ranking and index 1 the own window.
    const auto tenth = rowsShowing("Rank 10");
    const auto eleventh = rowsShowing("Rank 11");
    ASSERT_EQ(tenth.size(), 2u) << "the ranking and the own window";
    ASSERT_EQ(eleventh.size(), 2u);
    // Rank 11 opens a new ten, so its distance from rank 10 is a row plus the extra gap. The upper
    // row has the larger y, which keeps the difference positive.
    EXPECT_EQ(tenth[0]->getPositionY() - eleventh[0]->getPositionY(),
              GuildRankingRows::kRowHeight + GuildRankingRows::kTenGap);
    const auto twelfth = rowsShowing("Rank 12");
    ASSERT_EQ(twelfth.size(), 2u);
    EXPECT_TRUE(onOwnBox(twelfth[0]));
    EXPECT_TRUE(onOwnBox(twelfth[1]));
    // A neighbour in the own window stands on another box, so the marking belongs to the row and
    // not to the section.
    EXPECT_FALSE(onOwnBox(eleventh[1]));
    EXPECT_TRUE(onScreen("My Guild Ranking"));
    EXPECT_EQ(rowsShowing("Granite Crown").size(), 2u);
}

TEST_F(GuildRankingPageTest, APlayerRowWithoutAClanHasNoGuildLineAndNoVisit) {
    openRankings(kClanless);
    tapBar("user_ranking");
    EXPECT_TRUE(onScreen("My Ranking"));
    // Reads the answer kept in m_commonDoc. The same document holds the reward list in another
    // test, so the reference is used up before the next button is tapped.
    const auto& mine = jsonMember(GameData::getInstance()->m_commonDoc, "my_list");
    ASSERT_TRUE(mine.IsArray());
    for (engine::Node* row : rowsShowing(GameData::getString_json(mine[2], "user_name"))) {
        EXPECT_TRUE(NodeFinder::byText(row, "Visit").empty());
        EXPECT_TRUE(NodeFinder::byText(row, "Guild: ").empty());
    }

    // A refusal keeps the list, and says nothing.
    server->setOverride("clan/ranking", gameserver::RouteOverride::cannedText(
                                            R"({"result_code":9003,"result_msg":"no"})"));
    // The player ranking drawn before must survive: its banner is still shown and no popup reports
    // the refusal.
    tapBar("guild_ranking", 1);
    EXPECT_TRUE(onScreen("User Tournament"));
    EXPECT_EQ(popupCount(), 0u);

    // Without a place: no own section.
    server->setOverride("user/ranking",
                        gameserver::RouteOverride::cannedText(
                            R"({"result_code":0,"user_list":[],"my_rank":0,"my_list":[{}]})"));
    // my_list still has one empty record here, so the section has to be left out because my_rank
    // is 0 and not because the list is empty.
    tapBar("user_ranking");
    EXPECT_FALSE(onScreen("My Ranking"));
}

TEST_F(GuildRankingPageTest, AWindowCutShortAtTheBottomIsNumberedBackFromTheOwnRow) {
    openRankings();
    server->setOverride("user/ranking",
                        gameserver::RouteOverride::cannedText(
                            R"({"result_code":0,"user_list":[],"my_rank":120,"my_list":[)"
                            R"({"user_id":3117,"user_name":"Last But Two","trophy":"3"},)"
                            R"({"user_id":3118,"user_name":"Last But One","trophy":"2"},)"
                            R"({"user_id":3000,"user_name":"Captain Rhee","trophy":"1"}]})"));
    tapBar("user_ranking");
    ASSERT_TRUE(onScreen("My Ranking"));
    // Captain Rhee is at index 2 of the window, so it starts at 120 - 2 = 118.
    for (const char* shown : {"Rank 118", "Rank 119", "Rank 120"}) {
        EXPECT_EQ(rowsShowing(shown).size(), 1u) << shown;
    }
    // Numbering by half the window's size would start at 120 - 1 = 119 and run on to 121, past the
    // last player.
    EXPECT_TRUE(rowsShowing("Rank 121").empty());
    ASSERT_EQ(rowsShowing("Captain Rhee").size(), 1u);
    EXPECT_TRUE(onOwnBox(rowsShowing("Captain Rhee")[0]));
}

TEST_F(GuildRankingPageTest, VisitOpensTheClansPage) {
    openRankings();
    tapBar("guild_ranking", 1);
    server->clearLog();
    // Several rows can offer a visit; the first one found is enough, as only the route and the
    // page reached are checked.
    tapBar("Visit");
    EXPECT_EQ(requestsTo("clan/info").size(), 1u);
    EXPECT_EQ(GameData::getInstance()->m_currentPage, kPageIndexGuildInfo);
}

TEST_F(GuildRankingPageTest, TheRewardListsHeadTheirBandsAndClans) {
    openRankings();
    tapBar("Result", 0);
    const auto& rows = jsonMember(GameData::getInstance()->m_commonDoc, "guild_reward_list");
    ASSERT_TRUE(rows.IsArray());
    // The expected headers are built from the answer's first and last records, so they follow the
    // fixture's clans. The players' headers below are fixed texts, because their bands do not
    // depend on who holds the places.
    EXPECT_TRUE(onScreen(GuildRankingRows::clanRewardHeader(rows[0])));
    EXPECT_TRUE(onScreen(GuildRankingRows::clanRewardHeader(rows[rows.Size() - 1])));

    tapBar("Result", 1);
    for (const char* header :
         {"Rank 1 : 5000 Cash", "~ Rank 20 : 300 Cash", "~ Rank 100 : 100 Cash"}) {
        EXPECT_TRUE(onScreen(header)) << header;
    }
}

}  // namespace
