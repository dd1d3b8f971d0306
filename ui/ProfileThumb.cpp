#include "ui/ProfileThumb.h"

#include <charconv>
#include <iterator>
#include <limits>
#include <string>
#include <string_view>
#include <unordered_map>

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

// Every portrait shows the same skin: it is looked up once (again only after the image
// source's settings change).
const engine::Picture& skinPicture() {
    static engine::Picture skin;
    if (!skin.isCurrent()) {
        std::string name;
        kSkinImage.write(name, kSkinNumber);
        skin = engine::Picture(name);
    }
    return skin;
}

// The pictures of the units and the bosses shown so far, by number: lists show the same units
// again and again (a unit's tile shows two portraits of it, and the unit lists show each unit
// the player holds), and finding a number costs less than writing its picture's name and looking
// that up. A picture is looked up again when the image source's settings have changed.
const engine::Picture& unitPicture(bool isBoss, int32_t unitId) {
    static std::unordered_map<int32_t, engine::Picture> units;
    static std::unordered_map<int32_t, engine::Picture> bosses;
    engine::Picture& picture = (isBoss ? bosses : units)[unitId];
    if (!picture.isCurrent()) {
        static std::string name;
        (isBoss ? kBossImage : kUnitImage).write(name, unitId);
        picture = engine::Picture(name);
    }
    return picture;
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
    if (!initWithPicture(skinPicture())) return false;
    m_unitId = unitId;
    m_unitType = unitType;
    m_grade = grade;
    m_plus = plus;
    if (m_unitId > 0) addPicture(isBoss);
    return true;
}

void ProfileThumb::addPicture(bool isBoss) {
    const engine::Picture& kept = unitPicture(isBoss, m_unitId);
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
