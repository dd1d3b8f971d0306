#pragma once

#include <SDL2/SDL.h>

#include <string>

#include "engine/AffineTransform.h"
#include "engine/Color3B.h"
#include "engine/Rect.h"
#include "engine/sdl/ImageCache.h"
#include "engine/sdl/ScaledImageCache.h"

namespace engine {
class Node;
class ProgressTimer;
class Scale9Sprite;
class Sprite;
}  // namespace engine

namespace engine::sdl {

class LabelPainter;
class PixelPainter;

// Draws the image nodes: sprites (or the part of the image they show), nine-slice sprites and
// progress bars. An image that is not under the asset root is drawn as a placeholder: a
// rectangle of the node's size in a colour of its own (from the file name, tinted like the
// image would be) with the file's base name in small dim type at its lower-left corner, clear
// of the texts drawn on it. The picture of a button that shows no text of its own keeps the name
// readable in its middle instead: it is all that tells such buttons apart.
class ImagePainter {
public:
    ImagePainter(PixelPainter& painter, LabelPainter& labels);

    void drawSprite(const Sprite& sprite, const AffineTransform& toPixels);
    void drawScale9(const Scale9Sprite& sprite, const AffineTransform& toPixels);
    void drawProgress(const ProgressTimer& timer, const AffineTransform& toPixels);

    enum class Caption { kCorner, kReadable };
    void drawPlaceholder(const std::string& file, const Rect& local, Color3B tint, uint8_t opacity,
                         const AffineTransform& toPixels, Caption caption = Caption::kCorner);
    // Whether a node is the picture of a button (its parent) that shows no text.
    static bool isUntitledButtonPicture(const Node& node);
    // The placeholder's own colour for a file, before tinting.
    static Color3B placeholderColor(const std::string& file);
    // The last part of a path.
    static std::string baseName(const std::string& file);

    void endFrame() { m_scaled.endFrame(); }
    const ScaledImageCache& scaledCopies() const { return m_scaled; }

private:
    // The image of a node's file, or null after drawing its placeholder over the node.
    const ImageCache::Image* imageOrPlaceholder(const Node& node, const std::string& file,
                                                const AffineTransform& toPixels);
    // Part of an image over a node rectangle; from a scaled copy where the renderer would
    // otherwise scale it in software every frame.
    void drawImage(const ImageCache::Image& image, const SDL_FRect& source,
                   const AffineTransform& toPixels, const Rect& local, SDL_Color tint,
                   bool flipX = false, bool flipY = false);
    void drawNineSlices(const ImageCache::Image& image, const Scale9Sprite& sprite, SDL_Color tint,
                        const AffineTransform& toPixels);

    PixelPainter& m_painter;
    LabelPainter& m_labels;
    ImageCache m_images;
    ScaledImageCache m_scaled;
    bool m_copiesScaled = false;
};

}  // namespace engine::sdl
