#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/LayerColor.h"

namespace engine {
class Label;
class Node;
class Scale9Sprite;
class Sprite;
}  // namespace engine

class CommonButton;

// The frame the main scene's dialogs share: a modal colour layer over the whole canvas (black,
// fully transparent or at alpha 100), the box "image/common/pop_box.png" at the canvas centre,
// the title bar with a white title, and a close button at the bottom of the box. The box starts
// at scale 0; popIn() runs the elastic entry.
//
//   PopupFrame* frame = PopupFrame::create(canvasSize, 0, title, closeText);
//   frame->getBox()->addChild(content);
//   canvas->addChild(frame, 6);
//   frame->popIn();
//
// Close removes the layer unless setOnClose() gave it other work to do.
class PopupFrame : public engine::LayerColor {
public:
    static constexpr uint8_t kClearCover = 0;
    static constexpr uint8_t kDarkCover = 100;
    static constexpr const char* kBoxImage = "image/common/pop_box.png";
    static constexpr const char* kTitleBarImage = "image/common/pop_title_bar.png";
    static constexpr const char* kCloseImageBase = "image/common/pop_btn01";
    static constexpr const char* kStripImage = "image/common/box/box3.png";
    static constexpr float kTitleBarY = 765.0f;
    static constexpr float kTitleFontSize = 35.0f;
    static constexpr int kCloseFontSize = 30;
    static constexpr float kCloseX = 320.0f;
    static constexpr float kCloseY = 75.0f;
    // The lower strip some dialogs put their offer in.
    static constexpr float kStripHeight = 155.0f;
    static constexpr float kStripY = 140.0f;

    // A frame with title bar and close button. Null when the layer cannot be made.
    static PopupFrame* create(engine::Size canvasSize, uint8_t coverAlpha, const std::string& title,
                              const std::string& closeText);
    // The cover and the box only; the caller fills the box (addTitleBar, addCloseButton).
    static PopupFrame* createEmpty(engine::Size canvasSize, uint8_t coverAlpha);

    engine::Sprite* getBox() const { return m_box; }
    // Replaces what the close button does; empty puts back the default (remove the layer).
    void setOnClose(std::function<void()> onClose) { m_onClose = std::move(onClose); }
    // Runs the close action, as a tap on the close button does.
    void close();
    // Box at scale 0, then the elastic scale to 1 (0.8 s, period 1.2).
    void popIn();

    // The parts, for dialogs that rebuild their box and for overlays that show boxes of their own.
    // The box "pop_box" at the centre of the cover, at scale 0.
    static engine::Sprite* addBox(engine::Node* cover);
    static engine::Sprite* addTitleBar(engine::Node* box, const std::string& title,
                                       float fontSize = kTitleFontSize);
    CommonButton* addCloseButton(const std::string& text, int fontSize = kCloseFontSize);
    // The button at the bottom of a box, (320, 75), on "pop_btn01" (no pressed picture) with a
    // white label.
    static CommonButton* addBottomButton(engine::Node* box, const std::string& text,
                                         std::function<void()> action,
                                         int fontSize = kCloseFontSize);
    // The strip "box3" of 640 x 155 at (0, 140), z 2.
    static engine::Scale9Sprite* addStrip(engine::Node* box);
    // A "box3" panel of 640 x height with its bottom-left corner at (0, y), z 2.
    static engine::Scale9Sprite* addPanel(engine::Node* box, float height, float y);
    // The cost line of an offer strip at height y: "<Cost>: ", the cash icon and the price in
    // the number font, each 10 units right of the one before.
    static void addCostLine(engine::Node* strip, float y, const std::string& price);
    // A label in the text font.
    static engine::Label* textLabel(const std::string& text, float fontSize);

    // The parts of the dialogs that sell one shop item: what the item does (23 units, wrapped to
    // 580, top-left at (30, 690)), its picture at (320, 530) with a centred line under it at
    // (320, 440), and the offer strip: the green offer text, the cost line and an OK button that
    // calls onBuy.
    void addItemDescription(const std::string& text);
    void addItemPicture(const std::string& image, const std::string& caption,
                        float captionLineSpacing = 0.0f);
    void addOfferStrip(const std::string& offer, const std::string& price,
                       std::function<void()> onBuy);
    // The tall text panel of the message and confirm dialogs: "box3" of 640 x 580 at (0, 140),
    // z 2, with text at 25 units wrapped to 520, top-left at (60, 550).
    static engine::Scale9Sprite* addTextPanel(engine::Node* box, const std::string& text);

protected:
    PopupFrame() = default;
    // The cover and the box; dialogs built on the frame call it first.
    bool initFrame(engine::Size canvasSize, uint8_t coverAlpha);

private:
    std::function<void()> m_onClose;
    engine::Sprite* m_box = nullptr;
};
