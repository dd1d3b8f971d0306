#include "core/WonderEffect.h"

#include <algorithm>
#include <array>
#include <limits>

#include "core/TextFiller.h"

namespace {

constexpr int32_t kLastSteppedWonder = 9;
constexpr int32_t kDoubledWonder = 2;
constexpr std::array<int32_t, 2> kPowerWonders = {222, 232};
constexpr std::array<int64_t, 12> kSteps = {5, 10, 20, 30, 50, 70, 100, 200, 300, 500, 700, 1000};

// base to the power exponent (exponent >= 1), held at the 64-bit limit it runs past.
int64_t saturatingPower(int64_t base, int32_t exponent) {
    constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
    constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
    int64_t result = 1;
    for (int32_t i = 0; i < exponent; ++i) {
        int64_t next = 0;
        if (__builtin_mul_overflow(result, base, &next)) {
            // The sign the true power has decides which limit it is held at.
            const bool negative = base < 0 && (exponent % 2) == 1;
            return negative ? kMin : kMax;
        }
        result = next;
        if (result == 0 || result == 1) break;  // nothing changes any more
    }
    return result;
}

// The template with its first `figures` "%d" widened to take a 64-bit figure and every other
// "%" that starts no "%%" doubled, so that the filler writes it as it stands.
std::string integerPlaceholdersOnly(std::string_view description, size_t figures) {
    std::string format;
    format.reserve(description.size() + 8);
    for (size_t at = 0; at < description.size(); ++at) {
        const char c = description[at];
        if (c != '%') {
            format += c;
            continue;
        }
        const std::string_view rest = description.substr(at);
        if (rest.starts_with("%d") && figures > 0) {
            format += "%lld";
            --figures;
            ++at;
        } else if (rest.starts_with("%%")) {
            format += "%%";
            ++at;
        } else {
            format += "%%";
        }
    }
    return format;
}

}  // namespace

std::vector<int64_t> WonderEffect::values(int32_t wonderId, int32_t level, int32_t effectValue) {
    if (wonderId <= kLastSteppedWonder) {
        const int64_t step = stepFigure(level);
        return {wonderId == kDoubledWonder ? 2 * step : step};
    }
    const int32_t times = std::max(level, 1);
    if (std::find(kPowerWonders.begin(), kPowerWonders.end(), wonderId) != kPowerWonders.end()) {
        return {saturatingPower(effectValue, times)};
    }
    const int64_t once = static_cast<int64_t>(effectValue) * times;
    return {once, 2 * once};
}

std::string WonderEffect::text(std::string_view description, int32_t wonderId, int32_t level,
                               int32_t effectValue) {
    return fillFigures(description, values(wonderId, level, effectValue));
}

int64_t WonderEffect::stepFigure(int32_t level) {
    if (level < 1 || level > static_cast<int32_t>(kSteps.size())) return 0;
    return kSteps[static_cast<size_t>(level - 1)];
}

std::string WonderEffect::fillFigures(std::string_view description,
                                      std::span<const int64_t> figures) {
    std::vector<TextFiller::Value> fill(figures.begin(), figures.end());
    return TextFiller::fill(integerPlaceholdersOnly(description, figures.size()), fill);
}
