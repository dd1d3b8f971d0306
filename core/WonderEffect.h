#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The effect line of a wonder: the server's description is a template whose "%d" placeholders
// take the figures of the wonder's effect, in order, worked out from its id, level and effect
// value:
//   id 9 or less      one figure from the step table by level (1 to 12; any other level 0),
//                     doubled for id 2
//   id 222 or 232     one figure, the effect value raised to max(level, 1)
//   any other id      two figures, effect x max(level, 1) and twice that
// Figures are 64-bit; the power saturates at the 64-bit limits instead of wrapping.
class WonderEffect {
public:
    static std::vector<int64_t> values(int32_t wonderId, int32_t level, int32_t effectValue);
    // The template filled with the figures. Only "%d" takes a figure (written whole, however
    // large) and "%%" writes "%"; every other "%" stays as written, so a description can
    // neither read nor write anything through a placeholder.
    static std::string text(std::string_view description, int32_t wonderId, int32_t level,
                            int32_t effectValue);

    // The figure of the step table for a level (1 to 12; any other level 0).
    static int64_t stepFigure(int32_t level);
    // A description filled with figures in the same safe way as text(): only "%d" takes one.
    static std::string fillFigures(std::string_view description, std::span<const int64_t> figures);
};
