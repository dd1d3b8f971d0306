#pragma once

#include <string>

#include "core/GameData.h"

struct EventKind;

// An attack in a timed event (battle_proc), sent alike by the live views and the result
// screens, and the handling of its answer that they share.
class EventAttack {
public:
    // Sends the event's battle_proc for the event id; the arena also names its opponent (0: the
    // server chooses).
    static void send(const EventKind& kind, int eventId, int enemyId,
                     GameData::DataCallback callback);

    // Removes the loading overlay and reads the answer: an unreadable one shows the "Network
    // Error" alert, a result_code other than 0 goes to MainView::renderCommonResult; both leave
    // the store as it was and give false. A successful answer becomes m_battleProcDoc whole and
    // gives true; the caller then stops its clock and opens the result page. With `traces` the
    // steps are written to the log ("responseBattleProc 0" and 2 to 6).
    static bool takeAnswer(const std::string& answer, bool traces);
};
