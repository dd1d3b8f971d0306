#include "core/GameData.h"

#include "core/AlertPresenter.h"
#include "core/AnswerParser.h"
#include "core/VtLangHandler.h"
#include "core/VtNetworkUtils.h"
#include "engine/Application.h"
#include "engine/Log.h"

#include <utility>
#include <vector>

namespace {

// Which stored document the answers of each document type go into.
struct DocumentOfType {
    int32_t type;
    rapidjson::Document GameData::*document;
};

constexpr DocumentOfType kDocumentOfType[] = {
    {kRequestTypeUser, &GameData::m_userDoc},
    {kRequestTypeUnit, &GameData::m_unitDoc},
    {kRequestTypeBuilding, &GameData::m_buildingDoc},
    {kRequestTypeWonder, &GameData::m_wonderDoc},
    {kRequestTypeAlliance, &GameData::m_allianceDoc},
    {kRequestTypeNews, &GameData::m_newsDoc},
    {kRequestTypeProfile, &GameData::m_profileDoc},
    {kRequestTypeBattleList, &GameData::m_battleListDoc},
    {kRequestTypeWantedList, &GameData::m_wantedListDoc},
    {kRequestTypeClan, &GameData::m_clanDoc},
    {kRequestTypeMission, &GameData::m_missionDoc},
    {kRequestTypeCommon, &GameData::m_commonDoc},
    {kRequestTypeBossJoin, &GameData::m_bossJoinDoc},
    {kRequestTypeBattleProc, &GameData::m_battleProcDoc},
    {kRequestTypeShop, &GameData::m_shopDoc},
    {kRequestTypeShopBuy, &GameData::m_shopBuyDoc},
};

constexpr int32_t kResultCodeUpdateRequired = 8001;

using Allocator = rapidjson::Document::AllocatorType;

// A store builds the document anew in the pool of the answer just parsed, so that nothing a
// replaced value used stays behind: the stored members keep their order and the values no answer
// member replaces are copied over; the old pool goes with the old document. These are the stored
// members' names, copied, with null values to be filled.
rapidjson::Value storedNames(const rapidjson::Value& document, Allocator& allocator) {
    rapidjson::Value rebuilt(rapidjson::kObjectType);
    if (!document.IsObject()) return rebuilt;
    for (const auto& member : document.GetObject()) {
        rebuilt.AddMember(rapidjson::Value(member.name, allocator), rapidjson::Value(), allocator);
    }
    return rebuilt;
}

// Fills the stored members that were not replaced with copies of their values, and makes
// rebuilt (allocated from fresh's pool) the document.
void takeRebuilt(rapidjson::Document& document, rapidjson::Document& fresh,
                 rapidjson::Value& rebuilt, const std::vector<bool>& replaced) {
    Allocator& allocator = fresh.GetAllocator();
    if (document.IsObject()) {
        auto stored = document.MemberBegin();
        auto target = rebuilt.MemberBegin();
        for (size_t i = 0; i < replaced.size(); ++i, ++stored, ++target) {
            if (!replaced[i]) target->value.CopyFrom(stored->value, allocator);
        }
    }
    static_cast<rapidjson::Value&>(fresh) = rebuilt;
    document.Swap(fresh);
}

// Code 0 (or a first answer): every top-level member of the answer, in its order, replaces the
// document's member of that name or is appended; the document's other members stay.
void takeMembers(rapidjson::Document& document, rapidjson::Document& answer) {
    Allocator& allocator = answer.GetAllocator();
    rapidjson::Value rebuilt = storedNames(document, allocator);
    std::vector<bool> replaced(rebuilt.MemberCount(), false);
    for (auto& member : answer.GetObject()) {
        engine::Log::print("loaded member: %s", member.name.GetString());
        auto found = rebuilt.FindMember(member.name);
        if (found == rebuilt.MemberEnd()) {
            rebuilt.AddMember(member.name, member.value, allocator);
            continue;
        }
        found->value = member.value;
        const auto index = static_cast<size_t>(found - rebuilt.MemberBegin());
        if (index < replaced.size()) replaced[index] = true;
    }
    takeRebuilt(document, answer, rebuilt, replaced);
}

// A failure answer into a filled document: the last good data stays, only the outcome changes,
// where the document has it.
void recordFailure(rapidjson::Document& document, rapidjson::Document& answer, int32_t resultCode) {
    Allocator& allocator = answer.GetAllocator();
    rapidjson::Value rebuilt = storedNames(document, allocator);
    std::vector<bool> replaced(rebuilt.MemberCount(), false);
    auto replace = [&](const char* name, rapidjson::Value value) {
        auto found = rebuilt.FindMember(name);
        if (found == rebuilt.MemberEnd()) return;
        found->value = value;
        replaced[static_cast<size_t>(found - rebuilt.MemberBegin())] = true;
    };
    replace("result_code", rapidjson::Value(resultCode));
    // Never leave an earlier answer's message as the reason for this one.
    const std::string message = GameData::getString_json(answer, "result_msg");
    replace("result_msg",
            rapidjson::Value(message.data(), static_cast<rapidjson::SizeType>(message.size()),
                             allocator));
    takeRebuilt(document, answer, rebuilt, replaced);
}

std::string& deviceParameter() {
    static std::string* const device = new std::string();
    return *device;
}

}  // namespace

GameData* GameData::getInstance() {
    // Never destroyed: screens and pending answers may reach the store until the process ends.
    static GameData* const instance = new GameData();
    return instance;
}

GameData::~GameData() = default;

// --- Sending -------------------------------------------------------------------------------

void GameData::sendResultRequest(RequestType type, const std::string& action,
                                 const std::string& body, ResultCallback callback) {
    m_requestType = type;
    m_resultCallback = callback;
    const uint64_t number = ++m_resultRequestNumber;
    post(action, body,
         [this, type, number, own = std::move(callback)](const std::string& answer) mutable {
             // Out of the slot before it runs: the callback may send the next request, which
             // fills the slot again.
             if (m_resultRequestNumber == number) m_resultCallback = nullptr;
             getInfoCallbackResult(type, answer, std::move(own));
         });
}

void GameData::sendDataRequest(const std::string& action, const std::string& body,
                               DataCallback callback) {
    m_requestType = kRequestTypeData;
    m_dataCallback = callback;
    const uint64_t number = ++m_dataRequestNumber;
    post(action, body,
         [this, number, own = std::move(callback)](const std::string& answer) mutable {
             if (m_dataRequestNumber == number) m_dataCallback = nullptr;
             getInfoCallbackData(answer, std::move(own));
         });
}

void GameData::post(const std::string& action, const std::string& body,
                    std::function<void(const std::string&)> onAnswer) {
    VtNetworkUtils::getInstance()->httpRequest(VtNetworkUtils::serverUrl(action), body,
                                               std::move(onAnswer));
}

void GameData::setParamDevice(const std::string& device) {
    deviceParameter() = device;
}

const std::string& GameData::getParamDevice() {
    return deviceParameter();
}

// --- Dispatch ------------------------------------------------------------------------------

void GameData::getInfoCallbackResult(int32_t type, const std::string& answer,
                                     ResultCallback callback) {
    rapidjson::Document* document = documentFor(type);
    const bool outcome = document != nullptr && setMemberDocument(*document, answer);
    if (callback) callback(outcome);
}

void GameData::getInfoCallbackData(const std::string& answer, DataCallback callback) {
    if (callback) callback(answer);
}

void GameData::getInfoCallbackResult(const std::string& answer) {
    if (isTextRequestType(m_requestType)) return;
    ResultCallback callback = std::exchange(m_resultCallback, nullptr);
    getInfoCallbackResult(m_requestType, answer, std::move(callback));
}

void GameData::getInfoCallbackData(const std::string& answer) {
    if (!isTextRequestType(m_requestType)) return;
    DataCallback callback = std::exchange(m_dataCallback, nullptr);
    getInfoCallbackData(answer, std::move(callback));
}

bool GameData::setMemberDocument(rapidjson::Document& document, const std::string& text) {
    GameData* store = getInstance();
    if (text == "(null)") {
        alertFailHttpRequest();
        return false;
    }
    // A pool of its own, which the document then takes over (see takeMembers).
    rapidjson::Document answer;
    if (!AnswerParser::parse(answer, text) || !answer.IsObject()) {
        alertFailHttpRequest();
        return false;
    }

    store->m_resultCode = getInt(getSubDictionary_json(answer, "result_code"));
    engine::Log::print("_resultCode: %d", store->m_resultCode);

    if (store->m_resultCode == kResultCodeUpdateRequired) {
        store->m_updateLink = getString_json(answer, "link");
        showUpdateNotice(getString_json(answer, "result_msg"));
        return false;
    }
    if (store->m_resultCode == 0 || !document.IsObject()) {
        takeMembers(document, answer);
    } else {
        recordFailure(document, answer, store->m_resultCode);
    }
    if (store->m_resultCode == 0 && &document == &store->m_userDoc && store->m_userStoredListener) {
        // A copy: the listener may replace itself.
        const std::function<void()> listener = store->m_userStoredListener;
        listener();
    }
    return true;
}

void GameData::setUserStoredListener(std::function<void()> listener) {
    m_userStoredListener = std::move(listener);
}

rapidjson::Document* GameData::documentFor(int32_t type) {
    for (const DocumentOfType& entry : kDocumentOfType) {
        if (entry.type == type) return &(this->*entry.document);
    }
    return nullptr;
}

int32_t GameData::getResultCode() const {
    return m_resultCode;
}

// --- Alerts --------------------------------------------------------------------------------

bool GameData::alertFailHttpRequest() {
    const bool shown = AlertPresenter::show(VtLangHandler::valueForKey("Error"),
                                            VtLangHandler::valueForKey("Network Error"));
    return !shown;
}

bool GameData::alertFailHttpRequest(const rapidjson::Value& value) {
    if (getInt(getSubDictionary_json(value, "result_code")) >= 0) return true;
    AlertPresenter::show(VtLangHandler::valueForKey("Error"), getString_json(value, "result_msg"));
    return false;
}

void GameData::showUpdateNotice(const std::string& message) {
    AlertPresenter::show(VtLangHandler::valueForKey("alert_title_info"), message, [] {
        // The link of the newest 8001 answer at the moment of the tap; the engine opens only
        // well-formed http and https links, never through a shell.
        engine::Application::instance().openURL(getInstance()->m_updateLink);
    });
}

// --- Page history --------------------------------------------------------------------------

bool GameData::addPageHistory(int32_t page) {
    if (!m_pageHistory.empty()) {
        engine::Log::print("nLastPageIndex : %d", m_pageHistory.back());
        if (m_pageHistory.back() == page) return false;
    }
    m_previousPage = m_currentPage;
    m_currentPage = page;
    engine::Log::print("history add");
    m_pageHistory.push_back(page);
    return true;
}

int32_t GameData::backPageHistory() {
    engine::Log::print("pages: %lu", static_cast<unsigned long>(m_pageHistory.size()));
    if (m_pageHistory.size() < 2) return -1;
    m_pageHistory.pop_back();
    m_previousPage = m_currentPage;
    m_currentPage = m_pageHistory.back();
    return m_currentPage;
}

void GameData::clearHistory() {
    m_pageHistory.clear();
    engine::Log::print("page history remove");
}
