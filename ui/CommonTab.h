#pragma once

#include <functional>
#include <string>
#include <type_traits>

#include "engine/Color3B.h"
#include "engine/Sprite.h"
#include "engine/WeakRef.h"

namespace engine {
class Menu;
class MenuItemToggle;
class Ref;
}  // namespace engine

// The older tab bar: toggle items on "image/common/tap_bg.png", each showing its base image and
// a text in the normal colour, or its "_on" image and the text in the selected colour when
// chosen. A toggle's tag is its id. A tap selects the tab (it then takes no touches), packs the
// tabs from x 0 by their own widths and calls the handler with the toggle as sender. It plays no
// sound.
class CommonTab : public engine::Sprite {
public:
    using Handler = std::function<void(engine::Ref* sender)>;

    static constexpr const char* kBackgroundImage = "image/common/tap_bg.png";
    static constexpr float kBarWidth = 640.0f;
    // Tag of the text on each of a toggle's two images.
    static constexpr int kToggleLabelTag = 100;

    // labels and ids are "#"-joined; the tab whose id is selectedId starts selected. extra is not
    // read. Labels without an id get no tab. Null when the background cannot be loaded.
    static CommonTab* create(const std::string& labels, const std::string& ids, Handler handler,
                             int selectedId, int fontSize, int extra, engine::Color3B normalColour,
                             engine::Color3B selectedColour);
    // A member function of target as handler; nothing is called once target is gone.
    template <class T, class C>
    static CommonTab* create(const std::string& labels, const std::string& ids, T* target,
                             void (C::*selector)(engine::Ref*), int selectedId, int fontSize,
                             int extra, engine::Color3B normalColour,
                             engine::Color3B selectedColour) {
        static_assert(std::is_base_of_v<C, T>, "the selector must be a member of the target");
        return create(
            labels, ids,
            [weak = engine::WeakRef<T>(target), selector](engine::Ref* sender) {
                if (T* alive = weak.get()) (alive->*selector)(sender);
            },
            selectedId, fontSize, extra, normalColour, selectedColour);
    }

    // One tab: state 0 shows imageBase + ".png" with text in normalColour, state 1 imageBase +
    // "_on.png" with text in selectedColour; a text wider than the image less 20 is scaled down
    // on both. Null when an image cannot be read.
    static engine::MenuItemToggle* createToggle(const std::string& imageBase,
                                                const std::string& text,
                                                std::function<void(engine::Ref*)> callback,
                                                int fontSize, int tag, engine::Color3B normalColour,
                                                engine::Color3B selectedColour);

    // Shows the tab with that id as selected (and untouchable), every other as normal, and packs
    // them; calls nothing.
    void selectTab(int id);
    // The toggles' callback: the tapped toggle has already switched to its selected state.
    void toggleMenuCallback(engine::Ref* sender);

    engine::Menu* getMenu() const { return m_menu; }

protected:
    CommonTab() = default;

private:
    bool initWithTabs(const std::string& labels, const std::string& ids, Handler handler,
                      int selectedId, int fontSize, engine::Color3B normalColour,
                      engine::Color3B selectedColour);
    void packTabs();

    Handler m_handler;
    // A child of the bar at z 4.
    engine::Menu* m_menu = nullptr;
};
