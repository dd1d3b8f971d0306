/*
 * Drives the splash, story and title scenes on a stepped clock and checks what is on screen, which
 * scene follows and what was scheduled. Each test starts a scene through app, moves time on with
 * step() and then reads sprites, labels or the root of the running scene. The expected moments are
 * sums of the steps made since the scene began, so changing one step shifts every later check in
 * that test. Stored GameData flags decide whether a tap may end the story and whether music plays,
 * so they are set before the scene they should affect.
 */
#include "StartUpFixture.h"

#include <algorithm>

#include "engine/Label.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"

namespace startup::test {
namespace {

class StartScenesTest : public StartUpTest {
public:
    // Whether a picture of the file is in the running scene.
    bool hasPicture(const std::string& file) const {
        for (engine::Sprite* sprite : app->findByType<engine::Sprite>()) {
            if (sprite->getFile() == file) return true;
        }
        return false;
    }
    // Gives the first match, or nullptr if no sprite shows the file. Look the sprite up again
    // after a step instead of keeping the pointer.
    engine::Sprite* picture(const std::string& file) const {
        for (engine::Sprite* sprite : app->findByType<engine::Sprite>()) {
            if (sprite->getFile() == file) return sprite;
        }
        return nullptr;
    }
    // The labels of one font size, in draw order.
    std::vector<engine::Label*> labelsOfSize(float size) const {
        std::vector<engine::Label*> found;
        for (engine::Label* label : app->findByType<engine::Label>()) {
            // Exact comparison works because sizes such as 16 and 19 have exact float values.
            if (label->getFontSize() == size) found.push_back(label);
        }
        return found;
    }
    // The middle of the 640 x 960 screen.
    void tapScreen() { app->tapAt(engine::Vec2(320.0f, 480.0f)); }
};

TEST_F(StartScenesTest, SplashShowsItsTitleFullyWhenTheFadeToTheStoryBegins) {
    app->runScene(Splash::scene());
    step(0.49);
    ASSERT_NE(picture("vantora/title.png"), nullptr);
    EXPECT_EQ(picture("vantora/title.png")->getOpacity(), 0);
    step(0.49);  // 0.98 s
    EXPECT_LT(picture("vantora/title.png")->getOpacity(), 255);
    EXPECT_EQ(engine::Director::getInstance()->getPendingScene(), nullptr);
    // The frame that asks for the fade to the story shows the title whole.
    while (!engine::Director::getInstance()->getPendingScene() && app->elapsed() < 1.1) step(0.01);
    EXPECT_EQ(picture("vantora/title.png")->getOpacity(), 255);
    // The loop moves in steps of 0.01 s, hence the tolerance. If no scene is ever requested it
    // gives up at about 1.1 s, and this check fails instead of the test hanging.
    EXPECT_NEAR(app->elapsed(), 1.0, 0.02);
    step(0.02);
    EXPECT_TRUE(engine::Director::getInstance()->isInTransition());
    step(0.5);
    EXPECT_EQ(rootKind(), "Story");
}

TEST_F(StartScenesTest, FirstStoryIgnoresTapsAndRunsItsPagesToTheEnd) {
    app->runScene(Story::scene());
    EXPECT_TRUE(hasPicture("image/tutorial/01/01.jpg"));
    step(2.0);
    tapScreen();
    // The pages change every 5 s. Checking at 4.9 and 5.1 s shows that the tap at 2.0 s neither
    // ended the story nor turned the page early.
    step(2.9);  // 4.9 s
    EXPECT_EQ(rootKind(), "Story") << "a first run cannot be skipped";
    EXPECT_FALSE(hasPicture("image/tutorial/02/02_bg.jpg"));
    step(0.2);  // 5.1 s
    EXPECT_TRUE(hasPicture("image/tutorial/02/02_bg.jpg"));
    EXPECT_FALSE(hasPicture("image/tutorial/01/01.jpg"));
    step(5.0);  // 10.1 s
    EXPECT_TRUE(hasPicture("image/tutorial/03/03.jpg"));
    step(5.0);  // 15.1 s
    EXPECT_TRUE(hasPicture("image/tutorial/04/04_bg.jpg"));
    tapScreen();
    // The skip flag has to change between 18.4 and 18.6 s, as the story ends. The tap at 15.1 s
    // must not bring that forward.
    step(3.3);  // 18.4 s
    EXPECT_EQ(rootKind(), "Story");
    EXPECT_FALSE(GameData::getStorySkip());
    step(0.2);  // 18.6 s
    EXPECT_TRUE(GameData::getStorySkip());
    step(0.6);
    EXPECT_EQ(rootKind(), "Title");
}

TEST_F(StartScenesTest, LaterStoryEndsAtTheFirstTapAndOnlyOnce) {
    GameData::setStorySkip(true);
    app->runScene(Story::scene());
    auto* story = dynamic_cast<Story*>(Common::runningRoot());
    ASSERT_NE(story, nullptr);
    // The reference keeps the page layer alive, so its actions can still be counted after the
    // taps.
    engine::RefPtr<engine::Node> pages(story->getStoryLayer());
    step(2.0);
    tapScreen();
    tapScreen();
    EXPECT_EQ(pages->getNumberOfRunningActions(), 0u) << "the page sequence stops";
    step(0.7);
    EXPECT_EQ(rootKind(), "Title");
    // One title was made: its reminders were scheduled once.
    EXPECT_EQ(notificationIds().size(), 12u);
}

TEST_F(StartScenesTest, StoryPlaysOneOfTheTwoTunesWhenMusicIsAllowed) {
    app->runScene(Story::scene());
    const std::string tune = audio().musicPath();
    EXPECT_TRUE(tune == "sound/bg/bg_1.mp3" || tune == "sound/bg/bg_2.mp3") << tune;
    EXPECT_TRUE(audio().isMusicLooping());

    // The old app goes first, then the audio instance. If that instance stayed, musicPath() could
    // still give the tune of the first run.
    app.reset();
    engine::AudioEngine::setInstance(nullptr);
    GameData::setIsBGM(false);
    app = std::make_unique<engine::headless::HeadlessApp>(engine::Size(640, 960));
    app->runScene(Story::scene());
    EXPECT_TRUE(audio().musicPath().empty());
}

TEST_F(StartScenesTest, TitleSchedulesTheRemindersAndTakesOnlyTheFirstTapAfterItsLogo) {
    app->runScene(Title::scene());
    std::vector<int> reminders;
    for (int id = 3; id <= 14; ++id) reminders.push_back(id);
    EXPECT_EQ(notificationIds(), reminders);

    auto* title = dynamic_cast<Title*>(Common::runningRoot());
    ASSERT_NE(title, nullptr);
    // Touch opens between 1.19 and 1.24 s, so this tap falls just before it.
    step(1.19);
    tapScreen();
    EXPECT_FALSE(title->isTouchEnabled());
    EXPECT_TRUE(app->findByText("TAP TO START").empty());
    step(0.05);  // 1.24 s
    EXPECT_EQ(engine::Director::getInstance()->getPendingScene(), nullptr)
        << "the early tap is not remembered";
    EXPECT_TRUE(title->isTouchEnabled());
    EXPECT_EQ(app->findByText("TAP TO START").size(), 2u) << "the text and its black outline";

    // No step lies between the two taps, so both reach the same title. A second start scene would
    // show up as a second server check in the routes.
    tapScreen();
    tapScreen();
    step(0.6);
    EXPECT_EQ(rootKind(), "GameStart");
    settle();
    const std::vector<std::string> seen = routes();
    EXPECT_EQ(std::count(seen.begin(), seen.end(), kServerCheck), 1) << "one start scene";
}

TEST_F(StartScenesTest, EnglishQuotationIsTypedLetterByLetterFromOneSecond) {
    app->runScene(Title::scene());
    // In draw order the shadow comes first, so index 0 is the shadow and index 1 the text above
    // it.
    const std::vector<engine::Label*> saying = labelsOfSize(19.0f);
    ASSERT_EQ(saying.size(), 2u);
    step(0.99);
    EXPECT_EQ(saying[1]->getString(), "");
    step(0.02);  // 1.01 s
    EXPECT_EQ(saying[1]->getString().size(), 1u);
    step(0.25);  // 1.26 s: the letters of 1.00, 1.05, ..., 1.25 s
    EXPECT_EQ(saying[1]->getString().size(), 6u);
    EXPECT_EQ(saying[0]->getString(), saying[1]->getString()) << "the shadow follows";
    EXPECT_EQ(saying[1]->getOpacity(), 255);

    // Ends at 31.26 s, which at one letter every 0.05 s leaves room for about 600 letters.
    step(30.0);
    const std::string whole = saying[1]->getString();
    EXPECT_GT(whole.size(), 6u);
    EXPECT_EQ(whole.find("--"), std::string::npos) << "the author is not typed";
}

TEST_F(StartScenesTest, KoreanQuotationFadesInWholeAndTheAuthorAfterIt) {
    engine::Application::instance().setLanguage(engine::Language::Korean);
    app->runScene(Title::scene());
    const std::vector<engine::Label*> saying = labelsOfSize(19.0f);
    const std::vector<engine::Label*> author = labelsOfSize(16.0f);
    ASSERT_EQ(saying.size(), 2u);
    ASSERT_EQ(author.size(), 2u);
    const std::string whole = saying[1]->getString();
    EXPECT_FALSE(whole.empty()) << "all of it at once";
    EXPECT_EQ(author[1]->getString().substr(0, 1), "-");

    step(0.99);
    EXPECT_EQ(saying[1]->getOpacity(), 0);
    // Halfway through a fade from 1 to 3 s the opacity is near 128, so the bounds of 100 and 155
    // leave room for frame rounding. The author starts about a second later and is still almost
    // invisible here.
    step(1.02);  // 2.01 s
    EXPECT_GT(saying[1]->getOpacity(), 100);
    EXPECT_LT(saying[1]->getOpacity(), 155);
    EXPECT_LT(author[1]->getOpacity(), 10);
    step(1.0);  // 3.01 s
    EXPECT_EQ(saying[1]->getOpacity(), 255);
    EXPECT_EQ(saying[1]->getString(), whole) << "never typed";
    EXPECT_LT(author[1]->getOpacity(), 255);
    step(1.0);  // 4.01 s
    EXPECT_EQ(author[1]->getOpacity(), 255);
}

}  // namespace
}  // namespace startup::test
