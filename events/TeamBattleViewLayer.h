#pragma once

#include "ui/CommonLayer.h"

// The live view of a team battle, drawn from the common document (teambattle/view).
// This first form shows a caption with the screen's name and arguments in place of its content;
// it is 640 wide and as high as its rows, and the main scene fits it into the scroll view.
class TeamBattleViewLayer : public CommonLayer {
public:
    static TeamBattleViewLayer* create();

protected:
    TeamBattleViewLayer() = default;

private:
    bool initScreen();
};
