#pragma once

#include "engine/EditBoxDelegate.h"
#include "ui/CommonLayer.h"

namespace engine {
class EditBox;
class Label;
class Node;
class Ref;
}  // namespace engine

// Page 26, the bank: moves coins between the purse (g_user_info.coin) and the bank (bank_coin)
// through user/bank, one amount at a time. A deposit larger than the coins held is refused here
// without a request; a withdrawal is clamped to the banked coins. Amounts are read from the
// boxes by their leading digits, saturating at the 64-bit limits. Banked coins pay the
// hospital, which its button opens.
class BankLayer : public CommonLayer, public engine::EditBoxDelegate {
public:
    static constexpr int kTagDeposit = 1;
    static constexpr int kTagWithdraw = 2;
    // What a deposit box left empty or below it is set to.
    static constexpr int64_t kLeastDeposit = 10;

    // The page is not kept.
    static BankLayer* create(int page);

    void renderInit();
    // Deposit (kTagDeposit) and Withdraw (kTagWithdraw).
    void buttonCallback(engine::Ref* sender);
    // The answer of user/bank, already in the user document; the outcome is not read.
    void doResponseInput(bool ok);
    // Corrects a box when typing ends.
    void editBoxReturn(engine::EditBox* box) override;

    engine::EditBox* getDepositBox() const { return m_depositBox; }
    engine::Label* getBalanceLabel() const { return m_balanceLabel; }
    engine::EditBox* getWithdrawalBox() const { return m_withdrawalBox; }

protected:
    BankLayer() = default;

private:
    bool initScreen();
    // A button with its input box beside it; the box is returned.
    engine::EditBox* addAmountRow(const char* buttonKey, int tag, int64_t amount);
    void addHint(const char* key);
    void addHospitalButton();
    engine::EditBox* amountBox(int64_t amount);
    void deposit();
    void withdraw();
    void showFigures();

    // Children of the screen.
    engine::EditBox* m_depositBox = nullptr;
    engine::Label* m_balanceLabel = nullptr;
    engine::EditBox* m_withdrawalBox = nullptr;
};
