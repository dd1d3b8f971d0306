#pragma once

#include "ui/CommonLayer.h"

// The units screen with the tab of page 13 (units), 14 (combine) or 60 (fusion).
// This first form shows a caption with the screen's name and arguments in place of its content;
// it is 640 wide and as high as its rows, and the main scene fits it into the scroll view.
class UnitLayer : public CommonLayer {
public:
    static UnitLayer* create(int page);

protected:
    UnitLayer() = default;

private:
    bool initScreen(int page);
};
