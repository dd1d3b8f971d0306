/*
 * Holds the state and callback of one menu entry; the menu drives it through selected(),
 * unselected() and activate(), and subclasses extend these to change what is drawn.
 */
#include "engine/MenuItem.h"

namespace engine {

MenuItem* MenuItem::create(Callback callback) {
    auto* item = new MenuItem;
    return autoreleaseIfInitialized(item, item->initWithCallback(std::move(callback)));
}

bool MenuItem::init() {
    return initWithCallback(nullptr);
}

bool MenuItem::initWithCallback(Callback callback) {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    m_callback = std::move(callback);
    return true;
}

void MenuItem::activate() {
    if (!m_enabled || !m_callback) return;
    // The callback may remove the item from its menu and drop the last other reference.
    RefPtr<MenuItem> keep(this);
    // A copy, so a callback that replaces the item's callback does not destroy the running one.
    Callback callback = m_callback;
    callback(this);
}

void MenuItem::selected() {
    m_selected = true;
}

void MenuItem::unselected() {
    m_selected = false;
}

void MenuItem::setEnabled(bool enabled) {
    m_enabled = enabled;
}

bool MenuItem::containsWorldPoint(Vec2 worldPoint) const {
    // Testing in the item's own space takes its rotation, scale and ancestors into account, so the
    // rectangle simply starts at zero.
    const Vec2 local = convertToNodeSpace(worldPoint);
    return Rect(Vec2(), getContentSize()).containsPoint(local);
}

NodeDescription MenuItem::describe() const {
    return {"MenuItem", ""};
}

}  // namespace engine
