/*
 * Builds sprites from a file name, a looked-up picture or nothing, and keeps image name, texture
 * rectangle and content size in step. The textured creates run init() first and then a setTexture
 * overload, which ends in setTextureRect. A failed step returns false up the chain to create.
 */
#include "engine/Sprite.h"

#include "engine/ImageSource.h"

namespace engine {

Sprite* Sprite::create(const std::string& file) {
    auto* sprite = new Sprite;
    return autoreleaseIfInitialized(sprite, sprite->initWithFile(file));
}

Sprite* Sprite::create(const std::string& file, const Rect& rect) {
    auto* sprite = new Sprite;
    return autoreleaseIfInitialized(sprite, sprite->initWithFile(file, rect));
}

Sprite* Sprite::create() {
    auto* sprite = new Sprite;
    return autoreleaseIfInitialized(sprite, sprite->init());
}

bool Sprite::init() {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    return true;
}

bool Sprite::initWithFile(const std::string& file) {
    if (!init()) return false;
    return setTexture(file);
}

bool Sprite::initWithFile(const std::string& file, const Rect& rect) {
    if (!initWithFile(file)) return false;
    // Replaces the full-image rectangle that setTexture has just set, so the content size becomes
    // that of rect.
    setTextureRect(rect);
    return true;
}

bool Sprite::setTexture(const std::string& file) {
    // The size is looked up before any member changes, so a failure keeps the old image.
    std::optional<Size> size = ImageSource::instance().imageSize(file);
    if (!size) return false;
    m_file = &SharedName::of(file);
    setTextureRect(Rect(Vec2(), *size));
    return true;
}

Sprite* Sprite::create(const Picture& picture) {
    auto* sprite = new Sprite;
    return autoreleaseIfInitialized(sprite, sprite->initWithPicture(picture));
}

bool Sprite::initWithPicture(const Picture& picture) {
    if (!init()) return false;
    return setTexture(picture);
}

bool Sprite::setTexture(const Picture& picture) {
    // A picture that is no longer current is looked up again by name, and its stored size is not
    // used.
    if (!picture.isCurrent()) return setTexture(picture.file());
    if (!picture.size()) return false;
    m_file = &picture.file();
    setTextureRect(Rect(Vec2(), *picture.size()));
    return true;
}

void Sprite::setTextureRect(const Rect& rect) {
    m_textureRect = rect;
    setContentSize(rect.size);
}

NodeDescription Sprite::describe() const {
    return {"Sprite", *m_file};
}

}  // namespace engine
