#pragma once

#include <string>

#include "ui/CommonLayer.h"

// Another clan's page, drawn from the clan/info answer text it is given; backPage is the page
// its back button returns to. This first form shows a caption with the screen's name and
// arguments in place of its content.
class GuildInfoLayer : public CommonLayer {
public:
    static GuildInfoLayer* create(int clanId, int backPage, std::string clanInfoJson);

protected:
    GuildInfoLayer() = default;

private:
    bool initScreen(int clanId, int backPage, const std::string& clanInfoJson);
};
