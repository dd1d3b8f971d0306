/*
 * Builds the combine screen with the fusion's kind; the rest of its behaviour is inherited from
 * UnitCombineLayer.
 */
#include "army/UnitFusionLayer.h"

#include "army/CombineKind.h"

UnitFusionLayer* UnitFusionLayer::create(bool /*flag*/,
                                         std::function<void(engine::Ref*)> callback) {
    auto* screen = new UnitFusionLayer;
    return engine::autoreleaseIfInitialized(
        screen, screen->initScreen(CombineKind::fusion(), std::move(callback)));
}
