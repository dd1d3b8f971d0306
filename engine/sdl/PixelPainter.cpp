/*
 * Turns rectangles in node space into SDL draw calls on pixels. toPixels() puts the y flip and the
 * pixel scale into the transform once, and the drawing methods take that transform as it is.
 * fill() and blit() split on isAxisAligned(): straight rectangles are snapped to whole pixels and
 * use SDL's rectangle calls, the others become two triangles with unrounded corners. SDL keeps
 * blend mode, draw colour and clip between calls, so a draw leaves state behind for the next one.
 */
#include "engine/sdl/PixelPainter.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine::sdl {

namespace {

// Largest b or c still taken as straight: over 1000 points it shifts an edge by at most 0.1 pixel.
constexpr float kAlignedTolerance = 1e-4f;

SDL_FPoint point(const AffineTransform& t, float x, float y) {
    const Vec2 p = t.apply(Vec2(x, y));
    return {p.x, p.y};
}

}  // namespace

PixelPainter::PixelPainter(SDL_Renderer* renderer, float pixelsPerPoint, float windowHeightPoints)
    : m_renderer(renderer), m_pixelsPerPoint(pixelsPerPoint), m_windowHeight(windowHeightPoints) {}

AffineTransform PixelPainter::toPixels(const AffineTransform& nodeToWorld) const {
    // x' = k x, y' = k (H - y)
    AffineTransform flip;
    // With k = 2 and H = 100, the point (10, 30) goes to x = 20 and y = 200 - 60 = 140.
    flip.a = m_pixelsPerPoint;
    flip.d = -m_pixelsPerPoint;
    flip.ty = m_pixelsPerPoint * m_windowHeight;
    return flip * nodeToWorld;
}

bool PixelPainter::isAxisAligned(const AffineTransform& t) {
    // A quarter turn has b and c non-zero, so it takes the triangle path although its edges are
    // straight. Mirroring only changes the sign of a or d and stays aligned.
    return std::fabs(t.b) < kAlignedTolerance && std::fabs(t.c) < kAlignedTolerance;
}

SDL_FRect PixelPainter::boundsOf(const AffineTransform& toPixels, const Rect& local) {
    const Rect box = toPixels.apply(local);
    return {box.origin.x, box.origin.y, box.size.width, box.size.height};
}

SDL_Rect PixelPainter::snappedBoundsOf(const AffineTransform& toPixels, const Rect& local) {
    const SDL_FRect box = boundsOf(toPixels, local);
    // The two edges are rounded and the size follows from them. A box from 0.4 to 1.6 becomes 0 to
    // 2, and a neighbour starting at 1.6 starts at 2 as well; rounding the width 1.2 to 1 would
    // leave a gap.
    const int x0 = static_cast<int>(std::lround(box.x));
    const int y0 = static_cast<int>(std::lround(box.y));
    const int x1 = static_cast<int>(std::lround(box.x + box.w));
    const int y1 = static_cast<int>(std::lround(box.y + box.h));
    return {x0, y0, x1 - x0, y1 - y0};
}

void PixelPainter::fill(const AffineTransform& t, const Rect& local, SDL_Color color) {
    if (color.a == 0 || local.size.width <= 0.0f || local.size.height <= 0.0f) return;
    if (isAxisAligned(t)) {
        const SDL_Rect box = snappedBoundsOf(t, local);
        SDL_SetRenderDrawBlendMode(m_renderer,
                                   color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(m_renderer, color.r, color.g, color.b, color.a);
        SDL_RenderFillRect(m_renderer, &box);
        return;
    }
    const std::array<SDL_Vertex, 4> corners = {{
        {point(t, local.getMinX(), local.getMaxY()), color, {0, 0}},
        {point(t, local.getMaxX(), local.getMaxY()), color, {0, 0}},
        {point(t, local.getMaxX(), local.getMinY()), color, {0, 0}},
        {point(t, local.getMinX(), local.getMinY()), color, {0, 0}},
    }};
    static constexpr std::array<int, 6> kIndices = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(m_renderer, nullptr, corners.data(), 4, kIndices.data(), 6);
}

void PixelPainter::frame(const AffineTransform& t, const Rect& local, SDL_Color color) {
    if (color.a == 0 || !isAxisAligned(t)) return;
    const SDL_Rect box = snappedBoundsOf(t, local);
    // Below two pixels the opposite edges would fall on the same row or column.
    if (box.w < 2 || box.h < 2) return;
    SDL_SetRenderDrawBlendMode(m_renderer,
                               color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(m_renderer, color.r, color.g, color.b, color.a);
    SDL_RenderDrawRect(m_renderer, &box);
}

void PixelPainter::blit(const AffineTransform& t, const Rect& local, SDL_Texture* texture,
                        const SDL_FRect& source, SDL_Color tint, bool flipX, bool flipY,
                        bool opaque) {
    if (!texture || tint.a == 0 || local.size.width <= 0.0f || local.size.height <= 0.0f) return;
    // The texture keeps its blend mode from its last draw, so it is set again here. A see-through
    // tint needs blending even when the texture is opaque.
    SDL_SetTextureBlendMode(texture,
                            opaque && tint.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    if (isAxisAligned(t)) {
        // Node space has y up and pixels y down, so an unflipped node has t.d < 0.
        const bool mirrorX = (t.a < 0.0f) != flipX;
        // A mirrored scale and a flip cancel: a node with y scale -1 has t.d > 0, and flipY then
        // makes mirrorY false.
        const bool mirrorY = (t.d > 0.0f) != flipY;
        // Whole pixels: a source drawn at its own size then takes the plain copy, no scaling.
        const SDL_Rect box = snappedBoundsOf(t, local);
        // A thin rectangle can round to nothing: edges at 0.6 and 1.4 both land on 1.
        if (box.w <= 0 || box.h <= 0) return;
        const SDL_Rect src{
            static_cast<int>(std::lround(source.x)), static_cast<int>(std::lround(source.y)),
            static_cast<int>(std::lround(source.w)), static_cast<int>(std::lround(source.h))};
        SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
        SDL_SetTextureAlphaMod(texture, tint.a);
        if (!mirrorX && !mirrorY) {
            SDL_RenderCopy(m_renderer, texture, &src, &box);
        } else {
            const int flip =
                (mirrorX ? SDL_FLIP_HORIZONTAL : 0) | (mirrorY ? SDL_FLIP_VERTICAL : 0);
            SDL_RenderCopyEx(m_renderer, texture, &src, &box, 0.0, nullptr,
                             static_cast<SDL_RendererFlip>(flip));
        }
        return;
    }
    int width = 0, height = 0;
    if (SDL_QueryTexture(texture, nullptr, nullptr, &width, &height) != 0 || width <= 0 ||
        height <= 0)
        return;
    // Geometry takes texture coordinates as shares of the texture: a source at 32, 64 wide, in a
    // texture of 128 gives u from 0.25 to 0.75.
    float u0 = source.x / static_cast<float>(width);
    float u1 = (source.x + source.w) / static_cast<float>(width);
    float v0 = source.y / static_cast<float>(height);
    float v1 = (source.y + source.h) / static_cast<float>(height);
    // Just the flips are handled here; a negative scale already mirrors the corners through t.
    if (flipX) std::swap(u0, u1);
    if (flipY) std::swap(v0, v1);
    // Texture rows run downwards: the source's top row lands on the rectangle's top edge.
    const std::array<SDL_Vertex, 4> corners = {{
        {point(t, local.getMinX(), local.getMaxY()), tint, {u0, v0}},
        {point(t, local.getMaxX(), local.getMaxY()), tint, {u1, v0}},
        {point(t, local.getMaxX(), local.getMinY()), tint, {u1, v1}},
        {point(t, local.getMinX(), local.getMinY()), tint, {u0, v1}},
    }};
    static constexpr std::array<int, 6> kIndices = {0, 1, 2, 0, 2, 3};
    // The tint travels in the vertices here, so a tint left on the texture by the rectangle path
    // is put back to neutral.
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    SDL_RenderGeometry(m_renderer, texture, corners.data(), 4, kIndices.data(), 6);
}

void PixelPainter::setClip(const std::optional<SDL_Rect>& clip) {
    SDL_RenderSetClipRect(m_renderer, clip ? &*clip : nullptr);
}

}  // namespace engine::sdl
