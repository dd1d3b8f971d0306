#pragma once

#include <cstdint>

#include "engine/FiniteTimeAction.h"

namespace engine {

// Changes the target's opacity from its value at the start to a given one.
class FadeTo : public FiniteTimeAction {
public:
    static FadeTo* create(float duration, uint8_t opacity);
    void startWithTarget(Node* target) override;
    void update(float progress) override;

protected:
    FadeTo(float duration, uint8_t opacity);

private:
    uint8_t m_from = 255;
    uint8_t m_to = 255;
};

}  // namespace engine
