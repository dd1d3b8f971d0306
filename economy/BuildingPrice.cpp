#include "economy/BuildingPrice.h"

#include <cmath>

namespace {

// 2^63 as a double: a double at or beyond it (either sign) does not fit in 64 bits.
constexpr double kLimit = 9223372036854775808.0;

std::optional<int64_t> fitting(double value) {
    if (!std::isfinite(value) || value >= kLimit || value < -kLimit) return std::nullopt;
    return static_cast<int64_t>(value);
}

// factor x (base x quantity), the product checked in 64 bits, then truncated.
std::optional<int64_t> series(double factor, int64_t base, int32_t quantity) {
    int64_t product = 0;
    if (__builtin_mul_overflow(base, static_cast<int64_t>(quantity), &product)) return std::nullopt;
    return fitting(factor * static_cast<double>(product));
}

}  // namespace

std::optional<int64_t> BuildingPrice::next(int64_t coin, int32_t owned) {
    return fitting(std::round((owned * 0.1 + 1.0) * static_cast<double>(coin)));
}

std::optional<int64_t> BuildingPrice::buyTotal(int64_t coin, int32_t owned, int32_t quantity) {
    // The order of the terms matters to the last unit: the half term first, then the count.
    const double factor = (0.5 * (quantity - 1.0) + owned) * 0.1 + 1.0;
    return series(factor, coin, quantity);
}

std::optional<int64_t> BuildingPrice::sellTotal(int64_t refund, int32_t owned, int32_t quantity) {
    const double factor = (0.5 * (-static_cast<double>(quantity) - 1.0) + owned) * 0.1 + 1.0;
    return series(factor, refund, quantity);
}
