// The bank: the boxes corrected when typing ends, the deposit checked against the purse, the
// withdrawal clamped to the bank, and the figures after the local server's answer.

#include <string>

#include "economy/BankLayer.h"
#include "engine/EditBox.h"
#include "engine/Label.h"
#include "tests/scenes/DialogTestFixture.h"

namespace {

using dialogs::DialogTest;

class BankLayerTest : public DialogTest {
protected:
    BankLayer* openBank(const std::string& changes = R"({"coin":5000,"bank_coin":2000})") {
        MainView* view = openWithPlayer(changes);
        auto* bank = dynamic_cast<BankLayer*>(view->getCurrentScreen());
        EXPECT_NE(bank, nullptr);
        return bank;
    }
    // Types into the box as the player does, and ends with the return key.
    void typeInto(engine::EditBox* box, const std::string& text, bool pressReturn = true) {
        app->tap(box);
        box->setText("");
        app->typeText(text);
        if (pressReturn) app->pressReturn();
    }
    void tapAndAnswer(const std::string& text) {
        app->tapText(text);
        ASSERT_TRUE(settle());
        app->stepFrames(1);
    }
};

TEST_F(BankLayerTest, BoxesAreCorrectedWhenTypingEnds) {
    BankLayer* bank = openBank();
    EXPECT_EQ(bank->getDepositBox()->getText(), "5000");
    EXPECT_EQ(bank->getWithdrawalBox()->getText(), "2000");
    struct Case {
        bool deposit;
        std::string typed;
        std::string shown;
    };
    const Case cases[] = {
        {true, "", "10"},     {true, "   ", "10"}, {true, "7", "10"}, {true, "10", "10"},
        {true, "250", "250"}, {false, "", "2000"}, {false, "0", "0"}, {false, "99999", "99999"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.deposit ? "deposit " : "withdrawal ") + c.typed);
        engine::EditBox* box = c.deposit ? bank->getDepositBox() : bank->getWithdrawalBox();
        if (c.typed.find_first_not_of(' ') == std::string::npos && !c.typed.empty()) {
            // Blanks cannot be typed into a number box; they come as set.
            app->tap(box);
            box->setText(c.typed);
            app->pressReturn();
        } else {
            typeInto(box, c.typed);
        }
        EXPECT_EQ(box->getText(), c.shown);
    }
}

TEST_F(BankLayerTest, ADepositBeyondThePurseIsRefusedHereAndSendsNothing) {
    // One coin too many, and an amount past 64 bits that must not wrap into a small one.
    const struct {
        const char* typed;
        const char* shown;
    } cases[] = {{"5001", "5001"}, {"1234567890123456789012345", "9223372036854775807"}};
    BankLayer* bank = openBank();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        typeInto(bank->getDepositBox(), c.typed);
        tapAndAnswer("Deposit");
        EXPECT_TRUE(requestsTo("user/bank").empty());
        auto* alert = app->findShownText("failure_gold_desc");
        ASSERT_NE(alert, nullptr);
        EXPECT_EQ(MainView::runningMainView()->getLoadingLayer(), nullptr);
        EXPECT_EQ(bank->getDepositBox()->getText(), c.shown);
        app->step(1.0);  // the alert's entry
        app->tapText("OK");
        app->step(0.2);
        ASSERT_EQ(app->findShownText("failure_gold_desc"), nullptr);
    }
}

TEST_F(BankLayerTest, ADepositEntersTheBankLessTheFee) {
    BankLayer* bank = openBank();
    // Leading zeros and what follows the digits are dropped; the whole purse may go in.
    typeInto(bank->getDepositBox(), "005000.9");
    tapAndAnswer("Deposit");
    const auto sent = requestsTo("user/bank");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].field("coin"), "5000");
    EXPECT_EQ(bank->getBalanceLabel()->getString(), "$ 6,500");
    EXPECT_EQ(bank->getDepositBox()->getText(), "0");
    EXPECT_EQ(bank->getWithdrawalBox()->getText(), "6500");
    EXPECT_EQ(*serverInfo("coin"), 0);
    EXPECT_EQ(*serverInfo("bank_coin"), 6500);
}

// Past 64 bits the amount reads as the largest one, so the whole bank comes out: 2^64 + 1 would
// wrap into a withdrawal of 1.
TEST_F(BankLayerTest, AWithdrawalIsClampedToTheBankEvenPastSixtyFourBits) {
    for (const char* typed : {"18446744073709551617", "1234567890123456789012345"}) {
        SCOPED_TRACE(typed);
        BankLayer* bank = openBank();
        server->clearLog();
        typeInto(bank->getWithdrawalBox(), typed);
        tapAndAnswer("Withdraw");
        const auto sent = requestsTo("user/bank");
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].field("coin"), "-2000");
        EXPECT_EQ(*serverInfo("coin"), 7000);
        EXPECT_EQ(bank->getBalanceLabel()->getString(), "$ 0");
        EXPECT_EQ(bank->getWithdrawalBox()->getText(), "0");
    }
}

TEST_F(BankLayerTest, AnAmountOfNothingIsRefusedByTheServerAndTheFiguresStay) {
    BankLayer* bank = openBank();
    typeInto(bank->getWithdrawalBox(), "0");
    tapAndAnswer("Withdraw");
    ASSERT_EQ(requestsTo("user/bank").size(), 1u);
    EXPECT_NE(app->findShownText("failed_title"), nullptr);
    EXPECT_EQ(bank->getBalanceLabel()->getString(), "$ 2,000");
    EXPECT_EQ(*serverInfo("bank_coin"), 2000);
}

}  // namespace
