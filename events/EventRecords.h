#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "core/Json.h"

// The three timed events (team battle, clan war, arena) are one design: what tells them apart is
// a table of names (EventKind), and what they read is the same set of records in the store's
// documents (EventRecords).

// The statuses of an event, numbered alike by the three events.
enum EventStatus : int { kEventStatusWait = 0, kEventStatusBattle = 1, kEventStatusEnd = 2 };
enum TeamBattleStatus : int {
    kTBStatusWait = kEventStatusWait,
    kTBStatusBattle = kEventStatusBattle,
    kTBStatusEnd = kEventStatusEnd,
};
enum GuildWarStatus : int {
    kGWStatusWait = kEventStatusWait,
    kGWStatusBattle = kEventStatusBattle,
    kGWStatusEnd = kEventStatusEnd,
};
enum TarvokStatus : int {
    kTKStatusWait = kEventStatusWait,
    kTKStatusBattle = kEventStatusBattle,
    kTKStatusEnd = kEventStatusEnd,
};

class MainView;

// The names of one event: its server module and form parameter, the keys of its records, its
// pages, the texts and pictures that name it, and its figures.
struct EventKind {
    const char* module;         // URL path segment: "teambattle"
    const char* idParameter;    // form parameter naming one event: "tb_id"
    const char* idKey;          // event id in the records: "team_battle_id"
    const char* groupKey;       // the player's group in the own record ("team", "clan_id"); the
                                // arena keeps "team" but sends no group
    const char* detailKey;      // the view answer's event detail
    const char* ownRecordKey;   // the player's record of the event
    const char* rewardDataKey;  // the reward tiers of the view answer
    const char* resultKey;      // the battle_proc answer's result object
    int entryPage;
    int viewPage;
    int resultPage;
    const char* titleKey;    // "TeamBattle"
    const char* topPicture;  // the banner pattern of the entry screen, with one "%02d"
    const char* entryDescKey;
    const char* runningKey;  // the live view's notices: running, waiting, ended, not joined
    const char* waitingKey;
    const char* endedKey;
    const char* notJoinedKey;
    const char* noRecordKey;  // the notice of a running event the player is not in
    const char* joinRankKey;  // the rank tab's header, a format of the joined count
    const char* rewardTitleKey;
    const char* resultDetailKey;
    const char* unitKey;
    const char* attackKey;
    const char* defenseKey;
    std::array<const char*, 3> statusNames;  // logged by the live view at its build
    int waitDisplay;   // seconds the live view shows while the event is to come
    int shortageCode;  // the result code of the battle-point shortage popup; 0 for none
    int refillItem;    // the shop item that refills the battle points
    // The main scene's request of a view, which opens the view page on success.
    void (MainView::*requestView)(int eventId);
};

// The records of the events as they are held in the store's documents: the main answers' lists
// and the view answer's members in m_commonDoc, read with getInt (a missing number is -1).
class EventRecords {
public:
    static const EventKind kTeamBattle;
    static const EventKind kGuildWar;
    static const EventKind kTarvok;

    // The team battle's teams, 1 to 4, and the members of its detail that name their figures.
    static constexpr int kTeamCount = 4;
    static constexpr const char* kTeamPointPattern = "team%d_point";
    static constexpr const char* kTeamCountPattern = "team%d_count";
    // Join users come this many a page.
    static constexpr int kRowsPerPage = 20;

    // Every member a view answer may carry, of all three events: a view answer is read alone,
    // so these are dropped from m_commonDoc before one is stored.
    static std::span<const char* const> viewAnswerMembers();
    static void removeViewAnswerMembers(rapidjson::Document& document);

    static rapidjson::Document& commonDocument();
    // The event's detail object in m_commonDoc (the shared null when there is none).
    static const rapidjson::Value& detail(const EventKind& kind);
    static rapidjson::Value* mutableDetail(const EventKind& kind);
    // The player's record of the event: an object, or null when the player has not joined.
    static rapidjson::Value* ownRecord(const EventKind& kind);
    // The event id of the detail object (-1 without one).
    static int eventId(const EventKind& kind);

    // A number member of a record through getInt (-1 when missing).
    static int number(const rapidjson::Value& record, const char* key);
    // A member that is an array, or a shared empty array.
    static const rapidjson::Value& list(const rapidjson::Value& record, const char* key);
    // Writes an integer into a member the record already has; a missing member is not added.
    // False when nothing was written.
    static bool writeNumber(rapidjson::Value& record, const char* key, int value);
};
