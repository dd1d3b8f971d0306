#pragma once

#include <cstdint>
#include <string>

#include "ui/Common.h"

namespace engine {
class Label;
class Scene;
class Sprite;
}  // namespace engine

// The title: schedules the long-term reminders, spins the logo in (1.21 s), then shows a blinking
// "TAP TO START"; the first tap after the logo has come in fades to the start scene, earlier taps
// are ignored. Meanwhile a war quotation appears with its author: typed letter by letter on an
// English device, faded in on any other.
class Title : public Common {
public:
    // When the quotation starts, and how long each typed letter takes.
    static constexpr float kSayingDelaySeconds = 1.0f;
    static constexpr float kTypingSeconds = 0.05f;
    // The logo's animation: delay, fade in, spin with the scale down, settle.
    static constexpr float kLogoSeconds = 0.5f + 0.01f + 0.5f + 0.2f;

    // A new scene holding a new title at z 0 with tag kRootLayerTag; null when the title cannot
    // be initialised.
    static engine::Scene* scene();
    static Title* create();
    bool init() override;

    // The logo has come in: taps now start the game, and "TAP TO START" blinks.
    void touchStart();
    // Shows one more byte of the quotation; English quotations are single-byte text.
    void typingAnimation();

    bool isTouchEnabled() const { return m_bTouchEnabled; }

protected:
    Title() = default;

private:
    void addBackground();
    void addTapButton();
    void addLogo();
    void addParticles();
    void addTextPanel();
    // Splits the quotation into its text (kept) and its author (returned).
    std::string takeSaying();
    void addSayingLabels();
    void showSaying();
    void addAuthorLabels(const std::string& author);
    void onTap();

    // Parent of every other picture and text; owned by the canvas.
    engine::Sprite* m_titleBg = nullptr;
    bool m_bTouchEnabled = false;
    std::string m_famousSaying;
    engine::Label* m_sayingShadowLabel = nullptr;
    engine::Label* m_sayingLabel = nullptr;
    int32_t m_typingIndex = 0;
};
