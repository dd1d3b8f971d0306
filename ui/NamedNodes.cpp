#include "ui/NamedNodes.h"

void NamedNodes::insert(const std::string& name, engine::Node* node) {
    m_nodes[name] = node;
}

engine::Node* NamedNodes::find(std::string_view name) const {
    const auto found = m_nodes.find(name);
    return found == m_nodes.end() ? nullptr : found->second.get();
}
