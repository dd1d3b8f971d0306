#pragma once

#include "ui/CommonLayer.h"

// The entry screen of team battles, drawn from the common document (teambattle/main).
// This first form shows a caption with the screen's name and arguments in place of its content;
// it is 640 wide and as high as its rows, and the main scene fits it into the scroll view.
class TeamBattleLayer : public CommonLayer {
public:
    static TeamBattleLayer* create(int page);

protected:
    TeamBattleLayer() = default;

private:
    bool initScreen(int page);
};
