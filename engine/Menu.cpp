/*
 * Turns touches into presses and activations of the menu's items. init() registers four handlers
 * through one swallowing listener; touchBegan() records the item under the finger and the touch's
 * id, and the later handlers ignore a touch with another id. Ending, cancelling and leaving the
 * screen each empty that record before the item is told, so whatever the item does in response
 * finds the menu free of a press.
 */
#include "engine/Menu.h"

#include "engine/MenuItem.h"
#include "engine/Touch.h"
#include "engine/TouchListener.h"

namespace engine {

Menu* Menu::create() {
    auto* menu = new Menu;
    return autoreleaseIfInitialized(menu, menu->init());
}

Menu* Menu::create(const std::vector<MenuItem*>& items) {
    auto* menu = new Menu;
    return autoreleaseIfInitialized(menu, menu->initWithItems(items));
}

bool Menu::init() {
    if (!Layer::init()) return false;
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    addTouchListener(
        TouchListener::createSwallowing<&Menu::touchBegan, &Menu::touchMoved, &Menu::touchEnded,
                                        &Menu::touchCancelled>(this));
    return true;
}

bool Menu::initWithItems(const std::vector<MenuItem*>& items) {
    if (!Menu::init()) return false;
    for (MenuItem* item : items) addChild(item);
    return true;
}

void Menu::setEnabled(bool enabled) {
    m_enabled = enabled;
}

MenuItem* Menu::itemAt(Vec2 worldPoint) const {
    const auto& children = getChildren();
    // Children are kept in drawing order, so walking backwards meets the topmost item first.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(it->get());
        if (item && item->isVisible() && item->isEnabled() && item->containsWorldPoint(worldPoint))
            return item;
    }
    return nullptr;
}

// Asked again during the touch, because the item may have been removed, hidden or disabled since
// it was pressed.
bool Menu::isStillPressable(const MenuItem* item) const {
    return item && item->getParent() == this && item->isVisible() && item->isEnabled();
}

bool Menu::touchBegan(const Touch& touch) {
    // A press in progress makes the menu refuse a second finger, which is then not claimed here.
    if (!m_enabled || !isVisible() || m_pressed) return false;
    MenuItem* item = itemAt(touch.getLocation());
    if (!item) return false;
    RefPtr<Menu> keep(this);
    m_pressed = item;
    m_touchId = touch.getId();
    item->selected();
    return true;
}

void Menu::touchMoved(const Touch& touch) {
    if (!m_pressed || touch.getId() != m_touchId) return;
    RefPtr<MenuItem> item = m_pressed;
    const bool inside =
        isStillPressable(item.get()) && item->containsWorldPoint(touch.getLocation());
    if (inside && !item->isSelected())
        item->selected();
    else if (!inside && item->isSelected())
        item->unselected();
}

void Menu::touchEnded(const Touch& touch) {
    if (!m_pressed || touch.getId() != m_touchId) return;
    RefPtr<Menu> keep(this);
    // The local reference keeps the item alive through its callback, even if the callback removes
    // it from the menu.
    RefPtr<MenuItem> item = std::move(m_pressed);
    m_touchId = -1;
    // Measured before unselected() and activate(), which run overridable code that could move or
    // change the item.
    const bool inside =
        isStillPressable(item.get()) && item->containsWorldPoint(touch.getLocation());
    item->unselected();
    // Disabling the menu during a press still releases the item's look but stops the activation.
    if (inside && m_enabled) item->activate();
}

void Menu::touchCancelled(const Touch& touch) {
    if (!m_pressed || touch.getId() != m_touchId) return;
    RefPtr<MenuItem> item = std::move(m_pressed);
    m_touchId = -1;
    item->unselected();
}

void Menu::onExit() {
    // A menu taken off the screen mid-press gets no more of that touch; let go of the item.
    if (RefPtr<MenuItem> item = std::move(m_pressed)) item->unselected();
    m_touchId = -1;
    Layer::onExit();
}

NodeDescription Menu::describe() const {
    return {"Menu", ""};
}

}  // namespace engine
