// The dialogs as a player sees them, read from their scene dumps: no label covered by a picture
// drawn above it, no text or button of a dialog off the canvas (tests/support/DumpLayoutCheck.h).
// The screens the committed scripts dump are read by the layout.<script> tests; these are the
// dialogs no script opens.

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "DialogTestFixture.h"
#include "engine/ImageSource.h"
#include "tests/support/DumpLayoutCheck.h"

namespace {

using dialogs::DialogTest;

class DialogLayoutTest : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        // The pictures' sizes as the game lists them, without the fixture's own box.
        ASSERT_TRUE(engine::ImageSource::instance().loadSizeList(GAME_IMAGE_SIZE_LIST));
        std::ifstream in(GAME_TEST_FIXTURES "/layout_exceptions.txt");
        std::ostringstream text;
        text << in.rdbuf();
        std::string error;
        auto exceptions = DumpLayoutCheck::readExceptions(text.str(), error);
        ASSERT_TRUE(exceptions) << error;
        m_check = DumpLayoutCheck(std::move(*exceptions));
    }

public:
    // A strength report in which the player may attack, so that the strip holds its button.
    void cannedScoutReport() {
        const auto side = [](const char* name, bool isAtk) {
            return std::string(R"({"name":")") + name + R"(","unit_battle":12,"isAtk":)" +
                   (isAtk ? "true" : "false") +
                   R"(,"skill":1250,"unit":98000,"nation":4500,"total":1234567,"wonder":15)";
        };
        server->setOverride(
            "user/scout",
            gameserver::RouteOverride::cannedText(
                R"({"result_code":0,"result_msg":"","item_info":{"item_id":6,"item_count":4},)"
                R"("scout_info":{"user_info":)" +
                side("Vell", true) + R"(},"enemy_info":)" + side("Target", false) +
                R"(,"id":4321}}})"));
    }

protected:
    DumpLayoutCheck m_check;
};

struct DialogCase {
    const char* name;
    std::function<void(DialogLayoutTest&, MainView*)> open;
};

TEST_F(DialogLayoutTest, EveryDialogShowsItsTextsAndButtonsOnTheCanvasUncovered) {
    const std::vector<DialogCase> cases = {
        {"network error", [](DialogLayoutTest&, MainView*) { GameData::alertFailHttpRequest(); }},
        {"server message",
         [](DialogLayoutTest&, MainView* view) {
             view->renderCommonResult(
                 4711,
                 "The convoy could not be sent: the route is closed until the storm passes, "
                 "and every unit on it has come back to the base.");
         }},
        {"yes/no question",
         [](DialogLayoutTest&, MainView* view) {
             view->alertConfirm("Sell", "Sell 3 Railguns for 1,200 coin?");
         }},
        {"message dialog",
         [](DialogLayoutTest&, MainView* view) {
             view->showMessage("Silver Unit Box", "item_buy_success");
         }},
        {"spy popup", [](DialogLayoutTest&, MainView* view) { view->showSpyPopup(4321); }},
        {"scout result",
         [](DialogLayoutTest& test, MainView* view) {
             test.cannedScoutReport();
             view->clickScout(4321, "atk");
             ASSERT_TRUE(test.settle());
         }},
    };
    for (const DialogCase& dialog : cases) {
        SCOPED_TRACE(dialog.name);
        MainView* view = openWithPlayer();
        ASSERT_NE(view, nullptr);
        dialog.open(*this, view);
        app->step(1.0);  // the box's pop-in
        const std::string dump = app->dump();
        const std::vector<std::string> faults = m_check.check(dump, dialog.name);
        std::string listed;
        for (const std::string& fault : faults) listed += fault + "\n";
        EXPECT_TRUE(faults.empty()) << listed << dump;
    }
}

}  // namespace
