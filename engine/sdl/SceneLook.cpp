/*
 * Folds what it reads from a scene graph into one 64-bit number. of() walks the visible nodes from
 * the scene down, and addNode() feeds the fields common to all nodes, then those of the node's
 * kind, through the add() overloads into m_hash. Each step mixes into the running value, so the
 * order of the calls is part of the result.
 */
#include "engine/sdl/SceneLook.h"

#include <bit>

#include "engine/EditBox.h"
#include "engine/Label.h"
#include "engine/ProgressTimer.h"
#include "engine/Scale9Sprite.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/TransitionFade.h"

namespace engine::sdl {

namespace {

// Odd, so that multiplying modulo 2^64 keeps different values different.
constexpr uint64_t kPrime = 1099511628211ull;

}  // namespace

uint64_t SceneLook::of(const Scene* scene) {
    SceneLook look;
    if (!scene) return look.m_hash;
    // Same order as SceneRenderer::render(): the scene the fade shows, then the fade itself.
    if (const auto* fade = dynamic_cast<const TransitionFade*>(scene)) {
        if (const Scene* shown = fade->getVisibleScene()) look.addTree(*shown);
    }
    look.addTree(*scene);
    return look.m_hash;
}

void SceneLook::add(uint64_t value) {
    m_hash = (m_hash ^ value) * kPrime;
}

void SceneLook::add(float value) {
    // The bits count, not the value: 0.0 and -0.0 differ, which only leads to a needless redraw.
    add(static_cast<uint64_t>(std::bit_cast<uint32_t>(value)));
}

void SceneLook::add(std::string_view text) {
    // The length keeps neighbouring texts apart: without it "ab" then "c" would hash like "a" then
    // "bc".
    add(static_cast<uint64_t>(text.size()));
    for (char c : text) m_hash = (m_hash ^ static_cast<unsigned char>(c)) * kPrime;
}

void SceneLook::addTree(const Node& node) {
    // A hidden node adds nothing itself but is still included in its parent's child count.
    if (!node.isVisible()) return;
    addNode(node);
    const auto& children = node.getChildren();
    add(static_cast<uint64_t>(children.size()));
    for (const auto& child : children) addTree(*child);
    // Where a subtree ends, so that moving a node between parents changes the look.
    add(uint64_t{0x5eed});
}

void SceneLook::addNode(const Node& node) {
    // The address tells nodes apart, so swapping a node for an identical one at another address
    // changes the look too.
    add(static_cast<uint64_t>(reinterpret_cast<uintptr_t>(&node)));
    const AffineTransform transform = node.getNodeToParentTransform();
    for (float value : {transform.a, transform.b, transform.c, transform.d, transform.tx,
                        transform.ty, node.getContentSize().width, node.getContentSize().height})
        add(value);
    const Color3B color = node.getDisplayedColor();
    // One byte each, opacity lowest: red 255, green 128, blue 0 at opacity 255 make 0xff8000ff.
    add(static_cast<uint64_t>(color.r) << 24 | static_cast<uint64_t>(color.g) << 16 |
        static_cast<uint64_t>(color.b) << 8 | node.getDisplayedOpacity());
    if (node.isClippingChildren()) {
        const Rect clip = node.getClippingRect();
        for (float value : {clip.origin.x, clip.origin.y, clip.size.width, clip.size.height})
            add(value);
    }
    // A LayerColor needs no branch: its colour, opacity and size were added above.
    if (const auto* label = dynamic_cast<const Label*>(&node)) {
        add(label->getFontFile());
        for (float value : {label->getRenderedFontSize(), label->getLineSpacing()}) add(value);
        const Color4B outline = label->getOutlineColor();
        add(static_cast<uint64_t>(label->getOutlineWidth()) << 32 |
            static_cast<uint64_t>(outline.r) << 24 | static_cast<uint64_t>(outline.g) << 16 |
            static_cast<uint64_t>(outline.b) << 8 | outline.a);
        add(static_cast<uint64_t>(label->getHorizontalAlignment()) << 8 |
            static_cast<uint64_t>(label->getVerticalAlignment()));
        for (const std::string& line : label->getLines()) add(line);
        // The same test SceneRenderer::drawNode() makes before it draws a caret.
        if (const auto* box = dynamic_cast<const EditBox*>(label->getParent());
            box && box->isEditing() && box->getTextLabel() == label) {
            add(box->getText());
        }
    } else if (const auto* sprite = dynamic_cast<const Sprite*>(&node)) {
        add(sprite->getFile());
        const Rect& rect = sprite->getTextureRect();
        for (float value : {rect.origin.x, rect.origin.y, rect.size.width, rect.size.height})
            add(value);
        add(static_cast<uint64_t>(sprite->isFlippedX()) << 1 | sprite->isFlippedY());
    } else if (const auto* nine = dynamic_cast<const Scale9Sprite*>(&node)) {
        add(nine->getFile());
        for (const Rect& rect : {nine->getSourceRect(), nine->getCapInsets()})
            for (float value : {rect.origin.x, rect.origin.y, rect.size.width, rect.size.height})
                add(value);
    } else if (const auto* bar = dynamic_cast<const ProgressTimer*>(&node)) {
        const Rect shown = bar->getShownRect();
        for (float value : {shown.origin.x, shown.origin.y, shown.size.width, shown.size.height})
            add(value);
        // addNode(), not addTree(): the sprite counts even when hidden, and its children do not.
        if (const Sprite* barSprite = bar->getSprite()) addNode(*barSprite);
    }
}

}  // namespace engine::sdl
