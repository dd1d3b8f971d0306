#pragma once

#include "ui/CommonLayer.h"

// The home screen: 640 wide and as high as the main scene's scroll view, built at once; it does
// not fit the scroll view itself. This first form shows a caption with the screen's name in place
// of its content.
class HomeLayer : public CommonLayer {
public:
    static HomeLayer* create();

protected:
    HomeLayer() = default;

private:
    bool initScreen();
};
