// The hall's daily donation: what the button and countdown show, the tick, and the answers.

#include <string>

#include "clan/GuildLayer.h"
#include "engine/Label.h"
#include "engine/MenuItemSprite.h"
#include "engine/Sprite.h"
#include "tests/clan/ClanSceneFixture.h"
#include "ui/CommonButton.h"

namespace clanscene {
namespace {

using GuildDonationTest = ClanSceneTest;

// donationTime is a piece of JSON put in as it stands: it begins with its own comma, or is empty
// to leave the field out. The 100 of CLAN_DONATION is the figure donationIcon looks for.
std::string hallAnswer(const std::string& donationTime) {
    return R"({"result_code":0,"result_msg":"","clan_user_info":{"clan_name":"Iron Wolves",)"
           R"("wonder_effect":{"CLAN_DONATION":100,"UNIT_BATTLE":2},"clan_users":[])" +
           donationTime + "}}";
}

// The cash icon beside the donation figure on the button.
const engine::Sprite* donationIcon(const GuildLayer* hall) {
    // The icon is a child of the figure's label, so the label reading "100" is found first. Null
    // means there is no such figure, or that it has no icon.
    for (auto* figure : NodeFinder::byType<engine::Label>(hall->getDonationButton()->getItem())) {
        if (figure->getString() != "100") continue;
        auto icons = NodeFinder::byType<engine::Sprite>(figure);
        return icons.empty() ? nullptr : icons.front();
    }
    return nullptr;
}

TEST_F(GuildDonationTest, TheCountdownOpensTheButtonAtZero) {
    loadPlayer();
    // The time left is 86400 less donation_time: 86399 leaves one second, 86400 none, and a
    // missing field read as -1 leaves 86401, shown as 24:00:01. The button is open once nothing is
    // left.
    const struct {
        const char* donationTime;
        const char* shown;
        bool open;
        const char* shownAfterATick;
        bool openAfterATick;
    } cases[] = {
        {R"(,"donation_time":0)", "24:00:00", false, "23:59:59", false},
        {R"(,"donation_time":86399)", "00:00:01", false, "00:00:00", true},
        {R"(,"donation_time":86400)", "00:00:00", true, "00:00:00", true},
        {"", "24:00:01", false, "24:00:00", false},  // missing: -1
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        answerWith("clan/main", hallAnswer(c.donationTime));
        GuildLayer* hall = openClanPage(kPageIndexGuildMain);
        ASSERT_NE(hall, nullptr);
        ASSERT_NE(hall->getDonationButton(), nullptr);
        EXPECT_EQ(hall->getDonationTimeLabel()->getString(), c.shown);
        EXPECT_EQ(hall->getDonationButton()->isEnabled(), c.open);
        const engine::Sprite* icon = donationIcon(hall);
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(icon->getOpacity(), c.open ? 255 : 120);
        // The two steps lie on either side of the first one-second tick: 0.95 s is still before
        // it, 1.05 s is past it and well short of a second one.
        app->step(0.95);
        EXPECT_EQ(hall->getDonationTimeLabel()->getString(), c.shown) << "no tick yet";
        app->step(0.1);
        EXPECT_EQ(hall->getDonationTimeLabel()->getString(), c.shownAfterATick);
        EXPECT_EQ(hall->getDonationButton()->isEnabled(), c.openAfterATick);
        // In the 86399 case the tick opens the button while the icon keeps its 120, as the tick
        // does not redraw it.
        EXPECT_EQ(icon->getOpacity(), c.open ? 255 : 120) << "decided when drawn";
    }
    // A clan without wonder effects shows the button without figure and icon.
    answerWith("clan/main", R"({"result_code":0,"clan_user_info":{"clan_name":"X"}})");
    GuildLayer* bare = openClanPage(kPageIndexGuildMain);
    EXPECT_EQ(donationIcon(bare), nullptr);
}

TEST_F(GuildDonationTest, ADonationPaysFromCashAndASecondIsRefusedAndShown) {
    seatAs(kLeader);
    openClanPage(kPageIndexGuildMain);
    app->tapText("Donation");
    ASSERT_TRUE(settle());
    app->stepFrames(1);
    const auto donations = requestsTo("clan/donation");
    ASSERT_EQ(donations.size(), 1u);
    // The action is optional, so the test stops here if it is absent, before the next line reads
    // through it.
    ASSERT_TRUE(donations[0].action);
    EXPECT_NE(donations[0].action->find("::donation"), std::string::npos);
    EXPECT_EQ(testsupport::userInt("cash"), 800) << "the answer's figures, merged";
    EXPECT_EQ(requestsTo("clan/main").size(), 1u) << "the hall drawn again";
    GuildLayer* hall = screen();
    EXPECT_EQ(hall->getDonationTimeLabel()->getString(), "24:00:00");
    EXPECT_FALSE(hall->getDonationButton()->isEnabled());

    // A hall that still offers the donation: the server refuses, and the refusal is said.
    server->clearLog();
    // The chat page is given a donation_time with nothing left to wait, so its button is open
    // although today's donation is made. clan/donation itself has no prepared answer, so the
    // refusal is the server's own.
    answerWith("clan/chat", hallAnswer(R"(,"donation_time":86400)"));
    openClanPage(kPageIndexGuildChat);
    app->tapText("Donation");
    ASSERT_TRUE(settle());
    app->stepFrames(1);
    EXPECT_EQ(shownCount("You have donated to your clan today already"), 1u);
    EXPECT_EQ(shownCount("failed_title"), 1u);
    // Still the figure from after the first donation: the refused one takes nothing.
    EXPECT_EQ(testsupport::userInt("cash"), 800);
    ASSERT_NE(screen(), nullptr);
    EXPECT_EQ(screen()->getPageIndex(), kPageIndexGuildMain) << "page 30 forced, from the chat";
}

TEST_F(GuildDonationTest, ShortOfCashShowsTheShortageAndKeepsTheHall) {
    seatAs(kLeader, R"({"cash":99})");
    // Held so that a hall drawn anew could not get the same address and pass for this one below.
    const engine::RefPtr<GuildLayer> hall(openClanPage(kPageIndexGuildMain));
    app->tapText("Donation");
    ASSERT_TRUE(settle());
    app->stepFrames(1);
    // The request goes out even with 99 cash, so the client does not hold the donation back
    // itself. After the shortage nothing is fetched again, and the hall stays the same object.
    EXPECT_EQ(requestsTo("clan/donation").size(), 1u);
    EXPECT_TRUE(requestsTo("clan/main").empty());
    EXPECT_EQ(screen(), hall.get());
    EXPECT_EQ(shownCount("failed_title"), 0u) << "the shortage popup instead";
    EXPECT_EQ(testsupport::userInt("cash"), 99);
}

}  // namespace
}  // namespace clanscene
