// The ranking tab (page 50): the bar of four buttons, each loading one ranking into the common
// document, and the page drawn anew from a good answer: frame, bar, the tournament's banner and
// the list (clan or player ranking with the own window, or the reward list of either
// tournament).

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "clan/ClanBoxes.h"
#include "clan/ClanDocuments.h"
#include "clan/GuildLayer.h"
#include "clan/GuildRankingRows.h"
#include "clan/GuildTournamentBanner.h"
#include "core/BindAlive.h"
#include "core/GameData.h"
#include "core/VtCommonUtils.h"
#include "core/VtLangHandler.h"
#include "engine/Application.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "scenes/MainView.h"
#include "ui/CommonButton.h"

namespace {

constexpr int kButtonFontSize = 25;
constexpr float kHeaderGap = 20.0f;
constexpr float kOwnHeaderGap = 50.0f;
constexpr float kOwnRowGap = 10.0f;

using Rows = GuildRankingRows;

// The reference points into the shared common document, which every ranking request fills again,
// so use it within the current drawing and do not store it. Callers test the type before they read
// it as a list.
const rapidjson::Value& common(const char* member) {
    return jsonMember(GameData::getInstance()->m_commonDoc, member);
}

// Writes the remaining seconds once, as text in the current language; nothing here counts them
// down. The label comes from the tournament banner, so the banner has to be made before the list
// calls this.
void setCountdown(engine::Label* label, const char* member) {
    if (!label) return;
    label->setString(VtCommonUtils::secToTimeString(
        getInt(common(member)), engine::Application::instance().currentLanguage(), false));
}

// The object test comes first so that a user without a clan record matches no row, whatever id the
// row carries.
bool isOwnClan(const rapidjson::Value& clan) {
    const auto& info = jsonMember(GameData::getInstance()->m_userDoc, "g_clan_info");
    return info.IsObject() &&
           ClanDocuments::integer(clan, "clan_id") == ClanDocuments::integer(info, "clan_id");
}

bool isOwnPlayer(const rapidjson::Value& player) {
    return ClanDocuments::integer(player, "user_id") == ClanDocuments::userInt("user_id");
}

// Where the own row stands in the own window, if it is there.
std::optional<size_t> ownIndexIn(const rapidjson::Value& window,
                                 bool (*isOwn)(const rapidjson::Value&)) {
    // The window must already be known to be an array, because RapidJSON's Size() requires one.
    // The first match wins and the index counts from zero: ids 7, 9, 12 with 9 as the own id give
    // 1.
    for (rapidjson::SizeType j = 0; j < window.Size(); ++j) {
        if (isOwn(window[j])) return j;
    }
    // Zero is a real answer, the own row standing first, so absence needs a value of its own.
    return std::nullopt;
}

}  // namespace

void GuildLayer::renderRanking() {
    struct Button {
        engine::Vec2 centre;
        const char* key;
        const char* imageBase;
        // The request is a pointer to a member function, which lets one loop wire all four
        // buttons. The numbers in the method names do not follow the bar: from left to right the
        // buttons call 1, 3, 2 and 4.
        void (GuildLayer::*request)();
    };
    // Left to right: the clan ranking and its tournament's result, the player ranking and its.
    static constexpr std::array<Button, 4> kButtons = {{
        {{110.0f, 35.0f}, "guild_ranking", "image/common/btn_03", &GuildLayer::renderRanking1},
        {{260.0f, 35.0f}, "Result", "image/common/btn_01", &GuildLayer::renderRanking3},
        {{420.0f, 35.0f}, "user_ranking", "image/common/btn_03", &GuildLayer::renderRanking2},
        {{570.0f, 35.0f}, "Result", "image/common/btn_01", &GuildLayer::renderRanking4},
    }};
    for (size_t i = 0; i < kButtons.size(); ++i) {
        const Button& spec = kButtons[i];
        // The lambda copies the member pointer out of the table entry and calls it on this layer;
        // bindAlive ties the callback to the layer's life, since a press comes long after this
        // method has returned.
        CommonButton* button = CommonButton::create(
            VtLangHandler::valueForKey(spec.key), spec.imageBase,
            bindAlive(this, [this, request = spec.request](engine::Ref*) { (this->*request)(); }),
            kButtonFontSize, 0);
        // A button that cannot be made is left out; the others take their centres from the table
        // and not from a neighbour.
        if (!button) continue;
        button->setPosition(spec.centre);
        // The first makes the bar's row; the others stand beside it.
        if (i == 0) {
            addChildRow(this, button, 0.0f);
        } else {
            addChild(button);
        }
    }
}

// Only sends the request, despite its name. The drawing happens in responseGuildRanking, and the
// old page stays up until a good answer arrives. Loading starts before the request goes out, so
// that even an immediate answer finds it running when redrawWith ends it.
void GuildLayer::renderRanking1() {
    if (MainView* view = MainView::runningMainView()) view->loadingStart(true);
    GameData::getInstance()->getGuildRanking(bindAlive(this, &GuildLayer::responseGuildRanking));
}

void GuildLayer::renderRanking2() {
    if (MainView* view = MainView::runningMainView()) view->loadingStart(true);
    GameData::getInstance()->getUserRanking(bindAlive(this, &GuildLayer::responseUserRanking));
}

// The reward lists follow the same path as the rankings: request, response method, redrawWith,
// then banner and rows. They differ in the list member the answer must hold and in the method that
// builds the rows.
void GuildLayer::renderRanking3() {
    if (MainView* view = MainView::runningMainView()) view->loadingStart(true);
    GameData::getInstance()->getGuildRankingReward(
        bindAlive(this, &GuildLayer::responseRankingReward));
}

void GuildLayer::renderRanking4() {
    if (MainView* view = MainView::runningMainView()) view->loadingStart(true);
    GameData::getInstance()->getUserRankingReward(
        bindAlive(this, &GuildLayer::responseUserRankingReward));
}

// redrawWith runs the lambda before it returns, so capturing plain this is enough here, unlike in
// the request callbacks. The banner goes first because renderGuildRanking writes the countdown
// into the label handed to it.
void GuildLayer::responseGuildRanking(bool ok) {
    redrawWith(ok, "clan_list", [this] {
        renderGuildTournamentBanner();
        renderGuildRanking();
    });
}

void GuildLayer::responseUserRanking(bool ok) {
    redrawWith(ok, "user_list", [this] {
        renderUserTournamentBanner();
        renderUserRankingData();
    });
}

void GuildLayer::responseRankingReward(bool ok) {
    redrawWith(ok, "guild_reward_list", [this] {
        renderGuildTournamentBanner();
        renderRankingRewardData();
    });
}

void GuildLayer::responseUserRankingReward(bool ok) {
    redrawWith(ok, "user_reward_list", [this] {
        renderUserTournamentBanner();
        renderUserRankingRewardData();
    });
}

void GuildLayer::renderGuildTournamentBanner() {
    addChildRow(this,
                GuildTournamentBanner::create(GuildTournamentBanner::Kind::Clan,
                                              m_guildTournamentTimeLabel),
                0.0f);
}

void GuildLayer::renderUserTournamentBanner() {
    addChildRow(this,
                GuildTournamentBanner::create(GuildTournamentBanner::Kind::Player,
                                              m_userTournamentTimeLabel),
                0.0f);
}

void GuildLayer::renderGuildRanking() {
    const auto& clans = common("clan_list");
    // redrawWith has ruled out only a null member. A value of some other type gets this far and
    // leaves the page with its frame, bar and banner but no list.
    if (!clans.IsArray()) return;
    setCountdown(m_guildTournamentTimeLabel, "end_time");
    // Stacked in one pass: no row reads a position while the list is built.
    std::vector<SpacedRow> rows;
    // The two extra places are for the section bars; the rows of the own window are not counted,
    // so the vector may still grow.
    rows.reserve(clans.Size() + 2);
    rows.push_back(
        {ClanBoxes::sectionBar(VtLangHandler::valueForKey("guild_ranking")), kHeaderGap});
    // The shown rank is the position in the answer plus one, so the list has to arrive sorted:
    // clans[0] is drawn as rank 1.
    for (rapidjson::SizeType i = 0; i < clans.Size(); ++i) {
        rows.push_back({Rows::clanRow(clans[i], static_cast<int>(i) + 1, isOwnClan(clans[i])),
                        Rows::rankedGap(i)});
    }
    // The own window is optional. Without an array the section bar is left out too and the top
    // list stands alone.
    const auto& mine = common("myclan_list");
    if (mine.IsArray()) {
        const int rank = getInt(common("myclan_rank"));
        engine::Log::print("myClanRank=%d", rank);
        rows.push_back(
            {ClanBoxes::sectionBar(VtLangHandler::valueForKey("My Guild Ranking")), kOwnHeaderGap});
        // The window's rows are numbered upwards from one starting rank, worked out from the own
        // rank, the window's size and the place of the own row in it. With a first rank of 41,
        // three rows show 41, 42 and 43.
        const int first = Rows::windowFirstRank(rank, mine.Size(), ownIndexIn(mine, isOwnClan));
        for (rapidjson::SizeType j = 0; j < mine.Size(); ++j) {
            rows.push_back({Rows::clanRow(mine[j], first + static_cast<int>(j), isOwnClan(mine[j])),
                            kOwnRowGap});
        }
    }
    addChildRows(this, rows);
}

void GuildLayer::renderUserRankingData() {
    const auto& players = common("user_list");
    if (!players.IsArray()) return;
    // The player tournament has its own end time and label; the clan lists use end_time and the
    // clan label.
    setCountdown(m_userTournamentTimeLabel, "end_time_user");
    // Stacked in one pass: no row reads a position while the list is built.
    std::vector<SpacedRow> rows;
    rows.reserve(players.Size() + 2);
    rows.push_back({ClanBoxes::sectionBar(VtLangHandler::valueForKey("user_ranking")), kHeaderGap});
    for (rapidjson::SizeType i = 0; i < players.Size(); ++i) {
        rows.push_back({Rows::playerRow(players[i], static_cast<int>(i) + 1,
                                        isOwnPlayer(players[i]), Rows::PlayerList::Ranking),
                        Rows::rankedGap(i)});
    }
    const int rank = getInt(common("my_rank"));
    engine::Log::print("myRank=%d", rank);
    const auto& mine = common("my_list");
    // Stricter than the clan ranking: a my_rank of 0 hides the bar and the window even when
    // my_list holds rows.
    if (rank >= 1 && mine.IsArray()) {
        rows.push_back(
            {ClanBoxes::sectionBar(VtLangHandler::valueForKey("My Ranking")), kOwnHeaderGap});
        const int first = Rows::windowFirstRank(rank, mine.Size(), ownIndexIn(mine, isOwnPlayer));
        for (rapidjson::SizeType j = 0; j < mine.Size(); ++j) {
            rows.push_back({Rows::playerRow(mine[j], first + static_cast<int>(j),
                                            isOwnPlayer(mine[j]), Rows::PlayerList::Ranking),
                            kOwnRowGap});
        }
    }
    addChildRows(this, rows);
}

void GuildLayer::renderRankingRewardData() {
    const auto& rows = common("guild_reward_list");
    if (!rows.IsArray()) return;
    setCountdown(m_guildTournamentTimeLabel, "end_time");
    int headedClan = 0;
    // Stacked in one pass: no row reads a position while the list is built.
    std::vector<SpacedRow> stacked;
    for (const rapidjson::Value& row : rows.GetArray()) {
        const int clanId = ClanDocuments::integer(row, "clan_id");
        // A header is added whenever the clan id changes, so the rows of one clan must stand
        // together in the answer. Ids 5, 5, 8 give a header before the first 5 and one before the
        // 8. As headedClan starts at 0, a first row with any other id is always headed.
        if (clanId != headedClan) {
            stacked.push_back({ClanBoxes::sectionBar(Rows::clanRewardHeader(row)), kHeaderGap});
            headedClan = clanId;
        }
        // The rank is read from the row, because one list runs through several clans and the
        // position says nothing about the place within a clan.
        stacked.push_back({Rows::playerRow(row, ClanDocuments::integer(row, "user_rank"),
                                           isOwnPlayer(row), Rows::PlayerList::ClanReward),
                           0.0f});
    }
    addChildRows(this, stacked);
}

void GuildLayer::renderUserRankingRewardData() {
    const auto& rows = common("user_reward_list");
    if (!rows.IsArray()) return;
    setCountdown(m_userTournamentTimeLabel, "end_time_user");
    // Stacked in one pass: no row reads a position while the list is built.
    std::vector<SpacedRow> stacked;
    for (const rapidjson::Value& row : rows.GetArray()) {
        const int rank = ClanDocuments::integer(row, "user_rank");
        // Whether a header goes above the row is decided from the row's own rank alone, with
        // nothing remembered from the row before, unlike the clan reward list.
        if (const auto band = Rows::playerBandStartingAt(rank)) {
            stacked.push_back(
                {ClanBoxes::sectionBar(Rows::playerBandHeader(rank, *band)), kHeaderGap});
        }
        // The gap depends on the rank as well, where the clan reward rows all use 0.
        stacked.push_back(
            {Rows::playerRow(row, rank, isOwnPlayer(row), Rows::PlayerList::PlayerReward),
             Rows::playerRewardGap(rank)});
    }
    addChildRows(this, stacked);
}
