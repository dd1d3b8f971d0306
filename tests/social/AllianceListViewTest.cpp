// The alliance list: pages of 20 alliances and invitations sent, and ending a link from it.

#include "SocialTestFixture.h"
#include "social/AllianceLayer.h"
#include "social/AllianceListView.h"
#include "tests/server/CrowdFixture.h"

namespace socialtest {
namespace {

using gameserver::RouteOverride;
using gameserver::test::crowdFixture;
using gameserver::test::idsFrom;

// Compares the rows on screen with ranges of ids. The crowd's players are named P and their id, so
// names() can produce the expected page and rowNames() read the real one, both from top to bottom.
class AllianceListViewTest : public SocialTest {
protected:
    AllianceListView* openList(MainView* view) {
        moveTo(view, kPageIndexAlliance);
        auto* screen = dynamic_cast<AllianceLayer*>(view->getCurrentScreen());
        return screen ? screen->getListView() : nullptr;
    }
    // The names of the rows shown, top to bottom.
    static std::vector<std::string> rowNames(AllianceListView* list) {
        std::vector<std::pair<float, std::string>> found;
        for (auto* label : NodeFinder::byType<engine::Label>(list)) {
            const std::string& text = label->getString();
            // Takes five-character names such as P4044. The Prev button also begins with P but has
            // four characters, so it stays out.
            if (text.size() == 5 && text[0] == 'P') {
                // Heights grow upwards, so the negated height puts the top row first in an
                // ascending sort.
                found.emplace_back(-NodeFinder::centreOf(label).y, text);
            }
        }
        std::sort(found.begin(), found.end());
        std::vector<std::string> names;
        for (const auto& entry : found) names.push_back(entry.second);
        return names;
    }
    static std::vector<std::string> names(int64_t first, int64_t last) {
        std::vector<std::string> list;
        for (int64_t id = first; id <= last; ++id) list.push_back("P" + std::to_string(id));
        return list;
    }
    // The screen is exactly its rows: header, tab bar, separator and the list.
    static void expectScreenFitsTheList(AllianceListView* list) {
        const engine::Node* screen = list->getParent();
        float rows = 0.0f;
        for (const auto& child : screen->getChildren()) rows += child->getContentSize().height;
        // Summing all children also catches a height left over from a page with more rows, as when
        // the third page has 5 instead of 20.
        EXPECT_EQ(screen->getContentSize().height, rows);
        EXPECT_EQ(list->getPositionY(), 0.0f);
    }
};

TEST_F(AllianceListViewTest, FortyFiveEntriesAfterThreeInvitationsMakeThreePages) {
    useLanguageTable({{"AlliancePopUpDelete", "End the link with %s?"}});
    std::string error;
    ASSERT_TRUE(server->seatPlayer(kDevice, crowdFixture(48), error)) << error;
    // The three received, 4041 to 4043, belong to the invite panel and are not counted here. The
    // 40 allies, 4044 to 4083, and the 5 sent, 4084 to 4088, make the 45 entries.
    ASSERT_TRUE(server->setAllianceLinks(
        kDevice,
        {.received = idsFrom(4041, 3), .allies = idsFrom(4044, 40), .sent = idsFrom(4084, 5)}));
    MainView* view = openWithPlayer();
    AllianceListView* list = openList(view);
    ASSERT_NE(list, nullptr);

    struct Page {
        std::vector<std::string> rows;
        size_t prev;
        size_t next;
        size_t waiting;
    };
    // Pages of 20, 20 and 5. Prev and Next are each found twice where they apply, above and below
    // the rows; the first page has no Prev and the last no Next.
    const Page pages[] = {
        {names(4044, 4063), 0, 2, 0},
        {names(4064, 4083), 2, 2, 0},
        {names(4084, 4088), 2, 0, 5},
    };
    for (size_t i = 0; i < std::size(pages); ++i) {
        SCOPED_TRACE(i + 1);
        const Page& page = pages[i];
        EXPECT_EQ(list->getPageIndex(), static_cast<int>(i));
        EXPECT_EQ(countIn(list, "My Alliances(45)"), 1u);
        EXPECT_EQ(rowNames(list), page.rows);
        EXPECT_EQ(countIn(list, "Prev"), page.prev);
        EXPECT_EQ(countIn(list, "Next"), page.next);
        EXPECT_EQ(countIn(list, "waiting"), page.waiting);
        // An invitation still waiting for its answer is cancelled, an ally deleted, so the two
        // buttons together make one for each row.
        EXPECT_EQ(countIn(list, "Cancel"), page.waiting);
        EXPECT_EQ(countIn(list, "Delete"), page.rows.size() - page.waiting);
        if (page.prev && page.next) {
            const auto prev = NodeFinder::byText(list, "Prev");
            const auto next = NodeFinder::byText(list, "Next");
            EXPECT_EQ(NodeFinder::centreOf(prev[0]).y, NodeFinder::centreOf(next[0]).y)
                << "one row";
        }
        expectScreenFitsTheList(list);
        // The first page uses the upper Next and the second the lower, so both are tried on the
        // way to the last page, which has none.
        if (page.next) tapIn(view, list, "Next", i % 2);  // the top one, then the bottom one
    }

    // Withdrawing the invitation sent to P4084, from the last page.
    server->clearLog();
    // The first Cancel on the page, which belongs to the top row, P4084.
    tapIn(view, list, "Cancel");
    EXPECT_NE(app->findShownText("End the link with P4084?"), nullptr);
    answerConfirm(true);
    const auto sent = requestsTo("alliance/remove_alliance");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].field("remove_id"), "4084");
    EXPECT_NE(app->findShownText("The invitation was withdrawn"), nullptr);
    // Ending a link returns to the first page, whose rows are unchanged because the removed entry
    // was on the third.
    EXPECT_EQ(list->getPageIndex(), 0);
    EXPECT_EQ(countIn(list, "My Alliances(44)"), 1u);
    EXPECT_EQ(rowNames(list), names(4044, 4063));
    expectScreenFitsTheList(list);
    tapAndSettle("OK");
    // The server's own list, loaded again.
    moveTo(view, kPageIndexBank);
    list = openList(view);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(countIn(list, "My Alliances(44)"), 1u);
}

TEST_F(AllianceListViewTest, ShortListsHaveNoNavigation) {
    // Exactly one full page, the largest list that needs no Prev or Next.
    std::string twenty;
    for (int i = 0; i < 20; ++i) {
        twenty += std::string(i ? "," : "") + R"({"friend_id":")" + std::to_string(4041 + i) +
                  R"(","friend_name":"P)" + std::to_string(4041 + i) +
                  R"(","nation_id":1,"level":3,"friend_type":0})";
    }
    struct Case {
        const char* name;
        std::string data;
        const char* header;
        size_t rows;
    };
    // The waiting entries come first in friend_list and are left out of this one. With 25 waiting
    // but only 20 entries, nothing remains and the header shows 0, not -5. A missing friend_list
    // gives the same 0.
    const Case cases[] = {
        {"twenty", R"({"accept_waiting_count":0,"friend_list":[)" + twenty + "]}",
         "My Alliances(20)", 20},
        {"none", R"({"accept_waiting_count":0,"friend_list":[]})", "My Alliances(0)", 0},
        {"no list", R"({"accept_waiting_count":2})", "My Alliances(0)", 0},
        {"all received", R"({"accept_waiting_count":25,"friend_list":[)" + twenty + "]}",
         "My Alliances(0)", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Emptied so that a case whose answer has no friend_list can't show the list of the case
        // before.
        GameData::getInstance()->m_allianceDoc.SetObject();
        server->setOverride(
            "alliance/main",
            RouteOverride::cannedText(R"({"result_code":0,"alliance_main_data":)" + c.data + "}"));
        MainView* view = openAsVeteran();
        AllianceListView* list = openList(view);
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(countIn(list, c.header), 1u);
        EXPECT_EQ(rowNames(list).size(), c.rows);
        EXPECT_EQ(countIn(list, "Prev") + countIn(list, "Next"), 0u);
        server->clearOverrides();
    }
}

}  // namespace
}  // namespace socialtest
