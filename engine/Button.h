#pragma once

#include <functional>
#include <string>

#include "engine/Color3B.h"
#include "engine/Label.h"
#include "engine/Node.h"
#include "engine/Picture.h"

namespace engine {

class Sprite;
class Touch;

// A widget button: a normal image with optional pressed and disabled images, an optional title,
// and its own touch handling over its content rectangle. Without images it is an invisible touch
// area of the content size the caller gives it.
//
// Two flags: a disabled button shows its disabled image (the normal one when it has none) and
// takes no touches; a button that is not touch-enabled keeps its look and takes no touches. In
// both cases touches pass to whatever lies below.
//
// While pressed the button shows its pressed image (the normal one when it has none), scaled
// with the title by 1 + zoom scale (0: no zoom; negative: it shrinks). Colour and opacity
// cascade to the images, the title and any children, so setColor tints the whole button.
class Button : public Node {
public:
    enum class TouchEventType { Began, Moved, Ended, Cancelled };
    // Began when a touch lands on it, Moved for every move, then Ended when the finger lifts
    // inside it or Cancelled when it lifts outside or a scroll view takes the touch over.
    using TouchCallback = std::function<void(Ref* sender, TouchEventType type)>;
    // After Ended: a completed tap.
    using ClickCallback = std::function<void(Ref* sender)>;

    static constexpr float kDefaultZoomScale = 0.1f;
    static constexpr float kDefaultTitleFontSize = 24.0f;

    // Without images (give it a content size). Empty pressed or disabled names mean none.
    static Button* create();
    // Null when an image named cannot be read.
    static Button* create(const std::string& normalFile, const std::string& pressedFile = "",
                          const std::string& disabledFile = "");
    // A button of one kept picture, as create(picture.file()) without the look-up while the
    // picture holds.
    static Button* create(const Picture& normal);
    bool init() override;
    virtual bool initWithFiles(const std::string& normalFile, const std::string& pressedFile,
                               const std::string& disabledFile);
    bool initWithPicture(const Picture& normal);

    // Replace an image; the content size follows a new normal image. An empty name removes a
    // pressed or disabled image. False (and no change) when the file cannot be read.
    bool loadTextureNormal(const std::string& file);
    bool loadTexturePressed(const std::string& file);
    bool loadTextureDisabled(const std::string& file);
    Sprite* getNormalImage() const { return m_normal.get(); }
    Sprite* getPressedImage() const { return m_pressed.get(); }
    Sprite* getDisabledImage() const { return m_disabled.get(); }

    void setZoomScale(float zoomScale);
    float getZoomScale() const { return m_zoomScale; }

    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return m_enabled; }
    void setTouchEnabled(bool enabled) { m_touchEnabled = enabled; }
    bool isTouchEnabled() const { return m_touchEnabled; }
    // Whether a touch is down on the button now.
    bool isHighlighted() const { return m_highlighted; }

    // The title, centred on the button; made on first use (white, kDefaultTitleFontSize). Set
    // dimensions, alignment, overflow, line breaking and line spacing on the label itself.
    Label* getTitleLabel();
    void setTitleText(const std::string& text);
    const std::string& getTitleText() const;
    void setTitleFontName(const std::string& fontFile);
    void setTitleFontSize(float size);
    float getTitleFontSize() const;
    void setTitleColor(Color3B color);
    Color3B getTitleColor() const;
    void setTitleAlignment(TextHAlignment hAlign, TextVAlignment vAlign);

    void addTouchEventListener(TouchCallback callback) { m_touchCallback = std::move(callback); }
    void addClickEventListener(ClickCallback callback) { m_clickCallback = std::move(callback); }

    void setContentSize(Size size) override;
    // Whether a point in world (window) coordinates lies on the content rectangle.
    bool containsWorldPoint(Vec2 worldPoint) const;

    void onExit() override;

    NodeDescription describe() const override;

protected:
    Button() = default;

private:
    bool replaceImage(RefPtr<Sprite>& slot, const std::string& file);
    // Puts the sprite (null: none could be made) in the slot; false when it is null.
    bool replaceImage(RefPtr<Sprite>& slot, Sprite* sprite);
    void layoutChildren();
    void updateLook();
    void notify(TouchEventType type);

    bool touchBegan(const Touch& touch);
    void touchMoved(const Touch& touch);
    void touchEnded(const Touch& touch);
    void touchCancelled(const Touch& touch);

    RefPtr<Sprite> m_normal;
    RefPtr<Sprite> m_pressed;
    RefPtr<Sprite> m_disabled;
    RefPtr<Label> m_title;

    float m_zoomScale = kDefaultZoomScale;
    bool m_enabled = true;
    bool m_touchEnabled = true;
    bool m_highlighted = false;
    int m_touchId = -1;

    TouchCallback m_touchCallback;
    ClickCallback m_clickCallback;
};

}  // namespace engine
