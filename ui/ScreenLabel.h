#pragma once

#include <string>

#include "engine/Color3B.h"
#include "engine/Vec2.h"

namespace engine {
class Label;
class Node;
}  // namespace engine

// The labels of the scrolling screens of the main scene, placed by their anchor, outlined or
// coloured.
class ScreenLabel {
public:
    // A label in the font at the size, anchored and placed; added to parent when one is given.
    static engine::Label* label(const std::string& text, const std::string& font, float fontSize,
                                engine::Vec2 anchor, engine::Vec2 position,
                                engine::Node* parent = nullptr);
    // The same in the text font of the device language.
    static engine::Label* text(const std::string& text, float fontSize, engine::Vec2 anchor,
                               engine::Vec2 position, engine::Node* parent = nullptr);
    // Outlines the label in its own colour, half a unit wide.
    static engine::Label* bold(engine::Label* label);
    static engine::Label* coloured(engine::Label* label, engine::Color3B colour);
};
