// The buy and sell popup: the quantity stepper, the price it shows and the token it hands over.

#include <regex>
#include <string>
#include <vector>

#include "army/UnitBuyPopupLayer.h"
#include "core/GameData.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "scenes/PageIndex.h"
#include "tests/army/ArmyTestFixture.h"
#include "tests/support/StoreDocuments.h"

namespace armytest {
namespace {

// Type 3: 12 held 37, priced 1,200 coin (600 back); 13 held 1,500 priced 15 cash; 14 held 1 and
// 15 none, both unpriced but for 20 oil on 15; 16 held 0 without any price.
constexpr const char* kUnits =
    R"({"result_code":0,"result_msg":"","unit_list":{"3":{)"
    R"("12":{"unit_id":12,"unit_type":3,"unit_name":"Mortar","grade":2,"plus":0,"unit_count":37,)"
    R"("coin":1200,"cash":0,"oil":0,"resold_coin":600},)"
    R"("13":{"unit_id":13,"unit_type":3,"unit_name":"Rail","grade":3,"plus":0,"unit_count":1500,)"
    R"("coin":0,"cash":15,"oil":0,"resold_coin":40},)"
    R"("14":{"unit_id":14,"unit_type":3,"unit_name":"Old","grade":2,"plus":0,"unit_count":1,)"
    R"("coin":0,"cash":0,"oil":0,"resold_coin":7},)"
    R"("15":{"unit_id":15,"unit_type":3,"unit_name":"Barge","grade":2,"plus":0,"unit_count":0,)"
    R"("coin":0,"cash":0,"oil":20,"resold_coin":5},)"
    R"("16":{"unit_id":16,"unit_type":3,"unit_name":"Relic","grade":2,"plus":0,"unit_count":0,)"
    R"("coin":0,"cash":0,"oil":0,"resold_coin":9}}}})";

// Drives the popup over a main view whose store holds a hand-written unit document, so the records
// of these cases do not come from a server answer. open() creates the popup for one unit, the
// cases tap its buttons through the app, and the outcome is read from its labels or from tokens,
// where its callback puts what it deciphers. Confirming leaves the popup in place, so a case
// closes its own before it opens another. Buying multiplies the unit's price, while selling
// multiplies resold_coin and stops at the number held.
class UnitBuyPopupTest : public ArmyTest {
protected:
    // The document goes in after the main view is open and before a popup exists: open() passes
    // just a mode, a type and an id, so the counts and prices have to be in the store by then.
    void SetUp() override {
        ArmyTest::SetUp();
        setUserInfo(mainscene::kPlayer);
        view = openMainView(kPageIndexBank);
        testsupport::setDocument(GameData::getInstance()->m_unitDoc, kUnits);
    }

    // The type is fixed at 3, the one type that kUnits has, so a case names its unit by id alone.
    UnitBuyPopupLayer* open(int mode, int unitId) {
        UnitBuyPopupLayer* popup =
            UnitBuyPopupLayer::create(mode, 3, unitId, [this](engine::Node*, const std::string& t) {
                // A token that cannot be deciphered is kept as "?": it still counts in
                // tokens.size() and then fails the pattern it is matched against.
                tokens.push_back(server->cipher().decipherWithBase64(t).value_or("?"));
            });
        EXPECT_NE(popup, nullptr);
        view->getCanvas()->addChild(popup, MainView::kPopupZOrder);
        popup->enterAni();
        // Gives the entrance begun by enterAni() a second of app time before the first tap.
        app->step(1.0);
        return popup;
    }

    // The quantities shown after each tap of the button named.
    std::vector<std::string> tapsOf(const char* name, int taps, UnitBuyPopupLayer* popup) {
        std::vector<std::string> shown;
        for (int tap = 0; tap < taps; ++tap) {
            app->tap(stepper(name));
            // Read after each tap and not once at the end, so a wrong step in the middle is seen;
            // a tap that changes nothing still adds an entry.
            shown.push_back(popup->getQtyLabel()->getString());
        }
        return shown;
    }

    MainView* view = nullptr;
    // Grows by one with each confirmation, in order, so its size also tells whether a tap handed
    // anything over.
    std::vector<std::string> tokens;
};

using Quantities = std::vector<std::string>;

TEST_F(UnitBuyPopupTest, TheStepperWalksItsTable) {
    const char* plus = UnitBuyPopupLayer::kPlusName;
    const char* minus = UnitBuyPopupLayer::kMinusName;
    struct Case {
        const char* what;
        int mode;
        int unitId;
        const char* button;
        int taps;
        Quantities shown;
    };
    // Buying has 16 quantities, from 1 to 1000, so 16 plus taps end at X1 again. When selling, the
    // number held closes the walk: with 37 held, 30 is followed by 37 where buying has 40, and the
    // next tap returns to 1. With 1,500 held, 1500 comes after 1000 as one more step. With one or
    // none held, 1 is the only quantity, and both buttons leave it there.
    const Case cases[] = {
        {"buying walks up to 1000 and back to 1",
         UnitBuyPopupLayer::kModeBuy,
         12,
         plus,
         16,
         {"X2", "X3", "X4", "X5", "X10", "X20", "X30", "X40", "X50", "X100", "X200", "X300", "X400",
          "X500", "X1000", "X1"}},
        {"minus at 1 jumps to 1000", UnitBuyPopupLayer::kModeBuy, 12, minus, 2, {"X1000", "X500"}},
        {"selling 37",
         UnitBuyPopupLayer::kModeSell,
         12,
         plus,
         9,
         {"X2", "X3", "X4", "X5", "X10", "X20", "X30", "X37", "X1"}},
        {"selling 37, minus at 1", UnitBuyPopupLayer::kModeSell, 12, minus, 1, {"X37"}},
        {"selling 1500 reaches the last step",
         UnitBuyPopupLayer::kModeSell,
         13,
         plus,
         18,
         {"X2", "X3", "X4", "X5", "X10", "X20", "X30", "X40", "X50", "X100", "X200", "X300", "X400",
          "X500", "X1000", "X1500", "X1", "X2"}},
        {"selling 1", UnitBuyPopupLayer::kModeSell, 14, plus, 2, {"X1", "X1"}},
        {"selling 1, minus", UnitBuyPopupLayer::kModeSell, 14, minus, 2, {"X1", "X1"}},
        {"selling none stays at 1", UnitBuyPopupLayer::kModeSell, 16, plus, 2, {"X1", "X1"}},
        {"selling none, minus", UnitBuyPopupLayer::kModeSell, 16, minus, 2, {"X1", "X1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UnitBuyPopupLayer* popup = open(c.mode, c.unitId);
        // The opening quantity does not depend on the mode or the number held: it is X1 even for
        // unit 16, of which none is held.
        EXPECT_EQ(popup->getQtyLabel()->getString(), "X1");
        EXPECT_EQ(tapsOf(c.button, c.taps, popup), c.shown);
        popup->close();
    }
}

TEST_F(UnitBuyPopupTest, PricesFollowTheQuantity) {
    struct Case {
        const char* what;
        int mode;
        int unitId;
        int plusTaps;
        const char* opening;  // null: no price at all
        const char* icon;
        const char* after;
    };
    // The text after the taps is the unit price times the quantity reached: five taps lead to 10,
    // so 15 cash becomes 150, and two taps lead to 3, so a resale at 40 becomes $120. The opening
    // coin text has a space after the dollar sign and the recalculated one has none. Unit 14 is
    // held once, so its tap leaves the quantity at 1 and the text as it opened.
    const Case cases[] = {
        {"coin", UnitBuyPopupLayer::kModeBuy, 12, 1, "$ 1,200", nullptr, "$2,400"},
        {"cash", UnitBuyPopupLayer::kModeBuy, 13, 5, "15", "image/common/icon_cash.png", "150"},
        {"oil", UnitBuyPopupLayer::kModeBuy, 15, 2, "20", "image/common/icon_oil.png", "60"},
        {"no price", UnitBuyPopupLayer::kModeBuy, 16, 1, nullptr, nullptr, nullptr},
        {"selling a cash unit", UnitBuyPopupLayer::kModeSell, 13, 2, "$ 40", nullptr, "$120"},
        {"selling an unpriced unit", UnitBuyPopupLayer::kModeSell, 14, 1, "$ 7", nullptr, "$ 7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UnitBuyPopupLayer* popup = open(c.mode, c.unitId);
        const char* title = c.mode == UnitBuyPopupLayer::kModeSell ? "sell_title" : "buy_title";
        const auto titles = NodeFinder::byText(popup, title);
        ASSERT_EQ(titles.size(), 1u);
        EXPECT_FLOAT_EQ(dynamic_cast<engine::Label*>(titles[0])->getFontSize(), 40.0f);
        engine::Label* price = popup->getPriceLabel();
        // A unit without coin, cash or oil price has no price label at all, so the case ends here
        // and its plus taps are not made.
        if (!c.opening) {
            EXPECT_EQ(price, nullptr);
            popup->close();
            continue;
        }
        ASSERT_NE(price, nullptr);
        EXPECT_EQ(price->getString(), c.opening);
        const auto icons = NodeFinder::byType<engine::Sprite>(price);
        // A missing icon and a null expectation both become empty text, so a coin price that
        // carries an icon fails just as a cash price without one does.
        EXPECT_EQ(icons.empty() ? "" : icons[0]->getFile(), c.icon ? c.icon : "");
        tapsOf(UnitBuyPopupLayer::kPlusName, c.plusTaps, popup);
        EXPECT_EQ(price->getString(), c.after);
        popup->close();
    }
}

TEST_F(UnitBuyPopupTest, ConfirmingHandsOverTheTokenAndNothingHeldSellsNothing) {
    UnitBuyPopupLayer* buying = open(UnitBuyPopupLayer::kModeBuy, 12);
    // Six taps pass 2, 3, 4, 5 and 10 and stop at 20, the last field of the token below.
    tapsOf(UnitBuyPopupLayer::kPlusName, 6, buying);
    app->tapText("BUY");
    ASSERT_EQ(tokens.size(), 1u);
    // The token's fields are a run of digits, the action, the unit's type, its id and the
    // quantity. The digits differ between runs, so the pattern leaves their value open.
    EXPECT_TRUE(std::regex_match(tokens[0], std::regex(R"(^\d+::buy::3::12::20$)"))) << tokens[0];
    // The receiver removes the popup: until then it stays.
    EXPECT_NE(buying->getParent(), nullptr);
    buying->close();

    UnitBuyPopupLayer* selling = open(UnitBuyPopupLayer::kModeSell, 12);
    // No plus tap comes first, so the token carries the opening quantity of 1.
    app->tapText("SELL");
    ASSERT_EQ(tokens.size(), 2u);
    EXPECT_TRUE(std::regex_match(tokens[1], std::regex(R"(^\d+::sell::3::12::1$)"))) << tokens[1];
    selling->close();

    UnitBuyPopupLayer* none = open(UnitBuyPopupLayer::kModeSell, 16);
    // The label reads X1 although none is held, so the disabled button is what keeps a sale of one
    // from being sent; the token count stays at 2 after the tap.
    EXPECT_FALSE(none->getConfirmButton()->isEnabled());
    app->tapText("SELL");
    EXPECT_EQ(tokens.size(), 2u);
    app->tapText("CLOSE");
    EXPECT_TRUE(app->findByType<UnitBuyPopupLayer>().empty());
}

}  // namespace
}  // namespace armytest
