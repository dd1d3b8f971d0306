#pragma once

#include "ui/CommonLayer.h"

// The hospital screen.
// This first form shows a caption with the screen's name and arguments in place of its content;
// it is 640 wide and as high as its rows, and the main scene fits it into the scroll view.
class HospitalLayer : public CommonLayer {
public:
    static HospitalLayer* create();

protected:
    HospitalLayer() = default;

private:
    bool initScreen();
};
