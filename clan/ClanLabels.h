#pragma once

#include <string>

namespace engine {
class Label;
class Node;
class Sprite;
}  // namespace engine

// The labels of the clan screens' rows: captions and values, in the text or the number font, and
// an icon after a label.
class ClanLabels {
public:
    // A label anchored at its left middle, in the text font or the number font.
    static engine::Label* textLabel(const std::string& text, float fontSize);
    static engine::Label* numberLabel(const std::string& text, float fontSize);
    // The localised text of a key followed by ": ".
    static std::string caption(const char* key);
    // On a list row: the caption of key (text font 18) at x 140 and y, and the value beside it
    // (in the text or number font) in the value colour, both at z 2.
    // Returns the value's label.
    static engine::Label* addCaptionAndValue(engine::Node* row, const char* key,
                                             const std::string& value, bool number, float y);
    // An icon centred `gap` units right of the label's end, as the label's child.
    static engine::Sprite* addIconAfter(engine::Label* label, const char* icon, float gap,
                                        float scale);
};
