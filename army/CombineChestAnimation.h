#pragma once

#include "engine/LayerColor.h"

// The chest a combine plays over the whole canvas while its answer is read: the two units jump
// into a chest that shakes, opens and flashes. A dark overlay that swallows every touch and
// removes itself, with all it holds, kDuration after it starts.
class CombineChestAnimation : public engine::LayerColor {
public:
    static constexpr float kDuration = 3.2f;

    // Starts at once; null when the layer cannot be made.
    static CombineChestAnimation* create(engine::Size canvasSize, int firstUnitId,
                                         int secondUnitId);

protected:
    CombineChestAnimation() = default;

private:
    bool initAnimation(engine::Size canvasSize, int firstUnitId, int secondUnitId);
    void addUnit(int unitId, engine::Vec2 from, engine::Vec2 to);
    void addChest(engine::Vec2 centre);
    void addLight(engine::Vec2 centre);
};
