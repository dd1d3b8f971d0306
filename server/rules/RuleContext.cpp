/*
 * Carries one request from reading to saving. Changes to other players and to shared state are
 * made on working copies that gather in m_others and m_world. Both ways of committing end in
 * commitWith, which moves these copies and the caller's new state into a single store change. The
 * clock is read once, in the constructor, so that every settle and g_user_info here counts from
 * the same moment.
 */
#include "server/rules/RuleContext.h"

#include "server/http/FormBody.h"
#include "server/world/JsonTools.h"
#include "server/world/PlayerStore.h"
#include "server/world/ServerClock.h"

#include <charconv>

namespace gameserver {

// The world's parts, the form and the device text are held by reference and must outlive the
// context; the address, the time and the action are its own.
RuleContext::RuleContext(const RuleWorld& world, const FormBody& form, const std::string& device,
                         std::optional<std::string> action)
    : catalogue(world.catalogue),
      store(world.store),
      random(world.random),
      form(form),
      device(device),
      ownAddress(world.ownAddress),
      now(world.clock.now()),
      m_action(std::move(action)) {}

const rapidjson::Value* RuleContext::storedPlayer() const {
    // The settled copy is kept, so later calls return the same state until commitWith resets it. A
    // missing player is not remembered and is looked up again.
    if (!m_caller) {
        const auto* stored = store.find(device);
        if (!stored) return nullptr;
        PlayerRecord record(*stored);
        record.settle(catalogue, now);
        m_caller = record.take();
    }
    return &*m_caller;
}

std::optional<int64_t> RuleContext::integerField(std::string_view name, int64_t min,
                                                 int64_t max) const {
    const auto text = form.unique(name);
    if (!text) return std::nullopt;
    return integerText(*text, min, max);
}

std::optional<int64_t> RuleContext::integerText(std::string_view text, int64_t min, int64_t max) {
    if (text.empty()) return std::nullopt;
    const char* begin = text.data();
    const char* end = begin + text.size();
    if (*begin == '+') ++begin;  // from_chars takes only "-"
    int64_t value = 0;
    const auto [stop, error] = std::from_chars(begin, end, value);
    // `stop` must reach the end, so "12x" is refused although its digits parse; "+" alone or a
    // number too large for int64_t is refused through `error`.
    if (error != std::errc() || stop != end || value < min || value > max) return std::nullopt;
    return value;
}

std::optional<std::vector<std::string>> RuleContext::actionFields() const {
    if (!m_action) return std::nullopt;
    constexpr std::string_view kSeparator = "::";
    std::vector<std::string> fields;
    std::string_view rest = *m_action;
    for (size_t at = rest.find(kSeparator); at != std::string_view::npos;
         at = rest.find(kSeparator)) {
        fields.emplace_back(rest.substr(0, at));
        rest.remove_prefix(at + kSeparator.size());
    }
    // What follows the last separator is a field too: a token without "::" gives one field, and
    // one ending in "::" gives an empty last field.
    fields.emplace_back(rest);
    return fields;
}

std::optional<std::string> RuleContext::textField(std::string_view name) const {
    return form.unique(name);
}

rapidjson::Value RuleContext::userInfo(const PlayerRecord& record,
                                       rapidjson::Document::AllocatorType& allocator) const {
    return record.userInfo(catalogue, now, allocator);
}

rapidjson::Document RuleContext::userAnswer(const PlayerRecord& record) const {
    auto answer = JsonTools::answer(kResultOk, "");
    JsonTools::set(answer, "g_user_info", userInfo(record, answer.GetAllocator()),
                   answer.GetAllocator());
    return answer;
}

PlayerRecord* RuleContext::otherPlayer(int64_t userId) {
    const std::string* other = store.deviceOfUserId(userId);
    // The caller gets no copy here, because commitWith stores callerState under the same device
    // and would overwrite it.
    if (!other || *other == device) return nullptr;
    auto found = m_others.find(*other);
    if (found == m_others.end()) {
        // Map nodes do not move, so pointers handed out earlier stay valid while more players are
        // taken, until commitWith clears the map.
        found = m_others.emplace(*other, *store.find(*other)).first;
        found->second.settle(catalogue, now);
    }
    return &found->second;
}

const rapidjson::Value& RuleContext::readWorld(std::string_view area) const {
    const auto found = m_world.find(area);
    return found == m_world.end() ? store.world(std::string(area)) : found->second;
}

rapidjson::Document& RuleContext::world(std::string_view area) {
    auto found = m_world.find(area);
    if (found == m_world.end()) {
        rapidjson::Document copy;
        copy.CopyFrom(store.world(std::string(area)), copy.GetAllocator());
        // Rules add members straight away, so state that is not an object starts as an empty one.
        if (!copy.IsObject()) copy.SetObject();
        found = m_world.emplace(std::string(area), std::move(copy)).first;
    }
    return found->second;
}

ActionAnswer RuleContext::commitWith(rapidjson::Document callerState,
                                     const rapidjson::Value& answer) {
    PlayerStore::Change change;
    for (auto& [other, record] : m_others) {
        record.settle(catalogue, now);
        change.players[other] = record.take();
    }
    for (auto& [area, state] : m_world) change.world[area] = std::move(state);
    change.players[device] = std::move(callerState);
    // Emptied whether or not the save succeeds: the states were moved out above, and a later read
    // must start again from the store.
    m_others.clear();
    m_world.clear();
    m_caller.reset();
    if (!store.commit(std::move(change), storageError)) {
        return ActionAnswer::failure(kResultStorageFailure, "The server could not save the change");
    }
    return ActionAnswer::json(answer);
}

ActionAnswer RuleContext::commit(PlayerRecord& record, const rapidjson::Value& answer) {
    record.settle(catalogue, now);
    return commitWith(record.take(), answer);
}

ActionAnswer RuleContext::commitRemoval(const rapidjson::Value& answer) {
    // A null document as the caller's state stands for the player's removal.
    return commitWith(rapidjson::Document(), answer);
}

ActionAnswer RuleContext::shortage(const PlayerRecord& record, ResultCode code,
                                   std::string_view message) const {
    auto answer = JsonTools::answer(code, message);
    JsonTools::set(answer, "g_user_info", userInfo(record, answer.GetAllocator()),
                   answer.GetAllocator());
    return ActionAnswer::json(answer);
}

ActionAnswer RuleContext::invalidParameter(std::string_view name) {
    return ActionAnswer::failure(kResultInvalidParameter,
                                 "Invalid parameter: " + std::string(name));
}

}  // namespace gameserver
