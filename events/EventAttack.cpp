/*
 * Sends the battle request of a timed event and processes the answer. send() picks the request
 * from a table and passes the callback on to GameData; takeAnswer() works on the answer text, and
 * on success leaves the parsed document in GameData's m_battleProcDoc for the caller to use.
 */
#include "events/EventAttack.h"

#include <array>

#include "core/AnswerParser.h"
#include "engine/Log.h"
#include "events/EventRecords.h"
#include "scenes/MainView.h"

namespace {

// The battle_proc operation of each event.
struct ProcRequest {
    // Compared by address, so a copy of an EventKind with equal contents would not match.
    const EventKind* kind;
    void (*send)(GameData::DataCallback callback, int eventId, int enemyId);
};

// Only the last entry passes the enemy id on; the first two ignore it.
const std::array<ProcRequest, 3> kProcRequests = {{
    {&EventRecords::kTeamBattle,
     [](GameData::DataCallback callback, int eventId, int) {
         GameData::getInstance()->getTeamBattleProc(std::move(callback), eventId);
     }},
    {&EventRecords::kGuildWar,
     [](GameData::DataCallback callback, int eventId, int) {
         GameData::getInstance()->getGuildWarProc(std::move(callback), eventId);
     }},
    {&EventRecords::kTarvok,
     [](GameData::DataCallback callback, int eventId, int enemyId) {
         GameData::getInstance()->getTarvokProc(std::move(callback), eventId, enemyId);
     }},
}};

void trace(bool traces, int step) {
    if (traces) engine::Log::print("responseBattleProc %d", step);
}

}  // namespace

void EventAttack::send(const EventKind& kind, int eventId, int enemyId,
                       GameData::DataCallback callback) {
    // A kind that is not in the table sends nothing, and its callback is dropped uncalled. The
    // callback is moved into the matching request, so a kind may stand in the table only once.
    for (const ProcRequest& request : kProcRequests) {
        if (request.kind == &kind) request.send(std::move(callback), eventId, enemyId);
    }
}

bool EventAttack::takeAnswer(const std::string& answer, bool traces) {
    trace(traces, 0);
    MainView* view = MainView::runningMainView();
    // Comes before parsing, so the overlay also goes away when the answer turns out to be bad.
    if (view) view->loadingEnd(nullptr);
    rapidjson::Document parsed;
    // Valid JSON can still be an array or a number, and the lookups below need an object.
    if (!AnswerParser::parse(parsed, answer) || !parsed.IsObject()) {
        GameData::alertFailHttpRequest();
        return false;
    }
    trace(traces, 2);
    const int code = getInt(GameData::getSubDictionary_json(parsed, "result_code"));
    if (code != 0) {
        trace(traces, 3);
        if (view) view->renderCommonResult(code, GameData::getString_json(parsed, "result_msg"));
        return false;
    }
    trace(traces, 4);
    trace(traces, 5);
    // Swap hands the whole tree over without copying it; the previous document ends up in parsed
    // and is freed on return.
    GameData::getInstance()->m_battleProcDoc.Swap(parsed);
    trace(traces, 6);
    return true;
}
