#pragma once

#include <cstdint>

#include "engine/Sprite.h"

// The portrait of a unit or a boss on its skin background, shown wherever units are listed. The
// same background serves every unit, grade and boss; a unit id of 0 or less shows it alone.
class ProfileThumb : public engine::Sprite {
public:
    static constexpr const char* kSkinImageFormat = "image/common/skin_bg%d.png";
    static constexpr const char* kUnitImageFormat = "image/unit/unit_%d.png";
    static constexpr const char* kBossImageFormat = "image/boss/boss_%d_1.png";

    // Null when the skin background cannot be loaded. A picture that cannot be loaded leaves the
    // background alone.
    static ProfileThumb* create(int32_t unitId, int32_t unitType, int32_t grade, int32_t plus,
                                bool isBoss);
    // The picture of a unit or a boss as the portrait shows it, kept by number for every list
    // that shows units (see NumberedPictures).
    static const engine::Picture& unitPicture(int32_t unitId, bool isBoss = false);

    // Tints the background and every sprite on it alike.
    void setColor(engine::Color3B colour) override;

    // Kept for the portrait's users; only the unit id is drawn.
    int32_t getUnitId() const { return m_unitId; }
    int32_t getUnitType() const { return m_unitType; }
    int32_t getGrade() const { return m_grade; }
    int32_t getPlus() const { return m_plus; }

protected:
    ProfileThumb() = default;

private:
    bool initWithUnit(int32_t unitId, int32_t unitType, int32_t grade, int32_t plus, bool isBoss);
    void addPicture(bool isBoss);

    int32_t m_unitId = 0;
    int32_t m_unitType = 0;
    int32_t m_grade = 0;
    int32_t m_plus = 0;
};
