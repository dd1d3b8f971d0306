#pragma once

#include <functional>
#include <string>

#include "engine/LayerColor.h"
#include "engine/Size.h"
#include "engine/Vec2.h"

namespace engine {
class EditBox;
class Label;
class Node;
}  // namespace engine

// The confirmation popup of the clan screens: a clear modal cover of the canvas, the popup box
// with its title bar, a description and a text box where the popup asks for one, and Cancel
// (which closes it) and OK (which runs the popup's action) side by side at the bottom of the
// box. The clan message editor uses a taller box of the same picture.
//
//   GuildPopup* popup = GuildPopup::create(title, [this](GuildPopup* p) { ... p->close(); });
//   popup->addDescription(text, {30, 690}, 580);
//   popup->show();
class GuildPopup : public engine::LayerColor {
public:
    using Action = std::function<void(GuildPopup* popup)>;

    static constexpr const char* kButtonImageBase = "image/common/btn_03";
    static constexpr int kButtonFontSize = 30;
    static constexpr engine::Vec2 kCancelPosition{200.0f, 75.0f};
    static constexpr engine::Vec2 kOkPosition{440.0f, 75.0f};
    static constexpr float kDescriptionFontSize = 25.0f;

    // Null when the layer cannot be made; onOk may be empty.
    static GuildPopup* create(const std::string& title, Action onOk);
    // The withdrawal of a join application: its title and question.
    static GuildPopup* createJoinCancel(Action onOk);
    // The box stretched to 640 x boxHeight, its title bar 88 below its top.
    static GuildPopup* createTall(const std::string& title, float boxHeight, Action onOk);

    // Everything of the popup is on the box, in its space (origin at its bottom left).
    engine::Node* getBox() const { return m_box; }
    // The description, text font 25, its top left at `topLeft` in the box, wrapped at width.
    engine::Label* addDescription(const std::string& text, engine::Vec2 topLeft, float width);
    // A text frame of frameSize centred at `centre` in the box (z 1), holding an edit box of
    // boxSize; the box is returned and kept (getEditBox).
    engine::EditBox* addTextBox(engine::Size frameSize, engine::Vec2 centre, engine::Size boxSize,
                                float fontSize, int maxLength);
    engine::EditBox* getEditBox() const { return m_editBox; }

    // Onto the running main scene's canvas at the popup level, and the box pops in; false
    // without a main scene.
    bool show();
    // What OK does, and what Cancel does.
    void confirm();
    void close();

protected:
    GuildPopup() = default;

private:
    bool initPopup(const std::string& title, float tallBoxHeight, Action onOk);
    void addButton(const char* key, engine::Vec2 position, std::function<void()> action);

    Action m_onOk;
    engine::Node* m_box = nullptr;
    engine::EditBox* m_editBox = nullptr;
};
