/*
 * Looks each localised word, grade name and font up on first use and keeps a pointer to the
 * returned string, so later calls follow the pointer and skip the lookup.
 */
#include "army/UnitCaptions.h"

#include "core/VtLangHandler.h"
#include "ui/Common.h"

namespace {

// The keys, in the order of UnitCaptions::Word.
constexpr std::array<const char*, UnitCaptions::kWordCount> kKeys = {
    "Attack", "Defense", "Upkeep", "Expendable", "Cost", "Hold", "Not available", "BUY", "SELL",
};

const std::string& gradeNameOf(int grade) {
    return VtLangHandler::valueForKey("grade_name_" + std::to_string(grade));
}

}  // namespace

const std::string& UnitCaptions::text(Word word) {
    const std::string*& text = m_texts[word];
    if (!text) text = &VtLangHandler::valueForKey(kKeys[word]);
    return *text;
}

const std::string& UnitCaptions::gradeName(int grade) {
    // Grades outside 0 to 15 have no place in the array: 16 is looked up each call.
    if (grade < 0 || grade > kLastKeptGrade) return gradeNameOf(grade);
    const std::string*& name = m_gradeNames[static_cast<size_t>(grade)];
    if (!name) name = &gradeNameOf(grade);
    return *name;
}

const std::string& UnitCaptions::font() {
    if (!m_font) m_font = &textFont();
    return *m_font;
}
