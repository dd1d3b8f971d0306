#pragma once

#include "core/Json.h"
#include "popups/PopupFrame.h"

class ProfileThumb;

// The unit a unit box gave: its portrait, its name and grade in the grade's colour, its attack
// and defence, and a close button. Built from the purchase answer's shop_data.lotto_unit; the
// cover is fully transparent but still takes every touch.
class LottoResultPopup : public PopupFrame {
public:
    static LottoResultPopup* create(engine::Size canvasSize, const rapidjson::Value& lottoUnit);

    // Null when the portrait could not be made.
    ProfileThumb* getPortrait() const { return m_portrait; }

protected:
    LottoResultPopup() = default;

private:
    bool initResult(engine::Size canvasSize, const rapidjson::Value& lottoUnit);
    void addPortrait(const rapidjson::Value& lottoUnit);
    void addNameAndGrade(const rapidjson::Value& lottoUnit);
    void addFigure(const char* key, int32_t value, float y);

    ProfileThumb* m_portrait = nullptr;
};
