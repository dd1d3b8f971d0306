#pragma once

#include <functional>
#include <type_traits>

#include "engine/Menu.h"
#include "engine/WeakRef.h"

namespace engine {
class MenuItem;
class Ref;
}  // namespace engine

// The radio menu: one item at a time shows its selected (pressed) look. A choice plays the click
// sound and calls the handler with the chosen item as sender; choosing the selected item again
// does both again.
//
//   GroupMenu* bar = GroupMenu::create([this](engine::Ref* sender) { ... });
//   bar->addChoice(MenuItemImage::create("image/main/menu_1.png", "image/main/menu_1_on.png"), 1);
//   bar->renderSelectAnimation(1);
class GroupMenu : public engine::Menu {
public:
    using Handler = std::function<void(engine::Ref* sender)>;

    static constexpr const char* kClickSound = "sound/effect/click.mp3";

    // Null on failure. handler may be empty.
    static GroupMenu* create(Handler handler);
    // A member function of target as handler; nothing is called once target is gone.
    template <class T, class C>
    static GroupMenu* create(T* target, void (C::*selector)(engine::Ref*)) {
        static_assert(std::is_base_of_v<C, T>, "the selector must be a member of the target");
        return create([weak = engine::WeakRef<T>(target), selector](engine::Ref* sender) {
            if (T* alive = weak.get()) (alive->*selector)(sender);
        });
    }

    // Adds item to the menu with the tag, its callback choosing it through toggleMenuCallback.
    // The caller places it.
    void addChoice(engine::MenuItem* item, int tag);

    // A choice by touch: shows the item with the sender's tag as selected and every other
    // enabled item as not (a disabled item keeps its look); then, unless the sender is disabled,
    // the click sound and the handler; the sender becomes the selected item.
    void toggleMenuCallback(engine::Ref* sender);
    // Shows the item with the tag as selected, every other enabled item as not, calling nothing;
    // a tag no item has unselects every enabled item and keeps the selected item.
    void renderSelectAnimation(int tag);

    // The item chosen or shown last, while it is still one of the menu's items; else null.
    engine::MenuItem* getSelectedItem() const;

protected:
    GroupMenu() = default;

private:
    bool initWithHandler(Handler handler);
    void showSelected(int tag);

    Handler m_handler;
    // Not retained: it is one of the menu's children.
    engine::WeakRef<engine::MenuItem> m_selectedItem;
};
