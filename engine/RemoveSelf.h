#pragma once

#include "engine/ActionInstant.h"

namespace engine {

// Removes the target from its parent at the end of the current step: the instant steps after it
// in the same sequence still run, then (with cleanup, the default) the node's actions end.
class RemoveSelf : public ActionInstant {
public:
    static RemoveSelf* create(bool cleanup = true);

protected:
    void execute() override;

private:
    explicit RemoveSelf(bool cleanup) : m_cleanup(cleanup) {}
    bool m_cleanup = true;
};

}  // namespace engine
