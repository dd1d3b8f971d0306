/*
 * Draws the header and then a block of fixed height with an explaining text at the bottom and
 * three figures above it. The figures come from a table, and one loop places caption and value at
 * the y of each entry. The values are read from the user document at the time of the call; nothing
 * here refreshes them afterwards.
 */
#include "social/ProfileIncomeBlock.h"

#include "core/GameData.h"
#include "core/VtCommonUtils.h"
#include "core/VtLangHandler.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "ui/ColorRole.h"
#include "ui/CommonLayer.h"
#include "ui/ScreenBoxes.h"
#include "ui/ScreenLabel.h"

namespace {

constexpr float kHeaderGap = 30.0f;
constexpr float kTitleFontSize = 25.0f;
constexpr float kTitleX = 50.0f;
constexpr engine::Size kBlockSize{640.0f, 200.0f};
constexpr float kDescriptionFontSize = 20.0f;
constexpr int kDescriptionWidth = 600;
constexpr float kCaptionX = 20.0f;
constexpr float kCaptionFontSize = 25.0f;
constexpr float kValueX = 344.0f;
constexpr float kValueFontSize = 20.0f;

// One figure: its caption's key, its line, its member of g_user_info and its colour, red below
// 0 where asked.
struct Figure {
    const char* key;
    float y;
    const char* member;
    engine::Color3B colour;
    bool redBelowZero;
};
// y runs upwards from the bottom of the block, so the table is in bottom-to-top order: income at
// 160 stands highest, net income at 80 lowest.
constexpr Figure kFigures[] = {
    {"Net income", 80.0f, "net_income", ColorRole::kWin, true},
    {"Upkeep", 120.0f, "upkeep", engine::Color3B::YELLOW, false},
    {"Income", 160.0f, "income", ColorRole::kWin, false},
};

}  // namespace

void ProfileIncomeBlock::addTo(engine::Node* page) {
    CommonLayer::addChildRow(page,
                             ScreenBoxes::sectionBar(VtLangHandler::valueForKey("Income & Upkeep"),
                                                     kTitleFontSize, kTitleX),
                             kHeaderGap);
    engine::Node* block = engine::Node::create();
    block->setContentSize(kBlockSize);
    block->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
    engine::Label* description = ScreenLabel::coloured(
        ScreenLabel::text(VtLangHandler::valueForKey("income_desc"), kDescriptionFontSize,
                          engine::Vec2(0.0f, 0.0f), engine::Vec2(kCaptionX, 0.0f), block),
        ColorRole::kHint);
    // Starting at x 20, a width of 600 leaves 20 free at the right of the 640 wide block.
    CommonLayer::setDimensions(description, kDescriptionWidth);

    const rapidjson::Value& info = jsonMember(GameData::getInstance()->m_userDoc, "g_user_info");
    for (const Figure& figure : kFigures) {
        ScreenLabel::text(VtLangHandler::valueForKey(figure.key), kCaptionFontSize,
                          engine::Vec2(0.0f, 0.5f), engine::Vec2(kCaptionX, figure.y), block);
        const int64_t value = getInt64(jsonMember(info, figure.member));
        // A net income of -1500 comes out red, while 0 keeps the win colour; upkeep and income
        // keep their own colour whatever the sign.
        ScreenLabel::coloured(
            ScreenLabel::bold(ScreenLabel::text(VtCommonUtils::addCommas(value, false),
                                                kValueFontSize, engine::Vec2(0.0f, 0.5f),
                                                engine::Vec2(kValueX, figure.y), block)),
            figure.redBelowZero && value < 0 ? engine::Color3B::RED : figure.colour);
    }
    CommonLayer::addChildRow(page, block, 0.0f);
}
