/*
 * Keeps one menu item in its selected look and passes choices on to a handler. addChoice routes an
 * item's callback to toggleMenuCallback, which shares showSelected with renderSelectAnimation; the
 * tag links a choice to the item shown. The selected item is held weakly and checked when it is
 * asked for.
 */
#include "ui/GroupMenu.h"

#include "core/BindAlive.h"
#include "core/GameData.h"
#include "engine/Log.h"
#include "engine/MenuItem.h"

GroupMenu* GroupMenu::create(Handler handler) {
    auto* menu = new GroupMenu;
    return engine::autoreleaseIfInitialized(menu, menu->initWithHandler(std::move(handler)));
}

bool GroupMenu::initWithHandler(Handler handler) {
    if (!Menu::init()) return false;
    m_handler = std::move(handler);
    return true;
}

void GroupMenu::addChoice(engine::MenuItem* item, int tag) {
    if (!item) {
        engine::Log::print("GroupMenu: a null item is refused");
        return;
    }
    item->setTag(tag);
    item->setCallback(bindAlive(this, &GroupMenu::toggleMenuCallback));
    addChild(item);
}

void GroupMenu::toggleMenuCallback(engine::Ref* sender) {
    engine::Log::print("GroupMenu click");
    auto* chosen = dynamic_cast<engine::MenuItem*>(sender);
    if (!chosen) return;
    engine::RefPtr<GroupMenu> keep(this);
    // The handler may remove the item from the menu, and chosen is still used after it returns.
    engine::RefPtr<engine::MenuItem> keepChosen(chosen);
    showSelected(chosen->getTag());
    // A disabled sender has already been shown and recorded as selected by this point; it only
    // gets no sound and no handler call.
    if (!chosen->isEnabled()) return;
    GameData::playEffect(kClickSound);
    if (m_handler) {
        Handler handler = m_handler;  // the handler may replace the menu's own
        handler(sender);
    }
    // Recorded again after the handler, so the chosen item stands even if the handler showed
    // another one.
    m_selectedItem = chosen;
}

void GroupMenu::renderSelectAnimation(int tag) {
    showSelected(tag);
}

void GroupMenu::showSelected(int tag) {
    // A snapshot: the looks change no child list, but an item's own code might.
    const engine::Node::Children children = getChildren();
    for (const auto& child : children) {
        auto* item = dynamic_cast<engine::MenuItem*>(child.get());
        if (!item) continue;
        if (item->getTag() == tag) {
            item->selected();
            m_selectedItem = item;
        } else if (item->isEnabled()) {
            item->unselected();
        }
    }
}

engine::MenuItem* GroupMenu::getSelectedItem() const {
    engine::MenuItem* item = m_selectedItem.get();
    // An item that was removed but is still alive elsewhere fails the parent test.
    return item && item->getParent() == this ? item : nullptr;
}
