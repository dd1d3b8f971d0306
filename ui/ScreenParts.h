#pragma once

#include <string>

#include "engine/Color3B.h"
#include "engine/Rect.h"
#include "engine/Size.h"
#include "engine/Vec2.h"

namespace engine {
class Label;
class Node;
class Scale9Sprite;
class Sprite;
}  // namespace engine

// Pieces that the scrolling screens of the main scene draw alike: the content box that cards,
// panels and rows stand on, the section bar that carries a screen's title, the frame of a text
// input, and labels placed by their anchor.
class ScreenParts {
public:
    static constexpr const char* kContentBoxImage = "image/common/box/box1.png";
    static constexpr engine::Rect kContentBoxRect{0.0f, 0.0f, 640.0f, 80.0f};
    static constexpr engine::Rect kContentBoxCentre{36.0f, 36.0f, 568.0f, 8.0f};
    static constexpr const char* kSectionBarImage = "image/common/tap_section.png";
    static constexpr const char* kInputFrameImage = "image/common/box/text_box.png";

    // The colours these screens share: names of players, clans and bosses and a won result;
    // counts and amounts; remaining times and battle points; money, experience and rewards;
    // coin amounts of the bank and the hospital.
    static constexpr engine::Color3B kNameColour{210, 255, 0};
    static constexpr engine::Color3B kAmountColour{255, 233, 86};
    static constexpr engine::Color3B kTimeColour{255, 195, 91};
    static constexpr engine::Color3B kRewardColour{138, 255, 24};
    static constexpr engine::Color3B kCoinColour{253, 186, 11};

    // The content box: a nine-slice of 640 x 80 with the centre x 36, y 36, 568 x 8, sized and
    // anchored at its lower-left corner. Never null: without the picture it is an empty frame.
    static engine::Scale9Sprite* contentBox(engine::Size size);
    // The section bar anchored at its lower-left corner; an empty sprite without the picture.
    static engine::Sprite* sectionBar();
    // A section bar carrying a title in the text font, outlined, vertically centred, its
    // left edge at x.
    static engine::Sprite* sectionBar(const std::string& title, float fontSize, float x);
    // The frame of a text input: a nine-slice of 25 x 22 with the centre x 12, y 10, 1 x 2.
    static engine::Scale9Sprite* inputFrame(engine::Size size);
    // The tutorial's talking box, anchored at its lower-left corner: the leader of the nation at
    // half size on its left and the text, wrapped to 480, beside it, both vertically centred.
    static engine::Sprite* tutorialBox(int nationId, const std::string& text);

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

    // A file or key name made from one of this module's own patterns with one integer
    // ("image/leader/thum_%02d.png"). Never for a text from a language file or the server.
    static std::string numbered(const char* pattern, int number);
};
