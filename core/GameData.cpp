#include "core/GameData.h"

#include "core/AlertPresenter.h"
#include "core/VtLangHandler.h"
#include "core/VtNetworkUtils.h"
#include "engine/Application.h"
#include "engine/Log.h"

#include <utility>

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

// Every top-level member of answer replaces the document's member of that name or is appended.
// Both share one storage pool, so the values move without copying.
void takeMembers(rapidjson::Document& document, rapidjson::Document& answer) {
    if (!document.IsObject()) document.SetObject();
    auto& allocator = document.GetAllocator();
    for (auto& member : answer.GetObject()) {
        engine::Log::print("loaded member: %s", member.name.GetString());
        auto found = document.FindMember(member.name);
        if (found != document.MemberEnd()) {
            found->value = member.value;
        } else {
            document.AddMember(member.name, member.value, allocator);
        }
    }
}

// A failure answer into a filled document: the last good data stays, only the outcome changes.
void recordFailure(rapidjson::Document& document, const rapidjson::Document& answer,
                   int32_t resultCode) {
    auto& allocator = document.GetAllocator();
    auto code = document.FindMember("result_code");
    if (code != document.MemberEnd()) code->value.SetInt(resultCode);
    auto message = document.FindMember("result_msg");
    if (message != document.MemberEnd()) {
        // Never leave an earlier answer's message as the reason for this one.
        const std::string text = GameData::getString_json(answer, "result_msg");
        message->value.SetString(text.data(), static_cast<rapidjson::SizeType>(text.size()),
                                 allocator);
    }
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
    // Parsed into the document's own pool, so its values can move in without copying.
    rapidjson::Document answer(&document.GetAllocator());
    answer.Parse(text.data(), text.size());
    if (answer.HasParseError() || !answer.IsObject()) {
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
    return true;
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
