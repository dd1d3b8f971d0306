#pragma once

#include "ui/CommonLayer.h"

// The boss fight screen, drawn from the boss-join document.
// This first form shows a caption with the screen's name and arguments in place of its content;
// it is 640 wide and as high as its rows, and the main scene fits it into the scroll view.
class BossBattleView : public CommonLayer {
public:
    static BossBattleView* create();

protected:
    BossBattleView() = default;

private:
    bool initScreen();
};
