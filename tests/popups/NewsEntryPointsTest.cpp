// The news members that no control of the game calls: the card's message pair and its kept
// details, the target and callback of the message list and the world chat, and the news
// screen's tab choice from code or from a tagged button.

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/RecordingAudioEngine.h"
#include "engine/RefPtr.h"
#include "popups/MessageLayer.h"
#include "popups/NewsBox.h"
#include "popups/NewsLayer.h"
#include "popups/WorldMsgLayer.h"
#include "tests/scenes/DialogTestFixture.h"
#include "tests/support/StoreDocuments.h"
#include "ui/CommonButton.h"
#include "ui/CommonTab2.h"

namespace {

using Op = engine::RecordingAudioEngine::Op;

class NewsEntryPointsTest : public dialogs::DialogTest {
protected:
    size_t clicks() const {
        size_t count = 0;
        for (const auto& call : audio().callsOf(Op::PlayEffect)) {
            count += call.path == CommonButton::kClickSound;
        }
        return count;
    }
    static bool marks(CommonTab2* bar, int id) {
        const auto& ids = bar->getIds();
        for (size_t i = 0; i < ids.size(); ++i) {
            if (ids[i] == id) return !bar->getButtons().at(i)->isTouchEnabled();
        }
        return false;
    }
};

TEST_F(NewsEntryPointsTest, CardKeepsItsDetailsAndItsMessagePairSendsNothing) {
    openWithPlayer();
    rapidjson::Document record;
    record.Parse(R"({"sender_id":"1234","news_type":3,"sender_name":"Dren Holt",
                     "news_data":"{\"boss_id\":\"7\",\"battle_id\":88}"})");
    engine::RefPtr<NewsBox> card(NewsBox::create(record));
    ASSERT_TRUE(card);
    EXPECT_EQ(getInt(GameData::getSubDictionary_json(card->getNewsData(), "battle_id")), 88);
    const size_t children = card->getChildrenCount();

    engine::Log::Capture log;
    card->doRequestMsg();
    card->doResponseMsg(true);
    card->doResponseMsg(false);
    ASSERT_TRUE(settle());
    EXPECT_TRUE(log.contains("m_pSenderId: 1234"));
    EXPECT_EQ(card->getChildrenCount(), children);
    EXPECT_TRUE(server->requestLog().empty());

    // Details that are no object are kept as none.
    record.Parse(R"({"sender_id":5,"news_type":1,"news_data":"[1,2]"})");
    engine::RefPtr<NewsBox> message(NewsBox::create(record));
    ASSERT_TRUE(message);
    EXPECT_TRUE(message->getNewsData().IsNull());

    // Details far larger than the card's own room for them are kept and shown whole, and so are
    // a name and a time that do not fit that room either.
    const std::string comment(3000, 'w');
    const std::string name(700, 'n');
    const std::string time = "2024-03-02 18:40:00 " + std::string(600, 't');
    rapidjson::Document details(rapidjson::kObjectType);
    details.AddMember("comment", rapidjson::Value(comment.c_str(), details.GetAllocator()),
                      details.GetAllocator());
    details.AddMember("battle_id", 91, details.GetAllocator());
    const std::string detailsText = testsupport::jsonText(details);
    record.Parse(R"({"sender_id":5,"news_type":1})");
    record.AddMember("sender_name", rapidjson::Value(name.c_str(), record.GetAllocator()),
                     record.GetAllocator());
    record.AddMember("create_datetime", rapidjson::Value(time.c_str(), record.GetAllocator()),
                     record.GetAllocator());
    record.AddMember("news_data", rapidjson::Value(detailsText.c_str(), record.GetAllocator()),
                     record.GetAllocator());
    engine::RefPtr<NewsBox> longMessage(NewsBox::create(record));
    ASSERT_TRUE(longMessage);
    EXPECT_EQ(GameData::getString_json(longMessage->getNewsData(), "comment"), comment);
    EXPECT_EQ(getInt(jsonMember(longMessage->getNewsData(), "battle_id")), 91);
    std::vector<std::string> texts;
    for (auto* label : engine::headless::NodeFinder::byType<engine::Label>(longMessage.get())) {
        texts.push_back(label->getString());
    }
    for (const std::string* text : {&comment, &name, &time}) {
        EXPECT_NE(std::find(texts.begin(), texts.end(), *text), texts.end()) << text->substr(0, 8);
    }
}

// Both lists keep a target they do not own and a function for it, untouched by the list itself.
TEST_F(NewsEntryPointsTest, MessageListAndWorldChatHoldTheirTargetAndCallBack) {
    openWithPlayer();
    struct Case {
        const char* name;
        std::function<TargetCallBack*(engine::RefPtr<engine::Node>&)> make;
    };
    const Case cases[] = {
        {"message list",
         [](engine::RefPtr<engine::Node>& keep) {
             MessageLayer* list = MessageLayer::create(42, 0);
             keep = list;
             return static_cast<TargetCallBack*>(list);
         }},
        {"world chat",
         [](engine::RefPtr<engine::Node>& keep) {
             WorldMsgLayer* chat = WorldMsgLayer::create();
             keep = chat;
             return static_cast<TargetCallBack*>(chat);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::RefPtr<engine::Node> layer;
        TargetCallBack* holder = c.make(layer);
        ASSERT_NE(holder, nullptr);
        EXPECT_EQ(holder->getTargetCallBack(), nullptr);
        EXPECT_FALSE(holder->getCallBackFunc());

        engine::Node* reached = nullptr;
        void* given = nullptr;
        int data = 7;
        {
            engine::RefPtr<engine::Node> target(engine::Node::create());
            holder->setTargetCallBack(target.get());
            holder->setCallBackFunc([&](engine::Node* node, void* argument) {
                reached = node;
                given = argument;
            });
            EXPECT_EQ(holder->getTargetCallBack(), target.get());
            holder->getCallBackFunc()(holder->getTargetCallBack(), &data);
            EXPECT_EQ(reached, target.get());
            EXPECT_EQ(given, &data);
        }
        // The target is not kept alive by the list.
        app->stepFrames(1);
        EXPECT_EQ(holder->getTargetCallBack(), nullptr);
    }
}

// From code the tab is highlighted and asked for silently; a tagged button asks for it with the
// click and shows the screen from its top.
TEST_F(NewsEntryPointsTest, NewsScreenChoosesATabFromCodeOrFromATaggedButton) {
    MainView* view = openWithPlayer();
    view->movePage(kPageIndexNewsBattle, false, -1, -1);
    ASSERT_TRUE(settle());
    auto* screen = dynamic_cast<NewsLayer*>(view->getCurrentScreen());
    ASSERT_NE(screen, nullptr);

    server->clearLog();
    size_t before = clicks();
    screen->selectIndex(kPageIndexNewsMsg);
    ASSERT_TRUE(settle());
    auto asked = requestsTo("news/main");
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].field("type"), "1");
    EXPECT_EQ(screen->getTabIndex(), kPageIndexNewsMsg);
    EXPECT_TRUE(marks(screen->getTabBar(), kPageIndexNewsMsg));
    EXPECT_EQ(clicks(), before);

    // A tab outside the four is the battle reports'.
    server->clearLog();
    screen->selectIndex(99);
    ASSERT_TRUE(settle());
    asked = requestsTo("news/main");
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].field("type"), "2");
    EXPECT_TRUE(marks(screen->getTabBar(), kPageIndexNewsBattle));

    server->clearLog();
    before = clicks();
    engine::RefPtr<engine::Node> button(engine::Node::create());
    button->setTag(kPageIndexNewsBroadcast);
    view->getScrollView()->setInnerContainerPosition(engine::Vec2(0.0f, 0.0f));
    screen->buttonCallback(button.get());
    ASSERT_TRUE(settle());
    asked = requestsTo("news/main");
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].field("type"), "4");
    EXPECT_EQ(screen->getTabIndex(), kPageIndexNewsBroadcast);
    EXPECT_TRUE(marks(screen->getTabBar(), kPageIndexNewsBroadcast));
    EXPECT_EQ(clicks(), before + 1);
    EXPECT_EQ(view->getScrollViewPositionTop(), 0.0f);
}

}  // namespace
