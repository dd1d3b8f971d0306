#include "core/GameData.h"

#include "engine/AudioEngine.h"
#include "engine/Log.h"
#include "engine/SettingsStore.h"

namespace {

// A click or a battle sound is played once, unchanged.
constexpr bool kEffectLoop = false;
constexpr float kEffectPitch = 1.0f;
constexpr float kEffectPan = 0.0f;
constexpr float kEffectGain = 1.0f;
// Music plays at half volume under the effects.
constexpr float kMusicVolume = 0.5f;

// The readers' defaults for a key that was never stored.
constexpr bool kDefaultSoundOn = true;
// Until the settings screen stores the sound choice, the return to the foreground does not
// resume effects although playEffect plays them.
constexpr bool kDefaultSoundOnResume = false;
constexpr bool kDefaultBgmOn = true;
constexpr bool kDefaultAutoBattle = false;
constexpr int32_t kDefaultBannerNo = 0;
constexpr int32_t kDefaultMissionType = 0;
constexpr bool kDefaultReviewWritten = false;
constexpr bool kDefaultStorySkip = false;

engine::SettingsStore& settings() {
    return engine::SettingsStore::instance();
}

bool readBool(const char* key, bool defaultValue) {
    return settings().getBool(key, defaultValue);
}

int32_t readInt(const char* key, int32_t defaultValue) {
    return settings().getInt(key, defaultValue);
}

// Every choice is written to storage before the setter returns, so a crash or a kill right
// after it loses nothing.
void storeBool(const char* key, bool value) {
    settings().setBool(key, value);
    settings().flush();
}

void storeInt(const char* key, int32_t value) {
    settings().setInt(key, value);
    settings().flush();
}

}  // namespace

void GameData::playEffect(const std::string& path) {
    engine::Log::print("playEffect : %s", path.c_str());
    if (!getIsSound()) return;
    engine::AudioEngine::instance().playEffect(path, kEffectLoop, kEffectPitch, kEffectPan,
                                               kEffectGain);
}

void GameData::playBackgroundMusic(const std::string& path, bool loop) {
    if (!getIsBGM()) return;
    engine::AudioEngine& audio = engine::AudioEngine::instance();
    audio.playBackgroundMusic(path, loop);
    audio.setBackgroundMusicVolume(kMusicVolume);
}

bool GameData::getIsSound() {
    return readBool(kKeySoundOn, kDefaultSoundOn);
}

void GameData::setIsSound(bool on) {
    storeBool(kKeySoundOn, on);
}

bool GameData::getIsSoundOnResume() {
    return readBool(kKeySoundOn, kDefaultSoundOnResume);
}

bool GameData::getIsBGM() {
    return readBool(kKeyBgmOn, kDefaultBgmOn);
}

void GameData::setIsBGM(bool on) {
    storeBool(kKeyBgmOn, on);
}

bool GameData::getBattleAnimation() {
    // The battle animation stays off whatever the player stored.
    return false;
}

void GameData::setBattleAnimation(bool on) {
    storeBool(kKeyBattleAnimation, on);
}

bool GameData::getAutoBattle() {
    return readBool(kKeyAutoBattle, kDefaultAutoBattle);
}

void GameData::setAutoBattle(bool on) {
    storeBool(kKeyAutoBattle, on);
}

int32_t GameData::getBannerNo() {
    return readInt(kKeyBannerNo, kDefaultBannerNo);
}

void GameData::setBannerNo(int32_t number) {
    storeInt(kKeyBannerNo, number);
}

int32_t GameData::getMissionType() {
    return readInt(kKeyMissionType, kDefaultMissionType);
}

void GameData::setMissionType(int32_t type) {
    storeInt(kKeyMissionType, type);
}

bool GameData::getReviewWritten() {
    return readBool(kKeyReviewWritten, kDefaultReviewWritten);
}

void GameData::setReviewWritten(bool written) {
    storeBool(kKeyReviewWritten, written);
}

bool GameData::getStorySkip() {
    return readBool(kKeyStorySkip, kDefaultStorySkip);
}

void GameData::setStorySkip(bool skip) {
    storeBool(kKeyStorySkip, skip);
}
