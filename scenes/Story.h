#pragma once

#include "ui/Common.h"

namespace engine {
class LayerColor;
class Scene;
}  // namespace engine

// The intro story: four illustrated pages with texts. Pages 1 to 3 are held 4.5 s and fade out
// over 0.5 s, page 4 is held 3 s before the whole story fades out, so the story ends 18.5 s after
// the scene has entered. A tap anywhere ends it, but only once the story has been seen to its
// end on an earlier run ("STORY_SKIP"). The end stores that flag and fades to the title.
class Story : public Common {
public:
    static constexpr float kPageHoldSeconds = 4.5f;
    static constexpr float kLastPageHoldSeconds = 3.0f;
    static constexpr float kFadeSeconds = 0.5f;

    // A new scene holding a new story at z 0 with tag kRootLayerTag; null when the story cannot
    // be initialised.
    static engine::Scene* scene();
    static Story* create();
    bool init() override;
    void onEnter() override;

    // Ends the story: the first call stores "STORY_SKIP" and fades to the title; later calls do
    // nothing.
    void enterMainView();
    // Fades out and removes everything the page container holds.
    void fadeoutChildren();
    void story2();
    void story3();
    void story4();

    // The page container, for tests.
    engine::LayerColor* getStoryLayer() const { return m_storyLayer; }

protected:
    Story() = default;

private:
    void addSkipButton();
    void startMusic();
    // Holds the page `seconds`, fades it out and calls `next`.
    void holdPage(float seconds, void (Story::*next)());
    void buildPage1();
    void buildPage2();
    void buildPage3();
    void buildPage4();
    void addPageText(const char* key, engine::Vec2 offset, float height);
    engine::Vec2 centre() const;

    // A fully transparent layer over the canvas that holds every picture and text of the page
    // shown; owned by the canvas.
    engine::LayerColor* m_storyLayer = nullptr;
    bool m_ended = false;
};
