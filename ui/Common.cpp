/*
 * Builds a scene's root layer: a black layer holding one canvas that is scaled and centred in the
 * window, with dialogs opened on that canvas. create runs init, which registers the function that
 * shows the store's alerts and then lays out the canvas; the dialog methods need that canvas.
 * alertMessage and alertConfirm both take the box, title and message from openDialog, add their
 * own buttons, and leave through closeDialog. Free helpers choose the text font, block touches and
 * supply an empty sprite where an image cannot be loaded, so layout code can go on without null
 * checks.
 */
#include "ui/Common.h"

#include <cmath>
#include <utility>

#include "core/AlertPresenter.h"
#include "core/GameData.h"
#include "core/VtLangHandler.h"
#include "engine/Application.h"
#include "engine/AudioEngine.h"
#include "engine/Button.h"
#include "engine/Director.h"
#include "engine/EaseElasticOut.h"
#include "engine/KeptPicture.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/RemoveSelf.h"
#include "engine/Scale9Sprite.h"
#include "engine/ScaleTo.h"
#include "engine/Scene.h"
#include "engine/Sequence.h"
#include "engine/SettingsStore.h"
#include "engine/Sprite.h"
#include "engine/TouchListener.h"
#include "engine/TransitionFade.h"

namespace {

constexpr const char* kBoxImage = "image/common/pop_box2.png";
constexpr const char* kTitleBarImage = "image/common/pop_title_bar.png";
constexpr const char* kButtonImage = "image/common/btn_02.png";
constexpr const char* kButtonPressedImage = "image/common/btn_02_on.png";

constexpr float kTitleBarY = 555.0f;
constexpr float kTitleFontSize = 35.0f;
constexpr float kMessageFontSize = 25.0f;
constexpr float kMessageWidth = 560.0f;
// The top left corner of the message, which grows downwards from here as it wraps. With a width of
// 560 it ends at x 600.
constexpr engine::Vec2 kMessagePosition{40.0f, 490.0f};
constexpr engine::Vec2 kAlertButtonPosition{320.0f, 75.0f};
// OK and Cancel sit 90 units to either side of x 320, where an alert has its single button.
constexpr engine::Vec2 kConfirmOkPosition{410.0f, 75.0f};
constexpr engine::Vec2 kConfirmCancelPosition{230.0f, 75.0f};
constexpr float kButtonFontSize = 25.0f;

constexpr float kPopInSeconds = 0.8f;
constexpr float kPopInPeriod = 1.2f;
constexpr float kCloseSeconds = 0.1f;
constexpr float kCloseScale = 0.5f;
constexpr float kFadeSeconds = 0.5f;

// Shows the store's alerts on the root layer the player is about to see.
bool showOnComingRoot(const std::string& title, const std::string& message,
                      AlertPresenter::OnClose onClose) {
    // The root is looked up at each call, not kept, because scenes come and go. When there is
    // none, false reports that nothing was shown and onClose is dropped uncalled.
    Common* root = Common::comingRoot();
    if (!root) return false;
    root->alertMessage(title, message, std::move(onClose));
    return true;
}

engine::Button* makeDialogButton(const std::string& text, engine::Vec2 position) {
    engine::Button* button =
        engine::Button::create(kButtonImage, kButtonPressedImage, kButtonPressedImage);
    if (!button) return nullptr;
    button->setZoomScale(0.0f);
    button->setPosition(position);
    button->setTitleFontName(textFont());
    button->setTitleFontSize(kButtonFontSize);
    button->setTitleColor(engine::Color3B(255, 255, 255));
    engine::Label* title = button->getTitleLabel();
    // A long text is shrunk to fit the button instead of being broken inside a word.
    title->setLineBreakWithoutSpace(false);
    title->setOverflow(engine::LabelOverflow::Shrink);
    button->setTitleText(text);
    return button;
}

// Scales the dialog down and removes it, unless something already took it off the canvas.
void closeDialog(engine::Node* dialog) {
    // The callback that ran just before may have removed the dialog already. The caller must hold
    // a reference, or the pointer could be dangling here.
    if (!dialog->getParent()) return;
    // The dialog stays on the canvas for these 0.1 s and goes on blocking touches until it is
    // removed, which is why its buttons have to be disabled beforehand.
    dialog->runAction(engine::Sequence::create(engine::ScaleTo::create(kCloseSeconds, kCloseScale),
                                               engine::RemoveSelf::create()));
}

Common* rootOf(engine::Scene* scene) {
    // Null for a null scene, for a scene without a child under the tag, and for one whose tagged
    // child is not a Common.
    return scene ? dynamic_cast<Common*>(scene->getChildByTag(kRootLayerTag)) : nullptr;
}

// The frame made, or an empty one in its place, sized.
engine::Scale9Sprite* sizedOrPlaceholder(engine::Scale9Sprite* sprite, engine::Size size) {
    // The size is set on the placeholder as well, so children placed by the frame's size land in
    // the same spots with or without the image.
    if (!sprite) sprite = engine::Scale9Sprite::create();
    sprite->setContentSize(size);
    return sprite;
}

}  // namespace

const std::string& textFont() {
    // The strings are static so that the returned reference stays valid. The language is read at
    // every call, so a change affects the labels made after it and not those already shown.
    static const std::string korean = "fonts/NanumGothicExtraBold.ttf";
    static const std::string latin = "fonts/OrbitronNanum-Black.ttf";
    return engine::Application::instance().currentLanguage() == engine::Language::Korean ? korean
                                                                                         : latin;
}

// Keeps touches from reaching whatever lies beneath the node, while buttons placed on top of it
// still get theirs. A null node is ignored.
void modalLayer(engine::Node* node) {
    if (node) node->addTouchListener(engine::TouchListener::createBlocking());
}

engine::Sprite* spriteOrPlaceholder(const std::string& file) {
    engine::Sprite* sprite = engine::Sprite::create(file);
    return sprite ? sprite : engine::Sprite::create();
}

engine::Sprite* spriteOrPlaceholder(const engine::Picture& picture) {
    engine::Sprite* sprite = engine::Sprite::create(picture);
    return sprite ? sprite : engine::Sprite::create();
}

engine::Sprite* spriteOrPlaceholder(engine::KeptPicture& picture) {
    return spriteOrPlaceholder(picture.picture());
}

engine::Scale9Sprite* nineSliceOrPlaceholder(const std::string& file, const engine::Rect& source,
                                             const engine::Rect& capInsets, engine::Size size) {
    return sizedOrPlaceholder(engine::Scale9Sprite::create(file, source, capInsets), size);
}

engine::Scale9Sprite* nineSliceOrPlaceholder(engine::KeptPicture& picture,
                                             const engine::Rect& source,
                                             const engine::Rect& capInsets, engine::Size size) {
    return sizedOrPlaceholder(engine::Scale9Sprite::create(picture.picture(), source, capInsets),
                              size);
}

Common* Common::create() {
    auto* layer = new Common();
    return engine::autoreleaseIfInitialized(layer, layer->init());
}

bool Common::init() {
    // The black lies behind the canvas, which need not cover the window: on a 768 x 1024 tablet
    // the canvas is only about 683 points wide.
    if (!initWithColor(engine::Color4B(0, 0, 0, 255))) return false;
    // Set before setScreenSizeScale runs, which asks m_application for the platform.
    m_application = &engine::Application::instance();
    m_settingsStore = &engine::SettingsStore::instance();
    // Every new root installs the same free function. It holds no pointer to this layer, so it
    // stays usable after the layer is gone.
    AlertPresenter::install(showOnComingRoot);
    setScreenSizeScale(false);
    return true;
}

// The argument is ignored. Each call creates a canvas and adds it to the layer, so init calls this
// once. The window is not watched: a later change of size leaves the canvas as it is.
void Common::setScreenSizeScale(bool /*flag*/) {
    engine::AudioEngine::instance().setEffectsVolume(1.0f);

    engine::Director* director = engine::Director::getInstance();
    const engine::Size window = director->getWindowSize();
    const engine::Rect safeArea = director->getSafeArea();
    // The design size is the starting point. Only the safe area branch below replaces the height;
    // the width stays the same in every case, so screens can rely on it.
    m_canvasWidth = kDesignWidth;
    m_canvasHeight = kDesignHeight;
    m_winWidth = static_cast<int32_t>(window.width);
    m_winHeight = static_cast<int32_t>(window.height);

    engine::Vec2 centre;
    // A tablet keeps the design height and fits it to the full window height, ignoring the safe
    // area: a height of 1024 gives 1024 / 960 = 1.067.
    if (m_application->targetPlatform() == engine::TargetPlatform::Tablet) {
        m_canvasScale = window.height / kDesignHeight;
        centre = window.toVec2() * 0.5f;
    } else if (safeArea.size.width > 0.0f && safeArea.size.height > 0.0f) {
        m_canvasScale = safeArea.size.width / kDesignWidth;
        // The canvas takes the proportions of the safe area, so a taller screen gets more units of
        // height and not a larger scale. For 1080 x 2340 this is 2340 * 640 / 1080 = 1386.7,
        // rounded to 1387.
        m_canvasHeight = static_cast<int32_t>(std::lround(
            static_cast<double>(safeArea.size.height) * kDesignWidth / safeArea.size.width));
        // The origin is added because the area may start off the corner: {0, 20, 1080, 1920} has
        // its centre at (540, 980).
        centre = safeArea.origin + safeArea.size.toVec2() * 0.5f;
    } else {
        // No usable safe area (a window not sized yet): the design canvas, unscaled.
        m_canvasScale = 1.0f;
        centre = window.toVec2() * 0.5f;
    }

    m_canvas = engine::Sprite::create();
    GameData* store = GameData::getInstance();
    // Publishes the size for code that has no root at hand. The values are overwritten by each new
    // root, so they describe the one made last.
    store->m_canvasWidth = static_cast<float>(m_canvasWidth);
    store->m_canvasHeight = static_cast<float>(m_canvasHeight);
    m_canvas->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    // The size is given in canvas units and the scale turns them into window points, so children
    // are placed in units whatever the window.
    m_canvas->setContentSize(engine::Size(m_canvasWidth, m_canvasHeight));
    m_canvas->setPosition(centre);
    m_canvas->setScale(m_canvasScale);
    addChild(m_canvas, 0);

    engine::Log::print("S_WSIZE: %d, %d, %d, %d, %d, %d, %f", m_winWidth, m_winHeight,
                       m_canvasWidth, m_canvasHeight, m_winWidth, m_winHeight, m_canvasScale);
}

engine::LayerColor* Common::openDialog(const std::string& title, const std::string& message) {
    engine::LayerColor* dialog =
        engine::LayerColor::create(engine::Color4B(0, 0, 0, 0), m_canvasWidth, m_canvasHeight);
    dialog->setPosition(0.0f, 0.0f);
    // Dialogs share one z order, so one opened later is drawn above those already open and takes
    // the touches first.
    m_canvas->addChild(dialog, kAlertZOrder);
    // Touches are blocked from the start, even while the box is still too small to see.
    modalLayer(dialog);

    engine::Sprite* box = spriteOrPlaceholder(kBoxImage);
    box->setPosition(getCP(dialog));
    box->setScale(0.0f);
    // The box must stay the dialog's first child: alertMessage and alertConfirm find it with
    // getChildren().front() to add their buttons.
    dialog->addChild(box);

    engine::Sprite* titleBar = spriteOrPlaceholder(kTitleBarImage);
    // The content size does not depend on the scale, so this is the middle of the box even though
    // its scale is 0 at this point.
    titleBar->setPosition(box->getContentSize().width * 0.5f, kTitleBarY);
    box->addChild(titleBar);

    engine::Label* titleLabel = engine::Label::create(title, textFont(), kTitleFontSize);
    titleLabel->setTextColor(engine::Color4B::WHITE);
    titleLabel->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    titleLabel->setPosition(getCP(titleBar));
    titleBar->addChild(titleLabel);

    // The fixed width makes the text wrap, and the height of 0 leaves the number of lines open.
    // The top left anchor below keeps the first line in place however many follow.
    engine::Label* messageLabel =
        engine::Label::create(message, textFont(), kMessageFontSize,
                              engine::Size(kMessageWidth, 0.0f), engine::TextHAlignment::Left);
    messageLabel->setAnchorPoint(engine::Vec2(0.0f, 1.0f));
    messageLabel->setPosition(kMessagePosition);
    box->addChild(messageLabel);

    box->runAction(
        engine::EaseElasticOut::create(engine::ScaleTo::create(kPopInSeconds, 1.0f), kPopInPeriod));
    return dialog;
}

void Common::alertMessage(const std::string& title, const std::string& message,
                          std::function<void()> onClose, const std::string& buttonText) {
    engine::LayerColor* dialog = openDialog(title, message);
    engine::Node* box = dialog->getChildren().front().get();
    // The localised text is looked up while the dialog opens, so the tables have to be in place by
    // then.
    const std::string text = buttonText.empty() ? VtLangHandler::valueForKey("OK") : buttonText;
    engine::Button* button = makeDialogButton(text, kAlertButtonPosition);
    if (!button) return;
    box->addChild(button);
    // The dialog is an ancestor of the button, alive while the button takes the tap; it is held
    // for the rest of the callback in case onClose takes it off the canvas.
    button->addClickEventListener([dialog, onClose = std::move(onClose)](engine::Ref* sender) {
        engine::RefPtr<engine::Node> keep(dialog);
        // Disabled before onClose runs, so that neither the callback's own work nor the closing
        // time lets a second tap through.
        static_cast<engine::Button*>(sender)->setEnabled(false);
        if (onClose) onClose();
        // Comes after onClose, so the callback still finds the dialog on the canvas and may open
        // another one or change the scene.
        closeDialog(dialog);
    });
}

void Common::alertConfirm(const std::string& title, const std::string& message,
                          std::function<void(bool)> onAnswer, const std::string& okText,
                          const std::string& cancelText) {
    engine::LayerColor* dialog = openDialog(title, message);
    engine::Node* box = dialog->getChildren().front().get();
    // Each text falls back on its own, so a caller may name one button and leave the other to the
    // tables.
    engine::Button* ok = makeDialogButton(
        okText.empty() ? VtLangHandler::valueForKey("OK") : okText, kConfirmOkPosition);
    engine::Button* cancel =
        makeDialogButton(cancelText.empty() ? VtLangHandler::valueForKey("Cancel") : cancelText,
                         kConfirmCancelPosition);
    if (!ok || !cancel) return;
    box->addChild(ok);
    box->addChild(cancel);
    // One answer per confirm: either tap disables both buttons, so a quick tap on the other one
    // while the dialog closes does not answer a second time.
    auto answer = [dialog, ok, cancel, onAnswer = std::move(onAnswer)](bool accepted) {
        // The lambda keeps plain pointers to the dialog and both buttons. Holding the dialog also
        // keeps the buttons alive, as they are its descendants.
        engine::RefPtr<engine::Node> keep(dialog);
        ok->setEnabled(false);
        cancel->setEnabled(false);
        if (onAnswer) onAnswer(accepted);
        closeDialog(dialog);
    };
    // Each listener owns a copy of answer and with it of onAnswer, so state that the callback
    // holds by value is not shared between the two buttons.
    ok->addClickEventListener([answer](engine::Ref*) { answer(true); });
    cancel->addClickEventListener([answer](engine::Ref*) { answer(false); });
}

void Common::replaceFadeScene(engine::Node* /*sender*/, engine::Scene* scene) {
    // The fade goes through white and takes half a second, during which comingRoot already gives
    // the root of the new scene.
    engine::Director::getInstance()->replaceScene(scene, kFadeSeconds,
                                                  engine::Color3B(255, 255, 255));
}

engine::Vec2 Common::getCP(const engine::Node* node) {
    // The centre in the node's own coordinates, which is where a child has to be placed to sit in
    // the middle. The node's scale, anchor and position play no part, and it must not be null.
    const engine::Size size = node->getContentSize();
    return engine::Vec2(size.width * 0.5f, size.height * 0.5f);
}

Common* Common::runningRoot() {
    return rootOf(engine::Director::getInstance()->getRunningScene());
}

Common* Common::comingRoot() {
    engine::Director* director = engine::Director::getInstance();
    // A scene waiting to be run comes first, then the one a running fade leads to, and the running
    // scene last, so an alert is not put on a screen that is about to disappear.
    engine::Scene* scene = director->getPendingScene();
    if (!scene) {
        if (auto* fade = dynamic_cast<engine::TransitionFade*>(director->getRunningScene()))
            scene = fade->getIncomingScene();
    }
    // When a coming scene exists but has no Common, the result is null. It does not fall back to
    // the running root, whose scene is on its way out.
    return scene ? rootOf(scene) : runningRoot();
}
