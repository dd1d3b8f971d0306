// The start-up server check's answer, as the game server sends it over HTTP to a fresh start
// scene, which then reads it, registers the push token, logs in or shows its alerts.

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/Director.h"
#include "fuzz/FuzzGame.h"
#include "scenes/GameStart.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzGame::instance();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzGame& game = FuzzGame::instance();
    FuzzGame::resetStore();
    game.server().setOverride("server_check.php", gameserver::RouteOverride::cannedText(std::string(
                                                      reinterpret_cast<const char*>(data), size)));
    engine::Director::getInstance()->replaceScene(GameStart::scene());
    game.settle();
    return 0;
}
