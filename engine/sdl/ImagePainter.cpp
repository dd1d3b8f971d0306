/*
 * Draws image nodes through PixelPainter, given a transform from node space (y up) to screen
 * pixels (y down). The methods for sprites, nine-slice sprites and progress bars look the file up
 * in m_images, work out which part of the image covers which local rectangle, and end in
 * drawImage(), which blits the original texture or a copy already scaled to the target size. When
 * the lookup gives null, drawPlaceholder() paints a coloured box instead, with a caption through
 * LabelPainter.
 */
#include "engine/sdl/ImagePainter.h"
#include "engine/Node.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>

#include "engine/Button.h"
#include "engine/Label.h"
#include "engine/MenuItem.h"
#include "engine/ProgressTimer.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"
#include "engine/sdl/LabelPainter.h"
#include "engine/sdl/PixelPainter.h"

namespace engine::sdl {

namespace {

constexpr float kPlaceholderSaturation = 0.45f;
constexpr float kPlaceholderValue = 0.55f;
constexpr float kCaptionSpace = 2.0f;           // pixels between caption and frame
constexpr uint8_t kCornerCaptionOpacity = 110;  // of 255: dim beside the texts on the picture

// Product of two channels on a 0 to 255 scale, rounded to nearest by the 127. 255 leaves the other
// value unchanged; 128 times 128 gives 16511 / 255 = 64.
uint8_t multiply(uint8_t a, uint8_t b) {
    return static_cast<uint8_t>((static_cast<unsigned>(a) * b + 127) / 255);
}

Color3B multiply(Color3B a, Color3B b) {
    return {multiply(a.r, b.r), multiply(a.g, b.g), multiply(a.b, b.b)};
}

SDL_Color colorOf(Color3B rgb, uint8_t alpha) {
    return {rgb.r, rgb.g, rgb.b, alpha};
}

// Takes hue as a fraction of a turn: the sixth of the circle picks which channels get c and x, and
// m lifts all three to the wanted value. Hue 0.5, saturation 0.45 and value 0.55 give h = 3, c = x
// = 0.2475 and m = 0.3025, so the result is (77, 140, 140).
Color3B fromHsv(float hue, float saturation, float value) {
    const float c = value * saturation;
    const float h = hue * 6.0f;
    const float x = c * (1.0f - std::fabs(std::fmod(h, 2.0f) - 1.0f));
    float r = 0, g = 0, b = 0;
    switch (static_cast<int>(h) % 6) {
        case 0:
            r = c, g = x;
            break;
        case 1:
            r = x, g = c;
            break;
        case 2:
            g = c, b = x;
            break;
        case 3:
            g = x, b = c;
            break;
        case 4:
            r = x, b = c;
            break;
        default:
            r = c, b = x;
            break;
    }
    const float m = value - c;
    auto byte = [m](float channel) {
        return static_cast<uint8_t>(std::lround((channel + m) * 255));
    };
    return {byte(r), byte(g), byte(b)};
}

// Moves each channel half of the way to 255, so 77 becomes 77 + 89 = 166, and 255 stays without
// overflowing.
Color3B lighter(Color3B color) {
    auto up = [](uint8_t channel) { return static_cast<uint8_t>(channel + (255 - channel) / 2); };
    return {up(color.r), up(color.g), up(color.b)};
}

SDL_FRect wholeImage(const ImageCache::Image& image) {
    return {0, 0, static_cast<float>(image.width), static_cast<float>(image.height)};
}

// The part of the image a rectangle in image pixels names; the whole image when it is empty.
SDL_FRect sourceOf(const Rect& rect, const ImageCache::Image& image) {
    if (rect.isEmpty()) return wholeImage(image);
    return {rect.origin.x, rect.origin.y, rect.size.width, rect.size.height};
}

}  // namespace

ImagePainter::ImagePainter(PixelPainter& painter, LabelPainter& labels)
    : m_painter(painter),
      m_labels(labels),
      m_images(painter.renderer()),
      m_scaled(painter.renderer()) {
    SDL_RendererInfo info;
    // If the query fails, && stops before info.flags is read uninitialised, and drawImage() then
    // blits the originals.
    m_copiesScaled = SDL_GetRendererInfo(painter.renderer(), &info) == 0 &&
                     (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

void ImagePainter::drawImage(const ImageCache::Image& image, const SDL_FRect& source,
                             const AffineTransform& toPixels, const Rect& local, SDL_Color tint,
                             bool flipX, bool flipY) {
    // With node y up and pixel y down, an unmirrored image has a positive a and a negative d.
    // Scaled copies serve that case alone; rotated, mirrored or flipped images go to the blit at
    // the end.
    const bool upright = PixelPainter::isAxisAligned(toPixels) && toPixels.a > 0.0f &&
                         toPixels.d < 0.0f && !flipX && !flipY;
    if (m_copiesScaled && upright) {
        const SDL_Rect box = PixelPainter::snappedBoundsOf(toPixels, local);
        const SDL_Rect part{
            static_cast<int>(std::lround(source.x)), static_cast<int>(std::lround(source.y)),
            static_cast<int>(std::lround(source.w)), static_cast<int>(std::lround(source.h))};
        // At equal size there is nothing to scale. For a 64 x 64 part on a 32 x 32 box a copy of
        // 32 x 32 is asked for; if none comes back, the blit below still draws the image.
        if (box.w != part.w || box.h != part.h) {
            if (const ScaledImageCache::Copy* copy = m_scaled.scaled(image, part, box.w, box.h)) {
                m_painter.blit(toPixels, local, copy->texture,
                               {0, 0, static_cast<float>(box.w), static_cast<float>(box.h)}, tint,
                               false, false, copy->opaque);
                return;
            }
        }
    }
    m_painter.blit(toPixels, local, image.texture, source, tint, flipX, flipY, image.opaque);
}

std::string ImagePainter::baseName(const std::string& file) {
    const size_t slash = file.find_last_of('/');
    return slash == std::string::npos ? file : file.substr(slash + 1);
}

// Hashes the base name, so files of the same name in different folders share a colour. The
// remainder picks one of 360 hues: 180 gives hue 0.5. std::hash may differ between standard
// libraries, so no exact colour can be relied on.
Color3B ImagePainter::placeholderColor(const std::string& file) {
    const size_t hash = std::hash<std::string>{}(baseName(file));
    const float hue = static_cast<float>(hash % 360) / 360.0f;
    return fromHsv(hue, kPlaceholderSaturation, kPlaceholderValue);
}

// A node without a parent gives false, as dynamic_cast of null is null. Otherwise the labels met
// on the walk from the parent decide, and text made of spaces alone counts as none.
bool ImagePainter::isUntitledButtonPicture(const Node& node) {
    const Node* button = node.getParent();
    if (!dynamic_cast<const Button*>(button) && !dynamic_cast<const MenuItem*>(button))
        return false;
    bool titled = false;
    button->visitInDrawOrder(
        [&titled](Node* shown) {
            const auto* label = dynamic_cast<const Label*>(shown);
            if (label && label->getString().find_first_not_of(' ') != std::string::npos)
                titled = true;
        },
        true);
    return !titled;
}

void ImagePainter::drawPlaceholder(const std::string& file, const Rect& local, Color3B tint,
                                   uint8_t opacity, const AffineTransform& toPixels,
                                   Caption caption) {
    if (opacity == 0) return;
    const Color3B color = multiply(placeholderColor(file), tint);
    // Solid, as most images are; a see-through fill would also cost a blend of every pixel.
    m_painter.fill(toPixels, local, colorOf(color, opacity));
    m_painter.frame(toPixels, local, colorOf(lighter(color), opacity));
    // The caption is laid out in screen pixels, inside the bounds of the transformed rectangle
    // less 2 pixels a side: 100 x 40 leaves 96 x 36. A box under 4 pixels wide or high turns
    // negative, which no caption fits, so none is drawn.
    SDL_FRect box = PixelPainter::boundsOf(toPixels, local);
    box.x += kCaptionSpace;
    box.y += kCaptionSpace;
    box.w -= 2 * kCaptionSpace;
    box.h -= 2 * kCaptionSpace;
    const Color3B ink = multiply(Color3B::WHITE, tint);
    if (caption == Caption::kReadable) {
        m_labels.drawCaption(baseName(file), box, colorOf(ink, opacity));
        return;
    }
    // The dimming multiplies with the node's opacity, so the caption fades along with it: 255
    // gives 110, 128 gives 55.
    m_labels.drawCornerCaption(baseName(file), box,
                               colorOf(ink, multiply(opacity, kCornerCaptionOpacity)));
}

void ImagePainter::drawSprite(const Sprite& sprite, const AffineTransform& toPixels) {
    // An untextured sprite is a plain container (the design canvas is one): nothing to draw.
    if (sprite.getFile().empty()) return;
    const ImageCache::Image* image = imageOrPlaceholder(sprite, sprite.getFile(), toPixels);
    if (!image) return;
    drawImage(*image, sourceOf(sprite.getTextureRect(), *image), toPixels,
              Rect(Vec2(), sprite.getContentSize()),
              colorOf(sprite.getDisplayedColor(), sprite.getDisplayedOpacity()),
              sprite.isFlippedX(), sprite.isFlippedY());
}

const ImageCache::Image* ImagePainter::imageOrPlaceholder(const Node& node, const std::string& file,
                                                          const AffineTransform& toPixels) {
    const ImageCache::Image* image = m_images.image(file);
    if (!image) {
        drawPlaceholder(file, Rect(Vec2(), node.getContentSize()), node.getDisplayedColor(),
                        node.getDisplayedOpacity(), toPixels,
                        isUntitledButtonPicture(node) ? Caption::kReadable : Caption::kCorner);
    }
    return image;
}

void ImagePainter::drawScale9(const Scale9Sprite& sprite, const AffineTransform& toPixels) {
    // Without a file it is an invisible frame (edit boxes use one).
    if (sprite.getFile().empty()) return;
    const ImageCache::Image* image = imageOrPlaceholder(sprite, sprite.getFile(), toPixels);
    if (!image) return;
    const SDL_Color tint = colorOf(sprite.getDisplayedColor(), sprite.getDisplayedOpacity());
    if (!sprite.isScale9Enabled()) {
        drawImage(*image, sourceOf(sprite.getSourceRect(), *image), toPixels,
                  Rect(Vec2(), sprite.getContentSize()), tint);
        return;
    }
    drawNineSlices(*image, sprite, tint, toPixels);
}

void ImagePainter::drawNineSlices(const ImageCache::Image& image, const Scale9Sprite& sprite,
                                  SDL_Color tint, const AffineTransform& toPixels) {
    const SDL_FRect source = sourceOf(sprite.getSourceRect(), image);
    const Rect caps = sprite.getCapInsets();  // within the source, rows counted downwards
    // The far insets are what the source has left beyond the cap rectangle. Limiting each to the
    // space its opposite leaves keeps left + right within source.w, so no slice gets a negative
    // size even when the caps reach outside the image. A source 30 wide with caps from 10 to 20
    // gives left 10 and right 10.
    const float left = std::clamp(caps.getMinX(), 0.0f, source.w);
    const float right = std::clamp(source.w - caps.getMaxX(), 0.0f, source.w - left);
    const float top = std::clamp(caps.getMinY(), 0.0f, source.h);
    const float bottom = std::clamp(source.h - caps.getMaxY(), 0.0f, source.h - top);
    const Size size = sprite.getContentSize();
    // Corners keep their size, unless the box is smaller than two of them: then they share it.
    const float shrinkX = left + right > size.width ? size.width / (left + right) : 1.0f;
    const float shrinkY = top + bottom > size.height ? size.height / (top + bottom) : 1.0f;
    // With left and right both 20 in a box 30 wide, shrinkX is 0.75 and destX is 0, 15, 15, 30:
    // the corners meet and the middle column is empty.
    const std::array<float, 4> destX = {0.0f, left * shrinkX, size.width - right * shrinkX,
                                        size.width};
    // Node rows run upwards: the image's top row is the box's top.
    const std::array<float, 4> destY = {size.height, size.height - top * shrinkY, bottom * shrinkY,
                                        0.0f};
    const std::array<float, 4> srcX = {source.x, source.x + left, source.x + source.w - right,
                                       source.x + source.w};
    const std::array<float, 4> srcY = {source.y, source.y + top, source.y + source.h - bottom,
                                       source.y + source.h};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            // A Rect starts at its lower-left corner, hence destY[row + 1], the lower edge of the
            // strip.
            const Rect piece(destX[column], destY[row + 1], destX[column + 1] - destX[column],
                             destY[row] - destY[row + 1]);
            const SDL_FRect part{srcX[column], srcY[row], srcX[column + 1] - srcX[column],
                                 srcY[row + 1] - srcY[row]};
            // A zero inset, or corners that took the whole box, leave empty strips with nothing to
            // draw.
            if (piece.size.width <= 0 || piece.size.height <= 0 || part.w <= 0 || part.h <= 0)
                continue;
            drawImage(image, part, toPixels, piece, tint);
        }
    }
}

// The bar is a cut, not a squeeze: the shown part of the timer picks the matching part of the
// image, so the picture keeps its scale as the bar fills.
void ImagePainter::drawProgress(const ProgressTimer& timer, const AffineTransform& toPixels) {
    const Sprite* sprite = timer.getSprite();
    if (!sprite || sprite->getFile().empty()) return;
    const Rect shown = timer.getShownRect();
    if (shown.size.width <= 0.0f || shown.size.height <= 0.0f) return;
    // The sprite's own colour and opacity are read, not its displayed ones, and combined here with
    // the timer's displayed values.
    const Color3B tint = multiply(timer.getDisplayedColor(), sprite->getColor());
    const uint8_t opacity = multiply(timer.getDisplayedOpacity(), sprite->getOpacity());
    const ImageCache::Image* image = m_images.image(sprite->getFile());
    if (!image) {
        // Covers the shown part only, so a bar without its image still shows progress.
        drawPlaceholder(sprite->getFile(), shown, tint, opacity, toPixels);
        return;
    }
    // The shown rectangle, in the timer's space (y up), as a part of the sprite's image.
    const SDL_FRect source = sourceOf(sprite->getTextureRect(), *image);
    const Size size = timer.getContentSize();
    if (size.width <= 0.0f || size.height <= 0.0f) return;
    // Fractions of the timer's size, with v counted downwards as image rows are. In a timer 200 x
    // 40, a shown part 50 wide from the left and 10 high from the bottom gives u from 0 to 0.25
    // and v from 0.75 to 1: the image's lower-left piece.
    const float u0 = shown.getMinX() / size.width;
    const float u1 = shown.getMaxX() / size.width;
    const float vTop = (size.height - shown.getMaxY()) / size.height;
    const float vBottom = (size.height - shown.getMinY()) / size.height;
    const SDL_FRect part{source.x + u0 * source.w, source.y + vTop * source.h, (u1 - u0) * source.w,
                         (vBottom - vTop) * source.h};
    drawImage(*image, part, toPixels, shown, colorOf(tint, opacity), sprite->isFlippedX(),
              sprite->isFlippedY());
}

}  // namespace engine::sdl
