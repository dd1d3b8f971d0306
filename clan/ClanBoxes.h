#pragma once

#include <string>

#include "engine/Node.h"
#include "engine/Size.h"

namespace engine {
class Scale9Sprite;
class Sprite;
}  // namespace engine

// The boxes the clan screens build their rows on: the row boxes, section bars and the chat's
// input frame.
class ClanBoxes {
public:
    // The row box "box1" of 640 x height, anchored at its bottom left.
    static engine::Scale9Sprite* rowBox(float height);
    // The own-row box "box6" of 640 x height, anchored at its bottom left.
    static engine::Scale9Sprite* ownRowBox(float height);
    // The section bar with its title at x 50 (or centred on the bar), text font 25, outlined.
    static engine::Sprite* sectionBar(const std::string& title, bool centred = false);
    // The chat's input frame of frameSize holding a centred single-line edit box of boxSize:
    // black text of fontSize, at most maxLength characters.
    static engine::Scale9Sprite* textFrame(engine::Size frameSize, engine::Size boxSize,
                                           float fontSize, int maxLength);

    // The first child of a node that is a T (the edit box of a text frame, the title of a
    // section bar), or null.
    template <class T>
    static T* childOfType(const engine::Node* node) {
        for (const auto& child : node->getChildren()) {
            if (auto* typed = dynamic_cast<T*>(child.get())) return typed;
        }
        return nullptr;
    }
};
