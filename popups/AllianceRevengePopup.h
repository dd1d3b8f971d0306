#pragma once

#include <functional>
#include <string>

#include "popups/PopupFrame.h"

// The alliance-revenge dialog: posts a player as a revenge target of the whole alliance, for
// 100 cash. It names the target and the price; OK takes the dialog away and then asks the main
// scene to send the posting, CLOSE only takes it away. The server checks the cash.
class AllianceRevengePopup : public PopupFrame {
public:
    static constexpr int kPrice = 100;

    static AllianceRevengePopup* create(engine::Size canvasSize, const std::string& targetName,
                                        std::function<void()> onConfirm);

protected:
    AllianceRevengePopup() = default;

private:
    bool initRevenge(engine::Size canvasSize, const std::string& targetName);
    void addTarget(const std::string& targetName);
    void addDescription();
    void addPriceStrip();
    void confirm();

    std::function<void()> m_onConfirm;
};
