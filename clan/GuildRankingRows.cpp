/*
 * Builds the rows of the ranking lists as node trees and works out the gaps, ranks and texts that
 * space and head them. clanRow and playerRow each start from a row box, read their values from one
 * JSON record and pass the box to small helpers that hang a line or a button on it, placed in the
 * box's own coordinates. The gap, rank and band functions compute from their arguments and the
 * constant tables alone, while the header functions add localized words. No state is kept between
 * calls.
 */
#include "clan/GuildRankingRows.h"

#include <algorithm>
#include <array>

#include "clan/ClanBoxes.h"
#include "clan/ClanDocuments.h"
#include "clan/ClanIcons.h"
#include "clan/ClanLabels.h"
#include "clan/ClanSymbol.h"
#include "clan/MemberPortrait.h"
#include "core/GameData.h"
#include "core/TextFiller.h"
#include "core/VtLangHandler.h"
#include "engine/Label.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"
#include "scenes/MainView.h"
#include "ui/ColorRole.h"
#include "ui/CommonButton.h"

namespace {

constexpr float kRankLineY = 123.0f;
constexpr float kNameLineY = 94.0f;
constexpr float kTrophyLineY = 65.0f;
constexpr float kLastLineY = 35.0f;
constexpr float kLineX = 140.0f;
constexpr float kLineFontSize = 18.0f;
constexpr int kLineZ = 2;
constexpr engine::Vec2 kSymbolCentre{80.0f, 75.0f};
constexpr engine::Vec2 kPortraitCentre{75.0f, 75.0f};
constexpr engine::Vec2 kVisitCentre{550.0f, 75.0f};
constexpr int kVisitFontSize = 25;
constexpr float kTrophyIconGap = 20.0f;
constexpr float kTrophyIconScale = 0.6f;
// The clan line of a player row: the symbol 20 units after the caption, the name 40.
constexpr float kClanSymbolGap = 20.0f;
constexpr float kClanNameGap = 40.0f;
constexpr float kClanSymbolScale = 0.3f;

// The lines' heights of a player row by list: the clan reward list sits a little higher.
struct PlayerLines {
    float rank;
    float name;
    bool visit;
};
// ClanReward puts rank and name at 125 and 95, the other lists at 123 and 94, and only Ranking
// shows Visit. The trophy and clan lines are not part of this choice: they stay at 65 and 35 in
// each list.
constexpr PlayerLines linesOf(GuildRankingRows::PlayerList list) {
    switch (list) {
        case GuildRankingRows::PlayerList::Ranking:
            return {kRankLineY, kNameLineY, true};
        case GuildRankingRows::PlayerList::ClanReward:
            return {125.0f, 95.0f, false};
        case GuildRankingRows::PlayerList::PlayerReward:
            return {kRankLineY, kNameLineY, false};
    }
    // Reached only by a value that matches no enumerator; without it such a call would run off the
    // end of the function.
    return {kRankLineY, kNameLineY, false};
}

// Player reward bands: the rank a header comes before, the place it names and the reward.
struct BandStart {
    int rank;
    GuildRankingRows::Band band;
};
// Each band ends just before the next entry's start, and its header names that last place: the
// entry for rank 4 names place 5 because the next one starts at 6. When a band changes, its place
// and the next start have to move together.
constexpr std::array kPlayerBands = {
    BandStart{1, {1, 5000}},  BandStart{2, {2, 3000}},   BandStart{3, {3, 2000}},
    BandStart{4, {5, 1000}},  BandStart{6, {10, 500}},   BandStart{11, {20, 300}},
    BandStart{21, {50, 200}}, BandStart{51, {100, 100}},
};
constexpr int kLastSinglePlace = 3;
constexpr int kFirstGappedRank = 21;
constexpr int kUngappedRank = 51;
constexpr float kRewardGap = 30.0f;

// The clan tournament's rewards by place; places 4 and 5 (and any other value) earn the
// default, places 6 and below the last.
constexpr std::array kClanRewards = {20000, 10000, 5000};
constexpr int kClanRewardFromSix = 900;
constexpr int kFirstLowPlace = 6;
constexpr int kClanRewardOtherwise = 2000;

std::string rankText(int rank) {
    return TextFiller::fill(VtLangHandler::valueForKey("Rank"), {rank});
}

engine::Scale9Sprite* box(bool own) {
    return own ? ClanBoxes::ownRowBox(GuildRankingRows::kRowHeight)
               : ClanBoxes::rowBox(GuildRankingRows::kRowHeight);
}

void addRankLine(engine::Node* row, int rank, float y) {
    engine::Label* line = ClanLabels::textLabel(rankText(rank), kLineFontSize);
    line->setPosition(kLineX, y);
    row->addChild(line, kLineZ);
}

// The icon is positioned from the value label that addCaptionAndValue returns, so the text has to
// be in place before the icon is added.
void addTrophyLine(engine::Node* row, const std::string& trophy) {
    engine::Label* value =
        ClanLabels::addCaptionAndValue(row, "Trophy", trophy, true, kTrophyLineY);
    ClanLabels::addIconAfter(value, ClanIcons::kTrophy, kTrophyIconGap, kTrophyIconScale);
}

void addVisit(engine::Node* row, int clanId) {
    CommonButton* visit = CommonButton::create(
        VtLangHandler::valueForKey("Visit"),
        [clanId](engine::Ref*) {
            if (MainView* view = MainView::runningMainView()) view->visitGuild(clanId, 1);
        },
        kVisitFontSize, 0);
    // Without a button the row is still usable, just without Visit.
    if (!visit) return;
    visit->setPosition(kVisitCentre);
    row->addChild(visit);
}

// Tells a null member from a real value, so that playerRow can leave out the parts that depend on
// it.
bool present(const rapidjson::Value& record, const char* member) {
    return !jsonMember(record, member).IsNull();
}

void addClanLine(engine::Node* row, const rapidjson::Value& player) {
    engine::Label* caption = ClanLabels::textLabel(ClanLabels::caption("Guild"), kLineFontSize);
    caption->setPosition(kLineX, kLastLineY);
    row->addChild(caption, kLineZ);
    // The caption's width differs by language, so symbol and name are placed from its measured
    // end. A caption 60 wide ends at 200, which puts the symbol at 220 and the name at 240.
    const float end = kLineX + caption->getContentSize().width;
    engine::Sprite* symbol = ClanSymbol::sprite(ClanDocuments::integer(player, "clan_logo"));
    symbol->setScale(kClanSymbolScale);
    symbol->setPosition(end + kClanSymbolGap, kLastLineY);
    row->addChild(symbol);
    engine::Label* name =
        ClanLabels::textLabel(ClanDocuments::text(player, "clan_name"), kLineFontSize);
    name->setColor(ColorRole::kName);
    name->setPosition(end + kClanNameGap, kLastLineY);
    row->addChild(name, kLineZ);
}

}  // namespace

// The row comes back without a parent; the caller has to add it to one and position it.
engine::Node* GuildRankingRows::clanRow(const rapidjson::Value& clan, int rank, bool own) {
    engine::Scale9Sprite* row = box(own);
    engine::Sprite* symbol = ClanSymbol::sprite(ClanDocuments::integer(clan, "clan_logo"));
    symbol->setPosition(kSymbolCentre);
    row->addChild(symbol);
    addRankLine(row, rank, kRankLineY);
    ClanLabels::addCaptionAndValue(row, "Guild", ClanDocuments::text(clan, "clan_name"), false,
                                   kNameLineY);
    addTrophyLine(row, ClanDocuments::text(clan, "clan_trophy"));
    const std::string members =
        TextFiller::fill("%d / %d", {ClanDocuments::integer(clan, "member_count"),
                                     ClanDocuments::integer(clan, "max_member_count")});
    ClanLabels::addCaptionAndValue(row, "guild_member_count", members, true, kLastLineY);
    addVisit(row, ClanDocuments::integer(clan, "clan_id"));
    return row;
}

engine::Node* GuildRankingRows::playerRow(const rapidjson::Value& player, int rank, bool own,
                                          PlayerList list) {
    const PlayerLines lines = linesOf(list);
    engine::Scale9Sprite* row = box(own);
    MemberPortrait::add(row, ClanDocuments::integer(player, "nation_id"),
                        ClanDocuments::integer(player, "user_id"), kPortraitCentre.x,
                        kPortraitCentre.y);
    addRankLine(row, rank, lines.rank);
    ClanLabels::addCaptionAndValue(row, "Name", ClanDocuments::text(player, "user_name"), false,
                                   lines.name);
    addTrophyLine(row, ClanDocuments::text(player, "trophy"));
    // Name and id are tested separately: the clan line needs clan_name, Visit needs clan_id. On
    // the reward lists lines.visit is false, so the id is not even looked up.
    if (present(player, "clan_name")) addClanLine(row, player);
    if (lines.visit && present(player, "clan_id")) {
        addVisit(row, ClanDocuments::integer(player, "clan_id"));
    }
    return row;
}

// Index 0 is excluded because 0 % 10 is also 0, which would push the first row down. Index 10, the
// 11th row, gets 30.
float GuildRankingRows::rankedGap(size_t index) {
    return index != 0 && index % kRowsPerTen == 0 ? kTenGap : 0.0f;
}

int GuildRankingRows::windowFirstRank(int ownRank, size_t rows, std::optional<size_t> ownIndex) {
    // Own rank 57 at index 4 gives 57 - 4 = 53 for the first row. An index outside the window is
    // ignored and the centred estimate below is used.
    if (ownIndex && *ownIndex < rows) return std::max(ownRank - static_cast<int>(*ownIndex), 1);
    // With 11 rows half is 5, so own rank 57 starts the window at 52; with 10 rows it is 4. Zero
    // rows are handled apart because rows - 1 is unsigned and would wrap to a huge number.
    const int half = rows == 0 ? 0 : static_cast<int>((rows - 1) / 2);
    return std::max(ownRank - half, 1);
}

// Matches the exact start only: rank 6 returns the band of place 10, while ranks 7 to 10 return
// nothing and so get no second header.
std::optional<GuildRankingRows::Band> GuildRankingRows::playerBandStartingAt(int rank) {
    for (const BandStart& start : kPlayerBands) {
        if (start.rank == rank) return start.band;
    }
    return std::nullopt;
}

// The rank only decides on the "~ " prefix; the number shown is the band's place. Rank 4 with band
// {5, 1000} reads "~ Rank 5 : 1000 Cash" in English.
std::string GuildRankingRows::playerBandHeader(int rank, Band band) {
    std::string header = rank > kLastSinglePlace ? "~ " : "";
    header += rankText(band.place);
    header += " : " + std::to_string(band.reward) + " " + VtLangHandler::valueForKey("Cash");
    return header;
}

// Rank 31 passes all three tests and gets 30. Ranks 21 and 51 open a band in kPlayerBands and get
// no gap here: the first fails the greater-than test, the second is excluded by value.
float GuildRankingRows::playerRewardGap(int rank) {
    return rank % 10 == 1 && rank > kFirstGappedRank && rank != kUngappedRank ? kRewardGap : 0.0f;
}

int GuildRankingRows::clanReward(int clanRank) {
    // The bounds check keeps the index inside the table: place 1 reads entry 0, place 3 entry 2.
    // Zero or a negative place falls through to the default of 2000, not to the last reward.
    if (clanRank >= 1 && clanRank <= static_cast<int>(kClanRewards.size())) {
        return kClanRewards[static_cast<size_t>(clanRank - 1)];
    }
    return clanRank >= kFirstLowPlace ? kClanRewardFromSix : kClanRewardOtherwise;
}

std::string GuildRankingRows::clanRewardHeader(const rapidjson::Value& row) {
    // One read of clan_rank feeds both the place shown and the reward, so the two cannot disagree
    // within a header.
    const int clanRank = ClanDocuments::integer(row, "clan_rank");
    return rankText(clanRank) +
           TextFiller::fill(": %s (%d %s)",
                            {ClanDocuments::text(row, "clan_name"), clanReward(clanRank),
                             VtLangHandler::valueForKey("Cash")});
}
