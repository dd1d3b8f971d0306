#include "ui/QuantityStepper.h"

#include <algorithm>
#include <array>

namespace {

// Steps 0 to 15 before the cap; step 16 is the maximum itself.
constexpr std::array<int32_t, QuantityStepper::kLastStep> kQuantities = {
    1, 2, 3, 4, 5, 10, 20, 30, 40, 50, 100, 200, 300, 400, 500, 1000};

}  // namespace

int32_t QuantityStepper::quantityAt(int32_t index) const {
    if (index >= kLastStep || index < 0) return m_maximum;
    return std::min(m_maximum, kQuantities[static_cast<size_t>(index)]);
}

int32_t QuantityStepper::step(int32_t direction) {
    if (direction == 1) {
        m_step = m_step == kLastStep || quantity() == m_maximum ? 0 : m_step + 1;
    } else if (m_step > 0) {
        --m_step;
    } else {
        // The first step whose quantity is the maximum; the last one when none before it is.
        m_step = kLastStep;
        for (int32_t index = 0; index < kLastStep; ++index) {
            if (quantityAt(index) == m_maximum) {
                m_step = index;
                break;
            }
        }
    }
    return quantity();
}
