/*
 * Builds the launch scene in init and leaves it on a timer. The logo and title sit on the canvas,
 * the title's fade runs on its own sprite, and a separate sequence on the layer calls
 * enterMainView, which fades to the story.
 */
#include "scenes/Splash.h"

#include "engine/Actions.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "scenes/Story.h"

namespace {

constexpr const char* kLogoImage = "vantora/logo.png";
constexpr const char* kTitleImage = "vantora/title.png";
constexpr engine::Vec2 kLogoPosition{320.0f, 568.0f};
constexpr float kTitleDelaySeconds = 0.5f;
constexpr float kTitleFadeSeconds = 0.5f;

}  // namespace

engine::Scene* Splash::scene() {
    Splash* layer = Splash::create();
    if (!layer) return nullptr;
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(layer, 0, kRootLayerTag);
    return scene;
}

Splash* Splash::create() {
    auto* layer = new Splash();
    return engine::autoreleaseIfInitialized(layer, layer->init());
}

bool Splash::init() {
    if (!Common::init()) return false;
    setColor(engine::Color3B(255, 255, 255));

    engine::Sprite* logo = spriteOrPlaceholder(kLogoImage);
    logo->setPosition(kLogoPosition);
    m_canvas->addChild(logo, 0);

    engine::Sprite* title = spriteOrPlaceholder(kTitleImage);
    title->setPosition(kLogoPosition);
    title->setOpacity(0);
    m_canvas->addChild(title, 1);
    // The delay and the fade take 0.5 + 0.5 = 1.0 s, exactly kShowSeconds, so the title reaches
    // full opacity just as the change to the story begins. Lengthening either part without raising
    // kShowSeconds would cut the fade short.
    title->runAction(engine::Sequence::create(engine::Delay::create(kTitleDelaySeconds),
                                              engine::FadeIn::create(kTitleFadeSeconds)));

    runAction(engine::Sequence::create(engine::Delay::create(kShowSeconds),
                                       engine::CallBack::create([this] { enterMainView(); })));
    return true;
}

void Splash::enterMainView() {
    engine::Log::print("Splash::enterMainView");
    replaceFadeScene(this, Story::scene());
}
