#pragma once

#include <cstdint>

// The minus and plus control of the purchase popups: 17 steps, 1 to 5, 10 to 50, 100 to 500 and
// 1000, each capped at the maximum, then the maximum itself. Plus after the largest quantity
// goes back to the first step; minus at the first step jumps to the largest quantity.
//
//   QuantityStepper stepper(7);   // selling with 7 held: 1, 2, 3, 4, 5, 7
//   stepper.step(-1);             // 7
//   stepper.step(1);              // 1
class QuantityStepper {
public:
    static constexpr int32_t kSteps = 17;
    static constexpr int32_t kLastStep = kSteps - 1;

    explicit QuantityStepper(int32_t maximum) : m_maximum(maximum) {}
    // At a step of the table already (0 to 16; any other index reads as 0).
    QuantityStepper(int32_t maximum, int32_t index)
        : m_maximum(maximum), m_step(index >= 0 && index <= kLastStep ? index : 0) {}

    // One press: 1 is plus, any other direction minus. Returns the new quantity.
    int32_t step(int32_t direction);
    // The quantity of a step of the table (0 to 16).
    int32_t quantityAt(int32_t index) const;

    int32_t quantity() const { return quantityAt(m_step); }
    int32_t index() const { return m_step; }
    int32_t maximum() const { return m_maximum; }

private:
    int32_t m_maximum;
    int32_t m_step = 0;
};
