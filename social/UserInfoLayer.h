#pragma once

#include "ui/CommonLayer.h"

// The profile of a player on a tab. A negative user id is the id of another player, negated,
// and enables the action buttons of another player's profile. This first form shows a caption
// with the screen's name and arguments in place of its content.
class UserInfoLayer : public CommonLayer {
public:
    // The player's own profile (the user_id of g_user_info).
    static UserInfoLayer* create(int tab);
    static UserInfoLayer* create(int tab, int userId);

protected:
    UserInfoLayer() = default;

private:
    bool initScreen(int tab, int userId);
};
