#pragma once

#include <functional>

#include "core/Json.h"
#include "popups/PopupFrame.h"

// The popup that congratulates on one achievement step just reached (a record of an answer's
// achieve_level_up): the achievement's picture, name, goal and stars, and the skill points and
// cash the step brought. Closing it removes it, then runs the continuation it was given, which
// is how the result screens chain one popup after another.
class AchieveInfoPopup : public PopupFrame {
public:
    using CloseCallback = std::function<void()>;

    static constexpr const char* kStarOnImage = "image/profile/star_on.png";
    static constexpr const char* kStarOffImage = "image/profile/star_off.png";

    // onClose may be empty.
    static AchieveInfoPopup* create(engine::Size canvasSize, const rapidjson::Value& record,
                                    CloseCallback onClose);

    // Three stars at scale 1.5, 60 units apart from (firstX, y): star i lit when level >= i.
    static void addStars(engine::Node* box, int level, float firstX, float y);

protected:
    AchieveInfoPopup() = default;

private:
    bool initAchieve(engine::Size canvasSize, const rapidjson::Value& record);
    void addHeading(const rapidjson::Value& record, int level);
    void addRewards(const rapidjson::Value& record, int level);
    void closeAndContinue();

    CloseCallback m_onClose;
};
