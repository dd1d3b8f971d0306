#pragma once

#include "ui/CommonLayer.h"

// The home screen: 640 wide and as high as the main scene's scroll view, built at once; it does
// not fit the scroll view itself. At tutorial step 3 its entry opens the tutorial's home pages.
// This first form shows a caption with the screen's name in place of its content.
class HomeLayer : public CommonLayer {
public:
    static constexpr int kTutorialStep = 3;

    static HomeLayer* create();
    void onEnter() override;

protected:
    HomeLayer() = default;

private:
    bool initScreen();
};
