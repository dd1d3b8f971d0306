#pragma once

#include "ui/CommonLayer.h"

// The buildings screen with page 25 (buildings) or 48 (wonders) selected.
// This first form shows a caption with the screen's name and arguments in place of its content;
// it is 640 wide and as high as its rows, and the main scene fits it into the scroll view.
class BuildingLayer : public CommonLayer {
public:
    static BuildingLayer* create(int page);

protected:
    BuildingLayer() = default;

private:
    bool initScreen(int page);
};
