/*
 * Runs a request's rule against the store and answers once its changes are saved. handle() finds
 * the rule by route name, changing() runs the work under m_mutex and then waits for the saver, and
 * handleLocked() does that work with a fresh RuleContext. The methods that seat, create or patch a
 * player outside a request go through changing() too, so they take turns with requests on the same
 * store. The Locked methods and seatFirstPlayer expect m_mutex to be held already.
 */
#include "server/rules/GameRules.h"

#include "server/http/FormBody.h"
#include "server/http/RouteTable.h"
#include "server/rules/ArmyRules.h"
#include "server/rules/BattleRules.h"
#include "server/rules/ClanRules.h"
#include "server/rules/EconomyRules.h"
#include "server/rules/EventRules.h"
#include "server/rules/NewsRules.h"
#include "server/rules/PlayerRules.h"
#include "server/rules/RuleContext.h"
#include "server/rules/SavedPlayerCheck.h"
#include "server/rules/SocialRules.h"
#include "server/world/Catalogue.h"
#include "server/world/JsonTools.h"
#include "server/world/PlayerFixture.h"
#include "server/world/PlayerRecord.h"
#include "server/world/PlayerStore.h"
#include "server/world/Regeneration.h"
#include "server/world/ServerClock.h"

#include <array>
#include <map>

namespace gameserver {

namespace {

constexpr std::string_view kLoginRoute = "home/login";
// The member of the seating area that names the first player once seated.
constexpr std::string_view kSeatedMember = "first_player_seated";

// What is wrong with a saved world: its shape, or else (shapeOnly false) that the rules could
// not have made its players; empty when nothing is.
std::string savedWorldProblem(const Catalogue& catalogue, const rapidjson::Value& fixture,
                              bool shapeOnly) {
    if (!shapeOnly) return SavedPlayerCheck::problem(catalogue, fixture);
    std::string problem;
    PlayerFixture::check(fixture, problem);  // says why whenever it fails
    return problem;
}

}  // namespace

std::span<const RuleArea> GameRules::areas() {
    static const std::array kAreas = {
        PlayerRules::area(), ArmyRules::area(), BattleRules::area(), EconomyRules::area(),
        EventRules::area(),  ClanRules::area(), SocialRules::area(), NewsRules::area(),
    };
    return kAreas;
}

// The table is built on the first call and not changed afterwards, which lets handle() search it
// without the lock.
const Rule* GameRules::findRule(std::string_view routeName) {
    static const auto byRoute = [] {
        std::map<std::string_view, const Rule*> rules;
        for (const auto& area : areas()) {
            // emplace keeps the first entry, so of two areas with the same route the one earlier
            // in areas() answers.
            for (const auto& rule : area.rules) rules.emplace(rule.route, &rule);
        }
        return rules;
    }();
    const auto found = byRoute.find(routeName);
    return found == byRoute.end() ? nullptr : found->second;
}

GameRules::GameRules(const Catalogue& catalogue, PlayerStore& store, const ServerClock& clock,
                     uint32_t seed, std::string firstPlayer)
    : m_catalogue(catalogue),
      m_store(store),
      m_clock(clock),
      m_firstPlayer(std::move(firstPlayer)),
      m_random(seed),
      m_saver(store, m_mutex) {
    // Grouped saving pairs with changing(), which waits on m_saver for the generation its work
    // reached.
    m_store.setGroupedSaving(true);
}

// Returns true only if the work did and the save went through. The store's generation before and
// after the work tells whether anything changed: if it goes from 41 to 43, the wait is for 43. A
// failed save replaces whatever the work put in error; otherwise the work's own message stays.
template <class Work>
bool GameRules::changing(Work work, std::string& error) {
    uint64_t changed = 0;
    bool done = false;
    {
        std::lock_guard lock(m_mutex);
        const uint64_t before = m_store.generation();
        done = work();
        if (m_store.generation() != before) changed = m_store.generation();
    }
    std::string saveError;
    // The wait comes after the lock is released, so other requests can work meanwhile; the saver
    // was given the same mutex. A change is waited for even when the work returned false.
    if (!m_saver.waitSaved(changed, saveError)) {
        error = saveError;
        return false;
    }
    return done;
}

bool GameRules::checkFixtures(std::string& error) const {
    for (const auto& area : areas()) {
        if (area.checkFixtures && !area.checkFixtures(m_catalogue, error)) return false;
    }
    // Every shape first: a world made from a broken base is reported as its base.
    for (const bool shapes : {true, false}) {
        for (const auto& name : m_catalogue.fixtureNames(kPlayersFolder)) {
            // The name comes from the catalogue's own list, so the lookup is dereferenced without
            // a null test.
            const rapidjson::Value& fixture = *m_catalogue.fixture(kPlayersFolder, name);
            const std::string problem = savedWorldProblem(m_catalogue, fixture, shapes);
            if (!problem.empty()) {
                error = m_catalogue.fixturePath(kPlayersFolder, name).string() + ": " + problem;
                return false;
            }
        }
    }
    // An empty name means that no saved player is set aside for the first login. A name without a
    // fixture is reported here, before a login depends on it.
    if (!m_firstPlayer.empty() && !m_catalogue.fixture(kPlayersFolder, m_firstPlayer)) {
        error = "there is no saved player " +
                m_catalogue.fixturePath(kPlayersFolder, m_firstPlayer).string();
        return false;
    }
    return true;
}

ActionAnswer GameRules::handle(const ActionRoute& route, const FormBody& form,
                               const std::string& device, const std::optional<std::string>& action,
                               std::string& problem) {
    const std::string name = route.name();
    const Rule* rule = findRule(name);
    if (!rule) {
        // No rule has this route: the catalogue's canned answer is sent if there is one, else a
        // plain ok, and neither takes the lock.
        if (const std::string* canned = m_catalogue.cannedAnswer(name)) {
            return ActionAnswer{200, *canned};
        }
        return ActionAnswer::ok();
    }
    ActionAnswer answer;
    std::string saveError;
    // The work reports true whatever the rule answered, refusals included, so false here can only
    // mean that the save failed.
    const bool saved = changing(
        [&] {
            answer = handleLocked(*rule, name, form, device, action, problem);
            return true;
        },
        saveError);
    if (!saved) {
        problem = saveError;
        // The rule's own answer is dropped, since it could confirm a change that was not saved.
        return ActionAnswer::failure(kResultStorageFailure, "The server could not save the change");
    }
    return answer;
}

ActionAnswer GameRules::handleLocked(const Rule& rule, const std::string& name,
                                     const FormBody& form, const std::string& device,
                                     const std::optional<std::string>& action,
                                     std::string& problem) {
    // Comes before the context and the needsPlayer test, so that the login that seats the player
    // already finds it.
    if (name == kLoginRoute) seatFirstPlayer(device, problem);
    RuleContext context({m_catalogue, m_store, m_clock, m_random, m_ownAddress}, form, device,
                        action);
    if (rule.needsPlayer && !context.storedPlayer()) {
        return ActionAnswer::failure(kResultNoPlayer, "This device has no player yet");
    }
    ActionAnswer answer = rule.answer(context);
    // A storage error replaces a message left by the seating, while the client still gets the
    // rule's answer.
    if (!context.storageError.empty()) problem = context.storageError;
    return answer;
}

// Gives the configured saved player to the first device without a player that logs in. A failure
// only fills problem: the login goes on, and as the marker is not committed, a later login tries
// again.
void GameRules::seatFirstPlayer(const std::string& device, std::string& problem) {
    if (m_firstPlayer.empty() || m_store.find(device)) return;
    const auto& seating = m_store.world(std::string(kSeatingArea));
    if (JsonTools::member(seating, kSeatedMember)) return;  // another device has it
    const auto* fixture = m_catalogue.fixture(kPlayersFolder, m_firstPlayer);
    std::string error;
    if (!fixture || !seatLocked(device, *fixture, m_firstPlayer, error)) {
        problem = "the saved player " + m_firstPlayer + " was not seated: " + error;
    }
}

// Builds one change from the fixture, brings its players up to the clock and commits it. The
// marker that the first player is taken travels in that same change, so it is not set for a
// seating that never reached the commit.
bool GameRules::seatLocked(const std::string& device, const rapidjson::Value& fixture,
                           std::string_view seatedName, std::string& error, int64_t playerId) {
    auto change = PlayerFixture::seat(fixture, device, m_store, m_clock.now(), error, playerId);
    if (!change) return false;
    // The saved figures hold from the seating on: their clocks start now.
    for (auto& [seated, state] : change->players) {
        if (state.IsNull()) continue;
        PlayerRecord record(state);
        record.settle(m_catalogue, m_clock.now());
        state = record.take();
    }
    if (!seatedName.empty()) {
        // The area starts as a copy of the stored one, unless the change already carries it, so
        // that its other members stay beside the marker.
        auto& seating = change->world[std::string(kSeatingArea)];
        if (!seating.IsObject())
            seating.CopyFrom(m_store.world(std::string(kSeatingArea)), seating.GetAllocator());
        JsonTools::setText(seating, kSeatedMember, seatedName, seating.GetAllocator());
    }
    return m_store.commit(std::move(*change), error);
}

bool GameRules::seatPlayer(const std::string& device, const rapidjson::Value& fixture,
                           std::string& error, int64_t playerId) {
    // The empty seatedName leaves the marker alone, so seating a player this way does not use up
    // the first player's seat.
    return changing([&] { return seatLocked(device, fixture, {}, error, playerId); }, error);
}

void GameRules::setOwnAddress(std::string address) {
    // Needed because requests hand the address to their contexts under this lock.
    std::lock_guard lock(m_mutex);
    m_ownAddress = std::move(address);
}

ActionAnswer GameRules::serverCheck() {
    auto answer = JsonTools::answer(kResultOk, "");
    JsonTools::setText(answer, "result_title", "", answer.GetAllocator());
    return ActionAnswer::json(answer);
}

// Builds a form body and runs PlayerRules::setUserName on it, so that rule's checks decide here as
// well.
bool GameRules::createPlayer(const std::string& device, std::string_view name, int chrType,
                             std::string& error) {
    std::string body = "username=";
    for (const char c : name) {
        static constexpr char kHex[] = "0123456789ABCDEF";
        // A plain char may be signed, and a negative byte would index outside kHex. Encoding each
        // byte keeps a name from splitting the form: & is 0x26 and becomes %26, and the UTF-8 pair
        // C3 A9 becomes %C3%A9.
        const auto byte = static_cast<unsigned char>(c);
        body += '%';
        body += kHex[byte >> 4];
        body += kHex[byte & 0x0F];
    }
    body += "&chr_type=" + std::to_string(chrType);
    const auto form = FormBody::parse(body);
    return changing(
        [&] {
            RuleContext context({m_catalogue, m_store, m_clock, m_random, m_ownAddress}, *form,
                                device);
            const ActionAnswer answer = PlayerRules::setUserName(context);
            const auto result = JsonTools::parse(answer.body);
            // The outcome is read from the answer's JSON; a body that does not parse, or one
            // without result_code, which reads as -1, counts as a refusal.
            if (!result || JsonTools::integer(*result, "result_code", -1) != kResultOk) {
                error = result ? JsonTools::text(*result, "result_msg") : "no answer";
                return false;
            }
            return true;
        },
        error);
}

// Changes nothing in the store, so it takes the lock itself and has no save to wait for. The
// document serves only as the allocator of the answer.
std::optional<std::string> GameRules::userInfo(const std::string& device) const {
    std::lock_guard lock(m_mutex);
    const auto* stored = m_store.find(device);
    if (!stored) return std::nullopt;
    rapidjson::Document document;
    const PlayerRecord record(*stored);
    return JsonTools::write(record.userInfo(m_catalogue, m_clock.now(), document.GetAllocator()));
}

bool GameRules::mergeUserInfo(const std::string& device, std::string_view json,
                              std::string& error) {
    // Parsed before the lock is taken; a failed parse is reported inside the work, after the test
    // for the player.
    const auto patch = JsonTools::parse(json);
    return changing(
        [&] {
            const auto* stored = m_store.find(device);
            if (!stored) {
                error = "no player for this device";
                return false;
            }
            const int64_t now = m_clock.now();
            PlayerRecord record(*stored);
            // Settled before the patch, so that the time gone by counts on the old figures and the
            // patched values are not altered for time that passed before them.
            record.settle(m_catalogue, now);
            if (!patch || !record.mergeInfo(*patch)) {
                error = "the patch is not a JSON object";
                return false;
            }
            // A clock the patch sets runs from its seconds.
            for (const auto& member : patch->GetObject()) {
                const std::string_view name(member.name.GetString(), member.name.GetStringLength());
                if (Regeneration::isClock(name)) record.removeCountdown(name);
            }
            record.settle(m_catalogue, now);
            // Both refusals return before this commit, so a refused patch leaves the store as it
            // was.
            return m_store.commit(device, record.take(), error);
        },
        error);
}

bool GameRules::setAllianceLinks(const std::string& device, const SocialLinks& links,
                                 std::string& error) {
    // The links go to the rule directly; the empty form is there because a context takes one.
    const auto form = FormBody::parse("");
    return changing(
        [&] {
            // The rule is called without handleLocked() and its needsPlayer test, so the player is
            // looked for here.
            if (!m_store.find(device)) {
                error = "no player for this device";
                return false;
            }
            RuleContext context({m_catalogue, m_store, m_clock, m_random, m_ownAddress}, *form,
                                device);
            const auto result = JsonTools::parse(SocialRules::setLinks(context, links).body);
            if (!result || JsonTools::integer(*result, "result_code", -1) != kResultOk) {
                error = result ? JsonTools::text(*result, "result_msg") : "no answer";
                return false;
            }
            return true;
        },
        error);
}

}  // namespace gameserver
