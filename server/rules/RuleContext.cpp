#include "server/rules/RuleContext.h"

#include "server/http/FormBody.h"
#include "server/world/JsonTools.h"
#include "server/world/PlayerRecord.h"
#include "server/world/PlayerStore.h"

#include <charconv>

namespace gameserver {

RuleContext::RuleContext(const Catalogue& catalogue, PlayerStore& store, std::mt19937& random,
                         const FormBody& form, const std::string& device)
    : catalogue(catalogue), store(store), random(random), form(form), device(device) {}

const rapidjson::Value* RuleContext::storedPlayer() const {
    return store.find(device);
}

std::optional<int64_t> RuleContext::integerField(std::string_view name, int64_t min,
                                                 int64_t max) const {
    const auto text = form.unique(name);
    if (!text || text->empty()) return std::nullopt;
    const char* begin = text->data();
    const char* end = begin + text->size();
    if (*begin == '+') ++begin;  // from_chars takes only "-"
    int64_t value = 0;
    const auto [stop, error] = std::from_chars(begin, end, value);
    if (error != std::errc() || stop != end || value < min || value > max) return std::nullopt;
    return value;
}

std::optional<std::string> RuleContext::textField(std::string_view name) const {
    return form.unique(name);
}

rapidjson::Document RuleContext::userAnswer(const PlayerRecord& record) const {
    auto answer = JsonTools::answer(kResultOk, "");
    JsonTools::set(answer, "g_user_info", record.userInfo(catalogue, answer.GetAllocator()),
                   answer.GetAllocator());
    return answer;
}

ActionAnswer RuleContext::commit(PlayerRecord& record, const rapidjson::Value& answer) {
    if (!store.commit(device, record.take(), storageError)) {
        return ActionAnswer::failure(kResultStorageFailure, "The server could not save the change");
    }
    return ActionAnswer::json(answer);
}

ActionAnswer RuleContext::commitRemoval(const rapidjson::Value& answer) {
    if (!store.commit(device, rapidjson::Document(), storageError)) {
        return ActionAnswer::failure(kResultStorageFailure, "The server could not save the change");
    }
    return ActionAnswer::json(answer);
}

ActionAnswer RuleContext::invalidParameter(std::string_view name) {
    return ActionAnswer::failure(kResultInvalidParameter,
                                 "Invalid parameter: " + std::string(name));
}

}  // namespace gameserver
