#pragma once

#include "ui/CommonLayer.h"

// The live view of the arena, drawn from the common document (tarvok/view).
// This first form shows a caption with the screen's name and arguments in place of its content;
// it is 640 wide and as high as its rows, and the main scene fits it into the scroll view.
class TarvokViewLayer : public CommonLayer {
public:
    static TarvokViewLayer* create();

protected:
    TarvokViewLayer() = default;

private:
    bool initScreen();
};
