/*
 * Draws labels, edit box carets and placeholder captions, with the text as line textures from
 * m_text. For labels, layoutOf() works out the vertical placement in node units and the font size
 * in screen pixels; drawLine() then converts texture sizes back to node units, so that the
 * transform brings them to the screen at their own size. drawCaret() uses the same layout and asks
 * for the same line texture, which keeps the caret at the end of the text as drawn. Captions skip
 * the layout and are placed directly in pixels.
 */
#include "engine/sdl/LabelPainter.h"

#include <cmath>

#include "engine/Director.h"
#include "engine/EditBox.h"
#include "engine/Label.h"
#include "engine/TextMeasurer.h"
#include "engine/sdl/FontResolver.h"
#include "engine/sdl/PixelPainter.h"

namespace engine::sdl {

namespace {

uint8_t multiply(uint8_t a, uint8_t b) {
    return static_cast<uint8_t>((static_cast<unsigned>(a) * b + 127) / 255);
}

SDL_Color colorOf(Color3B rgb, uint8_t alpha) {
    return {rgb.r, rgb.g, rgb.b, alpha};
}

}  // namespace

LabelPainter::LabelPainter(PixelPainter& painter)
    : m_painter(painter), m_text(painter.renderer()) {}

LabelPainter::Layout LabelPainter::layoutOf(const Label& label,
                                            const AffineTransform& toPixels) const {
    Layout layout;
    const float fontSize = label.getRenderedFontSize();
    const TextMeasurer& measurer = Label::getTextMeasurer();
    layout.lineHeight = measurer.lineHeight(label.getFontFile(), fontSize);
    layout.lineStep = layout.lineHeight + label.getLineSpacing();
    // Counts at least one line, so an empty label still has a place for the caret. Three lines of
    // height 20 with spacing 5 make 70; in a label 100 high the first line's top is then at 100
    // (Top), 85 (Center) or 70 (Bottom), measured upwards.
    const float count = static_cast<float>(std::max<size_t>(label.getLines().size(), 1));
    const float textHeight = count * layout.lineHeight + (count - 1.0f) * label.getLineSpacing();
    const float height = label.getContentSize().height;
    switch (label.getVerticalAlignment()) {
        case TextVAlignment::Top:
            layout.firstTop = height;
            break;
        case TextVAlignment::Center:
            layout.firstTop = (height + textHeight) * 0.5f;
            break;
        case TextVAlignment::Bottom:
            layout.firstTop = textHeight;
            break;
    }
    // The length of the node's vertical unit on screen.
    layout.scale = std::hypot(toPixels.c, toPixels.d);
    layout.pixelSize = static_cast<int>(std::lround(fontSize * layout.scale));
    return layout;
}

// Left edge of a line in node units. A line wider than the label gets a negative value when
// centred or right-aligned: centred it overhangs both sides, right-aligned only the left.
float LabelPainter::lineLeft(const Label& label, float lineWidth) {
    const float width = label.getContentSize().width;
    switch (label.getHorizontalAlignment()) {
        case TextHAlignment::Left:
            return 0.0f;
        case TextHAlignment::Center:
            return (width - lineWidth) * 0.5f;
        case TextHAlignment::Right:
            return width - lineWidth;
    }
    return 0.0f;
}

void LabelPainter::draw(const Label& label, const AffineTransform& toPixels) {
    if (label.getLines().empty()) return;
    const Layout layout = layoutOf(label, toPixels);
    if (layout.pixelSize < FontCache::kSmallestSize) return;
    float top = layout.firstTop;
    for (const std::string& line : label.getLines()) {
        drawLine(label, line, top, layout, toPixels);
        top -= layout.lineStep;
    }
}

void LabelPainter::drawLine(const Label& label, const std::string& line, float top,
                            const Layout& layout, const AffineTransform& toPixels) {
    // Resolved for each line, so lines of one label may use different fonts.
    const std::string font = FontResolver::resolve(label.getFontFile(), line);
    const TextCache::Line* fill = m_text.line(font, layout.pixelSize, 0, line);
    if (!fill) return;
    // Node points per screen pixel: the texture is drawn at its own size (a plain copy, sharp
    // and fast), as tall as the face and centred on the line.
    const float unit = 1.0f / layout.scale;
    const float width = static_cast<float>(fill->width) * unit;
    const float height = static_cast<float>(fill->height) * unit;
    // The line's slot runs from top down by lineHeight, and the box shares its centre: top 85,
    // slot 20 and texture 24 give a bottom at 85 - 22 = 63 and a top at 87.
    const Rect box(lineLeft(label, width), top - (layout.lineHeight + height) * 0.5f, width,
                   height);
    const uint8_t opacity = label.getDisplayedOpacity();
    if (label.getOutlineWidth() > 0) {
        // At least one pixel, so that a thin outline does not round away when the label is drawn
        // small.
        const int outline =
            std::max(1, static_cast<int>(std::lround(label.getOutlineWidth() * layout.scale)));
        // Drawn first, so the fill lies over it; without an edge texture the fill is still drawn.
        // fill is used again after this call, so m_text must keep it valid across the second
        // lookup.
        if (const TextCache::Line* edge = m_text.line(font, layout.pixelSize, outline, line)) {
            const float grow = static_cast<float>(outline) * unit;
            const Rect around(box.origin.x - grow, box.origin.y - grow,
                              static_cast<float>(edge->width) * unit,
                              static_cast<float>(edge->height) * unit);
            const Color4B color = label.getOutlineColor();
            m_painter.blit(
                toPixels, around, edge->texture,
                {0, 0, static_cast<float>(edge->width), static_cast<float>(edge->height)},
                colorOf(color.rgb(), multiply(color.a, opacity)));
        }
    }
    m_painter.blit(toPixels, box, fill->texture,
                   {0, 0, static_cast<float>(fill->width), static_cast<float>(fill->height)},
                   colorOf(label.getDisplayedColor(), opacity));
}

void LabelPainter::drawCaret(const EditBox& box, const Label& label,
                             const AffineTransform& toPixels) {
    const double clock = Director::getInstance()->getTotalTime();
    // The caret shows in the first half of each period and is hidden in the second.
    if (std::fmod(clock, kCaretPeriod) >= kCaretPeriod * 0.5) return;
    const Layout layout = layoutOf(label, toPixels);
    if (layout.scale <= 0.0f || layout.pixelSize < FontCache::kSmallestSize) return;
    // For empty text a width of zero puts the caret at the left edge, the middle or the right
    // edge, by alignment.
    float x = lineLeft(label, 0.0f);
    float top = layout.firstTop;
    if (!box.getText().empty() && !label.getLines().empty()) {
        // After the text as drawn, which may be a pixel or two off the measured width.
        const std::string& last = label.getLines().back();
        const TextCache::Line* drawn = m_text.line(FontResolver::resolve(label.getFontFile(), last),
                                                   layout.pixelSize, 0, last);
        const float width = drawn ? static_cast<float>(drawn->width) / layout.scale : 0.0f;
        // Centred in a label 200 wide, a line drawn 80 wide starts at 60, so the caret stands at
        // 140.
        x = lineLeft(label, width) + width;
        top -= layout.lineStep * static_cast<float>(label.getLines().size() - 1);
    }
    const float width = kCaretWidthPixels / layout.scale;
    m_painter.fill(toPixels, Rect(x, top - layout.lineHeight, width, layout.lineHeight),
                   colorOf(box.getFontColor(), label.getDisplayedOpacity()));
}

void LabelPainter::drawCaption(const std::string& text, const SDL_FRect& box, SDL_Color color) {
    drawCaptionLine(text, box, color, kCaptionPixelSize, false);
}

void LabelPainter::drawCornerCaption(const std::string& text, const SDL_FRect& box,
                                     SDL_Color color) {
    drawCaptionLine(text, box, color, kCornerCaptionPixelSize, true);
}

void LabelPainter::drawCaptionLine(const std::string& text, const SDL_FRect& box, SDL_Color color,
                                   int largest, bool inCorner) {
    const std::string font = FontResolver::systemFont(text);
    // Tries sizes from the largest down and draws the first that fits; when none does, no caption
    // appears. A null line ends the search at once.
    for (int size = largest; size >= kSmallestCaptionPixelSize; --size) {
        const TextCache::Line* line = m_text.line(font, size, 0, text);
        if (!line) return;
        const auto width = static_cast<float>(line->width);
        const auto height = static_cast<float>(line->height);
        if (width > box.w || height > box.h) continue;
        // Pixel rows run downwards: the lower-left corner is at the box's bottom.
        const float x = inCorner ? box.x : box.x + (box.w - width) * 0.5f;
        const float y = inCorner ? box.y + box.h - height : box.y + (box.h - height) * 0.5f;
        const SDL_Rect target{static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)),
                              line->width, line->height};
        // SDL keeps these settings on the texture, which may still carry those of an earlier use,
        // so both are set before each copy.
        SDL_SetTextureColorMod(line->texture, color.r, color.g, color.b);
        SDL_SetTextureAlphaMod(line->texture, color.a);
        // Copied without the node's transform, so a caption stays upright even on a rotated node.
        SDL_RenderCopy(m_painter.renderer(), line->texture, nullptr, &target);
        return;
    }
}

}  // namespace engine::sdl
