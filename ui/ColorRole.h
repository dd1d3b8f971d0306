#pragma once

#include "core/Palette.h"
#include "engine/Color3B.h"
#include "engine/Color4B.h"

// A colour named by what it says on a screen rather than by its channels. A role is opaque and
// reads as either colour type, so a label's text colour and a sprite's tint take the same role.
// Where a role is one of the numbered palette's entries it is named through that entry.
struct ColorRole {
    engine::Color3B rgb;

    constexpr operator engine::Color3B() const { return rgb; }
    constexpr operator engine::Color4B() const { return {rgb, 255}; }

    // A win, a reward, an income, a price the player pays in coin, an offer made.
    static const ColorRole kWin;
    // A loss, damage, a shortfall, a failure.
    static const ColorRole kLoss;
    // A lost battle in the news.
    static const ColorRole kDefeat;
    // A figure or line to be seen first: trophies, multipliers, messages, sayings.
    static const ColorRole kHighlight;
    // A name in a list or a card, and the lines that read as names.
    static const ColorRole kName;
    // A caption in cyan, and cash: prices and amounts paid in cash.
    static const ColorRole kCaption;
    // Times, countdowns, hints, rates and descriptions.
    static const ColorRole kHint;
    // Amounts of coin, oil and the like beside their icon.
    static const ColorRole kAmount;
    // Gold in a result.
    static const ColorRole kGold;
    // A name or figure that stands out in orange: a target, a profile's name, health.
    static const ColorRole kEmphasis;
    // A dimmed tint or title: locked, missing, not chosen.
    static const ColorRole kDim;
    // Grey text: what does not apply.
    static const ColorRole kMuted;
    // A light grey figure.
    static const ColorRole kFaint;
    // The coin a boss attack floats up.
    static const ColorRole kBossCoin;
    // Banked or held coin on the bank and hospital pages.
    static const ColorRole kCoin;
    // The line between a result's sections.
    static const ColorRole kDivider;
    // Skill points on a profile.
    static const ColorRole kSkillPoints;
    // The points left to spend, and what one point adds, on the skill point popup.
    static const ColorRole kPointsLeft;
    static const ColorRole kPerPoint;

    // Not opaque: a shade laid over a screen, and nothing at all.
    static constexpr engine::Color4B kShade{0, 0, 0, 100};
    static constexpr engine::Color4B kClear{0, 0, 0, 0};
};

inline constexpr ColorRole ColorRole::kWin{Palette::color(20)};
inline constexpr ColorRole ColorRole::kLoss{engine::Color3B::RED};
inline constexpr ColorRole ColorRole::kDefeat{Palette::color(1)};
inline constexpr ColorRole ColorRole::kHighlight{engine::Color3B::YELLOW};
inline constexpr ColorRole ColorRole::kName{Palette::color(19)};
inline constexpr ColorRole ColorRole::kCaption{Palette::color(21)};
inline constexpr ColorRole ColorRole::kHint{Palette::color(29)};
inline constexpr ColorRole ColorRole::kAmount{Palette::color(22)};
inline constexpr ColorRole ColorRole::kGold{Palette::color(30)};
inline constexpr ColorRole ColorRole::kEmphasis{Palette::color(23)};
inline constexpr ColorRole ColorRole::kDim{{100, 100, 100}};
inline constexpr ColorRole ColorRole::kMuted{{128, 128, 128}};
inline constexpr ColorRole ColorRole::kFaint{{220, 220, 220}};
inline constexpr ColorRole ColorRole::kBossCoin{{119, 169, 40}};
inline constexpr ColorRole ColorRole::kCoin{{253, 186, 11}};
inline constexpr ColorRole ColorRole::kDivider{{149, 82, 14}};
inline constexpr ColorRole ColorRole::kSkillPoints{{174, 225, 10}};
inline constexpr ColorRole ColorRole::kPointsLeft{{172, 218, 11}};
inline constexpr ColorRole ColorRole::kPerPoint{{33, 255, 191}};
