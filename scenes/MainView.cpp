/*
 * Runs the frame of the main scene: a background, a vertical scroll view for the current page, a
 * top and a bottom bar, and covers that catch touches. init() makes only the scroll view;
 * onEnter() adds the bars and the background, picks the tutorial or the normal layout and then
 * opens the start page. removeScrollView() empties the container, addToScrollView() puts a screen
 * into it and resizeScrollView() fits the container to the first screen. The loading cover and the
 * page blocker are tracked apart, so ending one leaves the other.
 */
#include "scenes/MainView.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "core/BindAlive.h"
#include "core/GameData.h"
#include "engine/Actions.h"
#include "engine/Animate.h"
#include "engine/Animation.h"
#include "engine/LayerColor.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Scale9Sprite.h"
#include "engine/Scene.h"
#include "engine/ScrollView.h"
#include "engine/Sprite.h"
#include "scenes/TopUserInfoLayer.h"
#include "ui/BoxEntrance.h"

namespace {

MainView* m_mainView = nullptr;

// Room the top and bottom bars take from the scroll view, in canvas units.
constexpr float kNormalScrollBottom = 111.0f;
// The two shrinks differ by 111, the normal bottom edge, so the top edge stays put: on a canvas
// 960 high it is 111 + 664 = 775 in one layout and 0 + 775 in the other.
constexpr float kNormalScrollShrink = 296.0f;
constexpr float kTutorialScrollShrink = 185.0f;
// The top bar's origin below the canvas top.
constexpr float kTopBarDrop = 160.0f;
constexpr float kBarSlideSeconds = 1.0f;
constexpr float kBarSlidePeriod = 1.0f;
constexpr float kBottomBarDelaySeconds = 1.0f;
// The tutorial's end in g_user_info.
constexpr int kTutorialDoneStep = 4;

constexpr const char* kBackgroundPattern = "image/common/main_bg_%d.jpg";
constexpr const char* kLoadingIcon = "image/common/load.png";
constexpr const char* kRadarImage = "image/home/radar_on.png";
constexpr const char* kRadarDotImage = "image/home/radar_dot.png";
constexpr engine::Vec2 kRadarCentre{78.0f, 77.0f};
constexpr uint8_t kLoadingAlpha = 100;

constexpr float kHeaderFrameSeconds = 0.5f;

std::string formatted(const std::string& pattern, int number) {
    char text[256];
    std::snprintf(text, sizeof text, pattern.c_str(), number);
    return text;
}

// Pictures 1, 1, 1, 2, 3, ..., count of a header animation, 0.5 s a frame, for ever.
engine::Action* headerAnimation(const std::string& pattern, int count) {
    // The first picture is held for three frames: a count of 3 gives 1, 1, 1, 2, 3, which lasts
    // 2.5 s a round.
    std::vector<std::string> frames = {formatted(pattern, 1), formatted(pattern, 1)};
    for (int number = 1; number <= count; ++number) frames.push_back(formatted(pattern, number));
    engine::Animation* animation = engine::Animation::create(frames, kHeaderFrameSeconds);
    return engine::RepeatForever::create(engine::Animate::create(animation));
}

int tutorialStep() {
    const rapidjson::Value& info =
        GameData::getSubDictionary_json(GameData::getInstance()->m_userDoc, "g_user_info");
    return getInt(GameData::getSubDictionary_json(info, "tutorial_step"));
}

}  // namespace

engine::Scene* MainView::scene(int startPage) {
    MainView* view = MainView::create(startPage);
    if (!view) return nullptr;
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(view, 0, kRootLayerTag);
    return scene;
}

MainView* MainView::create(int startPage) {
    auto* view = new MainView(startPage);
    // Set before init() so that code run from there can already reach the view; a failed init()
    // clears it again.
    m_mainView = view;
    if (!view->init()) {
        m_mainView = nullptr;
        delete view;
        return nullptr;
    }
    view->autorelease();
    return view;
}

MainView* MainView::runningMainView() {
    return m_mainView;
}

MainView::MainView(int startPage) : m_startPage(startPage) {}

MainView::~MainView() {
    // When one main scene replaces another, the new view is already registered, and the end of the
    // old one must not clear it.
    if (m_mainView == this) m_mainView = nullptr;
}

bool MainView::init() {
    if (!Common::init()) return false;
    m_loadingLayer = nullptr;
    m_mainBG = nullptr;
    m_newsCount = 0;

    m_scrollView = engine::ScrollView::create();
    m_scrollView->setViewSize(
        engine::Size(static_cast<float>(m_canvasWidth), m_canvasHeight - kNormalScrollShrink));
    m_scrollView->setInnerContainerSize(engine::Size(static_cast<float>(kDesignWidth), 0.0f));
    m_scrollView->setPosition(0.0f, kNormalScrollBottom);
    m_scrollView->setDirection(engine::ScrollView::Direction::Vertical);
    m_scrollView->setTouchEnabled(true);
    m_scrollView->setBounceEnabled(true);
    m_scrollView->setBackgroundColor(engine::Color3B(0, 0, 0));
    m_canvas->addChild(m_scrollView, 1);
    return true;
}

void MainView::onEnter() {
    Common::onEnter();
    GameData::setBannerNo(0);
    initTopUserInfo();
    initBottomButton();
    setMainBG(m_startPage != 0 ? 2 : 1);

    // A missing step reads as -1 and so takes the tutorial layout.
    if (tutorialStep() < kTutorialDoneStep) {
        applyTutorialLayout();
    } else {
        slideBottomBarIn(kBottomBarDelaySeconds);
    }

    if (m_startPage == 1) {
        movePageMission();
    } else {
        movePage(m_startPage, true, -1, -1);
    }
}

void MainView::applyTutorialLayout() {
    m_tutorialLayout = true;
    m_scrollView->setPosition(0.0f, 0.0f);
    m_scrollView->setViewSize(
        engine::Size(static_cast<float>(m_canvasWidth), m_canvasHeight - kTutorialScrollShrink));
    // The end of the tutorial is found by looking at the user document once a second.
    schedule(&MainView::checkTutorialLayout, 1.0f);
}

void MainView::restoreNormalLayout() {
    m_tutorialLayout = false;
    unschedule(&MainView::checkTutorialLayout);
    m_scrollView->setPosition(0.0f, kNormalScrollBottom);
    m_scrollView->setViewSize(
        engine::Size(static_cast<float>(m_canvasWidth), m_canvasHeight - kNormalScrollShrink));
}

void MainView::checkTutorialLayout(float) {
    if (!m_tutorialLayout || tutorialStep() < kTutorialDoneStep) return;
    restoreNormalLayout();
    slideBottomBarIn(0.0f);
}

void MainView::slideBottomBarIn(float delay) {
    GameData::enterAniVertical(m_bottomBar, engine::Vec2(0.0f, 0.0f), delay, kBarSlideSeconds,
                               kBarSlidePeriod);
}

void MainView::initTopUserInfo() {
    m_pTopUserInfoLayer = TopUserInfoLayer::create(this);
    // The bar's origin starts at the canvas top, which puts the bar out of view, and slides down
    // by 160.
    m_pTopUserInfoLayer->setPosition(0.0f, static_cast<float>(m_canvasHeight));
    m_canvas->addChild(m_pTopUserInfoLayer, 3);
    GameData::enterAniVertical(m_pTopUserInfoLayer,
                               engine::Vec2(0.0f, m_canvasHeight - kTopBarDrop), 0.0f,
                               kBarSlideSeconds, kBarSlidePeriod);
    // Every good answer into the user document changes what the bar shows, whoever asked.
    GameData::getInstance()->setUserStoredListener(
        bindAlive(this, &MainView::refresh_pTopUserInfoLayer));
}

void MainView::refresh_pTopUserInfoLayer() {
    if (m_pTopUserInfoLayer) m_pTopUserInfoLayer->refresh();
}

void MainView::setMainBG(int number) {
    if (number == m_mainBGNumber) return;
    m_mainBGNumber = number;
    if (m_mainBG) m_mainBG->removeFromParent();
    m_mainBG = spriteOrPlaceholder(formatted(kBackgroundPattern, number));
    m_mainBG->setPosition(static_cast<float>(m_canvasWidth / 2),
                          static_cast<float>(m_canvasHeight / 2));
    m_canvas->addChild(m_mainBG, 0);
}

engine::LayerColor* MainView::loadingStart(bool withIcon) {
    engine::Log::print("loading start");
    // Takes down a cover that is still up, so repeated starts need just one loadingEnd().
    engine::LayerColor* overlay = replaceLoadingLayer(kLoadingAlpha, kLoadingLayerTag);
    if (withIcon) {
        engine::Sprite* icon = spriteOrPlaceholder(kLoadingIcon);
        icon->setPosition(getCP(overlay));
        overlay->addChild(icon);

        engine::Sprite* radar = spriteOrPlaceholder(kRadarImage);
        radar->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        radar->setPosition(kRadarCentre);
        radar->runAction(engine::RepeatForever::create(engine::RotateBy::create(1.0f, 360.0f)));
        icon->addChild(radar);

        engine::Random& random = engine::Random::instance();
        // A distance of 10 to 34 from the radar's centre, so the dot's place varies from one
        // loading to the next.
        const float radius = static_cast<float>(10 + random.next() % 25);
        const float angle = static_cast<float>(random.next() % 360);  // taken as radians
        engine::Sprite* dot = spriteOrPlaceholder(kRadarDotImage);
        dot->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        dot->setPosition(kRadarCentre.x + radius * std::cos(angle),
                         kRadarCentre.y + radius * std::sin(angle));
        // One blink takes 1 s: 0.3 fading out, 0.2 hidden, 0.3 fading in, 0.2 shown.
        dot->runAction(engine::RepeatForever::create(
            engine::Sequence::create(engine::FadeOut::create(0.3f), engine::Delay::create(0.2f),
                                     engine::FadeIn::create(0.3f), engine::Delay::create(0.2f))));
        // A child of the icon, not of the radar, so it stays put while the radar turns.
        icon->addChild(dot);
    }
    return overlay;
}

engine::LayerColor* MainView::replaceLoadingLayer(uint8_t alpha, int tag) {
    if (engine::LayerColor* shown = m_loadingLayer.get()) shown->removeFromParent();
    m_loadingLayer = nullptr;
    engine::LayerColor* overlay = addCanvasCover(alpha, tag);
    m_loadingLayer = overlay;
    return overlay;
}

// Covers the whole canvas and takes its touches; alpha 0 gives an invisible cover that still
// blocks, which the page blocker uses.
engine::LayerColor* MainView::addCanvasCover(uint8_t alpha, int tag) {
    engine::LayerColor* cover = engine::LayerColor::create(engine::Color4B(0, 0, 0, alpha),
                                                           static_cast<float>(m_canvasWidth),
                                                           static_cast<float>(m_canvasHeight));
    modalLayer(cover);
    cover->setPosition(0.0f, 0.0f);
    m_canvas->addChild(cover, kOverlayZOrder, tag);
    return cover;
}

void MainView::loadingEnd(engine::Node* node) {
    if (engine::LayerColor* shown = m_loadingLayer.get()) {
        shown->removeFromParentAndCleanup(true);
        m_loadingLayer = nullptr;
    }
    if (node) node->removeFromParentAndCleanup(true);
}

void MainView::boxEnterAni(engine::Node* box) {
    BoxEntrance::run(box);
}

engine::Sprite* MainView::getTopAniSprite(const std::string& pattern, int count) {
    engine::Sprite* sprite = spriteOrPlaceholder(formatted(pattern, 1));
    sprite->runAction(headerAnimation(pattern, count));
    return sprite;
}

void MainView::changeTopAniSprite(engine::Sprite* sprite, const std::string& pattern, int count) {
    if (!sprite) return;
    // The old endless animation must stop first, or both would set the sprite's picture in turn.
    sprite->stopAllActions();
    sprite->runAction(headerAnimation(pattern, count));
}

engine::Node* MainView::getNewsBadge() const {
    return m_newsBadge.get();
}

engine::Node* MainView::getCurrentScreen() const {
    const auto& children = m_scrollView->getInnerContainer()->getChildren();
    // The first child is taken as the page's screen; screens added later are not seen here.
    return children.empty() ? nullptr : children.front().get();
}

void MainView::removeScrollView() {
    engine::Layer* container = m_scrollView->getInnerContainer();
    m_scrollView->setInnerContainerPosition(engine::Vec2(0.0f, 0.0f));
    container->removeAllChildren();
    // Back to 0, because addToScrollView() adds to the height it finds.
    m_scrollView->setInnerContainerSize(engine::Size(static_cast<float>(kDesignWidth), 0.0f));
}

// Stacks screens downwards: the new one goes in at y 0 and earlier ones move up by its height.
// With screens of 500 and then 300, the container becomes 800 high, the first ends at y 300 and
// the second at 0.
void MainView::addToScrollView(engine::Node* screen) {
    if (!screen) return;
    engine::Layer* container = m_scrollView->getInnerContainer();
    const float height = screen->getContentSize().height;
    const engine::Size size = m_scrollView->getInnerContainerSize();
    m_scrollView->setInnerContainerSize(engine::Size(size.width, size.height + height));
    const engine::Node::Children children = container->getChildren();
    for (const auto& child : children) child->setPositionY(child->getPositionY() + height);
    screen->setPositionY(0.0f);
    container->addChild(screen);
    const float viewHeight = m_scrollView->getViewSize().height;
    // Puts the top of the content at the top of the view: 664 - 800 gives y -136.
    m_scrollView->setInnerContainerPosition(
        engine::Vec2(0.0f, viewHeight - m_scrollView->getInnerContainerSize().height));
}

void MainView::resizeScrollView(bool jumpToTop, float offset) {
    const engine::Size view = m_scrollView->getViewSize();
    if (engine::Node* screen = getCurrentScreen()) {
        const float height = screen->getContentSize().height;
        // A short screen is set against the top rather than the bottom: 400 high in a view of 664,
        // it goes to y 264.
        const float innerHeight = std::max(height, view.height);
        m_scrollView->setInnerContainerSize(engine::Size(view.width, innerHeight));
        screen->setPositionY(innerHeight - height);
    }
    if (jumpToTop) {
        m_scrollView->jumpToTop();
    } else {
        // The offset counts from the top, as getScrollViewPositionTop() returns it, so a value
        // read before a rebuild brings the same place back.
        const engine::Vec2 position = m_scrollView->getInnerContainerPosition();
        m_scrollView->setInnerContainerPosition(engine::Vec2(
            position.x, view.height - m_scrollView->getInnerContainerSize().height + offset));
    }
    // Fitting the screen marks the page as ready for touches again.
    removePageBlocker();
}

// How far the content is scrolled down: with a view of 664 and content of 800, y -136 gives 0 and
// y -36 gives 100.
float MainView::getScrollViewPositionTop() const {
    return m_scrollView->getInnerContainerPosition().y - m_scrollView->getViewSize().height +
           m_scrollView->getInnerContainerSize().height;
}

void MainView::initScrollViewPositionY(int mode) {
    // The container's y at which the screen shows its top.
    const float top =
        m_scrollView->getViewSize().height - m_scrollView->getInnerContainerSize().height;
    // Mode 1 keeps the place of a screen that is scrolled down and only corrects one at or above
    // its top; other modes go to the top.
    if (mode == 1 && m_scrollView->getInnerContainerPosition().y > top) return;
    m_scrollView->setInnerContainerPosition(engine::Vec2(0.0f, top));
}

void MainView::putUpPageBlocker() {
    // Otherwise the earlier blocker would lose its holder and stay on the canvas, catching
    // touches.
    removePageBlocker();
    m_pageBlocker = addCanvasCover(0, engine::Node::kInvalidTag);
}

void MainView::removePageBlocker() {
    if (engine::LayerColor* blocker = m_pageBlocker.get()) blocker->removeFromParent();
    m_pageBlocker = nullptr;
}

void MainView::removeUserObjectNode() {
    // Held here because clearing the user object may release the last reference while the node
    // still has to be removed.
    engine::RefPtr<engine::Ref> object(getUserObject());
    if (!object) return;
    setUserObject(nullptr);
    if (auto* node = dynamic_cast<engine::Node*>(object.get())) node->removeFromParent();
}

void MainView::endRequest(bool withUserObject) {
    if (withUserObject) removeUserObjectNode();
    loadingEnd(nullptr);
}
