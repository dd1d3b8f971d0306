/*
 * Builds the sprites of a menu item from file names or pictures and hands them to the sprite-based
 * item, which owns and switches them. The sprites are made before anything is attached, so a
 * failed load ends initialisation with no image added. The setters follow the same order: load
 * first, then replace.
 */
#include "engine/MenuItemImage.h"

#include "engine/SharedName.h"
#include "engine/Sprite.h"

namespace engine {

MenuItemImage* MenuItemImage::create(const std::string& normalFile, const std::string& selectedFile,
                                     Callback callback) {
    return create(normalFile, selectedFile, SharedName::empty(), std::move(callback));
}

MenuItemImage* MenuItemImage::create(const std::string& normalFile, const std::string& selectedFile,
                                     const std::string& disabledFile, Callback callback) {
    auto* item = new MenuItemImage;
    return autoreleaseIfInitialized(
        item, item->initWithFiles(normalFile, selectedFile, disabledFile, std::move(callback)));
}

MenuItemImage* MenuItemImage::create(const Picture& normal, const Picture* selected,
                                     Callback callback) {
    auto* item = new MenuItemImage;
    return autoreleaseIfInitialized(item,
                                    item->initWithPictures(normal, selected, std::move(callback)));
}

bool MenuItemImage::initWithPictures(const Picture& normal, const Picture* selected,
                                     Callback callback) {
    Sprite* normalSprite = Sprite::create(normal);
    Sprite* selectedSprite = selected ? Sprite::create(*selected) : nullptr;
    // A missing selected picture is allowed, but one that was given and yields no sprite fails the
    // whole item.
    if (!normalSprite || (selected && !selectedSprite)) return false;
    return initWithNodes(normalSprite, selectedSprite, nullptr, std::move(callback));
}

bool MenuItemImage::initWithFiles(const std::string& normalFile, const std::string& selectedFile,
                                  const std::string& disabledFile, Callback callback) {
    Sprite* normal = Sprite::create(normalFile);
    // An empty name skips loading, so a null sprite here can mean either "not wanted" or "failed";
    // the check below tells them apart by looking at the name again.
    Sprite* selected = selectedFile.empty() ? nullptr : Sprite::create(selectedFile);
    Sprite* disabled = disabledFile.empty() ? nullptr : Sprite::create(disabledFile);
    // With a normal and a selected name but an empty disabled one, a null disabled sprite passes,
    // while a null selected sprite makes the item fail.
    if (!normal || (!selectedFile.empty() && !selected) || (!disabledFile.empty() && !disabled))
        return false;
    return initWithNodes(normal, selected, disabled, std::move(callback));
}

bool MenuItemImage::setNormalImageFile(const std::string& file) {
    Sprite* sprite = Sprite::create(file);
    // Returning before the setter leaves the current image attached and on show.
    if (!sprite) return false;
    setNormalImage(sprite);
    return true;
}

bool MenuItemImage::setSelectedImageFile(const std::string& file) {
    Sprite* sprite = Sprite::create(file);
    if (!sprite) return false;
    setSelectedImage(sprite);
    return true;
}

bool MenuItemImage::setDisabledImageFile(const std::string& file) {
    // An empty name is not treated as "no image" here, unlike in initWithFiles();
    // setDisabledImage() with null clears the image.
    Sprite* sprite = Sprite::create(file);
    if (!sprite) return false;
    setDisabledImage(sprite);
    return true;
}

// The image sprites are children and show their files themselves.
NodeDescription MenuItemImage::describe() const {
    return {"MenuItemImage", ""};
}

}  // namespace engine
