// The clan rules on the veteran's world: clan 301 (leader 2001, elders 2002 and 2901, six
// members, applications of 2906 to 2908), 302, 303 (full, with an application of 2006), 304
// (an application of 2005) and 305.

#include "tests/server/ServerTestFixture.h"

#include "server/rules/ClanRules.h"
#include "server/world/ServerClock.h"

#include <string>
#include <vector>

namespace gameserver::test {
namespace {

constexpr int64_t kVeteran = 2001;
constexpr int64_t kElder = 2002;
constexpr int64_t kMember = 2003;
constexpr int64_t kNoClan = 2005;  // applied to 304
constexpr int64_t kMoment = 1'700'000'000;

class ClanRulesTest : public ServerTest {
protected:
    // This device plays the veteran's world as that player.
    void seatAs(int64_t userId) {
        std::string error;
        ASSERT_TRUE(server().seatFixture(kDeviceText, "veteran", error, userId)) << error;
    }
    // Builds the action field of a donation by enciphering the text with the server's own cipher,
    // so the server can read back exactly what the test wrote.
    std::string token(const std::string& plain) {
        return "action=" + server().cipher().encipherWithBase64(plain);
    }
    // The roster entry of a member in the clan/main answer, or null.
    static const rapidjson::Value* memberOf(const Reply& main, int64_t userId) {
        // Without a clan the info is null and has no clan_users, so the lookup gives null instead
        // of failing. The result points into the reply, which must be kept as long as it is used.
        const auto* users = JsonTools::member(main.member("clan_user_info"), "clan_users");
        if (!users || !users->IsArray()) return nullptr;
        for (const auto& user : users->GetArray()) {
            if (JsonTools::integer(user, "user_id") == userId) return &user;
        }
        return nullptr;
    }
    static int64_t gradeOf(const Reply& main, int64_t userId) {
        const auto* user = memberOf(main, userId);
        // -1 is no grade, so a player missing from the roster can't be mistaken for a member.
        return user ? JsonTools::integer(*user, "grade") : -1;
    }
    // Keeps the order of the rows, so the tests using it check the sorting along with the names.
    static std::vector<std::string> clanNames(const Reply& reply) {
        std::vector<std::string> names;
        for (const auto& row : reply.member("guild_array").GetArray())
            names.push_back(JsonTools::text(row, "clan_name"));
        return names;
    }
};

TEST_F(ClanRulesTest, EachGradeMayDoOnlyWhatItsRightsAllowAndARefusalChangesNothing) {
    // One row for each action, with the code expected for the leader, an elder and a plain member.
    // Leaving is the one action here that the leader is denied and the others have.
    const struct {
        const char* route;
        const char* fields;
        int64_t leader, elder, member;
    } actions[] = {
        {"clan/manage", "", kResultOk, kResultRefused, kResultRefused},
        {"clan/approve", "tid=2906&type=1", kResultOk, kResultRefused, kResultRefused},
        {"clan/changegrade", "tid=2004&type=1", kResultOk, kResultRefused, kResultRefused},
        {"clan/mandate", "tid=2004", kResultOk, kResultRefused, kResultRefused},
        {"clan/expel", "tid=2004", kResultOk, kResultRefused, kResultRefused},
        {"clan/disband", "", kResultOk, kResultRefused, kResultRefused},
        {"clan/msg", "msg=Hi&clan_logo=9", kResultOk, kResultOk, kResultRefused},
        {"clan/secession", "", kResultRefused, kResultOk, kResultOk},
    };
    for (const auto& action : actions) {
        for (const auto& [userId, expected] :
             {std::pair{kVeteran, action.leader}, std::pair{kElder, action.elder},
              std::pair{kMember, action.member}}) {
            SCOPED_TRACE(std::string(action.route) + " by " + std::to_string(userId));
            // Every combination starts from a freshly seated world. Without that, the row for
            // clan/msg would find no clan, as the leader has just disbanded it two rows earlier in
            // the fixture's terms.
            seatAs(userId);
            // The whole page is kept as text, so a refused action that altered a grade, a member
            // or the message would show in the comparison.
            const std::string before = act("clan/main").body;
            const Reply reply = act(action.route, action.fields);
            EXPECT_EQ(reply.code(), expected) << reply.body;
            if (expected != kResultOk) {
                EXPECT_FALSE(JsonTools::text(reply.json, "result_msg").empty()) << "says why";
                EXPECT_EQ(act("clan/main").body, before);
            }
        }
    }
    // The table the rules use says the same.
    EXPECT_TRUE(ClanRules::allows(ClanRules::Right::kMessage, ClanWorld::kElder));
    EXPECT_FALSE(ClanRules::allows(ClanRules::Right::kLeave, ClanWorld::kLeader));
    EXPECT_FALSE(ClanRules::allows(ClanRules::Right::kManage, 0)) << "no grade, no right";
}

TEST_F(ClanRulesTest, ATargetMustBeAnotherMemberOfTheLeadersClan) {
    seatAs(kVeteran);
    const std::string before = act("clan/main").body;
    // The leader's own id, a player outside the clan, an unknown id and an applicant who isn't a
    // member yet.
    for (const char* fields : {"tid=2001", "tid=2910", "tid=999999", "tid=2906"}) {
        for (const char* route : {"clan/expel", "clan/mandate", "clan/changegrade"}) {
            // The type is there for clan/changegrade. The other two routes work without it
            // elsewhere in these tests.
            const std::string body = std::string(fields) + "&type=1";
            EXPECT_EQ(act(route, body).code(), kResultRefused) << route << " " << fields;
        }
    }
    // An id that is no number is a wrong parameter, while a number that fits no target is a
    // refusal.
    EXPECT_EQ(act("clan/expel", "tid=abc").code(), kResultInvalidParameter);
    EXPECT_EQ(act("clan/main").body, before);
}

TEST_F(ClanRulesTest, GradesMoveBetweenMemberAndElderOnly) {
    seatAs(kVeteran);
    // The steps run in one world and each starts from the grade the last one left, so their order
    // matters. Type 1 promotes and -1 relegates.
    const struct {
        const char* fields;
        int64_t code;
        int64_t grade;  // of the target afterwards
    } steps[] = {
        {"tid=2003&type=1", kResultOk, ClanWorld::kElder},
        {"tid=2003&type=1", kResultRefused, ClanWorld::kElder},  // an elder is not promoted
        {"tid=2003&type=-1", kResultOk, ClanWorld::kMember},
        {"tid=2003&type=-1", kResultRefused, ClanWorld::kMember},  // nor a member relegated
        {"tid=2003&type=0", kResultInvalidParameter, ClanWorld::kMember},
        {"tid=2003&type=2", kResultInvalidParameter, ClanWorld::kMember},
    };
    for (const auto& step : steps) {
        const Reply reply = act("clan/changegrade", step.fields);
        EXPECT_EQ(reply.code(), step.code) << step.fields << " " << reply.body;
        if (step.code == kResultOk) {
            EXPECT_EQ(JsonTools::integer(reply.json, "user_id"), kMember);
            EXPECT_EQ(JsonTools::integer(reply.json, "grade"), step.grade);
        }
        // The grade is read from a new clan/main after every step, refused ones included, so an
        // answer that merely claims a change isn't enough.
        EXPECT_EQ(gradeOf(act("clan/main"), kMember), step.grade) << step.fields;
    }
}

TEST_F(ClanRulesTest, HandOverMakesTheTargetLeaderAndTheOldLeaderAnElder) {
    seatAs(kVeteran);
    const Reply reply = act("clan/mandate", "tid=2004");
    ASSERT_EQ(reply.code(), kResultOk) << reply.body;
    // The answer already shows the new leader. The pages fetched after it prove that the change
    // was kept.
    EXPECT_EQ(JsonTools::integer(reply.member("clan_user_info"), "master_user_id"), 2004);
    const Reply main = act("clan/main");
    EXPECT_EQ(gradeOf(main, 2004), ClanWorld::kLeader);
    EXPECT_EQ(gradeOf(main, kVeteran), ClanWorld::kElder);
    EXPECT_EQ(JsonTools::text(main.member("clan_user_info"), "master_user_name"), "Ilse Varn");
    // The home screen has its own copy of the clan details, which must agree with the roster.
    EXPECT_EQ(JsonTools::integer(act("user/main").member("g_clan_info"), "grade"),
              ClanWorld::kElder);
    // Now an elder: the veteran may leave, and no longer expel.
    EXPECT_EQ(act("clan/expel", "tid=2003").code(), kResultRefused);
    // As the leader the veteran could not have left. Handing over is what makes this possible.
    EXPECT_EQ(act("clan/secession").code(), kResultOk);
    EXPECT_TRUE(act("user/main").member("g_clan_info").IsNull());
}

TEST_F(ClanRulesTest, PagesShowTheClanOrWithoutOneTheClansAppliedTo) {
    seatAs(kVeteran);
    const Reply main = act("clan/main");
    ASSERT_EQ(main.code(), kResultOk) << main.body;
    const auto& info = main.member("clan_user_info");
    EXPECT_EQ(JsonTools::text(info, "clan_name"), "Iron Wolves");
    EXPECT_EQ(JsonTools::text(info, "master_user_name"), "Commander Vey");
    // The leader, two elders and six members.
    EXPECT_EQ(JsonTools::integer(info, "member_count"), 9);
    EXPECT_EQ(JsonTools::integer(info, "max_member_count"), 20);
    EXPECT_EQ(JsonTools::integer(info, "clan_cash"), 1200);
    EXPECT_EQ(JsonTools::integer(info["wonder_effect"], "CLAN_DONATION"), 100);
    // donation_time is the time since the last donation, no higher than the interval. The full
    // interval therefore means that the player may donate now.
    EXPECT_EQ(JsonTools::integer(info, "donation_time"), ClanRules::kDonationInterval)
        << "never donated: open";
    // The members' trophies together, and the roster leader first, then elders, then members.
    EXPECT_EQ(JsonTools::integer(info, "clan_trophy"),
              1850 + 1600 + 1750 + 1100 + 2100 + 1200 + 900 + 1400 + 800);
    std::vector<int64_t> grades;
    for (const auto& user : info["clan_users"].GetArray())
        grades.push_back(JsonTools::integer(user, "grade"));
    // A smaller number is a higher grade: 1 for the leader, 2 for elders and 10 for members.
    EXPECT_EQ(grades, (std::vector<int64_t>{1, 2, 2, 10, 10, 10, 10, 10, 10}));
    EXPECT_EQ(JsonTools::text(*memberOf(main, kMember), "user_name"), "Tobin Sark");
    EXPECT_EQ(JsonTools::integer(*memberOf(main, kMember), "donation_cash"), 100);
    EXPECT_TRUE(main.member("clan_apply").IsArray() && main.member("clan_apply").Empty());

    const Reply manage = act("clan/manage");
    // The applications of 2906 to 2908. The one by 2906 comes first.
    ASSERT_EQ(manage.member("array_apply_list").Size(), 3u);
    const auto& first = manage.member("array_apply_list")[0];
    EXPECT_EQ(JsonTools::text(first, "user_name"), "Jory Vance");
    EXPECT_EQ(JsonTools::text(first, "trophy"), "1500") << "the trophy as text";
    EXPECT_EQ(JsonTools::text(first, "msg"), "I donate every day.");

    seatAs(kNoClan);
    const Reply alone = act("clan/main");
    // The lookup separates a missing member, which gives a null pointer, from one that is present
    // with the JSON value null. The second is required here.
    const auto* noClan = JsonTools::member(alone.json, "clan_user_info");
    EXPECT_TRUE(noClan && noClan->IsNull()) << "null, so it replaces a clan the store held";
    ASSERT_EQ(alone.member("clan_apply").Size(), 1u);
    const auto& applied = alone.member("clan_apply")[0];
    EXPECT_EQ(JsonTools::integer(applied, "clan_id"), 304);
    EXPECT_EQ(JsonTools::text(applied, "user_name"), "Aven Stroud") << "its leader";
    EXPECT_EQ(JsonTools::integer(applied, "member_count"), 2);
    EXPECT_TRUE(act("user/main").member("g_clan_info").IsNull());
    EXPECT_EQ(act("clan/manage").code(), kResultRefused);
    // Without a clan the chat answers with an empty list, whereas clan/manage is refused.
    EXPECT_EQ(act("clan/chat").member("clan_msg").Size(), 0u);
}

TEST_F(ClanRulesTest, AnotherClansPageSaysWhetherThePlayerMayApply) {
    seatAs(kNoClan);
    const struct {
        const char* cid;
        int64_t code;
        int64_t status;
    } cases[] = {
        {"cid=302", kResultOk, ClanRules::kMayApply},
        {"cid=304", kResultOk, ClanRules::kApplied},
        {"cid=303", kResultOk, ClanRules::kMayApply},  // full: the join says so
        {"cid=999", kResultRefused, -999},
        {"cid=x", kResultInvalidParameter, -999},
    };
    for (const auto& c : cases) {
        // The default of -999 shows that failed requests carry no join status at all.
        const Reply info = act("clan/info", c.cid);
        EXPECT_EQ(info.code(), c.code) << c.cid;
        EXPECT_EQ(JsonTools::integer(info.json, "clan_join_status", -999), c.status) << c.cid;
    }
    const Reply tide = act("clan/info", "cid=303");
    EXPECT_EQ(JsonTools::text(tide.member("clan_user_info"), "clan_name"), "Iron Tide");
    // Three members already fill this clan.
    EXPECT_EQ(tide.member("clan_user_info")["clan_users"].Size(), 3u);
    // The same page asked for by someone who has a clan: the status then says so, whatever the
    // clan shown.
    seatAs(kElder);
    EXPECT_EQ(JsonTools::integer(act("clan/info", "cid=302").json, "clan_join_status"),
              ClanRules::kHasClan);
}

TEST_F(ClanRulesTest, JoinWithdrawAndTheLeadersAnswer) {
    seatAs(kNoClan);
    // A greeting is required, so an empty one is a wrong parameter, like one of 101 letters. The
    // refusals after it have a valid greeting and fail because of the clan.
    EXPECT_EQ(act("clan/join", "cid=302&msg=").code(), kResultInvalidParameter) << "no greeting";
    EXPECT_EQ(act("clan/join", "cid=302&msg=" + std::string(101, 'g')).code(),
              kResultInvalidParameter);
    EXPECT_EQ(act("clan/join", "cid=303&msg=hello").code(), kResultRefused) << "full";
    EXPECT_EQ(act("clan/join", "cid=304&msg=hello").code(), kResultRefused) << "applied already";
    EXPECT_EQ(act("clan/join", "cid=999&msg=hello").code(), kResultRefused);
    // The greeting arrives with spaces around it, and these don't hinder the application.
    const Reply joined = act("clan/join", "cid=302&msg=%20%20Hello%20there%20");
    ASSERT_EQ(joined.code(), kResultOk) << joined.body;
    EXPECT_FALSE(JsonTools::text(joined.json, "result_msg").empty());
    EXPECT_EQ(JsonTools::integer(act("clan/info", "cid=302").json, "clan_join_status"),
              ClanRules::kApplied);
    EXPECT_EQ(act("clan/joincancel", "cid=302").code(), kResultOk);
    EXPECT_EQ(act("clan/joincancel", "cid=302").code(), kResultRefused) << "withdrawn already";
    // Withdrawing takes back the application to 302 alone. The one to 304 from the fixture stays.
    EXPECT_EQ(act("clan/main").member("clan_apply").Size(), 1u) << "304 only";

    // The leader of the full clan cannot take its applicant; declining is always possible.
    seatAs(2913);
    EXPECT_EQ(act("clan/approve", "tid=2006&type=1").code(), kResultRefused);
    EXPECT_EQ(act("clan/approve", "tid=2005&type=1").code(), kResultRefused) << "never applied";
    // Type -1 declines. It needs no free place, so it works in the full clan where type 1 was
    // refused.
    const Reply declined = act("clan/approve", "tid=2006&type=-1");
    ASSERT_EQ(declined.code(), kResultOk) << declined.body;
    EXPECT_EQ(JsonTools::integer(declined.member("clan_user"), "user_id"), 2006);
    EXPECT_EQ(JsonTools::integer(declined.json, "type"), -1);
    EXPECT_EQ(act("clan/manage").member("array_apply_list").Size(), 0u);

    // Approved, an applicant is a member and their other applications go.
    seatAs(kVeteran);
    const Reply approved = act("clan/approve", "tid=2906&type=1");
    ASSERT_EQ(approved.code(), kResultOk) << approved.body;
    EXPECT_EQ(JsonTools::text(approved.member("clan_user"), "user_name"), "Jory Vance");
    EXPECT_EQ(JsonTools::integer(approved.json, "type"), 1);
    EXPECT_EQ(gradeOf(act("clan/main"), 2906), ClanWorld::kMember);
    // One of the three applications has been answered.
    EXPECT_EQ(act("clan/manage").member("array_apply_list").Size(), 2u);
    // The application was used up by the approval, so there is nothing left to approve.
    EXPECT_EQ(act("clan/approve", "tid=2906&type=1").code(), kResultRefused);
}

TEST_F(ClanRulesTest, FoundingNeedsLevelSixteenAFreeAllowedNameNoClanAndTheCoin) {
    seatAs(kNoClan);
    // There is more than enough coin, so level 15 is the reason for the refusal.
    ASSERT_TRUE(server().mergeUserInfo(kDeviceText, R"({"level":15,"coin":60000})"));
    const std::string before = act("clan/main").body;
    EXPECT_EQ(act("clan/create", "gn=Dawn").code(), kResultRefused) << "level 15";
    ASSERT_TRUE(server().mergeUserInfo(kDeviceText, R"({"level":16})"));
    // Names are refused when they are taken, blank, too long or hold one of the characters / % , `
    // " and \. A blank name is a refusal, but a missing gn field is a wrong parameter.
    const struct {
        const char* fields;
        int64_t code;
    } refused[] = {
        {"gn=iron%20WOLVES", kResultRefused},  // taken, whatever the case
        {"gn=%20%20", kResultRefused},
        {"gn=Dawn%2FDusk", kResultRefused},
        {"gn=Dawn%25", kResultRefused},
        {"gn=a%2Cb", kResultRefused},
        {"gn=a%60b", kResultRefused},
        {"gn=a%22b", kResultRefused},
        {"gn=a%5Cb", kResultRefused},
        {"gn=ABCDEFGHIJKLMNOPQ", kResultRefused},  // 17 characters
        {"", kResultInvalidParameter},
    };
    for (const auto& c : refused)
        EXPECT_EQ(act("clan/create", c.fields).code(), c.code) << c.fields;
    // One coin below the price of 50000. The level and the name are now fine, so the coin code is
    // the one left to answer.
    ASSERT_TRUE(server().mergeUserInfo(kDeviceText, R"({"coin":49999})"));
    EXPECT_EQ(act("clan/create", "gn=Dawn").code(), kResultCoin);
    // After all the failed tries the page is the same as before the first one: no clan, and the
    // application to 304 still there.
    EXPECT_EQ(act("clan/main").body, before);

    ASSERT_TRUE(server().mergeUserInfo(kDeviceText, R"({"coin":50000})"));
    // Decoded, the name has a space in front and a tab behind. Both are trimmed, while the space
    // between the words stays.
    const Reply founded = act("clan/create", "gn=%20Dawn%20Riders%09");
    ASSERT_EQ(founded.code(), kResultOk) << founded.body;
    // The exact price is enough and leaves nothing.
    EXPECT_EQ(founded.info("coin"), 0);
    EXPECT_EQ(JsonTools::text(founded.member("clan_user_info"), "clan_name"), "Dawn Riders");
    EXPECT_EQ(JsonTools::integer(founded.member("clan_user_info"), "max_member_count"), 20);
    EXPECT_EQ(founded.member("clan_apply").Size(), 0u) << "the application to 304 went";
    const Reply main = act("user/main");
    EXPECT_EQ(JsonTools::integer(main.member("g_clan_info"), "grade"), ClanWorld::kLeader);
    EXPECT_EQ(JsonTools::integer(main.member("g_clan_info"), "master_user_id"), kNoClan);
    // The next number after 305, the fixture's highest clan.
    EXPECT_EQ(JsonTools::integer(main.member("g_clan_info"), "clan_id"), 306);
    EXPECT_EQ(act("clan/create", "gn=Other").code(), kResultRefused) << "in a clan already";
    EXPECT_EQ(act("clan/disband").code(), kResultOk);
    EXPECT_TRUE(act("user/main").member("g_clan_info").IsNull());
    // Disbanding doesn't bring back the application that founding the clan removed.
    EXPECT_EQ(act("clan/main").member("clan_apply").Size(), 0u);
}

TEST_F(ClanRulesTest, OneDonationADayMovesTheFigureFromCashToTheClan) {
    seatAs(kVeteran);
    server().clock().set(kMoment);
    // The token's text is the time and the action joined by two colons, here
    // "1700000000::donation".
    const std::string donation = token(std::to_string(kMoment) + "::donation");
    // Each text breaks one part of that form: a time that is no number, another action, and a
    // field too many.
    for (const std::string& bad : {token("x::donation"), token(std::to_string(kMoment) + "::buy"),
                                   token(std::to_string(kMoment) + "::donation::1")}) {
        EXPECT_EQ(act("clan/donation", bad).code(), kResultInvalidParameter);
    }
    EXPECT_EQ(act("clan/donation").code(), kResultInvalidParameter) << "no token";

    const Reply given = act("clan/donation", donation);
    ASSERT_EQ(given.code(), kResultOk) << given.body;
    EXPECT_EQ(given.info("cash"), 800);
    // The clan had 1200, so one donation is worth 100.
    EXPECT_EQ(JsonTools::integer(given.json, "clan_cash"), 1300);
    Reply main = act("clan/main");
    // Counting starts again from 0 with the donation.
    EXPECT_EQ(JsonTools::integer(main.member("clan_user_info"), "donation_time"), 0);
    EXPECT_EQ(JsonTools::integer(*memberOf(main, kVeteran), "donation_cash"), 500);

    server().clock().advance(ClanRules::kDonationInterval - 1);
    // The token is the same as before, so the time passed is all that differs from the accepted
    // request.
    EXPECT_EQ(act("clan/donation", donation).code(), kResultRefused) << "a second before";
    main = act("clan/main");
    // The refused try didn't restart the count: 86399 s have passed since the real donation, and
    // the clan's cash hasn't moved.
    EXPECT_EQ(JsonTools::integer(main.member("clan_user_info"), "donation_time"), 86399);
    EXPECT_EQ(JsonTools::integer(main.member("clan_user_info"), "clan_cash"), 1300);
    server().clock().advance(1);
    // The interval is now complete, so the 99 cash is what stops the donation. That failure
    // doesn't use up the day, as the next request at the same moment succeeds with 100.
    ASSERT_TRUE(server().mergeUserInfo(kDeviceText, R"({"cash":99})"));
    EXPECT_EQ(act("clan/donation", donation).code(), kResultCash);
    ASSERT_TRUE(server().mergeUserInfo(kDeviceText, R"({"cash":100})"));
    EXPECT_EQ(act("clan/donation", donation).info("cash"), 0);

    seatAs(kNoClan);
    EXPECT_EQ(act("clan/donation", donation).code(), kResultRefused);
}

TEST_F(ClanRulesTest, ChatLinesAndTheMessageAreCheckedTexts) {
    seatAs(kMember);
    server().clock().set(kMoment);
    // A space and a tab trim to nothing. Sending an empty line is an error here, unlike in the
    // boss chat, where it means reading.
    EXPECT_EQ(act("clan/chat_send", "msg=%20%09&msg_type=1").code(), kResultInvalidParameter);
    EXPECT_EQ(act("clan/chat_send", "msg=" + std::string(101, 'w') + "&msg_type=1").code(),
              kResultInvalidParameter);
    EXPECT_EQ(act("clan/chat_send", "msg=hi&msg_type=2").code(), kResultInvalidParameter);
    const Reply sent = act("clan/chat_send", "msg=%20Hold%20fast%20&msg_type=1");
    ASSERT_EQ(sent.code(), kResultOk) << sent.body;
    // The answer puts the line just sent first.
    const auto& line = sent.member("clan_msg")[0];
    EXPECT_EQ(JsonTools::integer(line, "sender_id"), kMember);
    EXPECT_EQ(JsonTools::integer(line, "news_type"), 1);
    EXPECT_EQ(JsonTools::text(line, "sender_name"), "Tobin Sark");
    // The clock's moment written as a date in UTC.
    EXPECT_EQ(JsonTools::text(line, "create_datetime"), "2023-11-14 22:13:20");
    // The comment is wrapped as JSON text and trimmed at both ends.
    EXPECT_EQ(JsonTools::text(line, "news_data"), R"({"comment":"Hold fast"})");
    // Three lines from the fixture and the new one.
    EXPECT_EQ(act("clan/chat").member("clan_msg").Size(), 4u);

    seatAs(kElder);
    // Logos 0 and 54 are out of range, while 53 is accepted below.
    EXPECT_EQ(act("clan/msg", "msg=x&clan_logo=0").code(), kResultInvalidParameter);
    EXPECT_EQ(act("clan/msg", "msg=x&clan_logo=54").code(), kResultInvalidParameter);
    EXPECT_EQ(act("clan/msg", "msg=" + std::string(101, 'm') + "&clan_logo=9").code(),
              kResultInvalidParameter);
    // The longest message: 100 letters pass where 101 did not.
    ASSERT_EQ(act("clan/msg", "msg=" + std::string(100, 'm') + "&clan_logo=53").code(), kResultOk);
    // A clan message, unlike a chat line, may be blank. It clears the text set just before, and
    // the logo sent with it is still taken over.
    ASSERT_EQ(act("clan/msg", "msg=%20%20&clan_logo=9").code(), kResultOk) << "emptied";
    const Reply main = act("clan/main");
    EXPECT_EQ(JsonTools::text(main.member("clan_user_info"), "msg"), "");
    EXPECT_EQ(JsonTools::integer(main.member("clan_user_info"), "clan_logo"), 9);
    EXPECT_EQ(JsonTools::integer(act("user/main").member("g_clan_info"), "clan_logo"), 9);
}

TEST_F(ClanRulesTest, SearchFindsNamesHoldingTheKeyAndRecommendationsHaveRoom) {
    seatAs(kVeteran);
    // The key arrives with a space in front and in small letters, yet it finds "Iron" in both
    // names.
    const Reply iron = act("clan/search", "key=%20iron");
    ASSERT_EQ(iron.code(), kResultOk) << iron.body;
    EXPECT_EQ(clanNames(iron), (std::vector<std::string>{"Iron Wolves", "Iron Tide"}));
    EXPECT_TRUE(iron.member("guild_array")[1]["clan_trophy"].IsString());
    EXPECT_EQ(JsonTools::text(iron.member("guild_array")[1], "clan_trophy"), "7800");
    EXPECT_EQ(JsonTools::integer(iron.member("guild_array")[1], "member_count"), 3);
    EXPECT_TRUE(clanNames(act("clan/search", "key=zzz")).empty());
    // A key with a per cent sign and a blank one are wrong parameters, whereas a key that matches
    // nothing gives an empty list.
    EXPECT_EQ(act("clan/search", "key=a%25").code(), kResultInvalidParameter);
    EXPECT_EQ(act("clan/search", "key=%20").code(), kResultInvalidParameter);

    // Not the player's own clan, not the full one, the strongest first.
    const Reply recommended = act("clan/recommand");
    // Of the five clans, 301 is the veteran's own and 303 is full, which leaves these three.
    EXPECT_EQ(clanNames(recommended),
              (std::vector<std::string>{"Ash Vanguard", "Red Lanterns", "Storm Wardens"}));
    EXPECT_TRUE(recommended.member("guild_array")[0]["clan_trophy"].IsString());
    EXPECT_EQ(JsonTools::integer(recommended.member("guild_array")[0], "max_member_count"), 20);
}

TEST_F(ClanRulesTest, TheWorldCanBeSeatedAsAnyOfItsPlayersOrFromALevelSixteenCopy) {
    seatAs(kElder);
    EXPECT_EQ(act("user/main").info("user_id"), kElder);
    EXPECT_EQ(JsonTools::integer(act("user/main").member("g_clan_info"), "grade"),
              ClanWorld::kElder);
    std::string error;
    // Seating a player the world doesn't have must fail and name the id in the error.
    EXPECT_FALSE(server().seatFixture(kDeviceText, "veteran", error, 4242));
    EXPECT_NE(error.find("no player 4242"), std::string::npos) << error;

    // No player is named here, so the fixture's own one is seated, which is the veteran.
    ASSERT_TRUE(server().seatFixture(kDeviceText, "veteran_level16", error)) << error;
    const Reply main = act("user/main");
    EXPECT_EQ(main.info("user_id"), kVeteran);
    EXPECT_EQ(main.info("level"), 16);
    EXPECT_EQ(main.info("coin"), 254000) << "the rest of the veteran";
    EXPECT_EQ(JsonTools::integer(main.member("g_clan_info"), "grade"), ClanWorld::kLeader);
}

}  // namespace
}  // namespace gameserver::test
