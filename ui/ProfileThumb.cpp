#include "ui/ProfileThumb.h"

#include "engine/KeptPicture.h"
#include "engine/Log.h"
#include "ui/NamePattern.h"
#include "ui/NumberedPictures.h"

namespace {

// Every portrait uses the first skin.
constexpr int kSkinNumber = 1;
// Where the picture sits on the skin image, and how much larger it is drawn.
constexpr engine::Vec2 kPicturePosition{56.0f, 57.0f};
constexpr float kPictureScale = 1.15f;

// Every portrait shows the same skin, looked up once; the pictures of the units and the bosses
// shown so far are kept by number: lists show the same units again and again (a unit's tile
// shows two portraits of it, and the unit lists show each unit the player holds).
const engine::Picture& skinPicture() {
    static engine::KeptPicture skin(
        NamePattern::numbered(ProfileThumb::kSkinImageFormat, kSkinNumber));
    return skin.picture();
}

}  // namespace

const engine::Picture& ProfileThumb::unitPicture(int32_t unitId, bool isBoss) {
    static NumberedPictures units(kUnitImageFormat);
    static NumberedPictures bosses(kBossImageFormat);
    return (isBoss ? bosses : units).of(unitId);
}

ProfileThumb* ProfileThumb::create(int32_t unitId, int32_t unitType, int32_t grade, int32_t plus,
                                   bool isBoss) {
    auto* thumb = new ProfileThumb;
    return engine::autoreleaseIfInitialized(
        thumb, thumb->initWithUnit(unitId, unitType, grade, plus, isBoss));
}

bool ProfileThumb::initWithUnit(int32_t unitId, int32_t unitType, int32_t grade, int32_t plus,
                                bool isBoss) {
    if (!initWithPicture(skinPicture())) return false;
    m_unitId = unitId;
    m_unitType = unitType;
    m_grade = grade;
    m_plus = plus;
    if (m_unitId > 0) addPicture(isBoss);
    return true;
}

void ProfileThumb::addPicture(bool isBoss) {
    const engine::Picture& kept = unitPicture(m_unitId, isBoss);
    engine::Sprite* picture = engine::Sprite::create(kept);
    if (!picture) {
        engine::Log::print("ProfileThumb: picture %s cannot be loaded", kept.file().c_str());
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
