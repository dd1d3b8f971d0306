#pragma once

#include "ui/Common.h"

namespace engine {
class Scene;
}

// The first scene of every launch: the maker's logo on white, the game's title fading in over
// it, then after 1 s a fade to the intro story.
class Splash : public Common {
public:
    // Seconds the splash is shown before the fade to the story starts.
    static constexpr float kShowSeconds = 1.0f;

    // A new scene holding a new splash at z 0 with tag kRootLayerTag; null when the splash cannot
    // be initialised.
    static engine::Scene* scene();
    static Splash* create();
    bool init() override;

    // Fades to the story.
    void enterMainView();

protected:
    Splash() = default;
};
