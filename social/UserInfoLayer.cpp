#include "social/UserInfoLayer.h"

#include <string>

#include "core/GameData.h"
#include "scenes/StandInCaption.h"

UserInfoLayer* UserInfoLayer::create(int tab) {
    const rapidjson::Value& info =
        GameData::getSubDictionary_json(GameData::getInstance()->m_userDoc, "g_user_info");
    return create(tab, getInt(GameData::getSubDictionary_json(info, "user_id")));
}

UserInfoLayer* UserInfoLayer::create(int tab, int userId) {
    auto* screen = new UserInfoLayer;
    return engine::autoreleaseIfInitialized(screen, screen->initScreen(tab, userId));
}

bool UserInfoLayer::initScreen(int tab, int userId) {
    if (!initWithColor(engine::Color4B(255, 255, 255, 0), 640.0f, 0.0f)) return false;
    StandInCaption::showBackground(2);
    StandInCaption::addTo(
        this, "UserInfoLayer(" + std::to_string(tab) + ", " + std::to_string(userId) + ")");
    return true;
}
