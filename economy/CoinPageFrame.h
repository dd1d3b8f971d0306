#pragma once

#include <cstdint>
#include <string>

#include "engine/Vec2.h"

namespace engine {
class Label;
}  // namespace engine

class CommonLayer;

// How one of the coin pages (the bank, the hospital) lays out the rows they share.
struct CoinPageStyle {
    // The top pictures ("%02d", two of them), standing on their foot or placed by their centre.
    const char* topPattern;
    bool topOnFoot;
    // The title bar's text, bold or plain.
    const char* titleKey;
    bool titleBold;
    // The description: its width, its left edge, and whether it is a plain label placed by its
    // left middle (else a text label standing on its left foot).
    const char* descriptionKey;
    int descriptionWidth;
    float descriptionX;
    bool descriptionByMiddle;
    // A figure box: its title's and its figure's centres, the figure's size, bold or not, and
    // the gap under the box.
    engine::Vec2 figureTitleCentre;
    engine::Vec2 figureCentre;
    float figureFontSize;
    bool figureBold;
    float figureBoxGap;
};

// The frame of the pages that show the player's coins, the bank's and the hospital's: a clear
// layer 640 wide that grows by rows, the top pictures over the main background, the title bar
// and the description, boxes of one coin figure each, the closing margin, and the reading of a
// coin request's answer.
class CoinPageFrame {
public:
    static constexpr float kWidth = 640.0f;

    // Initialises `page` as an empty clear layer.
    static bool init(CommonLayer* page);
    // The main background, the top pictures, the title bar and the description.
    static void addTopRows(CommonLayer* page, const CoinPageStyle& style);
    // A box with a title and a coin figure; the figure's label is returned.
    static engine::Label* addFigureBox(CommonLayer* page, const CoinPageStyle& style,
                                       const char* titleKey, int64_t coins);
    // The closing margin, and the main scene's scroll view fitted to the page.
    static void finish(CommonLayer* page);
    // A coin figure as the boxes show it.
    static std::string coinsText(int64_t coins);
    // The answer of a coin request, already in the user document: a result_code other than 0 is
    // shown by the main scene and gives true.
    static bool showsFailure();
};
