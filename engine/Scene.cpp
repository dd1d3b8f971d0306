/*
 * Builds a scene that takes its size from the Director once, in init, so the window size must be
 * known before create.
 */
#include "engine/Scene.h"

#include "engine/Director.h"

namespace engine {

Scene* Scene::create() {
    auto* scene = new Scene;
    return autoreleaseIfInitialized(scene, scene->init());
}

bool Scene::init() {
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setContentSize(Director::getInstance()->getWindowSize());
    return true;
}

NodeDescription Scene::describe() const {
    return {"Scene", ""};
}

}  // namespace engine
