#pragma once

#include <functional>
#include <string>

#include "popups/PopupFrame.h"

namespace engine {
class Label;
class Ref;
}  // namespace engine

// The bounty popup of another player's profile: who the bounty is put on, the amount between a
// left and a right arrow (tags -1 and +1), and Request, whose user object is the popup; CLOSE
// takes it away. The profile screen keeps the multiple and answers the buttons.
class WantedRewardPopup : public PopupFrame {
public:
    using Handler = std::function<void(engine::Ref* sender)>;

    static constexpr int kLeftArrowTag = -1;
    static constexpr int kRightArrowTag = 1;

    // Null when the layer cannot be made.
    static WantedRewardPopup* create(engine::Size canvasSize, const std::string& targetName,
                                     const std::string& amount, Handler onArrow, Handler onRequest);

    // Lets go of the popup held by Request, which would otherwise keep it alive for ever.
    void cleanup() override;

    engine::Label* getAmountLabel() const { return m_amountLabel; }

protected:
    WantedRewardPopup() = default;

private:
    bool initPopup(engine::Size canvasSize, const std::string& targetName,
                   const std::string& amount, Handler onArrow, Handler onRequest);
    engine::Node* addInnerBox();
    void addArrows(engine::Node* inner, const Handler& onArrow);
    void addRequestButton(engine::Node* inner, Handler onRequest);

    // Owned by the node tree.
    engine::Label* m_amountLabel = nullptr;
    CommonButton* m_requestButton = nullptr;
};
