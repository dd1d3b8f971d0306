#pragma once

#include "ui/CommonLayer.h"

// The battle screen with the child view of page 3 (opponents), 20 (wanted), 21 (alliance
// revenge), 6, 7 or 8 (boss lists). This first form shows a caption with the screen's name and
// argument in place of its content.
class BattleLayer : public CommonLayer {
public:
    static constexpr int kOpponentsPage = 3;

    static BattleLayer* create(int page);

    // With the opponents view shown, requests the opponent list (battle/battle_list) behind the
    // loading overlay; otherwise nothing.
    void loadBattleListView();

protected:
    BattleLayer() = default;

private:
    bool initScreen(int page);
    void responseBattleList(bool ok);

    int m_page = kOpponentsPage;
};
