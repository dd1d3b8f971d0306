/*
 * Sets up a nine-slice image's frame: which file, which part of it, which centre stretches, and
 * the starting content size. The file and picture paths both end in showImage, which fills in the
 * defaults for empty rectangles. No drawing happens here; the node only holds the values and hands
 * them out.
 */
#include "engine/Scale9Sprite.h"

#include "engine/ImageSource.h"

namespace engine {

Scale9Sprite* Scale9Sprite::create(const std::string& file, const Rect& sourceRect,
                                   const Rect& capInsets) {
    auto* sprite = new Scale9Sprite;
    return autoreleaseIfInitialized(sprite, sprite->initWithFile(file, sourceRect, capInsets));
}

Scale9Sprite* Scale9Sprite::create(const Picture& picture, const Rect& sourceRect,
                                   const Rect& capInsets) {
    auto* sprite = new Scale9Sprite;
    return autoreleaseIfInitialized(sprite,
                                    sprite->initWithPicture(picture, sourceRect, capInsets));
}

Scale9Sprite* Scale9Sprite::create() {
    auto* sprite = new Scale9Sprite;
    return autoreleaseIfInitialized(sprite, sprite->init());
}

bool Scale9Sprite::init() {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    return true;
}

bool Scale9Sprite::initWithFile(const std::string& file, const Rect& sourceRect,
                                const Rect& capInsets) {
    if (!init()) return false;
    std::optional<Size> size = ImageSource::instance().imageSize(file);
    if (!size) return false;
    showImage(SharedName::of(file), *size, sourceRect, capInsets);
    return true;
}

bool Scale9Sprite::initWithPicture(const Picture& picture, const Rect& sourceRect,
                                   const Rect& capInsets) {
    // An outdated picture's stored size can't be used, so the image is looked up again by name. A
    // current picture without a size fails instead.
    if (!picture.isCurrent()) return initWithFile(picture.file(), sourceRect, capInsets);
    if (!init() || !picture.size()) return false;
    showImage(picture.file(), *picture.size(), sourceRect, capInsets);
    return true;
}

void Scale9Sprite::showImage(const std::string& file, Size size, const Rect& sourceRect,
                             const Rect& capInsets) {
    // Only the address is kept, so the string must outlive the sprite; a temporary would leave
    // getFile and describe with a dangling pointer.
    m_file = &file;
    m_sourceRect = sourceRect.isEmpty() ? Rect(Vec2(), size) : sourceRect;
    const Size source = m_sourceRect.size;
    // The insets are relative to the source rectangle, not the image: a 90 x 60 source gives a 30
    // x 20 centre at (30, 20).
    m_capInsets = capInsets.isEmpty() ? Rect(source.width / 3.0f, source.height / 3.0f,
                                             source.width / 3.0f, source.height / 3.0f)
                                      : capInsets;
    setContentSize(source);
}

NodeDescription Scale9Sprite::describe() const {
    return {"Scale9Sprite", *m_file};
}

}  // namespace engine
