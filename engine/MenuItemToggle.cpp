/*
 * Cycles through a fixed list of items by attaching only the current one as a child. The list
 * holds references to all of them, so those taken off stay alive until their turn comes.
 */
#include "engine/MenuItemToggle.h"

namespace engine {

MenuItemToggle* MenuItemToggle::create(Callback callback, const std::vector<MenuItem*>& items) {
    auto* toggle = new MenuItemToggle;
    return autoreleaseIfInitialized(toggle, toggle->initWithItems(std::move(callback), items));
}

bool MenuItemToggle::initWithItems(Callback callback, const std::vector<MenuItem*>& items) {
    if (items.size() < 2) return false;
    // The whole list is checked before any item is taken, so a refused list leaves its items
    // unattached.
    for (MenuItem* item : items)
        if (!item || item->getParent()) return false;
    if (!initWithCallback(std::move(callback))) return false;
    for (MenuItem* item : items) m_items.emplace_back(item);
    m_selectedIndex = 0;
    showSelectedItem();
    return true;
}

void MenuItemToggle::showSelectedItem() {
    // Only the sub-items come and go; other children added to the toggle stay.
    for (auto& other : m_items)
        if (other->getParent() == this) removeChild(other.get(), false);
    MenuItem* item = m_items[m_selectedIndex].get();
    const Size size = item->getContentSize();
    // The toggle takes the size of the shown item, so its touch area can change with each step.
    setContentSize(size);
    item->setAnchorPoint(Vec2(0.5f, 0.5f));
    item->setPosition(Vec2(size.width * 0.5f, size.height * 0.5f));
    addChild(item);
}

void MenuItemToggle::setSelectedIndex(size_t index) {
    if (index >= m_items.size() || index == m_selectedIndex) return;
    m_selectedIndex = index;
    showSelectedItem();
}

void MenuItemToggle::activate() {
    if (!isEnabled()) return;
    RefPtr<MenuItemToggle> keep(this);
    // With three items, index 2 goes to (2 + 1) % 3 = 0.
    setSelectedIndex((m_selectedIndex + 1) % m_items.size());
    MenuItem::activate();
}

void MenuItemToggle::selected() {
    MenuItem::selected();
    // Only the shown item gets the look. The menu calls unselected() before activate(), so the
    // item is released before it is swapped out.
    getSelectedItem()->selected();
}

void MenuItemToggle::unselected() {
    MenuItem::unselected();
    getSelectedItem()->unselected();
}

void MenuItemToggle::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    for (auto& item : m_items) item->setEnabled(enabled);
}

NodeDescription MenuItemToggle::describe() const {
    return {"MenuItemToggle", ""};
}

}  // namespace engine
