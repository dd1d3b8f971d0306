#pragma once

#include <string>

#include "engine/Color3B.h"

namespace engine {
class Label;
}  // namespace engine

// The plain labels the screens put on their rows and cards: a text in a font, size and colour,
// and the same anchored at its left middle.
class TextLabel {
public:
    static engine::Label* create(const std::string& text, const std::string& font, float size,
                                 engine::Color3B colour = engine::Color3B::WHITE);
    // Anchors the label at its left middle, places it at (x, y) and returns it.
    static engine::Label* leftMiddle(engine::Label* label, float x, float y);
};
