#pragma once

#include <functional>

#include "army/UnitCombineLayer.h"

// The Fusion tab of the units screen: the combine screen for the oil-priced units of type 5,
// paid with oil or cash, with its own texts and slot pictures (CombineKind::fusion). The request
// is the combine's.
class UnitFusionLayer : public UnitCombineLayer {
public:
    // The flag is not read; callback is held for the life of the screen and never called.
    static UnitFusionLayer* create(bool flag, std::function<void(engine::Ref*)> callback);

protected:
    UnitFusionLayer() = default;
};
