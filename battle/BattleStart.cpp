/*
 * Starts an attack on another player and handles the server's answer for the screens that offer
 * one. Each request puts up the loading overlay and hands its callback to GameData. showAnswer
 * then has accepted take the overlay down and read the battle-proc document, and moves to the
 * result page when the attack took place. A caller with its own handler has to run accepted first,
 * because the overlay is taken down there.
 */
#include "battle/BattleStart.h"

#include <utility>

#include "core/BindAlive.h"
#include "core/GameData.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "scenes/MainView.h"
#include "scenes/PageIndex.h"

namespace {

// The result page takes no parameter of its own; the lists pass 1.
constexpr int kResultPageParam = 1;

void showLoading() {
    if (MainView* view = MainView::runningMainView()) view->loadingStart(true);
}

}  // namespace

GameData::ResultCallback BattleStart::showAnswerWhileAlive(engine::Node* owner) {
    return bindAlive(owner, [](bool ok) { showAnswer(ok); });
}

void BattleStart::attack(const std::string& enemyId, GameData::ResultCallback onAnswer) {
    showLoading();
    GameData::getInstance()->getBattleStartInfo(std::move(onAnswer), enemyId);
}

void BattleStart::raid(const std::string& enemyId, int stamina, GameData::ResultCallback onAnswer) {
    showLoading();
    GameData::getInstance()->getBattleStartInfo(std::move(onAnswer), enemyId, stamina);
}

void BattleStart::hit(const std::string& enemyId, const std::string& hitId,
                      GameData::ResultCallback onAnswer) {
    showLoading();
    GameData::getInstance()->getBattleStartInfo(std::move(onAnswer), enemyId, hitId);
}

bool BattleStart::accepted(bool ok) {
    MainView* view = MainView::runningMainView();
    // The overlay goes down before ok is looked at, so a failed transfer does not leave it
    // covering the screen.
    if (view) view->loadingEnd(nullptr);
    if (!ok) return false;
    const rapidjson::Value& document = GameData::getInstance()->m_battleProcDoc;
    // A missing code counts as a refusal.
    const int code = GameData::getInt_json(document, "result_code");
    if (code == 0) return true;
    engine::Log::print("Battle result info failed");
    if (view) view->renderCommonResult(code, GameData::getString_json(document, "result_msg"));
    return false;
}

void BattleStart::showAnswer(bool ok) {
    if (accepted(ok)) openResult(false);
}

void BattleStart::openResult(bool force) {
    if (MainView* view = MainView::runningMainView()) {
        view->movePage(kPageIndexBattleResult, force, kResultPageParam, -1);
    }
}

std::string BattleStart::idText(const rapidjson::Value& value) {
    if (value.IsString()) return std::string(value.GetString(), value.GetStringLength());
    // Signed is tried first, so the unsigned branch takes just the values above the int64 range,
    // from 9223372036854775808 up. A number written as 12.0 is neither and gives the empty text.
    if (value.IsInt64()) return std::to_string(value.GetInt64());
    if (value.IsUint64()) return std::to_string(value.GetUint64());
    return "";
}
