#pragma once

#include <vector>

#include "engine/MenuItem.h"

namespace engine {

// A menu item that cycles through two or more items, showing one at a time. Each activation
// first advances to the next item (wrapping round), then runs the callback, so the callback
// reads the new state. The shown item is the toggle's only child, centred on it.
class MenuItemToggle : public MenuItem {
public:
    // Null when fewer than two items are given or one of them is null or already has a parent.
    static MenuItemToggle* create(Callback callback, const std::vector<MenuItem*>& items);
    virtual bool initWithItems(Callback callback, const std::vector<MenuItem*>& items);

    // Shows the item at index (ignored when out of range); runs no callback.
    void setSelectedIndex(size_t index);
    size_t getSelectedIndex() const { return m_selectedIndex; }
    MenuItem* getSelectedItem() const { return m_items[m_selectedIndex].get(); }
    const std::vector<RefPtr<MenuItem>>& getSubItems() const { return m_items; }

    void activate() override;
    void selected() override;
    void unselected() override;
    // Enables or disables every sub-item too.
    void setEnabled(bool enabled) override;

    NodeDescription describe() const override;

protected:
    MenuItemToggle() = default;

private:
    void showSelectedItem();

    std::vector<RefPtr<MenuItem>> m_items;
    size_t m_selectedIndex = 0;
};

}  // namespace engine
