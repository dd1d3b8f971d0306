#pragma once

#include "core/Json.h"
#include "popups/InfoPopupKind.h"
#include "popups/PopupFrame.h"

namespace engine {
class Label;
}  // namespace engine

// The read-only card about one record of the store: a unit, a building, a wonder or an
// achievement (InfoPopupKind). Everything is read from the record while the card is built; the
// card keeps nothing of it. Its one button, Close, removes it. Missing integers show -1, as
// getInt reads them.
class InfoPopup : public PopupFrame {
public:
    // flag matters for units only: non-zero hides the owned-count line.
    static InfoPopup* create(engine::Size canvasSize, int kind, const rapidjson::Value& record,
                             int flag);

protected:
    InfoPopup() = default;

private:
    bool initInfo(engine::Size canvasSize, int kind, const rapidjson::Value& record, int flag);
    void addUnit(const rapidjson::Value& unit, bool showCount);
    void addBuilding(const rapidjson::Value& building);
    void addWonder(const rapidjson::Value& wonder);
    void addAchievement(const rapidjson::Value& achievement);
    void addAchievementStep(const rapidjson::Value& achievement, int level);
    // A 25-unit label in the text font, anchored at its top-left corner at (x, y) in the box.
    engine::Label* addLine(const std::string& text, float x, float y);
};
