#pragma once

#include <functional>

#include "engine/Node.h"

namespace engine {

// One touchable entry of a Menu. The menu decides when it is pressed and released; the item
// shows the look of its state and runs its callback, with itself as the sender. Colour and
// opacity cascade to the item's children (its images and any labels on it).
class MenuItem : public Node {
public:
    using Callback = std::function<void(Ref* sender)>;

    static MenuItem* create(Callback callback = nullptr);
    bool init() override;
    virtual bool initWithCallback(Callback callback);

    void setCallback(Callback callback) { m_callback = std::move(callback); }

    // Runs the callback when the item is enabled. The item (and so its menu's hold on it) stays
    // alive until the callback returns, even when the callback removes it.
    virtual void activate();

    // The pressed look, shown while a finger rests on the item; programmatic use keeps it until
    // unselected() (radio menus use that for the chosen entry).
    virtual void selected();
    virtual void unselected();
    bool isSelected() const { return m_selected; }

    // A disabled item takes no touches and shows its disabled look where it has one.
    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return m_enabled; }

    // Whether a point in world (window) coordinates lies on the item's content rectangle.
    bool containsWorldPoint(Vec2 worldPoint) const;

    NodeDescription describe() const override;

protected:
    MenuItem() = default;

private:
    Callback m_callback;
    bool m_selected = false;
    bool m_enabled = true;
};

}  // namespace engine
