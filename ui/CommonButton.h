#pragma once

#include <functional>
#include <string>
#include <type_traits>

#include "engine/Menu.h"
#include "engine/WeakRef.h"

namespace engine {
class Label;
class MenuItemSprite;
class Ref;
}  // namespace engine

// The push button every screen uses: a menu holding one image item with a centred text, or an
// invisible touch area of a given size. The item carries the images, the tag and the user
// object, and it is the sender that handlers receive; the button's position is the centre of its
// image and its content size is the item's.
//
//   auto* buy = CommonButton::create("Buy", [this](engine::Ref* sender) { ... }, 25, kTagBuy);
//   auto* ok = CommonButton::create("OK", "image/common/pop_btn01", this, &Popup::clickOk, 25, 0);
//
// A text button plays the click sound (when the sound setting allows) before its handler; the
// invisible one plays nothing. A disabled button is grey and takes no touches.
class CommonButton : public engine::Menu {
public:
    using Callback = std::function<void(engine::Ref* sender)>;

    static constexpr const char* kDefaultImageBase = "image/common/btn_01";
    static constexpr const char* kClickSound = "sound/effect/click.mp3";

    // An invisible touch area: the item calls callback itself, with no sound.
    static CommonButton* create(engine::Size size, Callback callback, int tag);
    // A text button on "image/common/btn_01".
    static CommonButton* create(const std::string& text, Callback callback, int fontSize, int tag);
    // A text button on imageBase + ".png", pressed imageBase + "_on.png"; with noPressedImage the
    // normal image serves both and shrinks to 95 % while pressed. Null when the normal image
    // cannot be read; an unreadable pressed image falls back to the normal one.
    static CommonButton* create(const std::string& text, const std::string& imageBase,
                                Callback callback, int fontSize, int tag,
                                bool noPressedImage = false);
    // The same with a member function of target as handler; nothing is called once target is
    // gone.
    template <class T, class C>
    static CommonButton* create(const std::string& text, T* target,
                                void (C::*selector)(engine::Ref*), int fontSize, int tag) {
        return create(text, defaultImageBase(), target, selector, fontSize, tag, false);
    }
    template <class T, class C>
    static CommonButton* create(const std::string& text, const std::string& imageBase, T* target,
                                void (C::*selector)(engine::Ref*), int fontSize, int tag,
                                bool noPressedImage = false) {
        static_assert(std::is_base_of_v<C, T>, "the selector must be a member of the target");
        static_assert(std::is_base_of_v<engine::Ref, C>, "the target must be an engine object");
        CommonButton* button = create(text, imageBase, Callback(), fontSize, tag, noPressedImage);
        if (button) button->setTarget(target, static_cast<Selector>(selector));
        return button;
    }

    // A press on a text button: nothing when disabled; else the click sound, then the handler
    // with the sender (the item).
    void buttonCallBack(engine::Ref* sender);

    // Set on the item, which handlers read them from; the button keeps the engine's default tag.
    void setTag(int tag) override;
    void setUserObject(engine::Ref* object) override;
    // White when enabled, grey (100, 100, 100) and untouchable when not.
    void setEnabled(bool enabled) override;

    // Replaces the caption, scaled down when it is wider than the image less the margins; an
    // invisible button has none and ignores it.
    void setText(const std::string& text);

    engine::MenuItemSprite* getItem() const { return m_item; }
    // Null on an invisible button.
    engine::Label* getLabel() const { return m_label; }

protected:
    CommonButton() = default;

private:
    // kDefaultImageBase as a string kept for the run, so that a button made on it makes none.
    static const std::string& defaultImageBase();
    // A handler held as it is: the target's member function, called only while the target lives.
    using Selector = void (engine::Ref::*)(engine::Ref*);
    void setTarget(engine::Ref* target, Selector selector);

    bool initAsTouchArea(engine::Size size, Callback callback, int tag);
    bool initWithText(const std::string& text, const std::string& imageBase, Callback callback,
                      int fontSize, int tag, bool noPressedImage);
    engine::MenuItemSprite* makeImageItem(const std::string& imageBase, bool noPressedImage);
    void addCentredLabel(const std::string& text, int fontSize);
    void fitLabelToItem();

    Callback m_callback;
    // Used when m_callback is empty.
    engine::WeakRef<engine::Ref> m_target;
    Selector m_selector = nullptr;
    // Children of the button, which holds them.
    engine::Label* m_label = nullptr;
    engine::MenuItemSprite* m_item = nullptr;
};
