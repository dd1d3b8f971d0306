#pragma once

#include <concepts>
#include <functional>
#include <type_traits>
#include <utility>

#include "engine/Node.h"
#include "engine/WeakRef.h"

namespace detail {

// Whether a callback bound to `node` may still run: the node lives and, when it was in the
// running scene at binding time, it still is (a screen removed by a page change is left out even
// while something else keeps it alive).
template <class T>
class AliveGuard {
public:
    explicit AliveGuard(T* node) : m_node(node) {
        if constexpr (std::is_base_of_v<engine::Node, T>) m_wasRunning = node && node->isRunning();
    }
    T* get() const {
        T* node = m_node.get();
        if constexpr (std::is_base_of_v<engine::Node, T>) {
            if (node && m_wasRunning && !node->isRunning()) return nullptr;
        }
        return node;
    }

private:
    engine::WeakRef<T> m_node;
    bool m_wasRunning = false;
};

}  // namespace detail

// A callback that calls node->method(args) only while the node is alive (see AliveGuard): the
// completion of a request sent by a screen that is gone by the time the answer arrives does
// nothing. Converts to GameData::ResultCallback or GameData::DataCallback by the method's type.
//   GameData::getInstance()->getBankDo(amount, bindAlive(this, &BankLayer::responseBank));
template <class T, class C, class... Args>
std::function<void(Args...)> bindAlive(T* node, void (C::*method)(Args...)) {
    static_assert(std::is_base_of_v<C, T>, "bind a member function of the node's class");
    return [guard = detail::AliveGuard<T>(node), method](Args... args) {
        if (T* alive = guard.get()) (alive->*method)(std::forward<Args>(args)...);
    };
}

// The same for any callable, for a lambda that uses the node:
//   bindAlive(this, [this](bool ok) { ... })
template <class T, class F>
auto bindAlive(T* node, F function) requires(!std::is_member_function_pointer_v<F>) {
    // Constrained, so that an overload set taking callbacks of several shapes picks the one the
    // function can take.
    return [ guard = detail::AliveGuard<T>(node), function = std::move(function) ](
        auto&&... args) requires std::invocable<const F&, decltype(args)...> {
        if (guard.get()) function(std::forward<decltype(args)>(args)...);
    };
}
