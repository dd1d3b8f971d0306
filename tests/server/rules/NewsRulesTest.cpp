/*
 * Checks who receives news, in what order it is listed, and when it counts as read. Messages,
 * broadcasts and world chat lines are sent as one player and looked up as another, by passing that
 * player's device to act(). The unread count comes from user/main, which marks nothing as read,
 * whereas news/main marks the type it lists. Order therefore matters inside the tests: counts are
 * taken before the list is opened, and opening a list brings the next count down.
 */
#include "tests/server/ServerTestFixture.h"

#include <algorithm>
#include <string>
#include <vector>

#include "server/world/PlayerStore.h"

namespace gameserver::test {
namespace {

// The veteran (2001) with its allies Tobin Sark (2003) and Kael Orsik (2006), and Mara Quill
// (2002), who is no ally. The veteran's news holds one item of each type, the message and the
// battle report unread.
class NewsRulesTest : public ServerTest {
protected:
    // The base class starts a server first; it is then restarted with the veteran as first player,
    // and the login comes last so that it meets the restarted server.
    void SetUp() override {
        ServerTest::SetUp();
        restartServerWith([](GameServer::Options& options) { options.firstPlayer = "veteran"; });
        act("home/login");
    }

    // The other players belong to the server's world and are reached by a device name made of the
    // store's prefix and their id.
    static std::string device(int userId) {
        return PlayerStore::kWorldPlayerPrefix + std::to_string(userId);
    }
    // The texts of a news answer's list, in order: the comment of a message or broadcast, the
    // news type of any other item.
    static std::vector<std::string> listed(const Reply& reply) {
        std::vector<std::string> texts;
        const auto* list = JsonTools::member(reply.member("news_data"), "news_list");
        // An answer without a list counts as an empty one, so a refusal gives no texts either.
        if (!list || !list->IsArray()) return texts;
        for (const auto& item : list->GetArray()) {
            // An item's news_data is itself JSON kept as text and has to be parsed a second time.
            // Where that yields no comment, as with the plain lines of the world chat, the news
            // type stands in.
            const auto details = JsonTools::parse(JsonTools::text(item, "news_data"));
            const std::string comment = details ? JsonTools::text(*details, "comment") : "";
            texts.push_back(comment.empty() ? std::to_string(JsonTools::integer(item, "news_type"))
                                            : comment);
        }
        return texts;
    }
    // The veteran sits on the test's own device, everyone else on a world player's.
    int64_t unread(int userId) {
        return act("user/main", "", userId == 2001 ? kDeviceText : device(userId))
            .info("news_count");
    }
};

TEST_F(NewsRulesTest, ReadingATypeMarksItReadAndCountsTheRest) {
    EXPECT_EQ(unread(2001), 2);
    const Reply battles = act("news/main", "target_id=0&type=2");
    ASSERT_EQ(battles.code(), kResultOk) << battles.body;
    EXPECT_EQ(listed(battles), std::vector<std::string>{"2"});
    // Of the two unread items only the battle report was opened, so the message remains.
    EXPECT_EQ(battles.info("news_count"), 1);
    const auto& item = JsonTools::member(battles.member("news_data"), "news_list")->GetArray()[0];
    EXPECT_EQ(JsonTools::text(item, "sender_name"), "Dren Holt");
    EXPECT_EQ(JsonTools::integer(item, "sender_id"), 2005);
    EXPECT_EQ(JsonTools::text(item, "create_datetime"), "2024-03-02 17:00:00");

    const Reply bosses = act("news/main", "target_id=0&type=3");
    EXPECT_EQ(listed(bosses), std::vector<std::string>{"3"});
    const auto* boss = JsonTools::member(bosses.member("boss_data"), "1");
    ASSERT_NE(boss, nullptr) << bosses.body;
    EXPECT_EQ(JsonTools::text(*boss, "boss_name"), "Iron Colossus");
    // The boss item was already read, so listing it changed nothing; opening the message brings
    // the count from 1 to 0.
    EXPECT_EQ(act("news/main", "target_id=0&type=1").info("news_count"), 0);
    restartServer();
    EXPECT_EQ(unread(2001), 0) << "kept with the player";

    // From one sender only.
    EXPECT_EQ(listed(act("news/main", "target_id=2006&type=4")).size(), 1u);
    EXPECT_TRUE(listed(act("news/main", "target_id=2002&type=4")).empty());
    // Types run from 1 to 4, a target of 0 means every sender, and both fields must be present.
    for (const char* fields : {"target_id=0&type=0", "target_id=0&type=5", "target_id=-1&type=1",
                               "type=1", "target_id=0"}) {
        EXPECT_EQ(act("news/main", fields).code(), kResultInvalidParameter) << fields;
    }
    // The request is well formed but names nobody known, hence a refusal and not an invalid
    // parameter.
    EXPECT_EQ(act("news/main", "target_id=987654&type=1").code(), kResultRefused);
}

TEST_F(NewsRulesTest, MessagesReachTheirPlayerOnly) {
    // Opens the veteran's unread message before anything is sent.
    act("news/main", "target_id=0&type=1");
    // To Mara: her count rises, the sender's own list does not change.
    const Reply toMara = act("news/news_send", "target_id=2002&msg=Hold%20fast&msg_type=1");
    ASSERT_EQ(toMara.code(), kResultOk) << toMara.body;
    // The answer lists the sender's own messages, so the text sent to Mara is not in it.
    EXPECT_EQ(listed(toMara), std::vector<std::string>{"The eastern wall needs more guns."});
    EXPECT_EQ(unread(2002), 1);
    // Opening the list as Mara also marks it read, so the count at the end of the test starts from
    // 0.
    const Reply maras = act("news/main", "target_id=0&type=1", device(2002));
    EXPECT_EQ(listed(maras), std::vector<std::string>{"Hold fast"});
    const auto& sent = JsonTools::member(maras.member("news_data"), "news_list")->GetArray()[0];
    EXPECT_EQ(JsonTools::integer(sent, "sender_id"), 2001);
    EXPECT_EQ(JsonTools::text(sent, "sender_name"), "Commander Vey");

    // To oneself: newest first.
    const Reply toSelf = act("news/news_send", "target_id=2001&msg=a%26b%3Dc&msg_type=1");
    // The escaped & and = come back as part of the text and do not split the form's fields.
    EXPECT_EQ(listed(toSelf),
              (std::vector<std::string>{"a&b=c", "The eastern wall needs more guns."}));

    const std::string hundred(100, 'w');
    // Each of these is one character of two bytes in UTF-8. A hundred of them make 200 bytes and
    // are still let through, so the limit of 100 counts characters, not bytes.
    std::string hundredAccents;
    for (int i = 0; i < 100; ++i) hundredAccents += "%C3%A9";
    struct Case {
        std::string fields;
        int64_t code;
    };
    // Around the limit, 100 characters pass and 101 do not. Empty text, blanks alone and a line
    // break inside the text are invalid, as are another message type, a missing one and target 0;
    // an unknown player is refused.
    const Case cases[] = {
        {"target_id=2002&msg=" + hundred + "&msg_type=1", kResultOk},
        {"target_id=2002&msg=" + hundredAccents + "&msg_type=1", kResultOk},
        {"target_id=2002&msg=" + hundred + "w&msg_type=1", kResultInvalidParameter},
        {"target_id=2002&msg=&msg_type=1", kResultInvalidParameter},
        {"target_id=2002&msg=%20%09&msg_type=1", kResultInvalidParameter},
        {"target_id=2002&msg=a%0Ab&msg_type=1", kResultInvalidParameter},
        {"target_id=2002&msg=hi&msg_type=2", kResultInvalidParameter},
        {"target_id=2002&msg=hi", kResultInvalidParameter},
        {"target_id=0&msg=hi&msg_type=1", kResultInvalidParameter},
        {"target_id=987654&msg=hi&msg_type=1", kResultRefused},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(act("news/news_send", c.fields).code(), c.code) << c.fields;
    }
    EXPECT_EQ(unread(2002), 2) << "one each for the two messages let through since she read";
}

TEST_F(NewsRulesTest, BroadcastsGoToTheAlliesAndTheSender) {
    const Reply broadcast = act("news/broadcast_message", "comment=Rally%20at%20noon");
    ASSERT_EQ(broadcast.code(), kResultOk) << broadcast.body;
    // The sender finds the new broadcast on top of the older one from an ally.
    EXPECT_EQ(listed(broadcast),
              (std::vector<std::string>{"Rally at noon", "Muster at the river crossing at dawn."}));
    // Counted before Tobin's list is opened below, which would mark the broadcast read.
    EXPECT_EQ(unread(2003), 1);
    EXPECT_EQ(unread(2006), 1);
    EXPECT_EQ(unread(2002), 0) << "no ally";
    EXPECT_EQ(listed(act("news/main", "target_id=0&type=4", device(2003))),
              std::vector<std::string>{"Rally at noon"});
    EXPECT_EQ(act("news/broadcast_message", "comment=").code(), kResultInvalidParameter);
    EXPECT_EQ(act("news/broadcast_message", "").code(), kResultInvalidParameter);
}

TEST_F(NewsRulesTest, WorldChatListsPagesNewestFirst) {
    // An empty msg only reads the page and adds no line.
    EXPECT_TRUE(listed(act("user/worldmsg", "page=1&msg=")).empty());
    // Odd lines come from the veteran and even ones from Tobin, so line25 is the veteran's.
    for (int i = 1; i <= 25; ++i) {
        const std::string line = "line" + std::to_string(i);
        const Reply reply =
            act("user/worldmsg", "page=1&msg=" + line, i % 2 ? kDeviceText : device(2003));
        ASSERT_EQ(reply.code(), kResultOk) << reply.body;
    }
    restartServer();
    const auto first = listed(act("user/worldmsg", "page=1&msg="));
    // A page holds 20 lines, which leaves 5 of the 25 for the second page. All of them outlived
    // the restart.
    ASSERT_EQ(first.size(), 20u);
    EXPECT_EQ(first.front(), "1") << "the lines are plain text";
    const Reply page = act("user/worldmsg", "page=1&msg=");
    const auto& newest = JsonTools::member(page.member("news_data"), "news_list")->GetArray()[0];
    EXPECT_EQ(JsonTools::text(newest, "news_data"), "line25");
    EXPECT_EQ(JsonTools::text(newest, "sender_name"), "Commander Vey");
    EXPECT_EQ(listed(act("user/worldmsg", "page=2&msg=")).size(), 5u);
    // Pages start at 1 and both fields must be present, even if msg is empty. A blank alone or a
    // control character is no line.
    for (const char* fields :
         {"page=0&msg=", "page=1", "msg=x", "page=1&msg=%20", "page=1&msg=%01"}) {
        EXPECT_EQ(act("user/worldmsg", fields).code(), kResultInvalidParameter) << fields;
    }
}

// The home screen's bottom ticker takes turns with the world chat's newest lines: the lines the
// world chat's first page opens with, in its order.
TEST_F(NewsRulesTest, TheHomeTickerShowsTheWorldChatsNewestLines) {
    const auto ticker = [this] {
        std::vector<std::string> lines;
        const Reply home = act("user/main");
        const auto& list = home.member("world_msg");
        // An ASSERT cannot be used in a lambda that returns a value, so the check is an EXPECT
        // followed by an early return.
        EXPECT_TRUE(list.IsArray()) << home.body;
        if (!list.IsArray()) return lines;
        for (const auto& line : list.GetArray()) {
            lines.push_back(JsonTools::text(line, "user_name") + ": " +
                            JsonTools::text(line, "contents"));
        }
        return lines;
    };
    EXPECT_TRUE(ticker().empty()) << "the world chat opens empty, and so does the ticker";

    for (int i = 1; i <= 12; ++i) {
        const std::string line = "line" + std::to_string(i);
        ASSERT_EQ(
            act("user/worldmsg", "page=1&msg=" + line, i % 2 ? kDeviceText : device(2003)).code(),
            kResultOk);
    }
    std::vector<std::string> chat;
    const Reply page = act("user/worldmsg", "page=1&msg=");
    for (const auto& item : JsonTools::member(page.member("news_data"), "news_list")->GetArray()) {
        // Built in the same "name: line" form as the ticker's, so that the two lists can be
        // compared directly.
        chat.push_back(JsonTools::text(item, "sender_name") + ": " +
                       JsonTools::text(item, "news_data"));
    }
    ASSERT_EQ(chat.size(), 12u);
    const auto shown = ticker();
    // The ticker stops at ten of the twelve lines, from line12 by Tobin down to line3 by the
    // veteran.
    ASSERT_EQ(shown.size(), 10u);
    EXPECT_EQ(shown.front(), "Tobin Sark: line12");
    EXPECT_EQ(shown.back(), "Commander Vey: line3");
    // Runs over the ticker's ten lines only; the chat's twelve, asserted above, are enough to
    // compare against.
    EXPECT_TRUE(std::equal(shown.begin(), shown.end(), chat.begin()));
}

}  // namespace
}  // namespace gameserver::test
