#pragma once

#include "ui/CommonLayer.h"

// The world chat screen, drawn from the news document that user/worldmsg has just filled.
// This first form shows a caption with the screen's name and arguments in place of its content;
// it is 640 wide and as high as its rows, and the main scene fits it into the scroll view.
class WorldMsgLayer : public CommonLayer {
public:
    static WorldMsgLayer* create();

protected:
    WorldMsgLayer() = default;

private:
    bool initScreen();
};
