#pragma once

#include <string>

#include "engine/Color3B.h"
#include "engine/Label.h"
#include "engine/Node.h"

namespace engine {

class EditBoxDelegate;
class Scale9Sprite;
class Touch;

// A one-box text field. A tap on it gives it the keyboard focus; the keyboard (the headless
// driver, or a window's key events) then types into the focused box and presses return, which
// ends the editing. The text shown is the text, hidden as dots in password mode, or the
// placeholder while the text is empty.
//
// The maximum length counts code points, not bytes: typing stops there, and a text set by code
// is cut there too, so the text is never longer.
class EditBox : public Node {
public:
    enum class InputMode {
        Any,         // any text, line breaks included
        SingleLine,  // line breaks dropped
        Decimal,     // digits and one decimal point
        Numeric,     // digits only
    };
    enum class InputFlag {
        None,
        Password,                  // shown as dots
        InitialCapsSentence,       // the first letter of each sentence typed in capitals
        InitialCapsAllCharacters,  // every letter typed in capitals
    };
    enum class KeyboardReturnType { Default, Done, Send, Search, Go };

    static constexpr float kDefaultFontSize = 20.0f;
    static constexpr float kTextPadding = 5.0f;
    static constexpr const char* kPasswordDot = "\xE2\x97\x8F";

    // background may be null (no frame); it is stretched to the box's size.
    static EditBox* create(Size size, Scale9Sprite* background = nullptr);
    virtual bool initWithSizeAndBackground(Size size, Scale9Sprite* background);
    ~EditBox() override;

    void setText(const std::string& utf8);
    const std::string& getText() const { return m_text; }
    // What the box shows now.
    const std::string& getDisplayedText() const;

    void setFont(const std::string& fontFile, float size);
    void setFontName(const std::string& fontFile);
    void setFontSize(float size);
    void setFontColor(Color3B color);
    Color3B getFontColor() const { return m_fontColor; }
    void setPlaceHolder(const std::string& utf8);
    const std::string& getPlaceHolder() const { return m_placeholder; }
    void setPlaceholderFontColor(Color3B color);
    void setTextHorizontalAlignment(TextHAlignment alignment);

    // 0 or less: no limit.
    void setMaxLength(int codePoints);
    int getMaxLength() const { return m_maxLength; }
    void setInputMode(InputMode mode) { m_inputMode = mode; }
    InputMode getInputMode() const { return m_inputMode; }
    void setInputFlag(InputFlag flag);
    InputFlag getInputFlag() const { return m_inputFlag; }
    void setReturnType(KeyboardReturnType type) { m_returnType = type; }
    KeyboardReturnType getReturnType() const { return m_returnType; }
    void setDelegate(EditBoxDelegate* delegate) { m_delegate = delegate; }
    EditBoxDelegate* getDelegate() const { return m_delegate; }

    // Focus: the box that has it takes the typing. Focusing one box ends another's editing.
    void openKeyboard();
    void closeKeyboard();
    bool isEditing() const;
    static EditBox* getFocused();

    // The keyboard typing text (UTF-8) into the box: filtered by the input mode, capitalised by
    // the flag, and cut at the maximum length. Works whether or not the box has the focus.
    void insertText(const std::string& utf8);
    // The return key: ends the editing, then tells the delegate.
    void pressReturn();

    Label* getTextLabel() const { return m_label.get(); }
    Scale9Sprite* getBackground() const { return m_background.get(); }

    void setContentSize(Size size) override;
    void onExit() override;

    NodeDescription describe() const override;

protected:
    EditBox() = default;

private:
    bool accepts(const std::string& codePoint) const;
    std::string capitalised(const std::string& codePoint) const;
    void refreshLabel();
    void layoutChildren();
    void endEditing();

    bool touchBegan(const Touch& touch);
    void touchEnded(const Touch& touch);

    std::string m_text;
    std::string m_shown;
    std::string m_placeholder;
    Color3B m_fontColor = Color3B::WHITE;
    Color3B m_placeholderColor = Color3B::GRAY;
    TextHAlignment m_alignment = TextHAlignment::Left;
    int m_maxLength = 0;
    InputMode m_inputMode = InputMode::Any;
    InputFlag m_inputFlag = InputFlag::None;
    KeyboardReturnType m_returnType = KeyboardReturnType::Default;
    EditBoxDelegate* m_delegate = nullptr;

    RefPtr<Label> m_label;
    RefPtr<Scale9Sprite> m_background;
    int m_touchId = -1;
};

}  // namespace engine
