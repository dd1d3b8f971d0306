#pragma once

// One kind of unit a mission lacks: how many of the unit the player must still buy (1 or more).
struct BuyInfo {
    int unitType;
    int unitId;
    int count;
};
