#include "server/rules/GameRules.h"

#include "server/http/FormBody.h"
#include "server/http/RouteTable.h"
#include "server/rules/ArmyRules.h"
#include "server/rules/PlayerRules.h"
#include "server/rules/RuleContext.h"
#include "server/rules/ShopRules.h"
#include "server/world/Catalogue.h"
#include "server/world/JsonTools.h"
#include "server/world/PlayerRecord.h"
#include "server/world/PlayerStore.h"

#include <array>

namespace gameserver {

namespace {

struct Rule {
    std::string_view route;
    bool needsPlayer;
    ActionAnswer (*answer)(RuleContext&);
};

constexpr std::array kRules = {
    Rule{"home/login", false, &PlayerRules::login},
    Rule{"user/setUserName", false, &PlayerRules::setUserName},
    Rule{"user/tutorial", true, &PlayerRules::tutorial},
    Rule{"user/main", true, &PlayerRules::userMain},
    Rule{"user/setting", true, &PlayerRules::setting},
    Rule{"user/update_skill_point", true, &PlayerRules::updateSkillPoint},
    Rule{"user/scout", true, &ArmyRules::scout},
    Rule{"shop/main", true, &ShopRules::shopMain},
    Rule{"shop/buy_item", true, &ShopRules::buyItem},
    Rule{"unit/main", true, &ArmyRules::unitMain},
    Rule{"mission/main", true, &ArmyRules::missionMain},
    Rule{"building/main", true, &ArmyRules::buildingMain},
    Rule{"wonder/main", true, &ArmyRules::wonderMain},
};

const Rule* findRule(std::string_view routeName) {
    for (const auto& rule : kRules) {
        if (rule.route == routeName) return &rule;
    }
    return nullptr;
}

}  // namespace

GameRules::GameRules(const Catalogue& catalogue, PlayerStore& store, uint32_t seed)
    : m_catalogue(catalogue), m_store(store), m_random(seed) {}

bool GameRules::hasRule(std::string_view routeName) {
    return findRule(routeName) != nullptr;
}

ActionAnswer GameRules::handle(const ActionRoute& route, const FormBody& form,
                               const std::string& device, std::string& problem) {
    const std::string name = route.name();
    const Rule* rule = findRule(name);
    if (!rule) {
        if (const std::string* canned = m_catalogue.cannedAnswer(name)) {
            return ActionAnswer{200, *canned};
        }
        return ActionAnswer::ok();
    }
    std::lock_guard lock(m_mutex);
    RuleContext context(m_catalogue, m_store, m_random, form, device);
    if (rule->needsPlayer && !context.storedPlayer()) {
        return ActionAnswer::failure(kResultNoPlayer, "This device has no player yet");
    }
    ActionAnswer answer = rule->answer(context);
    problem = context.storageError;
    return answer;
}

ActionAnswer GameRules::serverCheck() {
    auto answer = JsonTools::answer(kResultOk, "");
    JsonTools::setText(answer, "result_title", "", answer.GetAllocator());
    return ActionAnswer::json(answer);
}

bool GameRules::createPlayer(const std::string& device, std::string_view name, int chrType,
                             std::string& error) {
    std::string body = "username=";
    for (const char c : name) {
        static constexpr char kHex[] = "0123456789ABCDEF";
        const auto byte = static_cast<unsigned char>(c);
        body += '%';
        body += kHex[byte >> 4];
        body += kHex[byte & 0x0F];
    }
    body += "&chr_type=" + std::to_string(chrType);
    const auto form = FormBody::parse(body);
    std::lock_guard lock(m_mutex);
    RuleContext context(m_catalogue, m_store, m_random, *form, device);
    const ActionAnswer answer = PlayerRules::setUserName(context);
    const auto result = JsonTools::parse(answer.body);
    if (!result || JsonTools::integer(*result, "result_code", -1) != kResultOk) {
        error = result ? JsonTools::text(*result, "result_msg") : "no answer";
        return false;
    }
    return true;
}

std::optional<std::string> GameRules::userInfo(const std::string& device) const {
    std::lock_guard lock(m_mutex);
    const auto* stored = m_store.find(device);
    if (!stored) return std::nullopt;
    rapidjson::Document document;
    const PlayerRecord record(*stored);
    return JsonTools::write(record.userInfo(m_catalogue, document.GetAllocator()));
}

bool GameRules::mergeUserInfo(const std::string& device, std::string_view json,
                              std::string& error) {
    std::lock_guard lock(m_mutex);
    const auto* stored = m_store.find(device);
    if (!stored) {
        error = "no player for this device";
        return false;
    }
    const auto patch = JsonTools::parse(json);
    PlayerRecord record(*stored);
    if (!patch || !record.mergeInfo(*patch)) {
        error = "the patch is not a JSON object";
        return false;
    }
    return m_store.commit(device, record.take(), error);
}

}  // namespace gameserver
