#pragma once

namespace engine {

// The device language as the application object reports it. The values of Chinese, Korean and
// Japanese are fixed because game code compares against them; the others are ours.
enum class Language {
    English = 0,
    Chinese = 1,
    French = 2,
    Italian = 3,
    German = 4,
    Spanish = 5,
    Russian = 6,
    Portuguese = 7,
    Korean = 8,
    Japanese = 9,
    Arabic = 10,
};

}  // namespace engine
