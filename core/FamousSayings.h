#pragma once

#include <cstddef>

// The war quotations of the title screen, each "quotation--author", in English and in Korean.
class FamousSayings {
public:
    static constexpr std::size_t kCount = 80;

    // Entry index mod kCount of each table.
    static const char* english(std::size_t index);
    static const char* korean(std::size_t index);
};
