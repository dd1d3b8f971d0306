#pragma once

#include "engine/FiniteTimeAction.h"

namespace engine {

// Hides and shows the target `blinks` times over the duration; its visibility at the start comes
// back when the blink ends or is stopped.
class Blink : public FiniteTimeAction {
public:
    static Blink* create(float duration, int blinks);
    void startWithTarget(Node* target) override;
    void update(float progress) override;
    void stop() override;

private:
    Blink(float duration, int blinks);

    int m_blinks = 1;
    bool m_originalVisible = true;
};

}  // namespace engine
