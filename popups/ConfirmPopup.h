#pragma once

#include <functional>
#include <string>

#include "popups/PopupFrame.h"

class CommonButton;

// The game's two-button question: a title, a text and Cancel and OK. Cancel only removes it; OK
// runs the action it was given first, then removes it.
class ConfirmPopup : public PopupFrame {
public:
    using Callback = std::function<void()>;

    // onOk may be empty. Empty button texts read the texts of "OK" and "Cancel".
    static ConfirmPopup* create(engine::Size canvasSize, const std::string& title,
                                const std::string& text, Callback onOk, const std::string& okText,
                                const std::string& cancelText);

protected:
    ConfirmPopup() = default;

private:
    bool initConfirm(engine::Size canvasSize, const std::string& title, const std::string& text,
                     const std::string& okText, const std::string& cancelText);
    CommonButton* addButton(const std::string& text, const char* fallbackKey, float x,
                            bool confirms);
    void answer(bool confirmed);

    Callback m_onOk;
};
