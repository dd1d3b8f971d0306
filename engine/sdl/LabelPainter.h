#pragma once

#include <SDL2/SDL.h>

#include <string>

#include "engine/AffineTransform.h"
#include "engine/sdl/TextCache.h"

namespace engine {
class EditBox;
class Label;
}  // namespace engine

namespace engine::sdl {

class PixelPainter;

// Draws labels line by line as the label laid them out (alignment, line spacing, the shrunk
// size), each line rendered at the pixel size it covers on screen so text stays sharp at any
// scale; the outline goes beneath the text. Also the caret of an edit box and the small
// captions that name missing images.
class LabelPainter {
public:
    // Caret: two pixels wide, on for half of every second of the director's clock.
    static constexpr float kCaretWidthPixels = 2.0f;
    static constexpr double kCaretPeriod = 1.0;
    static constexpr int kCaptionPixelSize = 11;
    static constexpr int kSmallestCaptionPixelSize = 6;
    // The corner caption: small, so that it keeps clear of what is drawn on the picture.
    static constexpr int kCornerCaptionPixelSize = 8;

    explicit LabelPainter(PixelPainter& painter);

    // toPixels maps the label's node space to pixels.
    void draw(const Label& label, const AffineTransform& toPixels);
    // The caret after the box's text (at the start while it is empty), drawn over its label.
    void drawCaret(const EditBox& box, const Label& label, const AffineTransform& toPixels);
    // One line centred in a pixel box, shrunk to its width; left out when even the smallest
    // size does not fit.
    void drawCaption(const std::string& text, const SDL_FRect& box, SDL_Color color);
    // One line at the box's lower-left corner, from kCornerCaptionPixelSize down to the smallest
    // size that fits; left out when none does.
    void drawCornerCaption(const std::string& text, const SDL_FRect& box, SDL_Color color);

    void endFrame() { m_text.endFrame(); }
    const TextCache& textCache() const { return m_text; }

private:
    void drawCaptionLine(const std::string& text, const SDL_FRect& box, SDL_Color color,
                         int largest, bool inCorner);

    struct Layout {
        float lineHeight = 0.0f;
        float lineStep = 0.0f;  // from one line's top to the next one's
        float firstTop = 0.0f;  // top of the first line in node space (y up)
        float scale = 1.0f;     // pixels per node point, vertically
        int pixelSize = 0;
    };
    Layout layoutOf(const Label& label, const AffineTransform& toPixels) const;
    // Left edge of a line of the given width in node space.
    static float lineLeft(const Label& label, float lineWidth);
    void drawLine(const Label& label, const std::string& line, float top, const Layout& layout,
                  const AffineTransform& toPixels);

    PixelPainter& m_painter;
    TextCache m_text;
};

}  // namespace engine::sdl
