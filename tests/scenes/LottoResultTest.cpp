// The unit box: its opening on an overlay of its own, then the unit drawn.

#include <gtest/gtest.h>

#include <string>

#include "DialogTestFixture.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "popups/LottoResultPopup.h"
#include "ui/ProfileThumb.h"

namespace {

using dialogs::DialogTest;

// The tests here buy a unit box through the main view, step the clock through the opening and then
// look at the popup with the unit. The expected numbers are read back from the stored purchase
// answer, so buyUnitBox has to run before drawn is used. The grade test puts a canned answer in
// place of the server's draw, and the picture test makes no purchase and starts the opening
// itself.
constexpr int kUnitBox = 3;

class LottoResultTest : public DialogTest {
protected:
    // Buys the unit box as the shop's row does: on success the opening animation plays.
    void buyUnitBox(MainView* view) {
        // The loading overlay goes up before the request is sent. Once the answer has started the
        // opening, the first test finds a single layer at the overlay order, so the two must not
        // pile up.
        view->loadingStart(true);
        GameData::getInstance()->getDoBuyItemProcInfo(
            [view](bool ok) {
                // Both checks are needed: ok can be true while the answer carries a nonzero result
                // code, and such an answer goes to doResponseBuyItem without an opening.
                if (ok && GameData::getInstance()->getResultCode() == 0) {
                    view->renderLottoDragon(kUnitBox);
                } else {
                    view->doResponseBuyItem(ok);
                }
            },
            kUnitBox);
        // ASSERT_TRUE needs a function that returns void, and on failure it ends this helper, not
        // the test that called it.
        ASSERT_TRUE(settle());
    }

    // Looks into the stored answer anew at each call, so the expectations follow whatever unit the
    // server drew instead of fixed numbers.
    static const rapidjson::Value& drawnUnit() {
        return GameData::getSubDictionary_json(
            GameData::getSubDictionary_json(GameData::getInstance()->m_shopBuyDoc, "shop_data"),
            "lotto_unit");
    }
    static int drawn(const char* member) {
        return getInt(GameData::getSubDictionary_json(drawnUnit(), member));
    }

    // Gives nullptr for no popup and also for two or more, so a result other than nullptr means
    // exactly one is open.
    LottoResultPopup* lotteryPopup(MainView* view) const {
        auto popups = engine::headless::NodeFinder::byType<LottoResultPopup>(view->getCanvas());
        return popups.size() == 1 ? popups[0] : nullptr;
    }
};

TEST_F(LottoResultTest, BoxOpensThenShowsTheDrawnUnit) {
    MainView* view = openWithPlayer();
    buyUnitBox(view);
    // The reference keeps the overlay alive after it leaves the canvas, so its address can still
    // be compared further down.
    const engine::RefPtr<engine::LayerColor> overlay(view->getLoadingLayer());
    ASSERT_NE(overlay.get(), nullptr);
    EXPECT_EQ(overlay->getTag(), MainView::kLottoLayerTag);
    EXPECT_EQ(overlay->getLocalZOrder(), MainView::kOverlayZOrder);
    EXPECT_EQ(overlay->getFillColor().a, 100);
    EXPECT_EQ(view->getUserObject(), overlay.get());
    EXPECT_EQ(canvasLayersAt(view, MainView::kOverlayZOrder).size(), 1u);  // no other overlay

    // The opening must end between 2.1 and 2.3 seconds from here: at the first check the overlay
    // is still up without a popup, at the second the popup has taken its place.
    app->step(2.1);
    EXPECT_EQ(view->getLoadingLayer(), overlay.get());
    EXPECT_EQ(lotteryPopup(view), nullptr);
    app->step(0.2);
    EXPECT_EQ(view->getLoadingLayer(), nullptr);
    EXPECT_EQ(view->getUserObject(), nullptr);
    EXPECT_TRUE(app->findByTag(MainView::kLottoLayerTag).empty());

    LottoResultPopup* popup = lotteryPopup(view);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getLocalZOrder(), MainView::kPopupZOrder);
    EXPECT_EQ(popup->getFillColor().a, 0);
    ASSERT_NE(popup->getPortrait(), nullptr);
    EXPECT_EQ(popup->getPortrait()->getUnitId(), drawn("unit_id"));
    EXPECT_EQ(popup->getPortrait()->getGrade(), drawn("grade"));
    EXPECT_EQ(app->findShownText("item_buy_success"), nullptr);
    app->step(1.0);
    EXPECT_NE(app->findShownText("success_title"), nullptr);
    EXPECT_NE(app->findShownText("Attack: " + std::to_string(drawn("attack"))), nullptr);
    EXPECT_NE(app->findShownText("Defense: " + std::to_string(drawn("defense"))), nullptr);

    // Clear as it is, the popup still takes every touch until it is closed.
    app->tapText("Units");
    // Lets a request that the tap might have started come back first; otherwise an unchanged
    // caption would prove little.
    settle();
    EXPECT_EQ(mainscene::MainSceneTest::screenCaption(view), "BankLayer(26)");
    app->tapText("CLOSE");
    EXPECT_EQ(lotteryPopup(view), nullptr);
}

TEST_F(LottoResultTest, GradeNameAndColourFromTheTable) {
    // Grade 7 takes its colour from the grade table, while 99 is expected to come out white.
    for (int grade : {7, 99}) {
        SCOPED_TRACE(grade);
        MainView* view = openWithPlayer();
        // The grade is joined in as a bare number, and the three braces after it close lotto_unit,
        // shop_data and the whole answer: 7 gives "grade":7}}}.
        server->setOverride(
            "shop/buy_item",
            gameserver::RouteOverride::cannedText(
                R"({"result_code":0,"result_msg":"","g_user_info":{"cash":70},)"
                R"("shop_data":{"item_id":3,"is_unit":true,"lotto_unit":{"unit_id":204,)"
                R"("unit_type":2,"plus":1,"unit_name":"Lancer","attack":40,"defense":30,)"
                R"("grade":)" +
                std::to_string(grade) + "}}}"));
        buyUnitBox(view);
        // Covers the opening, over by 2.3 seconds, and the further second after which the first
        // test looks for the popup's texts.
        app->step(3.5);
        const engine::Color3B colour =
            grade == 99 ? engine::Color3B::WHITE : GameData::getGradeColor(grade);
        // If the table gave white for 7 too, the two passes could not tell a table colour from the
        // white of 99.
        if (grade == 7) {
            ASSERT_NE(colour, engine::Color3B::WHITE);
        }
        engine::Node* name = app->findShownText("Lancer");
        engine::Node* gradeName = app->findShownText("grade_name_" + std::to_string(grade));
        ASSERT_NE(name, nullptr);
        ASSERT_NE(gradeName, nullptr);
        EXPECT_EQ(name->getColor(), colour);
        EXPECT_EQ(gradeName->getColor(), colour);
        EXPECT_EQ(lotteryPopup(view)->getPortrait()->getUnitId(), 204);
        server->clearOverrides();
    }
}

TEST_F(LottoResultTest, TheBoxPictureFollowsTheItem) {
    struct Case {
        int itemId;
        int picture;
        engine::Vec2 flashOffset;
    };
    // Item 23 shows picture 4 and item 24 picture 5, while 0 falls to picture 1. For item 23 the
    // files are treasure_4.png and treasure_4_1.png, with the flash 50 right of and 100 above the
    // centre.
    for (const Case c : {Case{3, 3, {0, 60}}, Case{5, 5, {50, 100}}, Case{23, 4, {50, 100}},
                         Case{24, 5, {50, 100}}, Case{0, 1, {0, 60}}}) {
        SCOPED_TRACE(c.itemId);
        MainView* view = openWithPlayer();
        view->renderLottoDragon(c.itemId);
        const std::string closed = "image/store/treasure_" + std::to_string(c.picture) + ".png";
        const std::string open = "image/store/treasure_" + std::to_string(c.picture) + "_1.png";
        int found = 0;
        const engine::Vec2 centre(320.0f, view->getCanvasHeight() / 2.0f);
        for (auto* sprite :
             engine::headless::NodeFinder::byType<engine::Sprite>(view->getLoadingLayer())) {
            if (sprite->getFile() == closed || sprite->getFile() == open) {
                EXPECT_EQ(sprite->getPosition(), centre);
                ++found;
            } else if (sprite->getFile() == "image/store/treasure_effect_1.png") {
                EXPECT_EQ(sprite->getPosition(), centre + c.flashOffset);
                ++found;
            }
        }
        // Three stands for the closed box, the open box and the flash; a sprite with another file
        // name is not counted and leaves the sum short.
        EXPECT_EQ(found, 3);
        // Takes this pass's overlay down before the next pass opens a view of its own.
        view->loadingEnd(nullptr);
    }
}

}  // namespace
