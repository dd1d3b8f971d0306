#pragma once

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/ImageSource.h"
#include "engine/Label.h"
#include "engine/LayerColor.h"
#include "engine/Scene.h"
#include "engine/headless/HeadlessApp.h"
#include "engine/sdl/OffscreenRenderer.h"
#include "engine/sdl/TtfTextMeasurer.h"
#include "tests/support/ScratchDirectory.h"

namespace engine::sdl::test {

using ::ScratchDirectory;

inline bool near(SDL_Color a, SDL_Color b, int tolerance = 8) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

inline std::string describe(SDL_Color c) {
    return "rgb(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) +
           ")";
}

// A running scene on a headless application with the real font metrics, drawn by an offscreen
// renderer of the window's size; images come from a scratch asset root the test fills.
class RenderTest : public ::testing::Test {
protected:
    static constexpr Size kWindow{320.0f, 480.0f};
    static constexpr SDL_Color kBackground{20, 30, 90, 255};

    void SetUp() override {
        ImageSource::instance().reset();
        ImageSource::instance().setAssetRoot(assets.path().string());
        app = std::make_unique<headless::HeadlessApp>(kWindow);
        TtfTextMeasurer::install();  // after the application, which puts the headless one in
        scene = Scene::create();
        background = LayerColor::create(Color4B(kBackground.r, kBackground.g, kBackground.b, 255));
        scene->addChild(background);
        app->runScene(scene);
        std::string error;
        target = OffscreenRenderer::create(kWindow, error);
        ASSERT_TRUE(target) << error;
    }
    void TearDown() override {
        target.reset();
        app.reset();
        Label::setTextMeasurer(nullptr);
        ImageSource::instance().reset();
    }

    void render() { target->render(app->runningScene()); }
    // The colour at a window point (origin bottom left), after render().
    SDL_Color at(Vec2 windowPoint) const {
        return target->pixelAt(static_cast<int>(windowPoint.x),
                               static_cast<int>(kWindow.height - windowPoint.y));
    }
    // How many pixels of a window rectangle differ from the colour.
    int pixelsUnlike(const Rect& window, SDL_Color color) const {
        int count = 0;
        for (int y = static_cast<int>(window.getMinY()); y < static_cast<int>(window.getMaxY());
             ++y)
            for (int x = static_cast<int>(window.getMinX()); x < static_cast<int>(window.getMaxX());
                 ++x)
                if (!near(at(Vec2(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f)),
                          color))
                    ++count;
        return count;
    }

    // A PNG under the asset root (or at a full path): an outer colour with a border of `border`
    // pixels, and the inside in another colour.
    void writeImage(const std::string& name, int width, int height, SDL_Color outer,
                    SDL_Color inner, int border = 0) {
        const std::string file = name.front() == '/' ? name : assets.file(name);
        std::filesystem::create_directories(std::filesystem::path(file).parent_path());
        SDL_Surface* surface =
            SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_TRUE(surface);
        SDL_FillRect(surface, nullptr,
                     SDL_MapRGBA(surface->format, outer.r, outer.g, outer.b, 255));
        if (border > 0) {
            const SDL_Rect inside{border, border, width - 2 * border, height - 2 * border};
            SDL_FillRect(surface, &inside,
                         SDL_MapRGBA(surface->format, inner.r, inner.g, inner.b, 255));
        }
        ASSERT_EQ(IMG_SavePNG(surface, file.c_str()), 0) << IMG_GetError();
        SDL_FreeSurface(surface);
    }

    ScratchDirectory assets;
    std::unique_ptr<headless::HeadlessApp> app;
    Scene* scene = nullptr;
    LayerColor* background = nullptr;
    std::unique_ptr<OffscreenRenderer> target;
};

}  // namespace engine::sdl::test
