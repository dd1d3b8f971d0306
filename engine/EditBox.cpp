/*
 * Text reaches a box two ways: setText replaces it and cuts it to length, while insertText appends
 * one code point at a time through accepts and capitalised. Both end in refreshLabel, which
 * derives the shown string from the text, flag and placeholder, then places the label. Focus is a
 * single pointer shared by the boxes; a tap that begins and ends inside a box moves it there, and
 * the delegate hears when editing ends. Delegate calls may release a box, so the focus methods
 * hold a reference across them.
 */
#include "engine/EditBox.h"

#include <vector>

#include "engine/EditBoxDelegate.h"
#include "engine/Scale9Sprite.h"
#include "engine/Touch.h"
#include "engine/TouchListener.h"

namespace engine {

namespace {

// Not a counted reference, so the destructor and onExit must clear it when it points at their box.
EditBox* g_focused = nullptr;

// Negative, so the background comes before the label in draw order.
constexpr int kBackgroundZ = -1;

// Length of the UTF-8 sequence that starts with lead; a byte that cannot start one counts alone.
size_t sequenceLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    if ((lead & 0xE0) == 0xC0) return 2;
    if ((lead & 0xF0) == 0xE0) return 3;
    if ((lead & 0xF8) == 0xF0) return 4;
    return 1;
}

// The text cut into code points. A malformed sequence yields its bytes one by one, so nothing
// is lost and nothing is read past the end.
std::vector<std::string> splitCodePoints(const std::string& utf8) {
    std::vector<std::string> points;
    size_t i = 0;
    while (i < utf8.size()) {
        size_t length = sequenceLength(static_cast<unsigned char>(utf8[i]));
        // A sequence cut off by the end of the string fails here, before its missing bytes are
        // read. For the two bytes E2 97, length is 3 but only 2 remain, so each byte becomes its
        // own point.
        bool wellFormed = i + length <= utf8.size();
        // Continuation bytes have the bit pattern 10xxxxxx, hence the mask C0 and the value 80.
        for (size_t k = 1; wellFormed && k < length; ++k)
            wellFormed = (static_cast<unsigned char>(utf8[i + k]) & 0xC0) == 0x80;
        if (!wellFormed) length = 1;
        points.push_back(utf8.substr(i, length));
        i += length;
    }
    return points;
}

bool isAsciiLower(const std::string& point) {
    return point.size() == 1 && point[0] >= 'a' && point[0] <= 'z';
}

bool isLineBreak(const std::string& point) {
    return point == "\n" || point == "\r";
}

// Whether the next letter typed after text begins a sentence.
bool atSentenceStart(const std::string& text) {
    // Trailing blanks are skipped: "Hi. " ends in a full stop and starts a sentence, "Hi " does
    // not. Text that is empty or all blanks counts as a start.
    size_t end = text.find_last_not_of(" \t\n\r");
    if (end == std::string::npos) return true;
    const char last = text[end];
    return last == '.' || last == '!' || last == '?';
}

}  // namespace

EditBox* EditBox::create(Size size, Scale9Sprite* background) {
    auto* box = new EditBox;
    return autoreleaseIfInitialized(box, box->initWithSizeAndBackground(size, background));
}

bool EditBox::initWithSizeAndBackground(Size size, Scale9Sprite* background) {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    m_background = background ? background : Scale9Sprite::create();
    m_label = Label::create("", "", kDefaultFontSize);
    // Checked before either child is used; create passes the failure on to
    // autoreleaseIfInitialized.
    if (!m_background || !m_label) return false;
    m_background->setAnchorPoint(Vec2(0.0f, 0.0f));
    addChild(m_background.get(), kBackgroundZ);
    addChild(m_label.get());
    setContentSize(size);
    refreshLabel();

    TouchListener* listener = TouchListener::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](const Touch& touch) { return touchBegan(touch); };
    listener->onTouchEnded = [this](const Touch& touch) { touchEnded(touch); };
    listener->onTouchCancelled = [this](const Touch&) { m_touchId = -1; };
    addTouchListener(listener);
    return true;
}

EditBox::~EditBox() {
    if (g_focused == this) g_focused = nullptr;
}

// --- Text ---------------------------------------------------------------------------------------

void EditBox::setText(const std::string& utf8) {
    // The points are copies, so m_text itself may be passed in, as setMaxLength does, and still be
    // cleared below. The input mode and capitals flag are not applied here.
    std::vector<std::string> points = splitCodePoints(utf8);
    if (m_maxLength > 0 && points.size() > static_cast<size_t>(m_maxLength))
        points.resize(static_cast<size_t>(m_maxLength));
    m_text.clear();
    for (const auto& point : points) m_text += point;
    refreshLabel();
}

void EditBox::setMaxLength(int codePoints) {
    m_maxLength = codePoints;
    // Setting the text again trims it at once if the new limit is shorter.
    setText(m_text);
}

bool EditBox::accepts(const std::string& point) const {
    switch (m_inputMode) {
        case InputMode::Any:
            return true;
        case InputMode::SingleLine:
            return !isLineBreak(point);
        case InputMode::Decimal:
            if (point.size() != 1) return false;
            // Looks at the text typed so far, which insertText extends point by point: typing
            // "1.2.3" into an empty box leaves "1.23".
            if (point[0] == '.') return m_text.find('.') == std::string::npos;
            return point[0] >= '0' && point[0] <= '9';
        case InputMode::Numeric:
            return point.size() == 1 && point[0] >= '0' && point[0] <= '9';
    }
    return false;
}

std::string EditBox::capitalised(const std::string& point) const {
    if (!isAsciiLower(point)) return point;
    // The sentence test also reads the growing text, so "hi. yo" typed into an empty box becomes
    // "Hi. Yo". Only ASCII letters are changed.
    const bool upper = m_inputFlag == InputFlag::InitialCapsAllCharacters ||
                       (m_inputFlag == InputFlag::InitialCapsSentence && atSentenceStart(m_text));
    return upper ? std::string(1, static_cast<char>(point[0] - 'a' + 'A')) : point;
}

void EditBox::insertText(const std::string& utf8) {
    // Counted once, then kept in step by the loop, which saves splitting the whole text again for
    // each point.
    size_t length = splitCodePoints(m_text).size();
    for (const auto& point : splitCodePoints(utf8)) {
        if (m_maxLength > 0 && length >= static_cast<size_t>(m_maxLength)) break;
        // A refused point uses up none of the limit. With SingleLine, a limit of 3 and "ab"
        // present, typing a line break and then "cd" gives "abc".
        if (!accepts(point)) continue;
        m_text += capitalised(point);
        ++length;
    }
    refreshLabel();
}

const std::string& EditBox::getDisplayedText() const {
    return m_shown;
}

// --- Look ---------------------------------------------------------------------------------------

void EditBox::refreshLabel() {
    if (m_text.empty()) {
        m_shown = m_placeholder;
        m_label->setColor(m_placeholderColor);
    } else if (m_inputFlag == InputFlag::Password) {
        m_shown.clear();
        // One dot per code point, not per byte, so a two-byte letter shows a single dot.
        for (size_t i = splitCodePoints(m_text).size(); i > 0; --i) m_shown += kPasswordDot;
        m_label->setColor(m_fontColor);
    } else {
        m_shown = m_text;
        m_label->setColor(m_fontColor);
    }
    m_label->setString(m_shown);
    layoutChildren();
}

// The null checks let this run before init has made both children. The anchor follows the
// alignment, so the text grows away from its fixed edge: in a box 200 wide, right-aligned text
// ends at x = 195.
void EditBox::layoutChildren() {
    const Size size = getContentSize();
    if (m_background) m_background->setContentSize(size);
    if (!m_label) return;
    const float y = size.height * 0.5f;
    switch (m_alignment) {
        case TextHAlignment::Left:
            m_label->setAnchorPoint(Vec2(0.0f, 0.5f));
            m_label->setPosition(Vec2(kTextPadding, y));
            break;
        case TextHAlignment::Center:
            m_label->setAnchorPoint(Vec2(0.5f, 0.5f));
            m_label->setPosition(Vec2(size.width * 0.5f, y));
            break;
        case TextHAlignment::Right:
            m_label->setAnchorPoint(Vec2(1.0f, 0.5f));
            m_label->setPosition(Vec2(size.width - kTextPadding, y));
            break;
    }
}

void EditBox::setContentSize(Size size) {
    Node::setContentSize(size);
    layoutChildren();
}

void EditBox::setFont(const std::string& fontFile, float size) {
    m_label->setFontFile(fontFile);
    m_label->setFontSize(size);
    layoutChildren();
}

void EditBox::setFontName(const std::string& fontFile) {
    setFont(fontFile, m_label->getFontSize());
}

void EditBox::setFontSize(float size) {
    setFont(m_label->getFontFile(), size);
}

void EditBox::setFontColor(Color3B color) {
    m_fontColor = color;
    refreshLabel();
}

void EditBox::setPlaceHolder(const std::string& utf8) {
    m_placeholder = utf8;
    refreshLabel();
}

void EditBox::setPlaceholderFontColor(Color3B color) {
    m_placeholderColor = color;
    refreshLabel();
}

void EditBox::setTextHorizontalAlignment(TextHAlignment alignment) {
    m_alignment = alignment;
    layoutChildren();
}

void EditBox::setInputFlag(InputFlag flag) {
    // Text already typed keeps its letters; the refresh is for switching the dots on or off.
    m_inputFlag = flag;
    refreshLabel();
}

// --- Focus --------------------------------------------------------------------------------------

EditBox* EditBox::getFocused() {
    return g_focused;
}

bool EditBox::isEditing() const {
    return g_focused == this;
}

void EditBox::openKeyboard() {
    if (g_focused == this) return;
    if (EditBox* previous = g_focused) {
        // The previous box's delegate may drop the last other reference to it during the call.
        RefPtr<EditBox> keep(previous);
        previous->endEditing();
    }
    g_focused = this;
}

void EditBox::endEditing() {
    if (g_focused != this) return;
    // Cleared before the delegate is told, so isEditing is already false in the callback and a
    // nested closeKeyboard returns at once.
    g_focused = nullptr;
    RefPtr<EditBox> keep(this);
    if (m_delegate) m_delegate->editBoxEditingDidEnd(this);
}

void EditBox::closeKeyboard() {
    endEditing();
}

void EditBox::pressReturn() {
    // Keeps the box alive past the first callback, since m_delegate is read again afterwards. A
    // box without the focus skips that callback but still reports the return.
    RefPtr<EditBox> keep(this);
    endEditing();
    if (m_delegate) m_delegate->editBoxReturn(this);
}

bool EditBox::touchBegan(const Touch& touch) {
    // One finger at a time: -1 means no touch is held, and a second touch is refused until the
    // first ends or is cancelled.
    if (m_touchId >= 0) return false;
    if (!Rect(Vec2(), getContentSize()).containsPoint(convertTouchToNodeSpace(touch))) return false;
    m_touchId = touch.getId();
    return true;
}

void EditBox::touchEnded(const Touch& touch) {
    if (touch.getId() != m_touchId) return;
    // Reset before openKeyboard, which can run delegate code.
    m_touchId = -1;
    if (Rect(Vec2(), getContentSize()).containsPoint(convertTouchToNodeSpace(touch)))
        openKeyboard();
}

void EditBox::onExit() {
    // A box leaving the screen loses the keyboard quietly: its delegate may be going too.
    if (g_focused == this) g_focused = nullptr;
    // The dispatcher sends nothing to nodes that have stopped running, so without this reset the
    // box would refuse touches after coming back.
    m_touchId = -1;
    Node::onExit();
}

NodeDescription EditBox::describe() const {
    return {"EditBox", ""};
}

}  // namespace engine
