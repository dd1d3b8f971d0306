#include "ui/ProfileThumb.h"

#include <cstdio>
#include <string>

#include "engine/Log.h"

namespace {

// Every portrait uses the first skin.
constexpr int kSkinNumber = 1;
// Where the picture sits on the skin image, and how much larger it is drawn.
constexpr engine::Vec2 kPicturePosition{56.0f, 57.0f};
constexpr float kPictureScale = 1.15f;

std::string formatted(const char* format, int32_t number) {
    char path[64];
    std::snprintf(path, sizeof path, format, number);
    return path;
}

}  // namespace

ProfileThumb* ProfileThumb::create(int32_t unitId, int32_t unitType, int32_t grade, int32_t plus,
                                   bool isBoss) {
    auto* thumb = new ProfileThumb;
    return engine::autoreleaseIfInitialized(
        thumb, thumb->initWithUnit(unitId, unitType, grade, plus, isBoss));
}

bool ProfileThumb::initWithUnit(int32_t unitId, int32_t unitType, int32_t grade, int32_t plus,
                                bool isBoss) {
    if (!initWithFile(formatted(kSkinImageFormat, kSkinNumber))) return false;
    m_unitId = unitId;
    m_unitType = unitType;
    m_grade = grade;
    m_plus = plus;
    if (m_unitId > 0) addPicture(isBoss);
    return true;
}

void ProfileThumb::addPicture(bool isBoss) {
    const std::string file = formatted(isBoss ? kBossImageFormat : kUnitImageFormat, m_unitId);
    engine::Sprite* picture = engine::Sprite::create(file);
    if (!picture) {
        engine::Log::print("ProfileThumb: picture %s cannot be loaded", file.c_str());
        return;
    }
    picture->setPosition(kPicturePosition);
    picture->setScale(kPictureScale);
    addChild(picture);
}

void ProfileThumb::setColor(engine::Color3B colour) {
    Sprite::setColor(colour);
    for (const auto& child : getChildren())
        if (auto* sprite = dynamic_cast<engine::Sprite*>(child.get())) sprite->setColor(colour);
}
