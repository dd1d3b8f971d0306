#pragma once

#include <array>
#include <cstddef>
#include <string>

// The localised words of the army's unit lists, by name, and the language font they are drawn
// in. Each is looked up the first time a row of the list asks for it and then read by reference:
// a list of 500 rows would otherwise look each word up 500 times. The localisation's texts stay
// where they are until the language file is reloaded, which no list does while it builds, so
// captions are made for one build of a list and go with it.
class UnitCaptions {
public:
    enum Word : size_t {
        kAttack,
        kDefense,
        kUpkeep,
        kExpendable,
        kCost,
        kHold,
        kNotAvailable,
        kBuy,
        kSell,
        kWordCount
    };
    // The grades whose names are kept; another grade's name is looked up each time.
    static constexpr int kLastKeptGrade = 15;

    const std::string& text(Word word);
    // The localised "grade_name_%d" of the grade.
    const std::string& gradeName(int grade);
    const std::string& font();

private:
    std::array<const std::string*, kWordCount> m_texts{};
    std::array<const std::string*, kLastKeptGrade + 1> m_gradeNames{};
    const std::string* m_font = nullptr;
};
