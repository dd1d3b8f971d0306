#include "engine/Layer.h"

#include "engine/Director.h"

namespace engine {

Layer* Layer::create() {
    auto* layer = new Layer;
    return autoreleaseIfInitialized(layer, layer->init());
}

bool Layer::init() {
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setContentSize(Director::getInstance()->getWindowSize());
    return true;
}

NodeDescription Layer::describe() const {
    return {"Layer", ""};
}

}  // namespace engine
