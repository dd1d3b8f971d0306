/*
 * Assembles modal dialogs from parts: a cover layer, a box at its centre and, inside the box,
 * title bar, buttons, strips and panels. create gives a frame with title and close button, while
 * createEmpty and initFrame stop at the box and leave the rest to the caller. The static part
 * methods work on whatever box they are given; the others use m_box and so need a successful
 * initFrame first. The box stays at scale 0, and with it everything inside, until popIn runs.
 */
#include "popups/PopupFrame.h"

#include "core/BindAlive.h"
#include "core/VtLangHandler.h"
#include "engine/Label.h"
#include "engine/RefPtr.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"
#include "ui/BoxEntrance.h"
#include "ui/ColorRole.h"
#include "ui/Common.h"
#include "ui/CommonButton.h"

namespace {

constexpr engine::Rect kStripSourceRect{0.0f, 0.0f, 640.0f, 40.0f};
// The stretchable middle of the 640 x 40 strip picture. It leaves 40 units at the left and right
// (40 + 560 + 40) and 17 at the top and bottom (17 + 6 + 17), so the border keeps its thickness
// when a panel is made 155 or 580 high.
constexpr engine::Rect kStripCapInsets{40.0f, 17.0f, 560.0f, 6.0f};
constexpr float kStripWidth = 640.0f;
constexpr int kStripZOrder = 2;
constexpr float kCostX = 60.0f;
constexpr float kCostGap = 10.0f;
constexpr float kCostFontSize = 25.0f;
constexpr const char* kCashIcon = "image/common/icon_cash.png";

constexpr engine::Vec2 kDescriptionPosition{30.0f, 690.0f};
constexpr float kDescriptionWidth = 580.0f;
constexpr float kDescriptionFontSize = 23.0f;
constexpr engine::Vec2 kItemPosition{320.0f, 530.0f};
constexpr engine::Vec2 kCaptionPosition{320.0f, 440.0f};
constexpr float kCaptionFontSize = 20.0f;
constexpr float kOfferFontSize = 25.0f;
constexpr engine::Vec2 kOfferPosition{60.0f, 100.0f};
constexpr float kOfferCostY = 60.0f;
constexpr float kOfferButtonX = 530.0f;
constexpr int kOfferButtonFontSize = 25;
constexpr const char* kOfferButtonImageBase = "image/common/btn_01";

constexpr engine::Size kTextPanelSize{640.0f, 580.0f};
constexpr engine::Size kPanelTextSize{520.0f, 400.0f};
constexpr engine::Vec2 kPanelTextPosition{60.0f, 550.0f};
constexpr float kPanelTextFontSize = 25.0f;

// The x of a node's right side in its parent's coordinates, for any horizontal anchor. A node 100
// wide at x 60 ends at 160 with anchor 0 and at 110 with anchor 0.5. Scale is not counted, so it
// fits unscaled nodes only.
float rightEdge(const engine::Node* node) {
    return node->getPositionX() + node->getContentSize().width * (1.0f - node->getAnchorPoint().x);
}

}  // namespace

PopupFrame* PopupFrame::create(engine::Size canvasSize, uint8_t coverAlpha,
                               const std::string& title, const std::string& closeText) {
    PopupFrame* frame = createEmpty(canvasSize, coverAlpha);
    if (!frame) return nullptr;
    addTitleBar(frame->m_box, title);
    frame->addCloseButton(closeText);
    return frame;
}

PopupFrame* PopupFrame::createEmpty(engine::Size canvasSize, uint8_t coverAlpha) {
    auto* frame = new PopupFrame;
    return engine::autoreleaseIfInitialized(frame, frame->initFrame(canvasSize, coverAlpha));
}

// The layer must have its size before addBox, which reads it to find the centre. On failure m_box
// stays null.
bool PopupFrame::initFrame(engine::Size canvasSize, uint8_t coverAlpha) {
    if (!initWithColor(engine::Color4B(0, 0, 0, coverAlpha), canvasSize.width, canvasSize.height))
        return false;
    setPosition(0.0f, 0.0f);
    modalLayer(this);

    m_box = addBox(this);
    return true;
}

engine::Sprite* PopupFrame::addBox(engine::Node* cover) {
    const engine::Size size = cover->getContentSize();
    engine::Sprite* box = spriteOrPlaceholder(kBoxImage);
    // The size is cut to a whole number and halved as an integer, which keeps the box on whole
    // coordinates: a height of 1137 gives y 568, not 568.5.
    box->setPosition(static_cast<float>(static_cast<int>(size.width) / 2),
                     static_cast<float>(static_cast<int>(size.height) / 2));
    box->setScale(0.0f);
    cover->addChild(box);
    return box;
}

void PopupFrame::close() {
    // Holds the frame until close returns. The close action may drop the last other reference to
    // it, which would destroy m_onClose while it is still running.
    engine::RefPtr<PopupFrame> keep(this);
    if (m_onClose) {
        // A custom action replaces the removal, so it has to remove the frame itself if the dialog
        // is to go away.
        m_onClose();
    } else {
        removeFromParentAndCleanup(true);
    }
}

void PopupFrame::popIn() {
    // Set again here so that the entry also starts from nothing on a box that has already been
    // shown.
    m_box->setScale(0.0f);
    BoxEntrance::run(m_box);
}

engine::Sprite* PopupFrame::addTitleBar(engine::Node* box, const std::string& title,
                                        float fontSize) {
    engine::Sprite* bar = spriteOrPlaceholder(kTitleBarImage);
    bar->setPosition(box->getContentSize().width * 0.5f, kTitleBarY);
    box->addChild(bar);

    engine::Label* label = textLabel(title, fontSize);
    label->setTextColor(engine::Color4B::WHITE);
    label->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    // The label is a child of the bar, so this position is in the bar's coordinates, not the
    // box's.
    label->setPosition(Common::getCP(bar));
    bar->addChild(label);
    return bar;
}

CommonButton* PopupFrame::addCloseButton(const std::string& text, int fontSize) {
    // Calls close() instead of capturing m_onClose, so an action given to setOnClose after the
    // button was made still takes effect.
    return addBottomButton(m_box, text, bindAlive(this, [this] { close(); }), fontSize);
}

CommonButton* PopupFrame::addBottomButton(engine::Node* box, const std::string& text,
                                          std::function<void()> action, int fontSize) {
    // The button owns the moved action. An empty action is allowed: the tap then does nothing.
    CommonButton* button = CommonButton::create(
        text, kCloseImageBase,
        [action = std::move(action)](engine::Ref*) {
            if (action) action();
        },
        fontSize, 0, true);
    if (!button) return nullptr;
    button->setPosition(kCloseX, kCloseY);
    if (engine::Label* label = button->getLabel()) label->setTextColor(engine::Color4B::WHITE);
    box->addChild(button);
    return button;
}

engine::Scale9Sprite* PopupFrame::addStrip(engine::Node* box) {
    return addPanel(box, kStripHeight, kStripY);
}

engine::Scale9Sprite* PopupFrame::addPanel(engine::Node* box, float height, float y) {
    engine::Scale9Sprite* panel = nineSliceOrPlaceholder(
        kStripImage, kStripSourceRect, kStripCapInsets, engine::Size(kStripWidth, height));
    // Anchored at the bottom left, so a panel grows upwards from y: at y 140 the strip of 155
    // reaches up to 295 and the text panel of 580 up to 720.
    panel->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
    panel->setPosition(0.0f, y);
    box->addChild(panel, kStripZOrder);
    return panel;
}

engine::Scale9Sprite* PopupFrame::addTextPanel(engine::Node* box, const std::string& text) {
    engine::Scale9Sprite* panel = addPanel(box, kTextPanelSize.height, kStripY);
    // The text area has a fixed size. Hung by its top-left corner at (60, 550), it spans x 60 to
    // 580 and reaches down to y 150 within the panel.
    engine::Label* label = engine::Label::create(text, textFont(), kPanelTextFontSize,
                                                 kPanelTextSize, engine::TextHAlignment::Left);
    label->setAnchorPoint(engine::Vec2(0.0f, 1.0f));
    label->setPosition(kPanelTextPosition);
    panel->addChild(label);
    return panel;
}

void PopupFrame::addItemDescription(const std::string& text) {
    engine::Label* description = textLabel(text, kDescriptionFontSize);
    // Height 0 leaves the height to the wrapped text. With the anchor at the top left, more lines
    // extend downwards from y 690.
    description->setDimensions(kDescriptionWidth, 0.0f);
    description->setHorizontalAlignment(engine::TextHAlignment::Left);
    description->setAnchorPoint(engine::Vec2(0.0f, 1.0f));
    description->setPosition(kDescriptionPosition);
    m_box->addChild(description);
}

void PopupFrame::addItemPicture(const std::string& image, const std::string& caption,
                                float captionLineSpacing) {
    engine::Sprite* item = spriteOrPlaceholder(image);
    item->setPosition(kItemPosition);
    m_box->addChild(item);

    engine::Label* label = engine::Label::create(caption, textFont(), kCaptionFontSize,
                                                 engine::Size(), engine::TextHAlignment::Center);
    // Zero, the default, or a negative value leaves the label's own line spacing as it is.
    if (captionLineSpacing > 0.0f) label->setLineSpacing(captionLineSpacing);
    label->setPosition(kCaptionPosition);
    m_box->addChild(label);
}

// The positions used here are relative to the strip: offer text at y 100, cost line at 60, button
// at half the height, 77.5 of 155.
void PopupFrame::addOfferStrip(const std::string& offer, const std::string& price,
                               std::function<void()> onBuy) {
    engine::Scale9Sprite* strip = addStrip(m_box);

    engine::Label* text = textLabel(offer, kOfferFontSize);
    text->setTextColor(ColorRole::kWin);
    text->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
    text->setPosition(kOfferPosition);
    strip->addChild(text);
    addCostLine(strip, kOfferCostY, price);

    // A tap calls onBuy and nothing else. The dialog stays open unless onBuy closes it.
    CommonButton* buy = CommonButton::create(
        VtLangHandler::valueForKey("OK"), kOfferButtonImageBase,
        [onBuy = std::move(onBuy)](engine::Ref*) {
            if (onBuy) onBuy();
        },
        kOfferButtonFontSize, 0);
    if (!buy) return;
    buy->setPosition(kOfferButtonX, strip->getContentSize().height * 0.5f);
    strip->addChild(buy);
}

// Laid out from left to right, each part starting from the right edge of the one before, so a
// longer translation of "Cost" pushes the rest along. With a label 70 wide and an icon 30 wide,
// the icon starts at 60 + 70 + 10 = 140 and the price at 140 + 30 + 10 = 180. Each part must be
// positioned before rightEdge is asked about it.
void PopupFrame::addCostLine(engine::Node* strip, float y, const std::string& price) {
    engine::Label* cost = textLabel(VtLangHandler::valueForKey("Cost") + ": ", kCostFontSize);
    cost->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
    cost->setPosition(kCostX, y);
    strip->addChild(cost);

    engine::Sprite* icon = spriteOrPlaceholder(kCashIcon);
    icon->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
    icon->setPosition(rightEdge(cost) + kCostGap, y);
    strip->addChild(icon);

    engine::Label* amount = engine::Label::create(price, kNumberFont, kCostFontSize);
    amount->setTextColor(ColorRole::kCaption);
    amount->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
    amount->setPosition(rightEdge(icon) + kCostGap, y);
    strip->addChild(amount, 2);
}

engine::Label* PopupFrame::textLabel(const std::string& text, float fontSize) {
    return engine::Label::create(text, textFont(), fontSize);
}
