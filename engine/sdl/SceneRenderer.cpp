/*
 * Draws a scene graph depth first onto an SDL renderer. render() clears the target and hands the
 * scene to drawTree(), which multiplies transforms and narrows the clip on the way down, skips
 * subtrees that cannot show, and calls drawNode() for nodes within the clip. drawNode() picks the
 * painter by the node's type. The clip is state of the one shared painter, so drawTree() sets it
 * back before it returns.
 */
#include "engine/sdl/SceneRenderer.h"

#include <cmath>

#include "engine/EditBox.h"
#include "engine/Label.h"
#include "engine/LayerColor.h"
#include "engine/ProgressTimer.h"
#include "engine/Scale9Sprite.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/TransitionFade.h"

namespace engine::sdl {

namespace {

// Grows to whole pixels so that no partly covered pixel is cut off: 10.2 to 20.1 becomes 10 to 21,
// where snappedBoundsOf() would give 10 to 20.
SDL_Rect roundedOut(const SDL_FRect& box) {
    const int x0 = static_cast<int>(std::floor(box.x));
    const int y0 = static_cast<int>(std::floor(box.y));
    const int x1 = static_cast<int>(std::ceil(box.x + box.w));
    const int y1 = static_cast<int>(std::ceil(box.y + box.h));
    return {x0, y0, x1 - x0, y1 - y0};
}

SDL_Rect intersection(const SDL_Rect& a, const SDL_Rect& b) {
    SDL_Rect both{0, 0, 0, 0};
    // Without overlap, whatever SDL left in the result is dropped; all zeros stand for empty.
    if (!SDL_IntersectRect(&a, &b, &both)) return {0, 0, 0, 0};
    return both;
}

bool isEmpty(const SDL_Rect& r) {
    return r.w <= 0 || r.h <= 0;
}

}  // namespace

SceneRenderer::SceneRenderer(SDL_Renderer* renderer, Size windowPoints, float pixelsPerPoint)
    : m_painter(renderer, pixelsPerPoint, windowPoints.height),
      m_labels(m_painter),
      m_images(m_painter, m_labels),
      m_windowPoints(windowPoints),
      m_viewport{0, 0, static_cast<int>(std::lround(windowPoints.width * pixelsPerPoint)),
                 static_cast<int>(std::lround(windowPoints.height * pixelsPerPoint))} {}

void SceneRenderer::render(const Scene* scene) {
    SDL_Renderer* renderer = m_painter.renderer();
    m_painter.setClip(std::nullopt);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer, m_background.r, m_background.g, m_background.b, 255);
    SDL_RenderClear(renderer);
    if (scene) {
        const AffineTransform root = m_painter.toPixels(AffineTransform::identity());
        if (const auto* fade = dynamic_cast<const TransitionFade*>(scene)) {
            // The fade's own child is its colour, drawn over the scene it shows now.
            if (const Scene* shown = fade->getVisibleScene()) drawTree(*shown, root, std::nullopt);
            drawTree(*fade, root, std::nullopt);
        } else {
            drawTree(*scene, root, std::nullopt);
        }
    }
    m_painter.setClip(std::nullopt);
    m_labels.endFrame();
    m_images.endFrame();
}

SceneRenderer::Clip SceneRenderer::clipFor(const Node& node, const AffineTransform& toPixels,
                                           const Clip& outer) const {
    if (!node.isClippingChildren()) return outer;
    const SDL_Rect own = roundedOut(PixelPainter::boundsOf(toPixels, node.getClippingRect()));
    // Clips only shrink on the way down: own 0 to 100 within outer 50 to 150 leaves 50 to 100.
    // Without an outer clip the window is the limit.
    return intersection(own, outer ? *outer : m_viewport);
}

bool SceneRenderer::isOutside(const Rect& local, const AffineTransform& toPixels,
                              const Clip& clip) const {
    const SDL_Rect box = roundedOut(PixelPainter::boundsOf(toPixels, local));
    return isEmpty(intersection(box, clip ? *clip : m_viewport));
}

void SceneRenderer::drawTree(const Node& node, const AffineTransform& parentToPixels,
                             const Clip& clip) {
    if (!node.isVisible()) return;
    const AffineTransform toPixels = parentToPixels * node.getNodeToParentTransform();
    // A subtree wholly outside the clip, such as a row scrolled out of view, costs this one test.
    if (isOutside(node.getSubtreeBounds(), toPixels, clip)) return;
    const Clip inner = clipFor(node, toPixels, clip);
    // No clip leaves the children unrestricted; a clip with no area means none of them can show.
    const bool childrenShown = !inner || !isEmpty(*inner);
    const auto& children = node.getChildren();
    size_t i = 0;
    if (childrenShown) m_painter.setClip(inner);
    // Children must be sorted by local z-order, since this loop stops at the first that is not
    // negative and the later loop goes on from i. Orders -2, -1, 0, 3 put two children beneath the
    // node and two on top.
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i)
        if (childrenShown) drawTree(*children[i], toPixels, inner);
    // The node itself is limited by its parents' clip, not by the one it sets for its children.
    m_painter.setClip(clip);
    if (!isOutside(Rect(Vec2(), node.getContentSize()), toPixels, clip)) drawNode(node, toPixels);
    if (!childrenShown) return;
    m_painter.setClip(inner);
    for (; i < children.size(); ++i) drawTree(*children[i], toPixels, inner);
    // The caller goes on with its next child and relies on finding its clip unchanged.
    m_painter.setClip(clip);
}

// Kinds without a branch draw nothing of their own; drawTree() still draws their children.
void SceneRenderer::drawNode(const Node& node, const AffineTransform& toPixels) {
    if (const auto* label = dynamic_cast<const Label*>(&node)) {
        m_labels.draw(*label, toPixels);
        const auto* box = dynamic_cast<const EditBox*>(label->getParent());
        // The caret goes with the label holding the box's text, not with another label under the
        // box.
        if (box && box->isEditing() && box->getTextLabel() == label)
            m_labels.drawCaret(*box, *label, toPixels);
    } else if (const auto* sprite = dynamic_cast<const Sprite*>(&node)) {
        m_images.drawSprite(*sprite, toPixels);
    } else if (const auto* nine = dynamic_cast<const Scale9Sprite*>(&node)) {
        m_images.drawScale9(*nine, toPixels);
    } else if (const auto* bar = dynamic_cast<const ProgressTimer*>(&node)) {
        m_images.drawProgress(*bar, toPixels);
    } else if (const auto* layer = dynamic_cast<const LayerColor*>(&node)) {
        const Color4B fill(layer->getDisplayedColor(), layer->getDisplayedOpacity());
        m_painter.fill(toPixels, Rect(Vec2(), layer->getContentSize()),
                       {fill.r, fill.g, fill.b, fill.a});
    }
}

}  // namespace engine::sdl
