/*
 * Turns touches into press, move, end and click callbacks and shows the image that fits the state.
 * The images and the title are child nodes that are also held in slots: a change of size centres
 * them again through layoutChildren, and a change of state restyles them through updateLook. One
 * touch id owns the button from touchBegan until that touch ends, is cancelled or the button
 * leaves the scene. The touch handlers settle state and look before they call out, so a callback
 * sees the button as it now is.
 */
#include "engine/Button.h"

#include "engine/Sprite.h"
#include "engine/Touch.h"
#include "engine/TouchListener.h"

namespace engine {

namespace {

// Below the parent's own children: images at the back, the title above them, anything the
// caller adds above both.
constexpr int kImageZ = -2;
constexpr int kTitleZ = -1;

}  // namespace

Button* Button::create() {
    auto* button = new Button;
    return autoreleaseIfInitialized(button, button->init());
}

Button* Button::create(const std::string& normalFile, const std::string& pressedFile,
                       const std::string& disabledFile) {
    auto* button = new Button;
    return autoreleaseIfInitialized(button,
                                    button->initWithFiles(normalFile, pressedFile, disabledFile));
}

Button* Button::create(const Picture& normal) {
    auto* button = new Button;
    return autoreleaseIfInitialized(button, button->initWithPicture(normal));
}

bool Button::init() {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);

    addTouchListener(
        TouchListener::createSwallowing<&Button::touchBegan, &Button::touchMoved,
                                        &Button::touchEnded, &Button::touchCancelled>(this));
    return true;
}

bool Button::initWithFiles(const std::string& normalFile, const std::string& pressedFile,
                           const std::string& disabledFile) {
    // init() is virtual, so a derived class's own set-up runs before the images are loaded.
    if (!init()) return false;
    // The images first, then the size, the places and the look once for all of them.
    if (normalFile.empty() || !replaceImage(m_normal, normalFile)) return false;
    if (!pressedFile.empty() && !replaceImage(m_pressed, pressedFile)) return false;
    if (!disabledFile.empty() && !replaceImage(m_disabled, disabledFile)) return false;
    setContentSize(m_normal->getContentSize());
    updateLook();
    return true;
}

bool Button::initWithPicture(const Picture& normal) {
    if (!init() || !replaceImage(m_normal, Sprite::create(normal))) return false;
    setContentSize(m_normal->getContentSize());
    updateLook();
    return true;
}

bool Button::replaceImage(RefPtr<Sprite>& slot, const std::string& file) {
    if (file.empty()) {
        if (slot) removeChild(slot.get(), true);
        slot.reset();
        return true;
    }
    // The sprite is made before the slot is touched, so a file that gives none leaves the old
    // image in place.
    return replaceImage(slot, Sprite::create(file));
}

bool Button::replaceImage(RefPtr<Sprite>& slot, Sprite* sprite) {
    if (!sprite) return false;
    if (slot) removeChild(slot.get(), true);
    slot = sprite;
    addChild(sprite, kImageZ);
    return true;
}

bool Button::loadTextureNormal(const std::string& file) {
    // The empty name is refused here because replaceImage would take it as a request to remove the
    // image, and the size below is read from that image.
    if (file.empty() || !replaceImage(m_normal, file)) return false;
    setContentSize(m_normal->getContentSize());
    updateLook();
    return true;
}

bool Button::loadTexturePressed(const std::string& file) {
    if (!replaceImage(m_pressed, file)) return false;
    // The button keeps the normal image's size, so the new sprite only needs placing.
    // loadTextureNormal gets the same placing through setContentSize.
    layoutChildren();
    updateLook();
    return true;
}

bool Button::loadTextureDisabled(const std::string& file) {
    if (!replaceImage(m_disabled, file)) return false;
    layoutChildren();
    updateLook();
    return true;
}

void Button::setContentSize(Size size) {
    Node::setContentSize(size);
    layoutChildren();
}

void Button::layoutChildren() {
    // A 200 x 80 button puts the middle of each image and of the title at (100, 40), whatever
    // their own sizes.
    const Vec2 centre(getContentSize().width * 0.5f, getContentSize().height * 0.5f);
    for (Node* node : {static_cast<Node*>(m_normal.get()), static_cast<Node*>(m_pressed.get()),
                       static_cast<Node*>(m_disabled.get()), static_cast<Node*>(m_title.get())}) {
        if (!node) continue;
        node->setAnchorPoint(Vec2(0.5f, 0.5f));
        node->setPosition(centre);
    }
}

void Button::setZoomScale(float zoomScale) {
    m_zoomScale = zoomScale;
    // The zoom shows only while pressed.
    if (m_highlighted) updateLook();
}

void Button::setEnabled(bool enabled) {
    // Disabling during a press keeps m_touchId, so the touch is still followed; if the button is
    // still disabled when it ends, touchEnded reports Cancelled and no click.
    m_enabled = enabled;
    updateLook();
}

// Works the whole look out from the current flags and slots, so it can be called again at any
// time. Disabled is tested before highlighted, so a button disabled while pressed loses its zoom.
// A zoom scale of 0.1 draws the pressed image and the title at 1.1 times their size, -0.1 at 0.9.
void Button::updateLook() {
    Sprite* shown = m_normal.get();
    float scale = 1.0f;
    if (!m_enabled) {
        if (m_disabled) shown = m_disabled.get();
    } else if (m_highlighted) {
        if (m_pressed) shown = m_pressed.get();
        scale = 1.0f + m_zoomScale;
    }
    for (Sprite* image : {m_normal.get(), m_pressed.get(), m_disabled.get()}) {
        if (!image) continue;
        image->setVisible(image == shown);
        image->setScale(image == shown ? scale : 1.0f);
    }
    if (m_title) m_title->setScale(scale);
}

Label* Button::getTitleLabel() {
    if (!m_title) {
        m_title = Label::create("", "", kDefaultTitleFontSize);
        m_title->setAlignment(TextHAlignment::Center, TextVAlignment::Center);
        addChild(m_title.get(), kTitleZ);
        // Earlier layout and look passes skipped the missing title, so both run again; a title
        // made during a press gets the zoom at once.
        layoutChildren();
        updateLook();
    }
    return m_title.get();
}

void Button::setTitleText(const std::string& text) {
    getTitleLabel()->setString(text);
}

const std::string& Button::getTitleText() const {
    // The getters make no label. This static string gives the returned reference something that
    // outlives the call.
    static const std::string none;
    return m_title ? m_title->getString() : none;
}

void Button::setTitleFontName(const std::string& fontFile) {
    getTitleLabel()->setFontFile(fontFile);
}

void Button::setTitleFontSize(float size) {
    getTitleLabel()->setFontSize(size);
}

float Button::getTitleFontSize() const {
    return m_title ? m_title->getFontSize() : kDefaultTitleFontSize;
}

void Button::setTitleColor(Color3B color) {
    getTitleLabel()->setColor(color);
}

Color3B Button::getTitleColor() const {
    return m_title ? m_title->getColor() : Color3B::WHITE;
}

void Button::setTitleAlignment(TextHAlignment hAlign, TextVAlignment vAlign) {
    getTitleLabel()->setAlignment(hAlign, vAlign);
}

bool Button::containsWorldPoint(Vec2 worldPoint) const {
    // The point is brought into the button's own space, where the rectangle starts at (0, 0). The
    // press zoom scales the images and the title, not the button, so the touch area stays the same
    // while pressed.
    return Rect(Vec2(), getContentSize()).containsPoint(convertToNodeSpace(worldPoint));
}

void Button::notify(TouchEventType type) {
    if (!m_touchCallback) return;
    TouchCallback callback = m_touchCallback;  // the callback may replace its own slot
    callback(this, type);
}

bool Button::touchBegan(const Touch& touch) {
    // An id of 0 or more means that a touch already holds the button, so a second finger is
    // refused until m_touchId is back at -1.
    if (!m_enabled || !m_touchEnabled || m_touchId >= 0) return false;
    if (!containsWorldPoint(touch.getLocation())) return false;
    // A callback may drop the last other reference to the button; this one keeps it alive until
    // the handler returns. The other touch handlers do the same.
    RefPtr<Button> keep(this);
    m_touchId = touch.getId();
    m_highlighted = true;
    updateLook();
    notify(TouchEventType::Began);
    return true;
}

void Button::touchMoved(const Touch& touch) {
    if (touch.getId() != m_touchId) return;
    RefPtr<Button> keep(this);
    // Sliding off the button ends the highlight and sliding back restores it; the touch stays
    // owned in between.
    m_highlighted = containsWorldPoint(touch.getLocation());
    updateLook();
    notify(TouchEventType::Moved);
}

void Button::touchEnded(const Touch& touch) {
    if (touch.getId() != m_touchId) return;
    RefPtr<Button> keep(this);
    // Decided before any callback runs, so a callback that moves or disables the button does not
    // change how this touch ends.
    const bool inside = m_enabled && containsWorldPoint(touch.getLocation());
    // The touch is let go before the callbacks, so one that takes the button off the scene finds
    // no press left for onExit to drop.
    m_touchId = -1;
    m_highlighted = false;
    updateLook();
    if (!inside) {
        notify(TouchEventType::Cancelled);
        return;
    }
    notify(TouchEventType::Ended);
    // Looked up after the Ended callback, so a click callback set or cleared there already counts.
    // The copy keeps the function alive if it replaces its own slot.
    if (m_clickCallback) {
        ClickCallback callback = m_clickCallback;
        callback(this);
    }
}

void Button::touchCancelled(const Touch& touch) {
    if (touch.getId() != m_touchId) return;
    RefPtr<Button> keep(this);
    m_touchId = -1;
    m_highlighted = false;
    updateLook();
    notify(TouchEventType::Cancelled);
}

void Button::onExit() {
    // The dispatcher sends nothing more to a node that left the scene: drop the press.
    if (m_touchId >= 0) {
        // The press ends without a Cancelled event, and later events of the old touch no longer
        // match the id.
        m_touchId = -1;
        m_highlighted = false;
        updateLook();
    }
    Node::onExit();
}

NodeDescription Button::describe() const {
    return {"Button", ""};
}

}  // namespace engine
