// The unit tile's texts, as the combine and fusion lists show them.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "army/UnitMenuItem.h"
#include "core/GameData.h"
#include "core/VtCommonUtils.h"
#include "engine/Log.h"
#include "engine/headless/NodeFinder.h"
#include "tests/support/StoreDocuments.h"
#include "tests/ui/UiKitTestFixture.h"

namespace {

using engine::headless::NodeFinder;

class UnitMenuItemTest : public ui::test::UiKitTest {
protected:
    // Unit 5 of type 1 in the unit document, with these members.
    static void storeUnit(const std::string& members) {
        testsupport::setDocument(
            GameData::getInstance()->m_unitDoc,
            R"({"unit_list":{"1":{"5":{"unit_id":5,"unit_type":1)" + members + "}}}}");
    }
};

TEST_F(UnitMenuItemTest, FiguresReadAsTheShortFormatGivesThem) {
    // The ends of every group of digits, the step to the short form, and a missing figure.
    for (const long long figure : {0LL, 9LL, 10LL, 999LL, 1000LL, 9999LL, 12345LL, 100000LL,
                                   999999LL, 1000000LL, 1234567LL}) {
        SCOPED_TRACE(figure);
        storeUnit(R"(,"unit_name":"Rifles","attack":)" + std::to_string(figure));
        UnitMenuItem* tile = UnitMenuItem::create(5, 1, 2, 0, 1, {});
        ASSERT_NE(tile, nullptr);
        EXPECT_EQ(
            NodeFinder::byText(tile, "Attack " + VtCommonUtils::numberFormat(figure, false)).size(),
            1u);
        EXPECT_EQ(NodeFinder::byText(tile, "Defense -1").size(), 1u);
    }
}

TEST_F(UnitMenuItemTest, ATileNamesItsUnitInTheLog) {
    storeUnit(R"(,"unit_name":"Rifles")");
    engine::Log::Capture log;
    ASSERT_NE(UnitMenuItem::create(5, 1, 2, 0, 3, {}), nullptr);
    ASSERT_NE(UnitMenuItem::create(-2147483647 - 1, 2147483647, 2, 0, 3, {}), nullptr);
    const std::vector<std::string> lines = log.lines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "type : 1, id : 5"), 1);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "type : 2147483647, id : -2147483648"), 1);
}

}  // namespace
