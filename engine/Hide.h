#pragma once

#include "engine/ActionInstant.h"

namespace engine {

// Hides the target.
class Hide : public ActionInstant {
public:
    static Hide* create();

protected:
    void execute() override;
};

}  // namespace engine
