/*
 * Drives a desktop host bridge, a recording host bridge and a recording audio engine, and checks
 * what they remember of the calls made to them. The bridge is reached through one process-wide
 * instance, so the test that replaces it puts the default back at its end. The clock is shared in
 * the same way: it is frozen before notifications are scheduled, because their due times are
 * computed from it, and released afterwards.
 */
#include "engine/Clock.h"
#include "engine/DesktopHostBridge.h"
#include "engine/RecordingAudioEngine.h"
#include "engine/RecordingHostBridge.h"

#include <gtest/gtest.h>

namespace {

using engine::HostBridge;

TEST(DesktopHostBridge, AnswersFromItsConfigurationAndKeepsNotificationsAndClipboard) {
    engine::Clock::setUnixTime(1'000'000);
    engine::DesktopHostBridge host("desktop-0001", "desktop host 1.0", "push-token");
    EXPECT_TRUE(host.hasMethod(HostBridge::Method::CopyToClipboard));
    EXPECT_EQ(host.getDeviceID(), "desktop-0001");
    EXPECT_EQ(host.getDeviceParam(), "desktop host 1.0");
    EXPECT_EQ(host.getRemoteNotificationToken(), "push-token");

    host.scheduleNotification(3, 86400, "Title", "Come back");
    host.scheduleNotification(1, 600, "Title", "Energy full");
    // A second notification with id 1 replaces the first, so 1000000 + 300 = 1000300 is listed and
    // 1000600 is not.
    host.scheduleNotification(1, 300, "Title", "Energy full soon");
    EXPECT_EQ(host.describeNotifications(),
              "#1 at 1000300: Title - Energy full soon\n"
              "#3 at 1086400: Title - Come back\n");

    EXPECT_TRUE(host.copyToClipboard("code", "AB12"));
    EXPECT_EQ(host.clipboardText(), "AB12");
    engine::Clock::useSystemTime();
}

TEST(HostBridge, ProcessInstanceCanBeReplacedByTheRecordingFake) {
    auto fake = std::make_unique<engine::RecordingHostBridge>();
    // Taken before the move below, which leaves the unique_ptr empty; the recorder must not be
    // used once the instance is replaced again.
    engine::RecordingHostBridge& recorder = *fake;
    recorder.setAnswer(HostBridge::Method::GetDeviceID, "id-1");
    recorder.removeMethod(HostBridge::Method::CopyToClipboard);
    HostBridge::setInstance(std::move(fake));

    HostBridge& host = HostBridge::instance();
    EXPECT_EQ(host.getDeviceID(), "id-1");
    EXPECT_EQ(host.getRemoteNotificationToken(), "");
    EXPECT_FALSE(host.hasMethod(HostBridge::Method::CopyToClipboard));
    host.scheduleNotification(2, 90, "T", "M");
    ASSERT_EQ(recorder.callsOf(HostBridge::Method::ScheduleNotification).size(), 1u);
    EXPECT_EQ(recorder.callsOf(HostBridge::Method::ScheduleNotification)[0].arguments,
              (std::vector<std::string>{"2", "90", "T", "M"}));

    HostBridge::setInstance(nullptr);
    EXPECT_TRUE(HostBridge::instance().hasMethod(HostBridge::Method::CopyToClipboard));
}

TEST(RecordingAudioEngine, KeepsTheStateOfARealOne) {
    engine::RecordingAudioEngine audio;
    using Op = engine::RecordingAudioEngine::Op;
    audio.preloadEffect("sound/effect/click.mp3");
    const auto first = audio.playEffect("sound/effect/click.mp3", false, 1.0f, 0.0f, 1.0f);
    const auto looped = audio.playEffect("sound/effect/hint.mp3", true, 1.5f, -0.5f, 0.8f);
    EXPECT_NE(first, looped);
    EXPECT_TRUE(audio.isPreloaded("sound/effect/click.mp3"));
    // The one-shot click does not count as playing, although nothing stopped it; only the looped
    // effect stays in the set.
    EXPECT_EQ(audio.playingEffects(), (std::set<engine::AudioEngine::EffectId>{looped}));
    const auto played = audio.callsOf(Op::PlayEffect);
    ASSERT_EQ(played.size(), 2u);
    EXPECT_EQ(played[1].pitch, 1.5f);
    EXPECT_EQ(played[1].pan, -0.5f);
    EXPECT_EQ(played[1].gain, 0.8f);

    audio.playBackgroundMusic("sound/bg/bg_1.mp3", true);
    audio.setBackgroundMusicVolume(0.5f);
    audio.pauseBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    audio.resumeBackgroundMusic();
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    // Stopping with false ends playback but leaves the music loaded, and the volume survives it.
    audio.stopBackgroundMusic(false);
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    EXPECT_TRUE(audio.isMusicLoaded());
    EXPECT_EQ(audio.backgroundMusicVolume(), 0.5f);
    // Volumes are clamped: 3.0 is kept as 1.0.
    audio.setEffectsVolume(3.0f);
    EXPECT_EQ(audio.effectsVolume(), 1.0f);
}

}  // namespace
