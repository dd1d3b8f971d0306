/*
 * Sets up a container node in two steps: init picks the window's size and initWithSize applies it,
 * so a subclass can pass another size.
 */
#include "engine/Layer.h"

#include "engine/Director.h"

namespace engine {

Layer* Layer::create() {
    auto* layer = new Layer;
    return autoreleaseIfInitialized(layer, layer->init());
}

bool Layer::init() {
    return initWithSize(Director::getInstance()->getWindowSize());
}

bool Layer::initWithSize(Size size) {
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setContentSize(size);
    return true;
}

NodeDescription Layer::describe() const {
    return {"Layer", ""};
}

}  // namespace engine
