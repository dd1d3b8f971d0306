#pragma once

#include "ui/CommonLayer.h"

// The settings screen on page 38 (options) or 39 (help).
// This first form shows a caption with the screen's name and arguments in place of its content;
// it is 640 wide and as high as its rows, and the main scene fits it into the scroll view.
class SettingLayer : public CommonLayer {
public:
    static SettingLayer* create(int page);

protected:
    SettingLayer() = default;

private:
    bool initScreen(int page);
};
