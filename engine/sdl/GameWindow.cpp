/*
 * Opens a desktop window and runs the game in it. Each frame handles the waiting events, steps the
 * Director by the real time passed, brings text input in line with the focus, and draws if
 * something changed. open() takes the SDL subsystems, the window and the renderer in that order,
 * undoing what it has on failure, and the finished object gives them back in its destructor. The
 * Director must have its window size before open() and its frame interval before run().
 */
#include "engine/sdl/GameWindow.h"

#include <algorithm>
#include <cmath>

#include "engine/Director.h"
#include "engine/sdl/FramePacer.h"
#include "engine/sdl/SceneLook.h"
#include "engine/sdl/SdlSubsystems.h"

namespace engine::sdl {

namespace {

// The share of the display's usable height (and width) a window may take at most.
constexpr float kLargestDisplayShare = 0.9f;

// Window size in screen units for the points: whole when it fits, else scaled down to fit.
Size windowSizeFor(Size points) {
    SDL_Rect usable;
    float scale = 1.0f;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
        // The smallest of the three limits wins. For 640 by 960 points on a usable area of 1920 by
        // 1040, the height allows 936 / 960 = 0.975 and the width 2.7, so the window becomes 624
        // by 936. If the display cannot be asked, the scale stays 1.
        scale = std::min({1.0f, kLargestDisplayShare * static_cast<float>(usable.w) / points.width,
                          kLargestDisplayShare * static_cast<float>(usable.h) / points.height});
    }
    return {std::max(1.0f, std::round(points.width * scale)),
            std::max(1.0f, std::round(points.height * scale))};
}

Size windowPixels(SDL_Window* window) {
    int width = 0, height = 0;
    // This is the size in screen units, the same units SDL gives mouse positions in; on a
    // high-density display the renderer's output can be larger.
    SDL_GetWindowSize(window, &width, &height);
    return {static_cast<float>(width), static_cast<float>(height)};
}

bool isBackKey(const SDL_Event& event) {
    // Repeats are left out so that holding the key down goes back once.
    return event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_ESCAPE && !event.key.repeat;
}

}  // namespace

std::unique_ptr<GameWindow> GameWindow::open(const std::string& title, std::string& error) {
    if (SdlSubsystems::acquire(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("no display: ") + SDL_GetError();
        return nullptr;
    }
    const Size points = Director::getInstance()->getWindowSize();
    // Checked before windowSizeFor(), which divides by both sides.
    if (points.width <= 0 || points.height <= 0) {
        error = "the window has no area";
        SdlSubsystems::release(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    const Size size = windowSizeFor(points);
    SDL_Window* window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED,
                                          SDL_WINDOWPOS_CENTERED, static_cast<int>(size.width),
                                          static_cast<int>(size.height), SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        SdlSubsystems::release(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    // Images scaled by the canvas look smooth rather than blocky.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, 0);
    // The software renderer is the second choice, for machines where no default one can be made.
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) {
        // The message is copied before the clean-up, because further SDL calls may replace it.
        error = std::string("cannot draw into the window: ") + SDL_GetError();
        SDL_DestroyWindow(window);
        SdlSubsystems::release(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    return std::unique_ptr<GameWindow>(new GameWindow(window, renderer, points));
}

GameWindow::GameWindow(SDL_Window* window, SDL_Renderer* renderer, Size points)
    : m_window(window), m_renderer(renderer), m_input(points, windowPixels(window)) {
    int pixelWidth = 0, pixelHeight = 0;
    SDL_GetRendererOutputSize(renderer, &pixelWidth, &pixelHeight);
    // On a high-density display an output 1280 pixels wide for 640 points gives 2 pixels a point.
    // If the output size is unknown, the width stays 0 and the ratio falls back to 1.
    const float pixelsPerPoint = pixelWidth > 0 ? static_cast<float>(pixelWidth) / points.width : 1;
    m_scene = std::make_unique<SceneRenderer>(renderer, points, pixelsPerPoint);
    // Text input runs only while an edit box has the focus (input methods pop up for it).
    SDL_StopTextInput();
}

GameWindow::~GameWindow() {
    // Taken down in the reverse order of creation: the scene renderer uses the SDL renderer, which
    // in turn belongs to the window.
    m_scene.reset();
    SDL_DestroyRenderer(m_renderer);
    SDL_DestroyWindow(m_window);
    SdlSubsystems::release(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void GameWindow::run() {
    // Made here rather than in open(), so time spent between opening and running does not count
    // towards the first frame.
    FramePacer pacer(Director::getInstance()->getAnimationInterval());
    while (m_open) runFrame(pacer.nextFrame());
}

void GameWindow::runFrame(double dt) {
    pollEvents();
    // A window closed by this frame's events neither steps nor draws again.
    if (!m_open) return;
    Director::getInstance()->step(static_cast<float>(dt));
    // Runs after the step, so a focus change made by the scene takes effect in the same frame. A
    // minimised window still gets here: the game goes on stepping and just the drawing is skipped.
    m_input.syncTextInput();
    // Nobody sees a minimised window; the game is in the background then.
    if (!m_minimised) drawIfChanged();
}

void GameWindow::pollEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT) {
            m_open = false;
            // Goes on emptying the queue; the loop in run() ends once the frame is over.
            continue;
        }
        if (event.type == SDL_WINDOWEVENT) handleWindowEvent(event.window);
        // The back key is kept from the input handler, whether or not a hook is set. Window
        // events, by contrast, are passed on to it as well.
        if (isBackKey(event)) {
            if (m_hooks.onBackKey) m_hooks.onBackKey();
            continue;
        }
        m_input.handle(event);
    }
}

void GameWindow::handleWindowEvent(const SDL_WindowEvent& event) {
    switch (event.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            m_input.setWindowPixels(windowPixels(m_window));
            m_mustDraw = true;
            break;
        case SDL_WINDOWEVENT_EXPOSED:
            m_mustDraw = true;
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
            // Acting on a change of state alone keeps the two hooks paired: a second minimise
            // event, or a restore of a window that was not minimised, calls neither.
            if (m_minimised) break;
            m_minimised = true;
            if (m_hooks.onBackground) m_hooks.onBackground();
            break;
        case SDL_WINDOWEVENT_RESTORED:
            if (!m_minimised) break;
            m_minimised = false;
            m_mustDraw = true;
            if (m_hooks.onForeground) m_hooks.onForeground();
            break;
        default:
            break;
    }
}

void GameWindow::drawIfChanged() {
    const Scene* scene = Director::getInstance()->getRunningScene();
    const uint64_t look = SceneLook::of(scene);
    // An unchanged look means the picture on screen is still right, so drawing is skipped.
    // m_mustDraw overrides this when the window itself needs a new picture although the scene is
    // the same, as after a resize or an expose.
    if (!m_mustDraw && look == m_drawnLook) return;
    m_scene->render(scene);
    SDL_RenderPresent(m_renderer);
    m_drawnLook = look;
    m_mustDraw = false;
    ++m_framesDrawn;
}

}  // namespace engine::sdl
