#pragma once

#include <SDL2/SDL.h>

#include <filesystem>
#include <string>

// Pictures made for a benchmark run, under an asset root of their own that the image source
// uses until the object goes (then the folder goes too, and the defaults come back).
class BenchImages {
public:
    BenchImages();
    ~BenchImages();
    BenchImages(const BenchImages&) = delete;
    BenchImages& operator=(const BenchImages&) = delete;

    // A PNG of w x h in colour; a cut-out one has a see-through rim, so that it is drawn with
    // blending as cut-out pictures are.
    void write(const std::string& file, int w, int h, SDL_Color color, bool cutOut = false);

private:
    std::filesystem::path m_root;
};
