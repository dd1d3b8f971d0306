/*
 * Reduces a wonder's id, level and effect value to one or two figures, then has WonderEffect fill
 * them into the description.
 */
#include "clan/GuildWonderEffect.h"

#include <algorithm>

#include "core/WonderEffect.h"

namespace {

constexpr int32_t kSteppedWonder = 1;
constexpr int32_t kPlusTenWonder = 2;
constexpr int32_t kPlusTenOrThirtyWonder = 3;
constexpr int64_t kListBonus = 10;
constexpr int64_t kPopupBonusOfThree = 30;

}  // namespace

std::vector<int64_t> GuildWonderEffect::values(int32_t wonderId, int32_t level, int32_t effectValue,
                                               Where where) {
    if (wonderId == kSteppedWonder) return {WonderEffect::stepFigure(level)};
    // Widened before the products below, so that they are taken in 64 bits.
    const int64_t effect = effectValue;
    const int64_t shown = where == Where::List ? std::max(level, 0) : level;
    if (wonderId == kPlusTenWonder || wonderId == kPlusTenOrThirtyWonder) {
        const bool thirty = where == Where::Popup && wonderId == kPlusTenOrThirtyWonder;
        // Id 3 with effect 5 at level 3 gives 5 x 3 + 10 = 25 on the list and 5 x 3 + 30 = 45 in
        // the popup.
        return {effect * shown + (thirty ? kPopupBonusOfThree : kListBonus)};
    }
    // At level 0 with effect 5 the list gives 0 and 0, the popup 5 and 10.
    const int64_t times = where == Where::List ? shown : std::max<int64_t>(level, 1);
    return {effect * times, 2 * effect * times};
}

std::string GuildWonderEffect::text(std::string_view description, int32_t wonderId, int32_t level,
                                    int32_t effectValue, Where where) {
    return WonderEffect::fillFigures(description, values(wonderId, level, effectValue, where));
}
