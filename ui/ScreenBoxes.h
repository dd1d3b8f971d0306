#pragma once

#include <string>

#include "engine/Rect.h"
#include "engine/Size.h"

namespace engine {
class KeptPicture;
class Scale9Sprite;
class Sprite;
}  // namespace engine

// The boxes that the scrolling screens of the main scene draw alike: the content box that cards,
// panels and rows stand on, the section bar that carries a screen's title, the frame of a text
// input and the tutorial's talking box.
class ScreenBoxes {
public:
    static constexpr const char* kContentBoxImage = "image/common/box/box1.png";
    static constexpr engine::Rect kContentBoxRect{0.0f, 0.0f, 640.0f, 80.0f};
    static constexpr engine::Rect kContentBoxCentre{36.0f, 36.0f, 568.0f, 8.0f};
    static constexpr const char* kSectionBarImage = "image/common/tap_section.png";
    static constexpr const char* kInputFrameImage = "image/common/box/text_box.png";

    // The content box: a nine-slice of 640 x 80 with the centre x 36, y 36, 568 x 8, sized and
    // anchored at its lower-left corner. Never null: without the picture it is an empty frame.
    static engine::Scale9Sprite* contentBox(engine::Size size);
    // Its picture, for a card that is a content box itself.
    static engine::KeptPicture& contentBoxPicture();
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
};
