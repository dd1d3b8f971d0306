#pragma once

#include "ui/CommonLayer.h"

// The entry screen of the arena, drawn from the common document (tarvok/main).
// This first form shows a caption with the screen's name and arguments in place of its content;
// it is 640 wide and as high as its rows, and the main scene fits it into the scroll view.
class TarvokLayer : public CommonLayer {
public:
    static TarvokLayer* create(int page);

protected:
    TarvokLayer() = default;

private:
    bool initScreen(int page);
};
