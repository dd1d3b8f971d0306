/*
 * Plays the intro as a chain of timed sequences on m_storyLayer, the one container that outlives
 * the pages. init builds page 1, onEnter starts the clock, and holdPage then alternates between
 * emptying the container and calling the next story method, which builds its page and sets the
 * following hold. The last page's sequence and a permitted tap both lead to enterMainView, where
 * m_ended lets only the first through. Frame animations run on the sprites themselves and have no
 * part in the page timing.
 */
#include "scenes/Story.h"

#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "core/GameData.h"
#include "core/VtLangHandler.h"
#include "engine/Actions.h"
#include "engine/Animate.h"
#include "engine/Animation.h"
#include "engine/Button.h"
#include "engine/Label.h"
#include "engine/LayerColor.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "scenes/Title.h"
#include "ui/ColorRole.h"

// FIXME: the engine has no texture cache yet, so the story cannot release a page's large
// pictures once the next page is built, nor all of them when it exits.

namespace {

constexpr const char* kMusicFiles[] = {"sound/bg/bg_1.mp3", "sound/bg/bg_2.mp3"};

constexpr float kTextWidth = 540.0f;
constexpr float kTextHeight = 200.0f;
constexpr float kTextFontSize = 20.0f;
// Frame animations: the delay before a one-off animation starts, and the frame times.
constexpr float kAnimationDelaySeconds = 1.5f;
constexpr float kSlowFrameSeconds = 0.2f;
constexpr float kQuickFrameSeconds = 0.15f;

// Page 4's six figures: where each stands from the centre, and when it comes in.
constexpr std::array<engine::Vec2, 6> kFigureOffsets = {{
    {-100.0f, 300.0f},
    {100.0f, 320.0f},
    {220.0f, 150.0f},
    {100.0f, 0.0f},
    {-100.0f, -40.0f},
    {-220.0f, 150.0f},
}};
constexpr float kFigureFirstDelaySeconds = 0.2f;
constexpr float kFigureDelayStepSeconds = 0.35f;
constexpr float kFigureFadeSeconds = 0.1f;

// A pattern with a single placeholder ignores the second number. With 2 and 3, "04_0%d_0%d.png"
// becomes "04_02_03.png". Results longer than 127 characters are cut off by snprintf.
std::string formatted(const char* pattern, int first, int second = 0) {
    char text[128];
    std::snprintf(text, sizeof text, pattern, first, second);
    return text;
}

// The pictures of `pattern` (one integer placeholder) numbered first to last, `seconds` a frame.
engine::Animate* frames(const char* pattern, int first, int last, float seconds) {
    std::vector<std::string> files;
    // Both ends count: 1 to 5 gives five files, which at 0.2 s a frame play for 1 s.
    for (int number = first; number <= last; ++number) files.push_back(formatted(pattern, number));
    return engine::Animate::create(engine::Animation::create(files, seconds));
}

engine::Action* afterDelay(float delay, engine::FiniteTimeAction* action) {
    return engine::Sequence::create(engine::Delay::create(delay), action);
}

// A sprite without a picture of its own, for a frame animation inside a picture.
engine::Sprite* frameSprite(engine::Node* picture, engine::Vec2 position) {
    engine::Sprite* sprite = engine::Sprite::create();
    // Anchored at its lower left corner, the sprite takes position as the offset from the
    // picture's own lower left corner, so it can cover an exact part of the picture.
    sprite->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
    sprite->setPosition(position);
    picture->addChild(sprite);
    return sprite;
}

}  // namespace

engine::Scene* Story::scene() {
    Story* layer = Story::create();
    if (!layer) return nullptr;
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(layer, 0, kRootLayerTag);
    return scene;
}

Story* Story::create() {
    auto* layer = new Story();
    return engine::autoreleaseIfInitialized(layer, layer->init());
}

bool Story::init() {
    if (!Common::init()) return false;
    m_storyLayer = engine::LayerColor::create(engine::Color4B(0, 0, 0, 0), kDesignWidth,
                                              static_cast<float>(m_canvasHeight));
    // With the anchor point respected, the position below means the layer's centre rather than its
    // corner.
    m_storyLayer->setIgnoreAnchorPointForPosition(false);
    m_storyLayer->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    m_storyLayer->setPosition(kDesignWidth * 0.5f, m_canvasHeight * 0.5f);
    m_canvas->addChild(m_storyLayer, 0);
    // The button goes on the canvas above the story layer, not inside it, because fadeoutChildren
    // would otherwise remove it along with page 1.
    addSkipButton();
    buildPage1();
    startMusic();
    return true;
}

void Story::addSkipButton() {
    engine::Button* skip = engine::Button::create();
    skip->setContentSize(engine::Size(kDesignWidth, static_cast<float>(m_canvasHeight)));
    skip->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
    skip->setPosition(0.0f, 0.0f);
    skip->addClickEventListener([this](engine::Ref*) {
        // The flag is read at each tap, so on a first run taps do nothing until the story has
        // ended by itself.
        if (GameData::getStorySkip()) enterMainView();
    });
    m_canvas->addChild(skip, 1);
}

void Story::startMusic() {
    // One random bit gives index 0 or 1, which fits exactly the two entries of kMusicFiles; a
    // third track would need a different draw.
    const uint32_t bit = engine::Random::instance().next() & 1u;
    GameData::playBackgroundMusic(kMusicFiles[bit], true);
}

void Story::onEnter() {
    Common::onEnter();
    // The clock starts here and not in init, so the time between creating the scene and entering
    // it is not taken from page 1.
    holdPage(kPageHoldSeconds, &Story::story2);
}

void Story::holdPage(float seconds, void (Story::*next)()) {
    // The sequence runs on the container, since an action on a page's sprite would vanish with
    // that sprite. For a hold of 4.5 s the fade starts at 4.5 s and next is called at 5.0 s. The
    // second delay must match the fade time in fadeoutChildren, which is why both use
    // kFadeSeconds.
    m_storyLayer->runAction(engine::Sequence::create(
        engine::Delay::create(seconds), engine::CallBack::create([this] { fadeoutChildren(); }),
        engine::Delay::create(kFadeSeconds),
        engine::CallBack::create([this, next] { (this->*next)(); })));
}

void Story::fadeoutChildren() {
    // Each child gets its own fade because the container stays for the next page. Removal comes at
    // the end of each child's sequence, after the loop has finished, so the list is not changed
    // while it is being walked.
    for (const auto& child : m_storyLayer->getChildren()) {
        child->runAction(engine::Sequence::create(engine::FadeOut::create(kFadeSeconds),
                                                  engine::RemoveSelf::create(true)));
    }
}

void Story::story2() {
    buildPage2();
    holdPage(kPageHoldSeconds, &Story::story3);
}

void Story::story3() {
    buildPage3();
    holdPage(kPageHoldSeconds, &Story::story4);
}

void Story::story4() {
    buildPage4();
    // No page follows, so this sequence ends in enterMainView instead of going through holdPage.
    m_storyLayer->runAction(engine::Sequence::create(
        engine::Delay::create(kLastPageHoldSeconds), engine::FadeOut::create(kFadeSeconds),
        engine::CallBack::create([this] { enterMainView(); })));
}

void Story::enterMainView() {
    // A tap during the fade, or the last page's own end after a tap, must not end it again.
    if (m_ended) return;
    m_ended = true;
    // A tap can come in the middle of a page. Stopping the container's sequence keeps the pending
    // step from building another page while the scene fades to the title.
    stopAllActions();
    m_storyLayer->stopAllActions();
    // The flag is written only when it is not yet set, so later runs do not store it again.
    if (!GameData::getStorySkip()) GameData::setStorySkip(true);
    replaceFadeScene(this, Title::scene());
}

engine::Vec2 Story::centre() const {
    return getCP(m_storyLayer);
}

void Story::addPageText(const char* key, engine::Vec2 offset, float height) {
    engine::Label* text =
        engine::Label::create(VtLangHandler::valueForKey(key), textFont(), kTextFontSize,
                              engine::Size(kTextWidth, height), engine::TextHAlignment::Center);
    text->setColor(ColorRole::kName);
    text->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    // Offsets are taken from the centre of a layer as tall as the canvas, so text and pictures
    // keep their places relative to each other on any canvas height.
    text->setPosition(centre() + offset);
    m_storyLayer->addChild(text);
}

void Story::buildPage1() {
    engine::Sprite* picture = spriteOrPlaceholder("image/tutorial/01/01.jpg");
    picture->setPosition(centre());
    m_storyLayer->addChild(picture);
    // The sprite has no picture until the delay is over. The animation then runs from 1.5 s to 2.5
    // s, five frames of 0.2 s, and is not repeated.
    frameSprite(picture, engine::Vec2(0.0f, 330.0f))
        ->runAction(afterDelay(kAnimationDelaySeconds,
                               frames("image/tutorial/01/01_%d.jpg", 1, 5, kSlowFrameSeconds)));
    addPageText("story_1", engine::Vec2(0.0f, -350.0f), 0.0f);
}

void Story::buildPage2() {
    const engine::Vec2 c = centre();
    engine::Sprite* picture = spriteOrPlaceholder("image/tutorial/02/02_bg.jpg");
    picture->setPosition(c);
    m_storyLayer->addChild(picture);

    engine::Sprite* arrow = spriteOrPlaceholder("image/tutorial/02/arrow_01.png");
    arrow->setPosition(c + engine::Vec2(-5.0f, 148.0f));
    m_storyLayer->addChild(arrow);
    // One round takes 4 x 0.15 = 0.6 s and repeats until the arrow is removed with its page.
    arrow->runAction(engine::RepeatForever::create(
        frames("image/tutorial/02/arrow_0%d.png", 1, 4, kQuickFrameSeconds)));

    struct Soldier {
        const char* first;
        const char* pattern;
        engine::Vec2 offset;
    };
    for (const Soldier& soldier :
         {Soldier{"image/tutorial/02/sol_01.png", "image/tutorial/02/sol_0%d.png", {-110, -80}},
          Soldier{"image/tutorial/02/sol2_01.png", "image/tutorial/02/sol2_0%d.png", {110, -80}}}) {
        // The first frame doubles as the still picture, so the soldier is visible during the 1.5 s
        // before the animation begins.
        engine::Sprite* sprite = spriteOrPlaceholder(soldier.first);
        sprite->setPosition(c + soldier.offset);
        m_storyLayer->addChild(sprite);
        sprite->runAction(
            afterDelay(kAnimationDelaySeconds, frames(soldier.pattern, 1, 4, kSlowFrameSeconds)));
    }
    addPageText("story_2", engine::Vec2(0.0f, -400.0f), kTextHeight);
}

void Story::buildPage3() {
    engine::Sprite* picture = spriteOrPlaceholder("image/tutorial/03/03.jpg");
    picture->setPosition(centre());
    m_storyLayer->addChild(picture);
    frameSprite(picture, engine::Vec2(0.0f, 275.0f))
        ->runAction(engine::RepeatForever::create(
            frames("image/tutorial/03/03_0%d.jpg", 1, 5, kSlowFrameSeconds)));
    addPageText("story_3", engine::Vec2(0.0f, -400.0f), kTextHeight);
}

void Story::buildPage4() {
    const engine::Vec2 c = centre();
    engine::Sprite* picture = spriteOrPlaceholder("image/tutorial/04/04_bg.jpg");
    picture->setPosition(c);
    m_storyLayer->addChild(picture);

    // Counting starts at 1 because the picture files do; the offset table therefore needs i - 1.
    for (int i = 1; i <= static_cast<int>(kFigureOffsets.size()); ++i) {
        engine::Sprite* figure =
            spriteOrPlaceholder(formatted("image/tutorial/04/04_0%d_01.png", i));
        figure->setPosition(c + kFigureOffsets[i - 1]);
        figure->setOpacity(0);
        m_storyLayer->addChild(figure);

        std::vector<std::string> files;
        for (int frame = 1; frame <= 4; ++frame)
            files.push_back(formatted("image/tutorial/04/04_0%d_0%d.png", i, frame));
        // Figure 1 starts at 0.2 + 0.35 = 0.55 s and figure 6 at 0.2 + 6 x 0.35 = 2.3 s. Its fade
        // of 0.1 s and four frames of 0.15 s end at 3.0 s, exactly kLastPageHoldSeconds, so slower
        // figures or an added one need a longer hold.
        figure->runAction(engine::Sequence::create(
            engine::Delay::create(kFigureFirstDelaySeconds + kFigureDelayStepSeconds * i),
            engine::FadeIn::create(kFigureFadeSeconds),
            engine::Animate::create(engine::Animation::create(files, kQuickFrameSeconds))));
    }
    addPageText("story_4", engine::Vec2(0.0f, -400.0f), kTextHeight);
}
