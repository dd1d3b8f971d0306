/*
 * Runs the game in a real window until it closes, and gives back the exit status. Services are
 * wired first, then the window and its text and audio backends, then the delegate launches the
 * game and the window's loop takes over. Teardown goes the other way: scenes first, then the hooks
 * and audio that point at this function's objects.
 */
#include "host/WindowHost.h"

#include <memory>

#include "engine/Application.h"
#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/sdl/GameWindow.h"
#include "engine/sdl/WindowBackend.h"
#include "host/BackKey.h"
#include "host/GameHost.h"
#include "scenes/AppDelegate.h"

std::optional<int> WindowHost::run(const engine::Config& config, engine::Size windowSize,
                                   AppDelegate& delegate, std::string& error) {
    using engine::sdl::WindowBackend;
    engine::Director* director = engine::Director::getInstance();
    director->setWindowSize(windowSize);
    if (!GameHost::wireServices(config, error)) return std::nullopt;
    std::unique_ptr<engine::sdl::GameWindow> window = engine::sdl::GameWindow::open(kTitle, error);
    if (!window) return std::nullopt;
    // Before the first label is made.
    WindowBackend::installTextMeasurer();
    WindowBackend::installAudio();

    std::optional<int> quitStatus;
    engine::Application& application = engine::Application::instance();
    // The hook captures quitStatus and window by reference, so it must be removed before they go
    // out of scope.
    application.setQuitHook([&](int status) {
        quitStatus = status;
        window->close();
    });
    engine::sdl::InputTranslator& input = window->input();
    window->setHooks({[&delegate] { delegate.applicationDidEnterBackground(); },
                      [&delegate] { delegate.applicationWillEnterForeground(); },
                      [&input] { BackKey::press(input); }});
    const bool launched = delegate.applicationDidFinishLaunching();
    if (launched)
        window->run();
    else
        error = "the game did not launch";

    // The scenes end while the delegate and the window's services are still there.
    director->reset();
    // Cleared after the reset, so a quit asked for while the scenes end still finds its hook.
    application.setQuitHook(nullptr);
    engine::AudioEngine::setInstance(nullptr);
    if (!launched) return std::nullopt;
    // A window closed without the game asking to quit leaves no status and counts as 0.
    return quitStatus.value_or(0);
}
