#include "engine/TouchListener.h"

namespace engine {

TouchListener* TouchListener::create() {
    return autoreleaseIfInitialized(new TouchListener, true);
}

TouchListener* TouchListener::createBlocking() {
    TouchListener* listener = create();
    listener->onTouchBegan = [](const Touch&) { return true; };
    listener->setSwallowTouches(true);
    return listener;
}

}  // namespace engine
