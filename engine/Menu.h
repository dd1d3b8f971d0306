#pragma once

#include <vector>

#include "engine/Layer.h"

namespace engine {

class MenuItem;
class Touch;

// A layer that handles the touches of its items (its MenuItem children) with one listener. A
// touch is claimed, and swallowed, only when it begins on an enabled, visible item of an enabled
// menu; otherwise it passes to whatever lies below. The item shows its selected look while the
// finger rests on it and is activated when the finger is lifted inside it. A move out of the item
// shows it unselected (back in, selected again); a release outside, or a cancel (a scroll view
// taking the drag over), activates nothing. One touch at a time.
//
// Like every layer, a menu is placed by its bottom-left corner, so its items' positions are
// relative to the menu's position. Colour and opacity cascade to the items.
class Menu : public Layer {
public:
    static Menu* create();
    static Menu* create(const std::vector<MenuItem*>& items);
    bool init() override;
    virtual bool initWithItems(const std::vector<MenuItem*>& items);

    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return m_enabled; }

    // The item under a point in world (window) coordinates that could take a touch there: the
    // topmost enabled, visible item whose content rectangle holds the point; null when none.
    MenuItem* itemAt(Vec2 worldPoint) const;
    // The item the current touch pressed, or null.
    MenuItem* getPressedItem() const { return m_pressed.get(); }

    void onExit() override;

    NodeDescription describe() const override;

protected:
    Menu() = default;

private:
    bool touchBegan(const Touch& touch);
    void touchMoved(const Touch& touch);
    void touchEnded(const Touch& touch);
    void touchCancelled(const Touch& touch);
    bool isStillPressable(const MenuItem* item) const;

    bool m_enabled = true;
    RefPtr<MenuItem> m_pressed;
    int m_touchId = -1;
};

}  // namespace engine
