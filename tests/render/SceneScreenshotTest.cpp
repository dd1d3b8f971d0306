#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstring>
#include <regex>
#include <set>

#include "engine/headless/NodeFinder.h"
#include "engine/headless/SceneDump.h"
#include "engine/sdl/TtfTextMeasurer.h"
#include "engine/sdl/WindowBackend.h"
#include "scenes/Title.h"
#include "scenes/TopUserInfoLayer.h"
#include "tests/render/RenderTestFixture.h"
#include "tests/scenes/MainSceneFixture.h"

namespace engine::sdl::test {

namespace {

// A PNG read back, with the questions the tests ask of it.
class Picture {
public:
    explicit Picture(const std::string& path) : m_surface(IMG_Load(path.c_str())) {
        if (m_surface) {
            SDL_Surface* argb = SDL_ConvertSurfaceFormat(m_surface, SDL_PIXELFORMAT_ARGB8888, 0);
            SDL_FreeSurface(m_surface);
            m_surface = argb;
        }
    }
    ~Picture() {
        if (m_surface) SDL_FreeSurface(m_surface);
    }
    bool decoded() const { return m_surface != nullptr; }
    int width() const { return m_surface->w; }
    int height() const { return m_surface->h; }
    uint32_t at(int x, int y) const {
        const auto* row = static_cast<const uint8_t*>(m_surface->pixels) + y * m_surface->pitch;
        uint32_t pixel = 0;
        std::memcpy(&pixel, row + x * 4, 4);
        return pixel & 0xFFFFFF;
    }
    size_t distinctColours() const {
        std::set<uint32_t> colours;
        for (int y = 0; y < height(); y += 2)
            for (int x = 0; x < width(); x += 2) colours.insert(at(x, y));
        return colours.size();
    }
    // Pixels inside (or outside) a rectangle where the other picture differs.
    int differences(const Picture& other, const SDL_Rect& box, bool inside) const {
        int count = 0;
        for (int y = 0; y < height(); ++y)
            for (int x = 0; x < width(); ++x) {
                const bool in = x >= box.x && x < box.x + box.w && y >= box.y && y < box.y + box.h;
                if (in == inside && at(x, y) != other.at(x, y)) ++count;
            }
        return count;
    }

private:
    SDL_Surface* m_surface;
};

// Where the dump puts a label, in window pixels (y from the top): its line gives the position
// (of its anchor) and the size in its parent's units, which the parent's transform takes to the
// window.
SDL_Rect dumpedPixelBox(const Label& label, float windowHeight) {
    const std::string line = headless::SceneDump::describeLine(&label);
    const std::regex numbers(R"(pos=\(([-\d.]+),([-\d.]+)\) size=\(([-\d.]+),([-\d.]+)\))");
    std::smatch match;
    if (!std::regex_search(line, match, numbers)) return {0, 0, 0, 0};
    const Size size(std::stof(match[3]), std::stof(match[4]));
    const Vec2 position(std::stof(match[1]), std::stof(match[2]));
    const Vec2 anchor = label.getAnchorPoint();
    const Rect inParent(position.x - anchor.x * size.width, position.y - anchor.y * size.height,
                        size.width, size.height);
    const Rect world = label.getParent()->getNodeToWorldTransform().apply(inParent);
    return {static_cast<int>(world.getMinX()), static_cast<int>(windowHeight - world.getMaxY()),
            static_cast<int>(world.size.width), static_cast<int>(world.size.height)};
}

}  // namespace

// The start and main scenes as the program draws them for `game --screenshot`: the window
// build's font metrics, the scene on a headless clock, a PNG written and read back.
class SceneScreenshotTest : public mainscene::MainSceneTest {
protected:
    void SetUp() override {
        mainscene::MainSceneTest::SetUp();
        TtfTextMeasurer::install();  // the application put the headless one in
    }
    void TearDown() override {
        Label::setTextMeasurer(nullptr);
        mainscene::MainSceneTest::TearDown();
    }

    // Writes the running scene, reads it back and checks that it is a picture of something
    // and that the label's text is inked inside the box the dump gives it: against a second
    // shot without the label (what lies behind it), pixels differ in the box and nowhere else
    // but the outline's rim.
    void expectShotShows(Label& label) {
        const std::string path = shots.file("shot.png");
        const std::string behindPath = shots.file("behind.png");
        std::string error;
        ASSERT_TRUE(WindowBackend::writeScreenshot(path, error)) << error;
        label.setVisible(false);
        ASSERT_TRUE(WindowBackend::writeScreenshot(behindPath, error)) << error;
        label.setVisible(true);
        Picture picture(path);
        Picture behind(behindPath);
        ASSERT_TRUE(picture.decoded() && behind.decoded()) << IMG_GetError();
        EXPECT_EQ(picture.width(), 640);
        EXPECT_EQ(picture.height(), 960);
        EXPECT_GT(picture.distinctColours(), 20u);

        const SDL_Rect box = dumpedPixelBox(label, 960.0f);
        ASSERT_GT(box.w * box.h, 0) << headless::SceneDump::describeLine(&label);
        EXPECT_GT(picture.differences(behind, box, true), box.w * box.h / 20)
            << label.getString() << " in " << box.x << "," << box.y << " " << box.w << "x" << box.h;
        const int rim = label.getOutlineWidth() + 2;
        const SDL_Rect around{box.x - rim, box.y - rim, box.w + 2 * rim, box.h + 2 * rim};
        EXPECT_EQ(picture.differences(behind, around, false), 0) << label.getString();
    }

    ScratchDirectory shots;
};

TEST_F(SceneScreenshotTest, TitleShowsTapToStartWhereTheDumpSaysItIs) {
    app->runScene(Title::scene());
    // The line blinks once the logo is in: wait for a frame that shows it.
    Node* tapToStart = nullptr;
    for (int frame = 0; frame < 600 && !tapToStart; ++frame) {
        app->stepFrames(1);
        tapToStart = app->findShownText("TAP TO START");
    }
    ASSERT_NE(tapToStart, nullptr) << app->dump();
    expectShotShows(*static_cast<Label*>(tapToStart));
}

TEST_F(SceneScreenshotTest, MainSceneShowsTheTopBarFiguresWhereTheDumpSaysTheyAre) {
    setUserInfo(mainscene::kPlayer);
    ASSERT_NE(openMainView(0), nullptr);
    app->step(1.0);
    auto bars = app->findByType<TopUserInfoLayer>();
    ASSERT_EQ(bars.size(), 1u);
    Label* level = nullptr;
    for (Label* label : headless::NodeFinder::byType<Label>(bars.front()))
        if (label->getString() == "Lv. 12" && app->isShown(label)) level = label;
    ASSERT_NE(level, nullptr) << app->dump();
    expectShotShows(*level);
}

}  // namespace engine::sdl::test
