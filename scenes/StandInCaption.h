#pragma once

#include <string>

namespace engine {
class Label;
class Node;
}  // namespace engine

// What a screen that is not built yet shows in its place: one row with a caption naming the
// screen and the arguments it was created with, so a player (and a test) can see which page
// opened. The screen also shows the main scene's background picture it asks for.
class StandInCaption {
public:
    static constexpr float kRowHeight = 120.0f;
    static constexpr float kFontSize = 24.0f;

    // Stacks the caption row onto screen (a 640-wide container) and returns its label.
    static engine::Label* addTo(engine::Node* screen, const std::string& text);
    // Shows background picture `number` on the running main scene, when there is one.
    static void showBackground(int number);
};
