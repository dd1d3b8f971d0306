/*
 * Draws a box for the rank that GameData derives from the points, then a line naming that rank
 * below it. addTo works out rank and goal once and passes them on, so picture, bonuses and bar
 * rest on the same figures. The helpers place their parts at fixed positions inside the box and
 * need nothing from each other; the finished box is then stacked into the page.
 */
#include "social/ProfileRankBox.h"

#include "core/GameData.h"
#include "core/TextFiller.h"
#include "core/VtLangHandler.h"
#include "engine/Label.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"
#include "social/ProfileBar.h"
#include "ui/ColorRole.h"
#include "ui/Common.h"
#include "ui/CommonLayer.h"
#include "ui/NamePattern.h"
#include "ui/ScreenBoxes.h"
#include "ui/ScreenLabel.h"

namespace {

constexpr engine::Size kBoxSize{640.0f, 180.0f};
constexpr float kBoxGap = 20.0f;
constexpr float kLineGap = 10.0f;
constexpr const char* kRankImagePattern = "image/rank/rank_%d.png";
constexpr const char* kRankNamePattern = "rank_%d";
constexpr float kRankX = 120.0f;
constexpr float kNextRankX = 520.0f;
constexpr float kPictureY = 100.0f;
constexpr float kNameY = 25.0f;
constexpr float kNameFontSize = 20.0f;
constexpr uint8_t kFaded = 127;
constexpr float kBonusX = 320.0f;
constexpr float kBonusFontSize = 16.0f;
constexpr int32_t kBonusPercentPerRank = 5;
constexpr engine::Vec2 kBarPosition{305.0f, 60.0f};
constexpr engine::Vec2 kPointsPosition{300.0f, 40.0f};
constexpr float kPointsFontSize = 20.0f;
constexpr float kLineFontSize = 16.0f;

engine::Label* centredLabel(const std::string& text, float fontSize, engine::Vec2 at,
                            engine::Node* parent) {
    return ScreenLabel::bold(
        ScreenLabel::text(text, fontSize, engine::Vec2(0.5f, 0.5f), at, parent));
}

}  // namespace

void ProfileRankBox::addTo(engine::Node* page, int32_t points) {
    const int32_t rank = GameData::getRank(points);
    const int32_t goal = GameData::getRankGoal(rank);
    engine::Scale9Sprite* box = ScreenBoxes::contentBox(kBoxSize);
    addRank(box, rank);
    addBonuses(box, rank);
    // Below the top rank there is a following rank to show: rank 19 draws the faded 20, while rank
    // 20 would ask for the picture and name of a rank 21.
    if (rank < kTopRank) addNextRank(box, rank);
    addProgress(box, points, goal);
    CommonLayer::addChildRow(page, box, kBoxGap);

    // The line is made without a parent, because addChildRow puts it into the page.
    engine::Label* line = ScreenLabel::bold(
        ScreenLabel::text(TextFiller::fill(VtLangHandler::valueForKey("rank_desc"),
                                           {NamePattern::numberedText(kRankNamePattern, rank)}),
                          kLineFontSize, engine::Vec2(0.5f, 0.0f), engine::Vec2(kBonusX, 0.0f)));
    CommonLayer::addChildRow(page, line, kLineGap);
}

void ProfileRankBox::addRank(engine::Node* box, int32_t rank) {
    engine::Sprite* picture = spriteOrPlaceholder(NamePattern::numbered(kRankImagePattern, rank));
    picture->setPosition(kRankX, kPictureY);
    box->addChild(picture);
    ScreenLabel::coloured(centredLabel(NamePattern::numberedText(kRankNamePattern, rank),
                                       kNameFontSize, engine::Vec2(kRankX, kNameY), box),
                          ColorRole::kCaption);
}

// Fills the three localised texts with figures worked out from the rank. At rank 4 the first gets
// 4 x 5 = 20, while the second and third each get the pair 4 and 4.
void ProfileRankBox::addBonuses(engine::Node* box, int32_t rank) {
    struct Bonus {
        const char* key;
        float y;
        engine::Color3B colour;
        bool perRank;  // one figure: the bonus in per cent; else the rank twice
    };
    for (const Bonus& bonus : {Bonus{"rank_bonus_1", 140.0f, engine::Color3B::YELLOW, true},
                               Bonus{"rank_bonus_2", 115.0f, engine::Color3B::WHITE, false},
                               Bonus{"rank_bonus_3", 90.0f, engine::Color3B::WHITE, false}}) {
        const std::string format = VtLangHandler::valueForKey(bonus.key);
        const std::string text = bonus.perRank
                                     ? TextFiller::fill(format, {rank * kBonusPercentPerRank})
                                     : TextFiller::fill(format, {rank, rank});
        ScreenLabel::coloured(
            centredLabel(text, kBonusFontSize, engine::Vec2(kBonusX, bonus.y), box), bonus.colour);
    }
}

void ProfileRankBox::addNextRank(engine::Node* box, int32_t rank) {
    engine::Sprite* picture =
        spriteOrPlaceholder(NamePattern::numbered(kRankImagePattern, rank + 1));
    picture->setPosition(kNextRankX, kPictureY);
    // Opacity 127 of 255 is about half. The name below gets the same value on its own, as it is a
    // child of the box and not of the picture.
    picture->setOpacity(kFaded);
    box->addChild(picture);
    engine::Label* name = centredLabel(NamePattern::numberedText(kRankNamePattern, rank + 1),
                                       kNameFontSize, engine::Vec2(kNextRankX, kNameY), box);
    name->setOpacity(kFaded);
}

// The bar measures points from 0, not from the goal of the rank before: 150 of 400 fills 37 per
// cent. The text shows the raw figures, so points beyond the goal still appear in full although
// the bar stops at 100.
void ProfileRankBox::addProgress(engine::Node* box, int32_t points, int32_t goal) {
    engine::Sprite* bar = ProfileBar::progressBar(ProfileBar::percentOf(points, goal));
    bar->setPosition(kBarPosition);
    box->addChild(bar);
    ScreenLabel::text(std::to_string(points) + "/" + std::to_string(goal), kPointsFontSize,
                      engine::Vec2(0.5f, 0.5f), kPointsPosition, box);
}
