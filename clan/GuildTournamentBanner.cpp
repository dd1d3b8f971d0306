/*
 * Assembles the tournament banner as one sprite with all its labels and icons as descendants.
 * create picks one of two constant descriptions, adds the texts above the ladder, then draws the
 * ladder line by line from the table which that description points to. Differences between clan
 * and player banner live in the tables, so the drawing code is shared. The only thing handed out
 * besides the banner is the countdown label, which stays a child of the banner and is to be used
 * only while the banner holds it.
 */
#include "clan/GuildTournamentBanner.h"

#include <span>

#include "core/TextFiller.h"
#include "core/VtLangHandler.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "ui/ColorRole.h"
#include "ui/Common.h"
#include "ui/CommonLayer.h"
#include "ui/ScreenLabel.h"

namespace {

constexpr const char* kBannerImage = "image/home/guild_bg.png";
constexpr const char* kCashIcon = "image/common/icon_cash.png";
constexpr float kBannerX = 320.0f;
constexpr float kWrapWidth = 600.0f;
constexpr int kOutlineWidth = 1;
// Measured from the amount label's left edge, so a negative value puts the icon in front of the
// number.
constexpr float kIconX = -15.0f;

constexpr engine::Vec2 kDescriptionPosition{20.0f, 28.0f};
constexpr float kDescriptionFontSize = 14.0f;
constexpr engine::Vec2 kTitlePosition{290.0f, 85.0f};
constexpr float kTitleFontSize = 20.0f;
constexpr engine::Vec2 kCaptionPosition{280.0f, 55.0f};
constexpr engine::Vec2 kCountdownPosition{330.0f, 55.0f};
constexpr float kClockFontSize = 17.0f;

// One line of a ladder: a single place, or the places up to `place` ("~ Rank 5").
struct LadderLine {
    float placeY;
    float amountY;
    int place;
    bool upTo;
    float placeSize;
    const char* amount;
    float amountSize;
    float iconScale;
    bool outlined;
    const char* suffix;  // clan ladder only
    float suffixSize;
    float suffixX;
};

// The amounts are the same figures that clanReward in GuildRankingRows.cpp returns for these
// places, written here as text; a changed reward has to be changed in both.
constexpr LadderLine kClanLadder[] = {
    {136, 136, 1, false, 20, "20000", 19, 1.0f, true, "/10", 18, 596},
    {111, 111, 2, false, 18, "10000", 18, 0.9f, true, "/10", 16, 587},
    {89, 89, 3, false, 16, "5000", 16, 0.8f, false, "/10", 14, 570},
    {69, 69, 5, true, 14, "2000", 14, 0.7f, false, "/5", 13, 565},
    {51, 51, 10, true, 13, "900", 13, 0.6f, false, "/3", 11, 553},
};

// A null suffix makes addLadderLine skip the third label, so the zero size and x after it are not
// used.
constexpr LadderLine kPlayerLadder[] = {
    {136, 136, 1, false, 20, "5000", 19, 1.0f, true, nullptr, 0, 0},
    {117, 117, 2, false, 18, "3000", 18, 0.9f, true, nullptr, 0, 0},
    {99, 99, 3, false, 16, "2000", 16, 0.8f, true, nullptr, 0, 0},
    {83, 82, 5, true, 14, "1000", 14, 0.7f, false, nullptr, 0, 0},
    {66, 66, 10, true, 13, "500", 13, 0.6f, false, nullptr, 0, 0},
    {37, 37, 50, true, 11, "200", 13, 0.5f, false, nullptr, 0, 0},
    {24, 24, 100, true, 10, "100", 13, 0.45f, false, nullptr, 0, 0},
};

// What differs between the two banners.
struct BannerKind {
    bool description;
    const char* titleKey;
    float placeX;
    float amountX;
    // A view, not a copy: it stays valid because the ladders are namespace constants. It also
    // carries the length, so a line added to a ladder is drawn without any other change.
    std::span<const LadderLine> ladder;
};

constexpr BannerKind kClanBanner{true, "Guild Tournament", 480, 520, kClanLadder};
constexpr BannerKind kPlayerBanner{false, "User Tournament", 490, 530, kPlayerLadder};

// Returns the label it was given, so it can wrap a creation call or an argument.
engine::Label* outlined(engine::Label* label) {
    label->enableOutline(engine::Color4B::BLACK, kOutlineWidth);
    return label;
}

// The rank text is filled first and then inserted whole, so place 5 with upTo set becomes "~ Rank
// 5" in English and the translation needs no second form.
std::string placeText(const LadderLine& line) {
    const std::string rank = TextFiller::fill(VtLangHandler::valueForKey("Rank"), {line.place});
    return line.upTo ? TextFiller::fill("~ %s", {rank}) : rank;
}

// Place texts end at placeX and amounts begin at amountX, so both columns line up around a fixed
// gap whatever their length: on the clan banner 480 and 520, with the icon between them at 520 -
// 15 = 505.
void addLadderLine(engine::Sprite* banner, const BannerKind& kind, const LadderLine& line) {
    engine::Label* place =
        ScreenLabel::text(placeText(line), line.placeSize, engine::Vec2(1.0f, 0.5f),
                          engine::Vec2(kind.placeX, line.placeY), banner);
    engine::Label* amount =
        ScreenLabel::label(line.amount, kNumberFont, line.amountSize, engine::Vec2(0.0f, 0.5f),
                           engine::Vec2(kind.amountX, line.amountY), banner);
    ScreenLabel::coloured(amount, ColorRole::kCaption);
    engine::Sprite* icon = spriteOrPlaceholder(kCashIcon);
    icon->setPosition(kIconX, amount->getContentSize().height / 2.0f);
    icon->setScale(line.iconScale);
    // As a child of the amount the icon follows that label, and its y is half the label's height,
    // which keeps it centred for each font size.
    amount->addChild(icon);
    engine::Label* suffix = nullptr;
    if (line.suffix) {
        suffix =
            ScreenLabel::label(line.suffix, kNumberFont, line.suffixSize, engine::Vec2(0.0f, 0.5f),
                               engine::Vec2(line.suffixX, line.placeY), banner);
    }
    if (!line.outlined) return;
    // The suffix is null on the player ladder, hence the check inside the loop.
    for (engine::Label* label : {place, amount, suffix}) {
        if (label) outlined(label);
    }
}

}  // namespace

engine::Sprite* GuildTournamentBanner::create(Kind which, engine::Label*& countdown) {
    // Any kind other than Clan gets the player banner.
    const BannerKind& kind = which == Kind::Clan ? kClanBanner : kPlayerBanner;
    engine::Sprite* banner = spriteOrPlaceholder(kBannerImage);
    banner->setPosition(kBannerX, banner->getContentSize().height / 2.0f);

    if (kind.description) {
        engine::Label* description = outlined(ScreenLabel::text(
            VtLangHandler::valueForKey("guild_ranking_reward_desc"), kDescriptionFontSize,
            engine::Vec2(0.0f, 0.5f), kDescriptionPosition, banner));
        // Wraps the description at 600 units so that a long translation breaks into lines.
        description->setDimensions(kWrapWidth, 0.0f);
    }
    engine::Label* title =
        outlined(ScreenLabel::text(VtLangHandler::valueForKey(kind.titleKey), kTitleFontSize,
                                   engine::Vec2(0.5f, 0.5f), kTitlePosition, banner));
    CommonLayer::setDimensions(title, static_cast<int>(kWrapWidth));
    // Once the title has a fixed width its anchor centres only the 600-unit block; the text inside
    // needs its own centring.
    title->setHorizontalAlignment(engine::TextHAlignment::Center);
    ScreenLabel::coloured(title, engine::Color3B::YELLOW);
    outlined(ScreenLabel::text(TextFiller::fill("%s:", {VtLangHandler::valueForKey("Ends in")}),
                               kClockFontSize, engine::Vec2(1.0f, 0.5f), kCaptionPosition, banner));

    // Starts empty but with its final width and centring, so the text set later stays centred on x
    // 330. The caption ends at x 280, to the left of that centre.
    countdown =
        engine::Label::create("", textFont(), kClockFontSize, engine::Size(kWrapWidth, 0.0f),
                              engine::TextHAlignment::Center);
    countdown->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    countdown->setPosition(kCountdownPosition);
    banner->addChild(outlined(countdown));

    for (const LadderLine& line : kind.ladder) addLadderLine(banner, kind, line);
    return banner;
}
