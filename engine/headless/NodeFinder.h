#pragma once

#include <string>
#include <vector>

#include "engine/Node.h"

namespace engine::headless {

// Searches a tree in draw order (bottom first). Searches by tag, name and type include hidden
// nodes; isShown() tells whether a player could see and touch a node.
class NodeFinder {
public:
    // The text a node shows: a label's text; empty for every other kind.
    static std::string textOf(const Node* node);

    // Labels (button titles and texts on menu items are labels) whose text is exactly text.
    static std::vector<Node*> byText(const Node* root, const std::string& text);
    static std::vector<Node*> byTag(const Node* root, int tag);
    static std::vector<Node*> byName(const Node* root, const std::string& name);
    template <class T>
    static std::vector<T*> byType(const Node* root) {
        std::vector<T*> found;
        if (!root) return found;
        root->visitInDrawOrder(
            [&](Node* node) {
                if (auto* typed = dynamic_cast<T*>(node)) found.push_back(typed);
            },
            false);
        return found;
    }

    // The shown labels whose text is exactly text, in the scene dump's order (each node before
    // its children, children in their order).
    static std::vector<Node*> shownByTextInDumpOrder(const Node* root, const std::string& text);

    // Visible with every ancestor, and its centre inside every clipping ancestor's rectangle.
    static bool isShown(const Node* node);
    // The centre of the node's content rectangle, in window points.
    static Vec2 centreOf(const Node* node);
    // Every text shown under root, in draw order (for error messages).
    static std::vector<std::string> shownTexts(const Node* root);
};

}  // namespace engine::headless
