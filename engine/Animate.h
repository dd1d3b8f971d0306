#pragma once

#include "engine/Animation.h"
#include "engine/FiniteTimeAction.h"
#include "engine/RefPtr.h"

namespace engine {

class Sprite;

// Plays an Animation on a sprite: frame k is shown from k x delay on, by swapping the sprite's
// image file (a frame that cannot be read leaves the previous image). The sprite keeps the last
// frame when the action ends. On a node that is not a sprite it does nothing.
class Animate : public FiniteTimeAction {
public:
    // Null when animation is null.
    static Animate* create(Animation* animation);

    Animation* getAnimation() const { return m_animation.get(); }
    // The frame shown last, or -1 before the first.
    int getCurrentFrameIndex() const { return m_currentFrame; }

    void startWithTarget(Node* target) override;
    void update(float progress) override;

private:
    explicit Animate(Animation* animation);

    RefPtr<Animation> m_animation;
    Sprite* m_sprite = nullptr;
    int m_currentFrame = -1;
};

}  // namespace engine
