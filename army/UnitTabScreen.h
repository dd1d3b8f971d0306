#pragma once

#include "ui/CommonLayer.h"

// A sub-screen of the units screen (the catalogue, combine, fusion): built once, kept while the
// units screen lives, and reloaded from the server each time its tab is shown.
class UnitTabScreen : public CommonLayer {
public:
    // unit/main behind the loading overlay; the answer rebuilds the sub-screen.
    virtual void requestUnitList() = 0;

protected:
    UnitTabScreen() = default;
};
