#pragma once

#include <SDL2/SDL.h>

#include <optional>

#include "engine/AffineTransform.h"
#include "engine/Rect.h"

namespace engine::sdl {

// Draws rectangles of node space onto a renderer's pixels. Transforms given to it map node
// points to pixels (toPixels() turns the scene graph's world transform, y up, into that); a
// transform without rotation or shear takes the renderer's fast rectangle paths, any other the
// triangle path.
class PixelPainter {
public:
    PixelPainter(SDL_Renderer* renderer, float pixelsPerPoint, float windowHeightPoints);

    SDL_Renderer* renderer() const { return m_renderer; }
    float pixelsPerPoint() const { return m_pixelsPerPoint; }
    // World points (origin bottom left, y up) to pixels (origin top left, y down), after t.
    AffineTransform toPixels(const AffineTransform& nodeToWorld) const;

    // The pixel box of a node rectangle, whatever the rotation.
    static SDL_FRect boundsOf(const AffineTransform& toPixels, const Rect& local);
    // The same box on whole pixels, edges rounded (so rectangles that touch stay touching).
    static SDL_Rect snappedBoundsOf(const AffineTransform& toPixels, const Rect& local);
    // Neither rotated nor sheared: rectangles stay rectangles on whole pixels.
    static bool isAxisAligned(const AffineTransform& t);

    void fill(const AffineTransform& toPixels, const Rect& local, SDL_Color color);
    // One-pixel frame of the rectangle (axis-aligned transforms only; others draw none).
    void frame(const AffineTransform& toPixels, const Rect& local, SDL_Color color);
    // The texture's source pixels (origin top left) stretched over the node rectangle, tinted.
    // An opaque texture drawn at full opacity skips blending, the slow part in software.
    void blit(const AffineTransform& toPixels, const Rect& local, SDL_Texture* texture,
              const SDL_FRect& source, SDL_Color tint, bool flipX = false, bool flipY = false,
              bool opaque = false);

    // Drawing is limited to the pixel rectangle, or not at all limited with nothing.
    void setClip(const std::optional<SDL_Rect>& clip);

private:
    SDL_Renderer* m_renderer;
    float m_pixelsPerPoint;
    float m_windowHeight;
};

}  // namespace engine::sdl
