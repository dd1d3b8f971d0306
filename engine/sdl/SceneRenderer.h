#pragma once

#include <SDL2/SDL.h>

#include <optional>

#include "engine/AffineTransform.h"
#include "engine/Color3B.h"
#include "engine/Size.h"
#include "engine/sdl/ImagePainter.h"
#include "engine/sdl/LabelPainter.h"
#include "engine/sdl/PixelPainter.h"

namespace engine {
class Node;
class Scene;
}  // namespace engine

namespace engine::sdl {

// Draws a scene onto an SDL renderer, a window's or an offscreen surface's. It walks the tree
// in the scene graph's draw order (negative-z children, the node, then the others; hidden
// subtrees skipped: the order of Node::visitInDrawOrder) carrying each node's transform and
// the clip rectangle of the clipping nodes above it, skips every subtree that lies wholly outside
// that clip (Node::getSubtreeBounds), and draws the node kinds that have a look:
// colour layers, sprites, nine-slice sprites, progress bars, labels (with the caret of an edit
// box being typed into). Containers, menus, buttons and scroll views draw through their
// children; particle systems draw nothing. During a fade it draws the scene the fade shows,
// then its colour.
class SceneRenderer {
public:
    // windowPoints: the director's window; pixelsPerPoint: the target's pixels per point.
    SceneRenderer(SDL_Renderer* renderer, Size windowPoints, float pixelsPerPoint = 1.0f);

    // Clears to the background colour and draws the scene (nothing more when it is null). Does
    // not present.
    void render(const Scene* scene);

    void setBackgroundColor(Color3B color) { m_background = color; }
    const TextCache& textCache() const { return m_labels.textCache(); }

private:
    using Clip = std::optional<SDL_Rect>;

    void drawTree(const Node& node, const AffineTransform& parentToPixels, const Clip& clip);
    void drawNode(const Node& node, const AffineTransform& toPixels);
    Clip clipFor(const Node& node, const AffineTransform& toPixels, const Clip& outer) const;
    // Whether a rectangle in a node's coordinates misses the clip once drawn.
    bool isOutside(const Rect& local, const AffineTransform& toPixels, const Clip& clip) const;

    PixelPainter m_painter;
    LabelPainter m_labels;
    ImagePainter m_images;
    Size m_windowPoints;
    SDL_Rect m_viewport;
    Color3B m_background = Color3B::BLACK;
};

}  // namespace engine::sdl
