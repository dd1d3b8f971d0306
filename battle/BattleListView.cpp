#include "battle/BattleListView.h"

#include <functional>

#include "core/BindAlive.h"
#include "core/GameData.h"
#include "engine/Node.h"
#include "engine/WeakRef.h"
#include "scenes/MainView.h"
#include "scenes/PageIndex.h"

namespace {

void showBattleAnswer(bool ok) {
    MainView* view = MainView::runningMainView();
    if (!view) return;
    view->loadingEnd(nullptr);
    if (!ok) return;
    GameData* store = GameData::getInstance();
    if (const int code = store->getResultCode(); code != 0) {
        view->renderCommonResult(code,
                                 GameData::getString_json(store->m_battleProcDoc, "result_msg"));
        return;
    }
    view->movePage(kPageIndexBattleResult, false, -1, -1);
}

GameData::ResultCallback answerFor(engine::Node* node) {
    return bindAlive(node, [](bool ok) { showBattleAnswer(ok); });
}

void showLoading() {
    if (MainView* view = MainView::runningMainView()) view->loadingStart(true);
}

}  // namespace

void BattleListView::requestBattle(const std::string& enemyId, engine::Node* node) {
    showLoading();
    GameData::getInstance()->getBattleStartInfo(answerFor(node), enemyId);
}

void BattleListView::requestBattle(const std::string& enemyId, int stamina, engine::Node* node) {
    showLoading();
    GameData::getInstance()->getBattleStartInfo(answerFor(node), enemyId, stamina);
}
