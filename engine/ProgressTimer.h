#pragma once

#include "engine/Node.h"

namespace engine {

class Sprite;

// Shows part of a sprite as a progress bar. The bar grows from the midpoint (fractions of the
// sprite's size) along the axes whose change rate is 1; an axis with rate 0 is shown whole. So a
// bar that fills from the left has midpoint (0, 0.5) and change rate (1, 0). The percentage is
// kept within 0 to 100: NaN and anything below 0 shows as 0, anything above 100 as 100.
class ProgressTimer : public Node {
public:
    enum class Type { Bar };

    // Null when sprite is null.
    static ProgressTimer* create(Sprite* sprite);
    virtual bool initWithSprite(Sprite* sprite);

    void setType(Type type) { m_type = type; }
    Type getType() const { return m_type; }
    void setMidpoint(Vec2 midpoint);
    Vec2 getMidpoint() const { return m_midpoint; }
    void setBarChangeRate(Vec2 rate);
    Vec2 getBarChangeRate() const { return m_changeRate; }
    void setPercentage(float percentage);
    float getPercentage() const { return m_percentage; }

    // The sprite drawn (retained; not a child).
    Sprite* getSprite() const { return m_sprite.get(); }
    // The part of the sprite shown, in the timer's (and the sprite's) content coordinates.
    Rect getShownRect() const;

    NodeDescription describe() const override;

protected:
    ProgressTimer() = default;

private:
    RefPtr<Sprite> m_sprite;
    Type m_type = Type::Bar;
    Vec2 m_midpoint{0.5f, 0.5f};
    Vec2 m_changeRate{1.0f, 1.0f};
    float m_percentage = 0.0f;
};

}  // namespace engine
