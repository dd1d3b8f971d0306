/*
 * Builds a layer whose fill is kept as the node's own colour and opacity, with every initializer
 * ending in the overload that takes a size.
 */
#include "engine/LayerColor.h"

#include <cstdio>

#include "engine/Director.h"

namespace engine {

LayerColor* LayerColor::create(Color4B color) {
    auto* layer = new LayerColor;
    return autoreleaseIfInitialized(layer, layer->initWithColor(color));
}

LayerColor* LayerColor::create(Color4B color, float width, float height) {
    auto* layer = new LayerColor;
    return autoreleaseIfInitialized(layer, layer->initWithColor(color, width, height));
}

bool LayerColor::init() {
    return initWithColor(Color4B(0, 0, 0, 0));
}

bool LayerColor::initWithColor(Color4B color) {
    Size window = Director::getInstance()->getWindowSize();
    // This overload is virtual, so a subclass that overrides it also handles window-sized creation
    // and init.
    return initWithColor(color, window.width, window.height);
}

bool LayerColor::initWithColor(Color4B color, float width, float height) {
    if (!initWithSize(Size(width, height))) return false;
    setColor(color.rgb());
    setOpacity(color.a);
    return true;
}

NodeDescription LayerColor::describe() const {
    Color4B c = getFillColor();
    // With channels up to 255 the longest text is 21 characters and a terminator, which fits.
    char text[32];
    std::snprintf(text, sizeof text, "rgba(%d,%d,%d,%d)", c.r, c.g, c.b, c.a);
    return {"LayerColor", text};
}

}  // namespace engine
