#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/Node.h"
#include "engine/RefPtr.h"

// Nodes of a list's rows by name ("btn_buy_3"), kept so that an answer or a timer finds a row's
// labels and buttons again without walking the tree. It holds a reference to every node it
// names; a node put under a name already held replaces the older one, which is released.
class NamedNodes {
public:
    void insert(const std::string& name, engine::Node* node);
    // The node of that name, or null; with a type, null too when it is of another kind.
    engine::Node* find(std::string_view name) const;
    template <class T>
    T* find(std::string_view name) const {
        return dynamic_cast<T*>(find(name));
    }
    // The node named prefix + id, found without making a string on the heap: for timers that
    // look rows up every second.
    engine::Node* find(std::string_view prefix, int id) const;
    template <class T>
    T* find(std::string_view prefix, int id) const {
        return dynamic_cast<T*>(find(prefix, id));
    }
    size_t size() const { return m_nodes.size(); }

    // name + id: "btn_buy_" and "3" give "btn_buy_3".
    static std::string nameOf(const char* prefix, const std::string& id) { return prefix + id; }
    static std::string nameOf(const char* prefix, int id) { return prefix + std::to_string(id); }

private:
    // Looked up by a view, so that a timer's every-second lookups build no string.
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view name) const {
            return std::hash<std::string_view>{}(name);
        }
    };
    std::unordered_map<std::string, engine::RefPtr<engine::Node>, NameHash, std::equal_to<>>
        m_nodes;
};
