#pragma once

#include "ui/CommonLayer.h"

// The live view of a clan war, drawn from the common document (clanwar/view).
// This first form shows a caption with the screen's name and arguments in place of its content;
// it is 640 wide and as high as its rows, and the main scene fits it into the scroll view.
class GuildWarViewLayer : public CommonLayer {
public:
    static GuildWarViewLayer* create();

protected:
    GuildWarViewLayer() = default;

private:
    bool initScreen();
};
