/*
 * Builds push buttons on two paths. A touch area gives the handler straight to its item, while a
 * text button keeps the handler itself and routes the item's press through buttonCallBack, which
 * adds the sound and picks between callback and target. On the text path the order is fixed: the
 * item comes first, the label is placed by the item's size, and the fitting needs both. Pictures
 * are shared between buttons through a list kept by image base.
 */
#include "ui/CommonButton.h"

#include <algorithm>
#include <deque>
#include <string>

#include "core/GameData.h"
#include "engine/KeptPicture.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/MenuItemImage.h"
#include "engine/Sprite.h"
#include "ui/Common.h"
#include "ui/CommonLayer.h"

namespace {

constexpr engine::Color3B kEnabledTint{255, 255, 255};
constexpr engine::Color3B kDisabledTint{100, 100, 100};
// The label keeps this much free room beside it, half on each side.
constexpr float kLabelMargin = 30.0f;

// Gives an item something with an area but nothing to draw; the size must be set by hand because
// there is no picture to take it from.
engine::Sprite* untexturedOfSize(engine::Size size) {
    engine::Sprite* sprite = engine::Sprite::create();
    if (sprite) sprite->setContentSize(size);
    return sprite;
}

// The pictures of an image base (".png" and "_on.png"), looked up once a run, and again once the
// image settings have changed since: a screen of many buttons shows a few bases again and again.
struct ButtonPictures {
    explicit ButtonPictures(const std::string& imageBase)
        : base(imageBase), normal(imageBase + ".png"), pressed(imageBase + "_on.png") {}

    // The key that picturesOf compares, exactly as the caller wrote it.
    std::string base;
    engine::KeptPicture normal;
    engine::KeptPicture pressed;
};

// Nothing here removes an entry, so a reference returned once stays good while later buttons add
// new bases.
ButtonPictures& picturesOf(const std::string& imageBase) {
    // Kept in a deque, whose elements keep their address as it grows.
    static std::deque<ButtonPictures> kept;
    auto found = std::find_if(
        kept.begin(), kept.end(),
        [&imageBase](const ButtonPictures& pictures) { return pictures.base == imageBase; });
    return found != kept.end() ? *found : kept.emplace_back(imageBase);
}

}  // namespace

CommonButton* CommonButton::create(engine::Size size, Callback callback, int tag) {
    auto* button = new CommonButton;
    return engine::autoreleaseIfInitialized(
        button, button->initAsTouchArea(size, std::move(callback), tag));
}

CommonButton* CommonButton::create(const std::string& text, Callback callback, int fontSize,
                                   int tag) {
    return create(text, defaultImageBase(), std::move(callback), fontSize, tag, false);
}

CommonButton* CommonButton::create(const std::string& text, const std::string& imageBase,
                                   Callback callback, int fontSize, int tag, bool noPressedImage) {
    auto* button = new CommonButton;
    return engine::autoreleaseIfInitialized(
        button,
        button->initWithText(text, imageBase, std::move(callback), fontSize, tag, noPressedImage));
}

// Built on the first call and shared afterwards, so the string is constructed once.
const std::string& CommonButton::defaultImageBase() {
    static const std::string base = kDefaultImageBase;
    return base;
}

// The handler goes to the item and m_callback stays empty, so a tap does not pass through
// buttonCallBack. m_label stays null too, which is why setText and fitLabelToItem test it.
bool CommonButton::initAsTouchArea(engine::Size size, Callback callback, int tag) {
    if (!Menu::init()) return false;
    engine::Sprite* normal = untexturedOfSize(size);
    engine::Sprite* pressed = untexturedOfSize(size);
    engine::Sprite* disabled = untexturedOfSize(size);
    m_item = engine::MenuItemSprite::create(normal, pressed, disabled, std::move(callback));
    if (!m_item) return false;
    m_item->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    m_item->setPosition(0.0f, 0.0f);
    m_item->setTag(tag);
    addChild(m_item);
    setContentSize(m_item->getContentSize());
    return true;
}

bool CommonButton::initWithText(const std::string& text, const std::string& imageBase,
                                Callback callback, int fontSize, int tag, bool noPressedImage) {
    if (!Menu::init()) return false;
    // Empty when the button is made for a target and selector: create calls setTarget only after
    // this method has returned, and buttonCallBack then takes the selector branch.
    m_callback = std::move(callback);
    m_item = makeImageItem(imageBase, noPressedImage);
    if (!m_item) {
        engine::Log::print("CommonButton: image %s.png cannot be read", imageBase.c_str());
        return false;
    }
    m_item->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    m_item->setPosition(0.0f, 0.0f);
    m_item->setTag(tag);
    addChild(m_item);
    addCentredLabel(text, fontSize);
    setContentSize(m_item->getContentSize());
    fitLabelToItem();
    return true;
}

// Tries the normal and pressed pictures first, then the normal one for both states. If the normal
// picture is the unreadable one, the second try fails as well and the null result makes
// initWithText fail.
engine::MenuItemSprite* CommonButton::makeImageItem(const std::string& imageBase,
                                                    bool noPressedImage) {
    ButtonPictures& pictures = picturesOf(imageBase);
    const engine::Picture& normal = pictures.normal.picture();
    // The item is a child of the button, so the button outlives every call it makes.
    auto onPress = [this](engine::Ref* sender) { buttonCallBack(sender); };
    engine::MenuItemImage* item = engine::MenuItemImage::create(
        normal, noPressedImage ? &normal : &pictures.pressed.picture(), onPress);
    // Decided before the fallback below fills item in, since afterwards a failed first try could
    // no longer be told from a good one.
    const bool shrinkWhenPressed = noPressedImage || !item;
    if (!item) item = engine::MenuItemImage::create(normal, &normal, onPress);
    if (item && shrinkWhenPressed) CommonLayer::setButtonSmallEffect(item);
    return item;
}

// The label is a child of the item, so its position is in the item's coordinates. If no label can
// be made, the button still works, without a caption.
void CommonButton::addCentredLabel(const std::string& text, int fontSize) {
    m_label = engine::Label::create(text, textFont(), static_cast<float>(fontSize));
    if (!m_label) return;
    const engine::Size size = m_item->getContentSize();
    m_label->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    m_label->setPosition(size.width * 0.5f, size.height * 0.5f);
    m_item->addChild(m_label);
}

void CommonButton::setText(const std::string& text) {
    if (!m_label) return;
    m_label->setString(text);
    // fitLabelToItem only sets a scale when the text is too wide, so without this reset a short
    // caption would stay as small as the long one before it.
    m_label->setScale(1.0f);
    fitLabelToItem();
}

// For an image 200 wide the room is 170: a label 340 wide is scaled to 0.5, and one 150 wide is
// left alone.
void CommonButton::fitLabelToItem() {
    if (!m_label) return;
    const float room = m_item->getContentSize().width - kLabelMargin;
    const float width = m_label->getContentSize().width;
    // An image no wider than the margins leaves the label as it is rather than flipping it.
    if (room > 0.0f && width > room) m_label->setScale(room / width);
}

void CommonButton::buttonCallBack(engine::Ref* sender) {
    if (!isEnabled()) return;
    // The handler may take the button off the screen; this reference keeps the object, and the
    // members read below, alive until the call ends.
    engine::RefPtr<CommonButton> keep(this);
    GameData::playEffect(kClickSound);
    if (m_callback) {
        Callback callback = m_callback;  // the handler may replace the button's own
        callback(sender);
    } else if (m_selector) {
        // m_target does not keep its object alive, so it is asked at each press and a null answer
        // ends the press after the sound.
        if (engine::Ref* target = m_target.get()) (target->*m_selector)(sender);
    }
}

// Takes effect only while m_callback is empty, because buttonCallBack looks at that first.
void CommonButton::setTarget(engine::Ref* target, Selector selector) {
    m_target = target;
    m_selector = selector;
}

void CommonButton::setTag(int tag) {
    if (m_item) m_item->setTag(tag);
}

void CommonButton::setUserObject(engine::Ref* object) {
    if (m_item) m_item->setUserObject(object);
}

void CommonButton::setEnabled(bool enabled) {
    // buttonCallBack tests this state through isEnabled, so the tint below is only the visible
    // side of it.
    Menu::setEnabled(enabled);
    setColor(enabled ? kEnabledTint : kDisabledTint);
}
