#pragma once

#include "ui/CommonLayer.h"

// The battle result screen, drawn from battle_result of the battle-proc document.
// This first form shows a caption with the screen's name and arguments in place of its content;
// it is 640 wide and as high as its rows, and the main scene fits it into the scroll view.
class BattleResultLayer : public CommonLayer {
public:
    static BattleResultLayer* create();

protected:
    BattleResultLayer() = default;

private:
    bool initScreen();
};
