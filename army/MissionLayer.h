#pragma once

#include "engine/LayerColor.h"

// The mission screen of a mission type (the stored mission tab), drawn from the mission and unit
// documents; 640 wide and as high as its rows. This first form shows a caption with the screen's
// name and argument in place of its content.
class MissionLayer : public engine::LayerColor {
public:
    static MissionLayer* create(int missionType);

protected:
    MissionLayer() = default;

private:
    bool initScreen(int missionType);
};
