/*
 * Keeps up to three image nodes as children and shows one of them according to the enabled and
 * selected state. Image changes go through replaceImage(), and state changes go to the base class
 * first; both then end in updateImagesVisibility(), which works out the choice afresh.
 */
#include "engine/MenuItemSprite.h"

#include "engine/SceneWarning.h"

namespace engine {

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Callback callback) {
    return create(normal, selected, nullptr, std::move(callback));
}

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Node* disabled,
                                       Callback callback) {
    auto* item = new MenuItemSprite;
    return autoreleaseIfInitialized(
        item, item->initWithNodes(normal, selected, disabled, std::move(callback)));
}

bool MenuItemSprite::initWithNodes(Node* normal, Node* selected, Node* disabled,
                                   Callback callback) {
    if (!normal) return false;
    // The base is initialised before any image is added as a child.
    if (!initWithCallback(std::move(callback))) return false;
    // The three images first, then the size and the look once.
    replaceImage(m_normal, normal);
    if (!m_normal) return false;  // refused: it belongs to another node
    replaceImage(m_selectedImage, selected);
    replaceImage(m_disabled, disabled);
    setContentSize(m_normal->getContentSize());
    updateImagesVisibility();
    return true;
}

void MenuItemSprite::replaceImage(RefPtr<Node>& slot, Node* image) {
    // Setting the same image again must stop here, since the parent check below would refuse it
    // with a warning.
    if (slot == image) return;
    // Checked before the slot is touched, so a refusal keeps the old image. One node passed for
    // two looks is refused the second time, because the first slot has already made it a child.
    if (image && image->getParent()) {
        sceneWarning("MenuItemSprite: the image already has a parent");
        return;
    }
    if (slot) removeChild(slot.get(), true);
    slot = image;
    if (!image) return;
    image->setAnchorPoint(Vec2(0.0f, 0.0f));
    image->setPosition(Vec2(0.0f, 0.0f));
    addChild(image);
}

void MenuItemSprite::setNormalImage(Node* image) {
    if (!image) {
        sceneWarning("MenuItemSprite: a null normal image is refused");
        return;
    }
    replaceImage(m_normal, image);
    // Read from the slot, not from the argument: after a refusal the slot still holds the old
    // image.
    setContentSize(m_normal->getContentSize());
    updateImagesVisibility();
}

void MenuItemSprite::setSelectedImage(Node* image) {
    replaceImage(m_selectedImage, image);
    updateImagesVisibility();
}

void MenuItemSprite::setDisabledImage(Node* image) {
    replaceImage(m_disabled, image);
    updateImagesVisibility();
}

void MenuItemSprite::selected() {
    // The flag must change first, because the choice of image reads it.
    MenuItem::selected();
    updateImagesVisibility();
}

void MenuItemSprite::unselected() {
    MenuItem::unselected();
    updateImagesVisibility();
}

void MenuItemSprite::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    updateImagesVisibility();
}

// Disabled outranks selected: an item both disabled and selected shows its disabled image, or the
// normal one when it has none, but not the selected one.
void MenuItemSprite::updateImagesVisibility() {
    Node* shown = m_normal.get();
    if (!isEnabled() && m_disabled)
        shown = m_disabled.get();
    else if (isEnabled() && isSelected() && m_selectedImage)
        shown = m_selectedImage.get();
    for (Node* image : {m_normal.get(), m_selectedImage.get(), m_disabled.get()})
        if (image) image->setVisible(image == shown);
}

NodeDescription MenuItemSprite::describe() const {
    return {"MenuItemSprite", ""};
}

}  // namespace engine
