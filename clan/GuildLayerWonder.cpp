// The wonder sub-tab of the hall (page 53): one row per clan wonder with its 1 s timer, and the
// leader's actions (build and upgrade through the popup, finish after a confirmation, complete
// at once) with the answer that rewrites the row in place.

#include <string>

#include "clan/ClanAnswers.h"
#include "clan/ClanDocuments.h"
#include "clan/GuildLayer.h"
#include "clan/GuildWonderBuyPopupLayer.h"
#include "clan/GuildWonderRow.h"
#include "core/ActionToken.h"
#include "core/BindAlive.h"
#include "core/GameData.h"
#include "core/VtLangHandler.h"
#include "engine/Application.h"
#include "engine/Label.h"
#include "scenes/MainView.h"

namespace {

constexpr float kTimerInterval = 1.0f;
constexpr const char* kCompleteSound = "sound/effect/hint.mp3";
constexpr int kResultCoin = 9003;
constexpr int kResultCash = 9004;
constexpr int kResultBuilder = 9007;

}  // namespace

// The list is keyed by the type as text, so type 2 is read from member "2". The section is looked
// up afresh on each call because answers change the clan document; callers must test that it is an
// object.
const rapidjson::Value& GuildLayer::wonderSection() const {
    const auto& list = jsonMember(GameData::getInstance()->m_clanDoc, "wonder_list");
    return jsonMember(list, std::to_string(m_wonderType));
}

void GuildLayer::renderWonder() {
    const int32_t trophy = ClanDocuments::integer(ClanDocuments::clanUserInfo(), "clan_trophy");
    const auto& clanInfo = jsonMember(GameData::getInstance()->m_userDoc, "g_clan_info");
    // The grade comes from the user document, the trophies from the clan user info. The row is
    // told whether the user leads and is given the callback for its actions.
    const bool leader = ClanDocuments::integer(clanInfo, "grade") == kGuildGradeLeader;
    const auto& section = wonderSection();
    // New rows put new widgets under the names the timer found.
    m_wonderTicks.clear();
    if (section.IsObject()) {
        for (const auto& member : section.GetObject()) {
            // Each row gets m_nodeMap, the same map in which the timer and applyWonderAnswer later
            // reach its widgets by wonder id. That is how a row can change without the page being
            // drawn again.
            engine::Node* row = GuildWonderRow::create(
                member.value, trophy, leader, m_nodeMap,
                bindAlive(this,
                          [this](int kind, const std::string& typeText, const std::string& idText) {
                              clickBuy(kind, typeText, idText);
                          }));
            addChildRow(this, row, GuildWonderRow::kRowGap);
        }
    }
    schedule(&GuildLayer::scheduleWonderTimer, kTimerInterval);
}

// Each tick works the times out anew from the stored record and ignores the elapsed time passed
// in, so late ticks add up to no error. A record merged in by applyWonderAnswer is picked up at
// the next tick without further wiring.
void GuildLayer::scheduleWonderTimer(float /*dt*/) {
    const auto& section = wonderSection();
    if (!section.IsObject()) return;
    const engine::Language language = engine::Application::instance().currentLanguage();
    for (const auto& member : section.GetObject()) {
        const GuildWonderRow::StepTimes times = GuildWonderRow::StepTimes::of(member.value);
        // Wonders without a running step are skipped before any widget is looked up.
        if (!times.running) continue;
        // A record the page did not draw has no widgets to move.
        GuildWonderRow::TickWidgets* widgets = m_wonderTicks.get(times.id, [this](int32_t id) {
            return GuildWonderRow::TickWidgets::find(m_nodeMap, id);
        });
        if (widgets) GuildWonderRow::tick(times, *widgets, language);
    }
}

// All four actions end in requestWonderBuy with an action text. Build and upgrade get theirs from
// the popup, finish and complete build the same token here. Without a main scene nothing happens,
// not even for the action that needs no popup.
void GuildLayer::clickBuy(int tag, const std::string& typeText, const std::string& idText) {
    MainView* view = MainView::runningMainView();
    if (!view) return;
    switch (tag) {
        case GuildWonderRow::kBuild:
        case GuildWonderRow::kUpgrade: {
            GuildWonderBuyPopupLayer* popup = GuildWonderBuyPopupLayer::create(
                0, typeText, idText, bindAlive(this, &GuildLayer::requestWonderBuy));
            if (!popup) return;
            popup->setPosition(0.0f, 0.0f);
            view->getCanvas()->addChild(popup, MainView::kPopupZOrder);
            popup->enterAni();
            return;
        }
        case GuildWonderRow::kFinish: {
            // The record is needed only for the name in the title of the question.
            const auto& record = jsonMember(wonderSection(), idText);
            MainView::showConfirm(
                ClanDocuments::text(record, "wonder_name"),
                VtLangHandler::valueForKey("wonder_finish_?"),
                bindAlive(this,
                          [this, typeText, idText] {
                              requestWonderBuy(ActionToken::finish(typeText, idText, 1));
                          }),
                "", "");
            return;
        }
        // Sends what a confirmed finish sends, but plays a sound and asks nothing.
        case GuildWonderRow::kComplete:
            GameData::playEffect(kCompleteSound);
            requestWonderBuy(ActionToken::finish(typeText, idText, 1));
            return;
        default:
            return;
    }
}

void GuildLayer::requestWonderBuy(const std::string& action) {
    if (MainView* view = MainView::runningMainView()) view->loadingStart(true);
    GameData::getInstance()->getGuildWonderBuyInfo(bindAlive(this, &GuildLayer::responseWonderBuy),
                                                   action);
}

void GuildLayer::responseWonderBuy(const std::string& answer) {
    // The user object is passed on only if it is a node; the cast gives null for anything else.
    MainView* view = ClanAnswers::endRequest(dynamic_cast<engine::Node*>(getUserObject()));
    rapidjson::Document parsed;
    // Every refusal below is shown through the main view, so without one the answer is dropped
    // here, a successful one included.
    if (!ClanAnswers::parseAnswer(answer, parsed) || !view) return;
    switch (const int code = ClanDocuments::integer(parsed, "result_code")) {
        case 0:
            break;
        case kResultCoin:
            view->renderCommonResult(kResultCoin, "");
            return;
        case kResultCash:
            view->showMessage(VtLangHandler::valueForKey("failure_cash_title"),
                              VtLangHandler::valueForKey("failure_cash_desc"));
            return;
        case kResultBuilder:
            view->showBuilderPopup();
            return;
        // Any other code shows the message text that came with the answer. Like the cases above,
        // it returns before the row or the stored records are touched.
        default:
            (void)code;
            view->alertMessage(VtLangHandler::valueForKey("Error"),
                               ClanDocuments::text(parsed, "result_msg"));
            return;
    }
    applyWonderAnswer(parsed);
}

// Works in three steps: the row on screen, the user's clan record with the cash label, then the
// stored wonder. The clan record is merged even when the answer holds no wonder.
void GuildLayer::applyWonderAnswer(const rapidjson::Value& answer) {
    GameData* store = GameData::getInstance();
    const auto& infos = jsonMember(answer, "wonder_info");
    // The order of the tests matters: RapidJSON allows Empty() and an index only on an array, and
    // index 0 only on one that is not empty.
    const rapidjson::Value* wonder =
        infos.IsArray() && !infos.Empty() && infos[0].IsObject() ? &infos[0] : nullptr;
    if (wonder) {
        const int32_t trophy = ClanDocuments::integer(ClanDocuments::clanUserInfo(), "clan_trophy");
        GuildWonderRow::rewrite(*wonder, trophy, m_nodeMap);
    }
    rapidjson::Value* clanInfo = GameData::findMember_json(store->m_userDoc, "g_clan_info");
    if (clanInfo && clanInfo->IsObject()) {
        // The last argument is the document the target lives in, m_userDoc here and m_clanDoc
        // below; RapidJSON values take their memory from their document's allocator, so the two
        // must match. The label is set afterwards and so shows the merged cash.
        store->mergeDocument(*clanInfo, jsonMember(answer, "g_clan_info"), store->m_userDoc);
        if (m_clanCashLabel) {
            m_clanCashLabel->setString(
                std::to_string(ClanDocuments::integer(*clanInfo, "clan_cash")));
        }
    }
    if (!wonder) return;
    // The timer and later drawings read the new record.
    rapidjson::Value* record = GameData::findMember_json(store->m_clanDoc, "wonder_list");
    // Steps down from the list to the type and then to the id: type 2 and id 15 lead to
    // wonder_list["2"]["15"]. The type is taken from the answer and not from m_wonderType, so the
    // right record is found whichever type is on show. If a level is missing, nothing is stored.
    for (const char* key : {"wonder_type", "wonder_id"}) {
        if (!record) return;
        record = GameData::findMember_json(*record,
                                           std::to_string(ClanDocuments::integer(*wonder, key)));
    }
    if (record) store->mergeDocument(*record, *wonder, store->m_clanDoc);
}
