#pragma once

// The icons beside the clan screens' cash and trophy figures.
struct ClanIcons {
    static constexpr const char* kCash = "image/common/icon_cash.png";
    static constexpr const char* kTrophy = "image/common/icon_trophy.png";
};
