/*
 * Calls the application delegate's launch, background and foreground handlers directly and checks
 * what they do to the director, the notifications and the audio. Going to the background stops the
 * loop and pauses the music; coming back restarts the loop and resumes what the stored settings
 * allow. Time passes only through step(), so the tests can show that the splash stands still in
 * between. The remaining tests cover the device parameter and the pointer to the live delegate.
 */
#include "StartUpFixture.h"

#include "scenes/AppDelegate.h"

namespace startup::test {
namespace {

using Op = engine::RecordingAudioEngine::Op;

class AppDelegateTest : public StartUpTest {
protected:
    // A player whose energy and stamina are both below their maxima.
    static void setRegeneratingPlayer() {
        // Energy is 30 of 50 and stamina 2 of 5, so both gauges still have a time at which they
        // will be full.
        GameData::getInstance()->m_userDoc.Parse(R"({"g_user_info":{
            "is_noti_full":1,
            "energy":30,"max_energy":50,"energy_interval":300,"energy_time":120,
            "stamina":2,"max_stamina":5,"stamina_interval":600,"stamina_time":60}})");
    }

    AppDelegate delegate;
};

TEST_F(AppDelegateTest, LaunchRunsTheSplashAtSixtyFramesWithoutStatistics) {
    engine::Director* director = engine::Director::getInstance();
    // Both values are set to something launch must change, so the checks below cannot pass on
    // leftovers.
    director->setDisplayStats(true);
    director->setAnimationInterval(0.5);

    EXPECT_TRUE(delegate.applicationDidFinishLaunching());
    EXPECT_FALSE(director->isDisplayStats());
    EXPECT_DOUBLE_EQ(director->getAnimationInterval(), 1.0 / 60.0);
    EXPECT_EQ(rootKind(), "Splash");
    EXPECT_EQ(AppDelegate::getInstance(), &delegate);
}

TEST_F(AppDelegateTest, BackgroundSchedulesBothFullGaugesStopsTheLoopAndPausesOnlyTheMusic) {
    delegate.applicationDidFinishLaunching();
    setRegeneratingPlayer();
    GameData::playBackgroundMusic("sound/bg/bg_1.mp3", true);

    delegate.applicationDidEnterBackground();

    // One notification for each gauge that is still filling.
    EXPECT_EQ(notificationIds(), (std::vector<int>{1, 2}));
    EXPECT_FALSE(engine::Director::getInstance()->isAnimating());
    EXPECT_TRUE(audio().isMusicPaused());
    EXPECT_FALSE(audio().areEffectsPaused());
    // The call log is checked as well as the state, since a pause followed by a resume would leave
    // the state looking untouched.
    EXPECT_TRUE(audio().callsOf(Op::PauseAllEffects).empty());
    EXPECT_TRUE(audio().callsOf(Op::StopAllEffects).empty());

    // Nothing moves while the loop is stopped: the splash stays past its second.
    step(2.0);
    EXPECT_EQ(rootKind(), "Splash");
}

TEST_F(AppDelegateTest, BackgroundBeforeTheFirstLoginSchedulesNothingButStillStops) {
    delegate.applicationDidFinishLaunching();
    delegate.applicationDidEnterBackground();
    EXPECT_TRUE(notificationIds().empty());
    EXPECT_FALSE(engine::Director::getInstance()->isAnimating());
}

TEST_F(AppDelegateTest, ForegroundRestartsTheLoopAndResumesWhatTheSettingsAllow) {
    struct Case {
        const char* name;
        std::optional<bool> music;
        std::optional<bool> sound;
        bool musicResumed;
        bool effectsResumed;
    };
    // With nothing stored, music resumes but effects do not, so the two settings have different
    // defaults. The last two rows keep music on and change only the sound setting.
    const Case cases[] = {
        {"fresh installation", std::nullopt, std::nullopt, true, false},
        {"music off", false, std::nullopt, false, false},
        {"sound stored on", true, true, true, true},
        {"sound stored off", true, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        freshSettings();
        // Drops the audio engine of the previous case, so its recorded calls and paused state do
        // not carry over.
        engine::AudioEngine::setInstance(nullptr);
        engine::SettingsStore& settings = engine::SettingsStore::instance();
        // An empty optional leaves the key unstored, which is different from storing false: it
        // exercises the default.
        if (c.music) settings.setBool(GameData::kKeyBgmOn, *c.music);
        if (c.sound) settings.setBool(GameData::kKeySoundOn, *c.sound);
        // Started on the engine itself, so every case has music for the background call to pause.
        audio().playBackgroundMusic("sound/bg/bg_1.mp3", true);

        delegate.applicationDidEnterBackground();
        // Leaves only the calls made by the return to the foreground to be counted.
        audio().clearCalls();
        delegate.applicationWillEnterForeground();

        EXPECT_TRUE(engine::Director::getInstance()->isAnimating());
        EXPECT_EQ(audio().callsOf(Op::ResumeMusic).size(), c.musicResumed ? 1u : 0u);
        EXPECT_EQ(audio().isMusicPaused(), !c.musicResumed);
        EXPECT_EQ(audio().callsOf(Op::ResumeAllEffects).size(), c.effectsResumed ? 1u : 0u);
    }
}

TEST_F(AppDelegateTest, ForegroundLetsTheSplashGoOnToTheStory) {
    delegate.applicationDidFinishLaunching();
    delegate.applicationDidEnterBackground();
    // These two seconds pass with the loop stopped and do not count towards the splash; the 1.6
    // after the return are what carry it on to the story.
    step(2.0);
    delegate.applicationWillEnterForeground();
    step(1.6);
    EXPECT_EQ(rootKind(), "Story");
}

TEST_F(AppDelegateTest, TheDeviceParameterIsWhatTheRequestsSend) {
    AppDelegate::setParamDevice("0A1B2C");
    EXPECT_EQ(GameData::getParamDevice(), "0A1B2C");
    EXPECT_EQ(AppDelegate::getParamDevice(), "0A1B2C");
}

TEST_F(AppDelegateTest, ALaterDelegateReplacesTheEarlierAsTheLiveOne) {
    {
        AppDelegate later;
        EXPECT_EQ(AppDelegate::getInstance(), &later);
    }
    // Destroying the later delegate clears the pointer; it does not go back to the fixture's
    // delegate, which is still alive here.
    EXPECT_EQ(AppDelegate::getInstance(), nullptr);
}

}  // namespace
}  // namespace startup::test
