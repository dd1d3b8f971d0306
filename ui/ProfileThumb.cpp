#include "ui/ProfileThumb.h"

#include <string>
#include <string_view>

#include "engine/Log.h"

namespace {

// Every portrait uses the first skin.
constexpr int kSkinNumber = 1;
// Where the picture sits on the skin image, and how much larger it is drawn.
constexpr engine::Vec2 kPicturePosition{56.0f, 57.0f};
constexpr float kPictureScale = 1.15f;

// The format's "%d" replaced by the number: lists make many portraits, and printf is slow.
std::string formatted(std::string_view format, int32_t number) {
    const size_t at = format.find("%d");
    if (at == std::string_view::npos) return std::string(format);
    const std::string digits = std::to_string(number);
    std::string path;
    path.reserve(format.size() + digits.size());
    path.append(format.substr(0, at)).append(digits).append(format.substr(at + 2));
    return path;
}

// Every portrait of a list shows the same skin: its name is made once.
const std::string& skinImage() {
    static const std::string image = formatted(ProfileThumb::kSkinImageFormat, kSkinNumber);
    return image;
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
    if (!initWithFile(skinImage())) return false;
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
