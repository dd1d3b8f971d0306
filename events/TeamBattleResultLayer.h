#pragma once

#include "ui/CommonLayer.h"

// The attack result of a team battle, drawn from the battle-proc document.
// This first form shows a caption with the screen's name and arguments in place of its content;
// it is 640 wide and as high as its rows, and the main scene fits it into the scroll view.
class TeamBattleResultLayer : public CommonLayer {
public:
    static TeamBattleResultLayer* create();

protected:
    TeamBattleResultLayer() = default;

private:
    bool initScreen();
};
