/*
 * Stores nodes by name and finds them again, building numbered names in a stack buffer.
 */
#include "ui/NamedNodes.h"

#include <algorithm>
#include <charconv>

void NamedNodes::insert(const std::string& name, engine::Node* node) {
    m_nodes[name] = node;
}

engine::Node* NamedNodes::find(std::string_view name) const {
    const auto found = m_nodes.find(name);
    return found == m_nodes.end() ? nullptr : found->second.get();
}

engine::Node* NamedNodes::find(std::string_view prefix, int id) const {
    char name[96];
    constexpr size_t kIdRoom = 12;  // a sign and ten digits
    // The prefix is cut to 84 characters, which leaves room for any int, at most 11 characters, so
    // to_chars cannot run out of space.
    const size_t length = std::min(prefix.size(), sizeof name - kIdRoom);
    std::copy_n(prefix.data(), length, name);
    const char* end = std::to_chars(name + length, name + sizeof name, id).ptr;
    return find(std::string_view(name, static_cast<size_t>(end - name)));
}
