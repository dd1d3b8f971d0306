#pragma once

#include "ui/CommonLayer.h"

// The clan screen on page 30, 31, 33 or 53 (from the clan document), 32 or 50; param is kept and
// not read. This first form shows a caption with the screen's name and arguments in place of its
// content; it is 640 wide and as high as its rows, and the main scene fits it into the scroll view.
class GuildLayer : public CommonLayer {
public:
    static GuildLayer* create(int page, int param);

protected:
    GuildLayer() = default;

private:
    bool initScreen(int page, int param);
};
