#pragma once

#include "ui/CommonLayer.h"

// The news screen on tab 40 to 43 (any other tab gives 40); the target user is the one of the
// personal-message tab. This first form shows a caption with the screen's name and arguments in
// place of its content.
class NewsLayer : public CommonLayer {
public:
    static NewsLayer* create(int tab);
    static NewsLayer* create(int tab, int targetUserId);

protected:
    NewsLayer() = default;

private:
    bool initScreen(int tab, int targetUserId);
};
