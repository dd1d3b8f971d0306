#pragma once

#include <functional>

#include "engine/ActionInstant.h"

namespace engine {

// Calls a function. The target is kept alive while it runs.
class CallBack : public ActionInstant {
public:
    static CallBack* create(std::function<void()> function);
    // The function receives the target.
    static CallBack* create(std::function<void(Node*)> function);

protected:
    void execute() override;

private:
    explicit CallBack(std::function<void(Node*)> function) : m_function(std::move(function)) {}
    std::function<void(Node*)> m_function;
};

}  // namespace engine
