#include "ui/ProfileThumb.h"

#include <charconv>
#include <iterator>
#include <limits>
#include <string>
#include <string_view>

#include "engine/Log.h"

namespace {

// Every portrait uses the first skin.
constexpr int kSkinNumber = 1;
// Where the picture sits on the skin image, and how much larger it is drawn.
constexpr engine::Vec2 kPicturePosition{56.0f, 57.0f};
constexpr float kPictureScale = 1.15f;

// A picture's name with its number in place of the format's "%d", split at the "%d" when the
// program is compiled: lists make two portraits a unit, and printf or a search of the format
// each time costs more than the portrait's own work.
class NumberedName {
public:
    consteval explicit NumberedName(std::string_view format)
        : m_head(format.substr(0, format.find("%d"))), m_tail(format.substr(m_head.size() + 2)) {}

    // Written into `out`, so that a kept buffer takes no allocation.
    void write(std::string& out, int32_t number) const {
        char digits[std::numeric_limits<int32_t>::digits10 + 2];
        char* end = std::to_chars(std::begin(digits), std::end(digits), number).ptr;
        out.assign(m_head);
        out.append(std::begin(digits), end);
        out.append(m_tail);
    }

private:
    std::string_view m_head;
    std::string_view m_tail;
};

constexpr NumberedName kSkinImage(ProfileThumb::kSkinImageFormat);
constexpr NumberedName kUnitImage(ProfileThumb::kUnitImageFormat);
constexpr NumberedName kBossImage(ProfileThumb::kBossImageFormat);

// Every portrait of a list shows the same skin: its name is made once.
const std::string& skinImage() {
    static const std::string image = [] {
        std::string name;
        kSkinImage.write(name, kSkinNumber);
        return name;
    }();
    return image;
}

// The name of a portrait's picture, in one buffer that every portrait writes again: the engine
// keeps its own copy of a sprite's file name. A unit's tile shows two portraits of the unit, one
// after the other, so a name already in the buffer is not written twice.
const std::string& pictureName(bool isBoss, int32_t unitId) {
    static std::string name;
    static const NumberedName* written = nullptr;
    static int32_t writtenId = 0;
    const NumberedName& format = isBoss ? kBossImage : kUnitImage;
    if (written != &format || writtenId != unitId) {
        format.write(name, unitId);
        written = &format;
        writtenId = unitId;
    }
    return name;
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
    const std::string& file = pictureName(isBoss, m_unitId);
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
