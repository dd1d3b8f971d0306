#pragma once

#include "ui/CommonLayer.h"

// The Boss tab of the battle screen for the boss pages 6 (summoned bosses), 7 (world bosses)
// and 8 (summon allowances), drawn from the common document that the main scene fetched.
// This first form shows a caption with the view's name and page in place of its content.
class BossBattleListView : public CommonLayer {
public:
    static BossBattleListView* create(int page);

protected:
    BossBattleListView() = default;

private:
    bool initView(int page);
};
