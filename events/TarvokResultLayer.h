#pragma once

#include "ui/CommonLayer.h"

// The attack result of the arena, drawn from the battle-proc document.
// This first form shows a caption with the screen's name and arguments in place of its content;
// it is 640 wide and as high as its rows, and the main scene fits it into the scroll view.
class TarvokResultLayer : public CommonLayer {
public:
    static TarvokResultLayer* create();

protected:
    TarvokResultLayer() = default;

private:
    bool initScreen();
};
