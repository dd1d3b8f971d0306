#pragma once

#include <cstdint>

#include "ui/CommonLayer.h"

namespace engine {
class EditBox;
class Node;
class Ref;
}  // namespace engine

// Page 61, the data transfer request: shows the player's CS code (g_user_info.cs_code) and two
// boxes for a user code and a CS code, with a Transfer button. The codes are not sent anywhere:
// no transfer request exists, and Transfer opens the hospital page as the button's tag says.
class TransferLayer : public CommonLayer {
public:
    static constexpr int kUserCodeLength = 10;
    static constexpr int kCsCodeLength = 100;
    // The Transfer button's tag, the page it opens.
    static constexpr int kTransferTag = 28;

    // The page is not kept.
    static TransferLayer* create(int page);

    void renderInit();
    void buttonCallback(engine::Ref* sender);

    // What no button of the page reaches. The answer of a user/bank deposit or withdrawal: the
    // overlay goes, a refusal shows its result, and the top bar shows the player's coin.
    void doResponseInput(bool ok);
    // The coin the bank of g_resource_info still takes: 2^bank_level x 10000 - bank_coin.
    static int32_t getInputableCoin();
    // The coin limit of level n, 2^n x 10000, and the coin of its upgrade, 2^n x 4000. Figures
    // beyond 32 bits are held at the 32-bit ends.
    static int32_t getTransferCoinLimit(int32_t n);
    static int32_t getUpgradeCoin(int32_t n);

    engine::EditBox* getUserCodeBox() const { return m_userCodeBox; }
    engine::EditBox* getCsCodeBox() const { return m_csCodeBox; }

protected:
    TransferLayer() = default;

private:
    bool initScreen();
    void addTitleRows();
    engine::EditBox* addCodeRow(const char* captionKey, int maxLength, bool hidden);
    void addTransferButton();

    // Children of the screen.
    engine::EditBox* m_userCodeBox = nullptr;
    engine::EditBox* m_csCodeBox = nullptr;
};
