#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/LayerColor.h"
#include "engine/Sprite.h"
#include "engine/Vec2.h"

namespace engine {
class Application;
class KeptPicture;
class Picture;
class Scale9Sprite;
class Scene;
class SettingsStore;
}  // namespace engine

// Tag of every scene's root layer; code without a reference to it finds it by this tag among the
// running scene's children.
inline constexpr int kRootLayerTag = 7777;
// Z order of the alert and confirm dialogs on the canvas, above the main scene's overlays.
inline constexpr int kAlertZOrder = 1001;
// The font of labels that show numbers, in every language.
inline constexpr const char* kNumberFont = "fonts/Orbitron-Black.ttf";

// The font of labels that show text: asked afresh for every label, by the current language. The
// name is one of two kept for the whole run, so a label copies it without making one.
const std::string& textFont();

// Turns node into a touch blocker: while it is in the running scene every touch that nothing
// drawn above it takes is swallowed, wherever it lands. Every popup and overlay uses it.
void modalLayer(engine::Node* node);

// A sprite of file, or an empty one when the file cannot be read, so layouts never hold null.
engine::Sprite* spriteOrPlaceholder(const std::string& file);
// The same for a picture kept by a list, or one every row of a list shows.
engine::Sprite* spriteOrPlaceholder(const engine::Picture& picture);
engine::Sprite* spriteOrPlaceholder(engine::KeptPicture& picture);
// The same for a nine-slice sprite of the part `source` of file with its stretchable centre
// `capInsets` (see engine::Scale9Sprite), sized `size`.
engine::Scale9Sprite* nineSliceOrPlaceholder(const std::string& file, const engine::Rect& source,
                                             const engine::Rect& capInsets, engine::Size size);
// The same for a picture every row of a list shows.
engine::Scale9Sprite* nineSliceOrPlaceholder(engine::KeptPicture& picture,
                                             const engine::Rect& source,
                                             const engine::Rect& capInsets, engine::Size size);

// Base of every scene's root layer. Builds the design canvas: a node 640 units wide whose height
// follows the aspect ratio of the screen's safe area, scaled so its width fills the safe area and
// centred in it. Scenes place all their content on m_canvas in canvas units (origin bottom
// left). Also offers the alert and confirm dialogs and the fade between scenes.
class Common : public engine::LayerColor {
public:
    static constexpr int kDesignWidth = 640;
    static constexpr int kDesignHeight = 960;

    static Common* create();
    // Opaque black of the window's size, then the canvas. Subclasses call it first.
    bool init() override;
    // Builds the canvas and publishes its size to GameData; the flag is not read.
    void setScreenSizeScale(bool flag);

    // A one-button alert at z 1001 on the canvas. onClose (may be empty) runs once, within the
    // tap on the button, before the alert goes; an empty buttonText shows the text of "OK".
    void alertMessage(const std::string& title, const std::string& message,
                      std::function<void()> onClose = {}, const std::string& buttonText = "");
    // A two-button confirm: onAnswer (may be empty) gets true for OK, false for Cancel, once.
    // Empty texts show the texts of "OK" and "Cancel".
    void alertConfirm(const std::string& title, const std::string& message,
                      std::function<void(bool)> onAnswer = {}, const std::string& okText = "",
                      const std::string& cancelText = "");

    // Replaces the running scene with a 0.5 s fade through white; sender is not read.
    void replaceFadeScene(engine::Node* sender, engine::Scene* scene);

    // The node's centre in its own coordinates.
    static engine::Vec2 getCP(const engine::Node* node);

    // The running scene's root layer (its child tagged kRootLayerTag), or null.
    static Common* runningRoot();
    // The root layer the player is about to see: that of a scene asked to replace the running
    // one, or of the scene a fade brings in, else the running one; or null. Alerts raised while
    // scenes change go there, so that they stay on screen.
    static Common* comingRoot();

    engine::Node* getCanvas() const { return m_canvas; }
    int32_t getCanvasWidth() const { return m_canvasWidth; }
    int32_t getCanvasHeight() const { return m_canvasHeight; }
    engine::Size getCanvasSize() const {
        return engine::Size(static_cast<float>(m_canvasWidth), static_cast<float>(m_canvasHeight));
    }
    float getCanvasScale() const { return m_canvasScale; }

protected:
    Common() = default;

    engine::Application* m_application = nullptr;
    engine::SettingsStore* m_settingsStore = nullptr;
    int32_t m_winWidth = 0;
    int32_t m_winHeight = 0;
    int32_t m_canvasWidth = kDesignWidth;
    int32_t m_canvasHeight = kDesignHeight;
    // Window points per canvas unit.
    float m_canvasScale = 1.0f;
    // Owned by the root layer as its child at z 0.
    engine::Sprite* m_canvas = nullptr;

private:
    engine::LayerColor* openDialog(const std::string& title, const std::string& message);
};
