/*
 * Finds nodes by walking a tree and testing each node, and decides whether a node can be seen. The
 * searches in draw order share collect(), which takes the test as a function; the one in dump
 * order recurses by itself and cuts off hidden branches. A null root gives an empty result.
 */
#include "engine/headless/NodeFinder.h"

#include "engine/Label.h"

namespace engine::headless {

namespace {

std::vector<Node*> collect(const Node* root, const std::function<bool(const Node*)>& matches) {
    std::vector<Node*> found;
    if (!root) return found;
    root->visitInDrawOrder(
        [&](Node* node) {
            if (matches(node)) found.push_back(node);
        },
        false);
    return found;
}

// Returning at a hidden node drops its whole subtree. A label that fails isShown(), for example
// because it is clipped, still has its children searched.
void collectInDumpOrder(const Node* node, const std::string& text, std::vector<Node*>& found) {
    if (!node->isVisible()) return;
    if (dynamic_cast<const Label*>(node) && NodeFinder::textOf(node) == text &&
        NodeFinder::isShown(node)) {
        found.push_back(const_cast<Node*>(node));
    }
    for (const auto& child : node->getChildren()) collectInDumpOrder(child.get(), text, found);
}

}  // namespace

std::vector<Node*> NodeFinder::shownByTextInDumpOrder(const Node* root, const std::string& text) {
    std::vector<Node*> found;
    if (root) collectInDumpOrder(root, text, found);
    return found;
}

std::string NodeFinder::textOf(const Node* node) {
    auto* label = dynamic_cast<const Label*>(node);
    return label ? label->getString() : std::string();
}

std::vector<Node*> NodeFinder::byText(const Node* root, const std::string& text) {
    // The label test is needed beside the text: textOf() gives an empty string for other nodes, so
    // a search for empty text would otherwise match them all.
    return collect(root, [&](const Node* node) {
        return dynamic_cast<const Label*>(node) && textOf(node) == text;
    });
}

std::vector<Node*> NodeFinder::byTag(const Node* root, int tag) {
    return collect(root, [&](const Node* node) { return node->getTag() == tag; });
}

std::vector<Node*> NodeFinder::byName(const Node* root, const std::string& name) {
    return collect(root, [&](const Node* node) { return node->getName() == name; });
}

bool NodeFinder::isShown(const Node* node) {
    if (!node || !node->isVisibleInTree() || !node->isRunning()) return false;
    const Vec2 centre = centreOf(node);
    // Starts at the parent, as a node's own clipping affects its children and not itself. The
    // window point is converted into each ancestor's space, where its clipping rectangle is given.
    // Since the centre alone decides, a label with 60 of its 100 points of width inside counts as
    // shown, and one with 40 does not.
    for (const Node* ancestor = node->getParent(); ancestor; ancestor = ancestor->getParent()) {
        if (ancestor->isClippingChildren() &&
            !ancestor->getClippingRect().containsPoint(ancestor->convertToNodeSpace(centre)))
            return false;
    }
    return true;
}

Vec2 NodeFinder::centreOf(const Node* node) {
    const Size size = node->getContentSize();
    // The middle is taken in the node's own space and then converted: a size of 60 by 30 gives
    // (30,15) before conversion.
    return node->convertToWorldSpace(Vec2(size.width * 0.5f, size.height * 0.5f));
}

std::vector<std::string> NodeFinder::shownTexts(const Node* root) {
    std::vector<std::string> texts;
    for (Node* node : collect(root, [](const Node* n) { return dynamic_cast<const Label*>(n); }))
        if (isShown(node) && !textOf(node).empty()) texts.push_back(textOf(node));
    return texts;
}

}  // namespace engine::headless
