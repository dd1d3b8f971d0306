#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The effect line of a clan wonder: the record's description is a template whose "%d"
// placeholders take the figures of the effect at a level, worked out from the wonder's id:
//   id 1          one figure from the step table by level (1 to 12; any other level 0)
//   id 2          one figure, effect x level + 10
//   id 3          one figure, effect x level + 10 on the list, + 30 in the purchase popup
//   any other id  two figures, effect x level and twice that; the popup counts a level below 1
//                 as 1, the list a negative level as 0
// Figures are 64-bit, so no effect value or level can overflow them.
class GuildWonderEffect {
public:
    enum class Where { List, Popup };

    static std::vector<int64_t> values(int32_t wonderId, int32_t level, int32_t effectValue,
                                       Where where);
    // The description filled with the figures; a placeholder other than "%d" (or one without a
    // figure left) stays as written.
    static std::string text(std::string_view description, int32_t wonderId, int32_t level,
                            int32_t effectValue, Where where);
};
