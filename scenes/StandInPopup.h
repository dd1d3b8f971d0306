#pragma once

#include <functional>
#include <string>

#include "engine/LayerColor.h"

namespace engine {
class Sprite;
}  // namespace engine

// A popup of the main scene that is not built yet: the popups' frame (a transparent modal layer
// over the canvas, the box with its title bar and a close button) holding one caption that names
// the popup and its arguments. Close runs onClose, which takes the popup away.
class StandInPopup : public engine::LayerColor {
public:
    static StandInPopup* create(float canvasWidth, float canvasHeight, const std::string& caption,
                                std::function<void()> onClose);

    void setOnClose(std::function<void()> onClose) { m_onClose = std::move(onClose); }
    engine::Sprite* getBox() const { return m_box; }

protected:
    StandInPopup() = default;

private:
    bool initPopup(float canvasWidth, float canvasHeight, const std::string& caption);

    std::function<void()> m_onClose;
    engine::Sprite* m_box = nullptr;
};
