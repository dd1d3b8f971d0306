#include "engine/Label.h"

#include <algorithm>
#include <string_view>

#include "engine/DigitChange.h"
#include "engine/HeadlessTextMeasurer.h"

namespace engine {

namespace {

// Shrinking stops here: text that does not fit even this small overflows.
constexpr float kSmallestShrunkSize = 1.0f;
constexpr int kShrinkSearchSteps = 20;
constexpr float kFitTolerance = 0.001f;

std::shared_ptr<TextMeasurer>& measurerSlot() {
    static std::shared_ptr<TextMeasurer> measurer = std::make_shared<HeadlessTextMeasurer>();
    return measurer;
}

// Calls visit with each paragraph of text (the parts between explicit breaks), in place.
template <class Visit>
void forEachParagraph(const std::string& text, Visit&& visit) {
    const std::string_view whole(text);
    size_t start = 0;
    for (;;) {
        const size_t end = whole.find('\n', start);
        visit(whole.substr(start, end == std::string_view::npos ? end : end - start));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
}

size_t codePointLength(unsigned char lead) {
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}

// Whether a line fits the label's width at a font size.
struct LineFit {
    const TextMeasurer& measurer;
    const std::string& fontFile;
    float fontSize;
    float width;

    bool operator()(std::string_view line) const {
        return measurer.lineWidth(line, fontFile, fontSize) <= width + kFitTolerance;
    }
};

// The lines of a paragraph broken at its spaces, the common way. The line so far is always the
// paragraph from lineStart up to the current word, so it is measured in place; a break swallows
// the space before the word that moves.
void wrapAtSpaces(std::string_view paragraph, const LineFit& fits,
                  std::vector<std::string>& lines) {
    size_t lineStart = 0;
    size_t start = 0;
    for (;;) {
        const size_t end = paragraph.find(' ', start);
        const size_t wordEnd = end == std::string_view::npos ? paragraph.size() : end;
        if (start != lineStart && !fits(paragraph.substr(lineStart, wordEnd - lineStart))) {
            lines.emplace_back(paragraph.substr(lineStart, start - 1 - lineStart));
            lineStart = start;
        }
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    lines.emplace_back(paragraph.substr(lineStart));
}

// The lines of a paragraph broken after any code point; out of the common path, which it would
// only make longer.
[[gnu::noinline]] void wrapAnywhere(std::string_view paragraph, const LineFit& fits,
                                    std::vector<std::string>& lines) {
    std::string line;
    for (size_t i = 0; i < paragraph.size();) {
        const size_t n = std::min(codePointLength(paragraph[i]), paragraph.size() - i);
        std::string longer = line;
        longer.append(paragraph.substr(i, n));
        if (!line.empty() && !fits(longer)) {
            lines.push_back(line);
            line.clear();
            if (paragraph[i] == ' ') {  // a break swallows the space it falls on
                i += n;
                continue;
            }
            longer.assign(paragraph.substr(i, n));
        }
        line = std::move(longer);
        i += n;
    }
    lines.push_back(std::move(line));
}

}  // namespace

Label* Label::create(const std::string& text, const std::string& fontFile, float fontSize,
                     Size dimensions, TextHAlignment hAlign, TextVAlignment vAlign) {
    auto* label = new Label;
    return autoreleaseIfInitialized(
        label, label->initWithText(text, fontFile, fontSize, dimensions, hAlign, vAlign));
}

Label* Label::create() {
    auto* label = new Label;
    return autoreleaseIfInitialized(label, label->init());
}

bool Label::init() {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    relayout();
    return true;
}

bool Label::initWithText(const std::string& text, const std::string& fontFile, float fontSize,
                         Size dimensions, TextHAlignment hAlign, TextVAlignment vAlign) {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    m_text = text;
    m_fontFile = &SharedName::of(fontFile);
    m_fontSize = fontSize;
    m_dimensions = dimensions;
    m_hAlign = hAlign;
    m_vAlign = vAlign;
    relayout();
    return true;
}

void Label::setString(const std::string& text) {
    if (keepsWidthWith(text)) {
        // The line is the text: asked for again, it is copied anew.
        m_text = text;
        m_lineIsText = true;
        return;
    }
    if (text == m_text) return;
    m_text = text;
    relayout();
}

bool Label::keepsWidthWith(const std::string& text) const {
    // A countdown or a figure rewritten every tick, in a font whose digits are one width.
    return m_freeLine && onlyDigitsDiffer(m_text, text) &&
           getTextMeasurer().digitsShareOneWidth(*m_fontFile);
}

void Label::setFontFile(const std::string& fontFile) {
    m_fontFile = &SharedName::of(fontFile);
    relayout();
}

void Label::setFontSize(float size) {
    m_fontSize = size;
    relayout();
}

void Label::setTextColor(Color4B color) {
    setColor(color.rgb());
    setOpacity(color.a);
}

void Label::setDimensions(float width, float height) {
    m_dimensions = Size(std::max(width, 0.0f), std::max(height, 0.0f));
    relayout();
}

void Label::setLineSpacing(float spacing) {
    m_lineSpacing = spacing;
    relayout();
}

void Label::enableOutline(Color4B color, int width) {
    m_outlineColor = color;
    m_outlineWidth = std::max(width, 0);
}

void Label::setLineBreakWithoutSpace(bool anywhere) {
    m_breakAnywhere = anywhere;
    relayout();
}

void Label::setOverflow(LabelOverflow overflow) {
    m_overflow = overflow;
    relayout();
}

void Label::setTextMeasurer(std::shared_ptr<TextMeasurer> measurer) {
    measurerSlot() = measurer ? std::move(measurer) : std::make_shared<HeadlessTextMeasurer>();
}

const TextMeasurer& Label::getTextMeasurer() {
    return *measurerSlot();
}

std::vector<std::string> Label::wrap(float fontSize) const {
    std::vector<std::string> lines;
    if (m_text.empty()) return lines;
    const LineFit fit{getTextMeasurer(), *m_fontFile, fontSize, m_dimensions.width};
    forEachParagraph(m_text, [&](std::string_view paragraph) {
        if (fit.width <= 0.0f)
            lines.emplace_back(paragraph);
        else if (m_breakAnywhere)
            wrapAnywhere(paragraph, fit, lines);
        else
            wrapAtSpaces(paragraph, fit, lines);
    });
    return lines;
}

Size Label::measure(const std::vector<std::string>& lines, float fontSize) const {
    if (lines.empty()) return Size();
    const TextMeasurer& measurer = getTextMeasurer();
    float width = 0.0f;
    for (const std::string& line : lines)
        width = std::max(width, measurer.lineWidth(line, *m_fontFile, fontSize));
    const float count = static_cast<float>(lines.size());
    const float height =
        count * measurer.lineHeight(*m_fontFile, fontSize) + (count - 1.0f) * m_lineSpacing;
    return {width, height};
}

bool Label::fits(float fontSize) const {
    return linesFit(wrap(fontSize), fontSize);
}

bool Label::linesFit(const std::vector<std::string>& lines, float fontSize) const {
    const Size size = measure(lines, fontSize);
    if (m_dimensions.width > 0.0f && size.width > m_dimensions.width + kFitTolerance) return false;
    if (m_dimensions.height > 0.0f && size.height > m_dimensions.height + kFitTolerance)
        return false;
    return true;
}

void Label::relayout() {
    m_renderedFontSize = m_fontSize;
    const bool bounded = m_dimensions.width > 0.0f || m_dimensions.height > 0.0f;
    if (!bounded && !m_text.empty() && m_text.find('\n') == std::string::npos) {
        // One free line, the common case of a figure or countdown rewritten every tick: measured
        // as the text, without splitting, wrapping or copying it.
        m_lineIsText = true;
        m_freeLine = true;
        const TextMeasurer& measurer = getTextMeasurer();
        setContentSize(Size(measurer.lineWidth(m_text, *m_fontFile, m_fontSize),
                            measurer.lineHeight(*m_fontFile, m_fontSize)));
        return;
    }
    m_lineIsText = false;
    m_freeLine = false;
    m_lines = wrap(m_fontSize);
    if (m_overflow == LabelOverflow::Shrink && bounded && !linesFit(m_lines, m_fontSize)) {
        // The largest size that fits, to a fraction of a point.
        float low = std::min(kSmallestShrunkSize, m_fontSize);
        float high = m_fontSize;
        for (int i = 0; i < kShrinkSearchSteps; ++i) {
            const float middle = (low + high) * 0.5f;
            if (fits(middle))
                low = middle;
            else
                high = middle;
        }
        m_renderedFontSize = low;
        m_lines = wrap(m_renderedFontSize);
    }
    const Size measured = measure(m_lines, m_renderedFontSize);
    setContentSize(Size(m_dimensions.width > 0.0f ? m_dimensions.width : measured.width,
                        m_dimensions.height > 0.0f ? m_dimensions.height : measured.height));
}

const std::vector<std::string>& Label::getLines() const {
    if (m_lineIsText) {
        // Into the line already held where there is one, so that a countdown drawn after every
        // tick reuses it.
        m_lines.resize(1);
        m_lines.front() = m_text;
        m_lineIsText = false;
    }
    return m_lines;
}

NodeDescription Label::describe() const {
    return {"Label", m_text};
}

}  // namespace engine
