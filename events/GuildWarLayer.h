#pragma once

#include "ui/CommonLayer.h"

// The entry screen of clan wars, drawn from the common document (clanwar/main).
// This first form shows a caption with the screen's name and arguments in place of its content;
// it is 640 wide and as high as its rows, and the main scene fits it into the scroll view.
class GuildWarLayer : public CommonLayer {
public:
    static GuildWarLayer* create(int page);

protected:
    GuildWarLayer() = default;

private:
    bool initScreen(int page);
};
