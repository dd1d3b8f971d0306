// The answers of the main scene's text requests, as the game server sends them over HTTP: the
// first byte picks the request (the three event views, the tutorial's end, another clan's page),
// the rest is the answer. The main scene reads it, stores it, merges the player record and opens
// the page it leads to.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "fuzz/FuzzGame.h"
#include "scenes/MainView.h"
#include "scenes/PageIndex.h"

namespace {

struct TextRequest {
    const char* route;
    std::function<void(MainView&)> send;
};

const TextRequest kRequests[] = {
    {"teambattle/view", [](MainView& view) { view.requestTeamBattleView(1); }},
    {"clanwar/view", [](MainView& view) { view.requestGuildWarView(1); }},
    {"tarvok/view", [](MainView& view) { view.requestTarvokView(1); }},
    {"user/tutorial", [](MainView& view) { view.requestCompleteTutorial(); }},
    {"clan/info", [](MainView& view) { view.movePage(kPageIndexGuildInfo, true, 7, -1); }},
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzGame& game = FuzzGame::instance();
    game.app().runScene(MainView::scene(kPageIndexBank));
    game.settle();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    FuzzGame& game = FuzzGame::instance();
    MainView* view = MainView::runningMainView();
    if (!view) return 0;
    FuzzGame::resetStore();
    const TextRequest& request = kRequests[data[0] % std::size(kRequests)];
    game.server().clearOverrides();
    game.server().setOverride(request.route,
                              gameserver::RouteOverride::cannedText(
                                  std::string(reinterpret_cast<const char*>(data) + 1, size - 1)));
    request.send(*view);
    game.settle();
    return 0;
}
