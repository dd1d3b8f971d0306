#include "core/GameData.h"

GameData* GameData::getInstance() {
    // Never destroyed: screens and pending answers may reach the store until the process ends.
    static GameData* const instance = new GameData();
    return instance;
}
