#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Color4B.h"
#include "engine/Node.h"
#include "engine/SharedName.h"

namespace engine {

class TextMeasurer;

enum class TextHAlignment { Left, Center, Right };
enum class TextVAlignment { Top, Center, Bottom };

// What a label does with text that does not fit its dimensions.
enum class LabelOverflow {
    None,    // lines run past the dimensions
    Shrink,  // the font size drops until the text fits
};

// A TrueType text label. Dimensions (0 = free) bound the text: lines wrap at the width and the
// content size is the dimensions where given, else the measured text. Explicit '\n' always
// breaks a line.
class Label : public Node {
public:
    static Label* create(const std::string& text, const std::string& fontFile, float fontSize,
                         Size dimensions = Size(), TextHAlignment hAlign = TextHAlignment::Left,
                         TextVAlignment vAlign = TextVAlignment::Top);
    static Label* create();
    bool init() override;
    virtual bool initWithText(const std::string& text, const std::string& fontFile, float fontSize,
                              Size dimensions, TextHAlignment hAlign, TextVAlignment vAlign);

    void setString(const std::string& text);
    const std::string& getString() const { return m_text; }
    void setFontFile(const std::string& fontFile);
    const std::string& getFontFile() const { return *m_fontFile; }
    void setFontSize(float size);
    float getFontSize() const { return m_fontSize; }
    // The size drawn: the font size, or smaller when shrinking to fit.
    float getRenderedFontSize() const { return m_renderedFontSize; }

    // Colour with alpha; the alpha becomes the opacity.
    void setTextColor(Color4B color);
    Color4B getTextColor() const { return {getColor(), getOpacity()}; }

    void setDimensions(float width, float height);
    void setDimensions(Size dimensions) { setDimensions(dimensions.width, dimensions.height); }
    Size getDimensions() const { return m_dimensions; }
    void setWidth(float width) { setDimensions(width, m_dimensions.height); }
    void setHorizontalAlignment(TextHAlignment align) { m_hAlign = align; }
    TextHAlignment getHorizontalAlignment() const { return m_hAlign; }
    void setVerticalAlignment(TextVAlignment align) { m_vAlign = align; }
    TextVAlignment getVerticalAlignment() const { return m_vAlign; }
    void setAlignment(TextHAlignment h, TextVAlignment v) {
        m_hAlign = h;
        m_vAlign = v;
    }
    // Extra points between lines.
    void setLineSpacing(float spacing);
    float getLineSpacing() const { return m_lineSpacing; }

    // Width 0 draws no outline.
    void enableOutline(Color4B color, int width);
    void disableOutline() { m_outlineWidth = 0; }
    Color4B getOutlineColor() const { return m_outlineColor; }
    int getOutlineWidth() const { return m_outlineWidth; }

    // On: a line may break anywhere (needed for text without spaces). Off (default): only at
    // spaces, so a word longer than the width keeps its own, too long, line.
    void setLineBreakWithoutSpace(bool anywhere);
    bool isLineBreakWithoutSpace() const { return m_breakAnywhere; }
    void setOverflow(LabelOverflow overflow);
    LabelOverflow getOverflow() const { return m_overflow; }

    // The text as laid out, one entry a line.
    const std::vector<std::string>& getLines() const;

    // Never null; HeadlessTextMeasurer until another is installed. Labels measure when their text
    // or style changes.
    static void setTextMeasurer(std::shared_ptr<TextMeasurer> measurer);
    static const TextMeasurer& getTextMeasurer();

    NodeDescription describe() const override;

private:
    void relayout();
    // Whether the text can become `text` without being measured again.
    bool keepsWidthWith(const std::string& text) const;
    std::vector<std::string> wrap(float fontSize) const;
    Size measure(const std::vector<std::string>& lines, float fontSize) const;
    bool fits(float fontSize) const;
    bool linesFit(const std::vector<std::string>& lines, float fontSize) const;

    std::string m_text;
    // The run's one copy of the name (SharedName), so that labels of one font share it.
    const std::string* m_fontFile = &SharedName::empty();
    float m_fontSize = 12.0f;
    float m_renderedFontSize = 12.0f;
    Size m_dimensions;
    TextHAlignment m_hAlign = TextHAlignment::Left;
    TextVAlignment m_vAlign = TextVAlignment::Top;
    float m_lineSpacing = 0.0f;
    Color4B m_outlineColor{0, 0, 0, 255};
    int m_outlineWidth = 0;
    bool m_breakAnywhere = false;
    LabelOverflow m_overflow = LabelOverflow::None;
    // Not kept up to date while the text is one free line (m_lineIsText), the common case of a
    // figure or a name: the line is then the text itself, copied here only when asked for.
    mutable std::vector<std::string> m_lines;
    mutable bool m_lineIsText = false;
    // Whether the text was last laid out as one free line: unbounded, without a line break.
    bool m_freeLine = false;
};

}  // namespace engine
