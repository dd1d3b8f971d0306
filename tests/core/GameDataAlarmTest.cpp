/*
 * Runs the local notification scheduling of GameData against a host that records calls in place of
 * a device. A test writes a user document into the GameData singleton, calls setLocalAlarm or
 * setLocalAlarmAll, and reads the recorded ScheduleNotification calls back as Scheduled values.
 * Ids 1 and 2 are the full energy and full stamina notices, which depend on the user document; ids
 * 3 to 14 are reminders that do not. Host, language, asset root, random generator and user
 * document are process-wide, so the fixture sets up or restores most of them and the tests seed
 * the generator themselves.
 */
#include "core/GameData.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/VtLangHandler.h"
#include "engine/Application.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/RecordingHostBridge.h"
#include "tests/support/ScratchDirectory.h"

namespace {

using engine::Application;
using engine::HostBridge;
using engine::Language;
using engine::RecordingHostBridge;
using Method = HostBridge::Method;

// One recorded ScheduleNotification call with its text arguments turned back into numbers where
// they are numbers.
struct Scheduled {
    int32_t id;
    int64_t seconds;
    std::string title;
    std::string message;
    // Compares all four members, which lets whole lists of calls be checked with one EXPECT_EQ.
    bool operator==(const Scheduled&) const = default;
};

// Found by GoogleTest through the namespace of Scheduled, so that a failed comparison prints the
// values instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const Scheduled& s) {
    return out << "{" << s.id << ", " << s.seconds << ", " << s.title << ", " << s.message << "}";
}

// A recording host, and an asset root without language files so that every text is its key
// ("full_energy", "app_title").
class GameDataAlarmTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto bridge = std::make_unique<RecordingHostBridge>();
        // Taken before the move, since the unique_ptr gives up the object when it is handed to the
        // bridge.
        host = bridge.get();
        HostBridge::setInstance(std::move(bridge));
        savedAssetRoot = engine::FileUtils::instance().assetRoot();
        engine::FileUtils::instance().setAssetRoot(assets.path().string());
        // Comes after the change of the asset root, so that texts read under the previous root do
        // not reach the test.
        VtLangHandler::unload();
    }
    void TearDown() override {
        // The document lives in the singleton and would otherwise carry its figures into the next
        // test.
        GameData::getInstance()->m_userDoc.SetNull();
        HostBridge::setInstance(nullptr);
        Application::instance().setLanguage(Language::English);
        // The scratch directory is a member and is still there at this point; it goes when the
        // fixture is destroyed, after the root has been put back.
        engine::FileUtils::instance().setAssetRoot(savedAssetRoot);
        VtLangHandler::unload();
    }

    // The user document as the answer to user/main leaves it.
    static void setUserInfo(const std::string& userInfo) {
        // Wraps the given object in an answer with result_code 0 and parses it over the previous
        // document. The ASSERT leaves this function only, so a caller carries on after a parse
        // error, with the failure recorded.
        rapidjson::Document& document = GameData::getInstance()->m_userDoc;
        document.Parse(("{\"result_code\":0,\"g_user_info\":" + userInfo + "}").c_str());
        ASSERT_FALSE(document.HasParseError()) << userInfo;
    }

    std::vector<Scheduled> scheduled() const {
        std::vector<Scheduled> result;
        // The arguments come in the order id, seconds, title, message. Seconds go through stoll
        // because a delay can exceed 32 bits.
        for (const auto& call : host->callsOf(Method::ScheduleNotification)) {
            result.push_back({std::stoi(call.arguments[0]), std::stoll(call.arguments[1]),
                              call.arguments[2], call.arguments[3]});
        }
        return result;
    }
    // Drops the earlier calls first, so the result holds what this one setLocalAlarm caused.
    std::vector<Scheduled> scheduledAfter(const std::string& userInfo, const std::string& name) {
        host->clearCalls();
        setUserInfo(userInfo);
        GameData::setLocalAlarm(name);
        return scheduled();
    }

    ScratchDirectory assets;
    std::string savedAssetRoot;
    RecordingHostBridge* host = nullptr;
};

// Three points are missing: the first arrives after the 120 seconds still running, the other two
// after 600 each, so 120 + 2 * 600 = 1320.
const char* const kStaminaSevenOfTen =
    R"({"is_noti_full":1,"stamina":7,"max_stamina":10,"stamina_interval":600,"stamina_time":120})";

// The delay is the time left for the running step plus one interval for each further step. Energy
// steps are rounded up: at 89 of 100 eleven are missing, which takes two steps, 60 + 300 = 360,
// while at 90 one step does, 60. In the last case, with M = 2147483647, the sum M + (M - 1) * M is
// M squared, which fits 64 bits but not 32.
TEST_F(GameDataAlarmTest, FullGaugeDelayCountsTheMissingSteps) {
    const struct {
        const char* name;
        const char* userInfo;
        int64_t seconds;  // -1: nothing scheduled
    } cases[] = {
        {"stamina", kStaminaSevenOfTen, 1320},
        {"stamina",
         R"({"is_noti_full":1,"stamina":9,"max_stamina":10,"stamina_interval":600,"stamina_time":120})",
         120},
        {"stamina",
         R"({"is_noti_full":1,"stamina":9,"max_stamina":10,"stamina_interval":86400,"stamina_time":120})",
         120},
        {"stamina",
         R"({"is_noti_full":1,"stamina":10,"max_stamina":10,"stamina_interval":600,"stamina_time":120})",
         -1},
        // Energy comes back 10 at a step: 50 of 100 is five steps away.
        {"energy",
         R"({"is_noti_full":1,"energy":50,"max_energy":100,"energy_interval":300,"energy_time":60})",
         1260},
        {"energy",
         R"({"is_noti_full":1,"energy":95,"max_energy":100,"energy_interval":300,"energy_time":60})",
         60},
        {"energy",
         R"({"is_noti_full":1,"energy":90,"max_energy":100,"energy_interval":300,"energy_time":60})",
         60},
        {"energy",
         R"({"is_noti_full":1,"energy":89,"max_energy":100,"energy_interval":300,"energy_time":60})",
         360},
        {"energy",
         R"({"is_noti_full":1,"energy":100,"max_energy":100,"energy_interval":300,"energy_time":60})",
         -1},
        // A step may carry energy past its maximum.
        {"energy",
         R"({"is_noti_full":1,"energy":105,"max_energy":100,"energy_interval":300,"energy_time":60})",
         -1},
        // Figures sent as texts count through their digits.
        {"energy",
         R"({"is_noti_full":"1","energy":"50","max_energy":"100","energy_interval":"300","energy_time":"60"})",
         1260},
        // Far beyond 32 bits.
        {"stamina",
         R"({"is_noti_full":1,"stamina":0,"max_stamina":2147483647,"stamina_interval":2147483647,"stamina_time":2147483647})",
         4611686014132420609},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.userInfo);
        const std::vector<Scheduled> calls = scheduledAfter(c.userInfo, c.name);
        // A full or overfull gauge has no step left to wait for, so no call may be recorded at
        // all.
        if (c.seconds < 0) {
            EXPECT_TRUE(calls.empty());
            continue;
        }
        const bool energy = std::string(c.name) == "energy";
        // Comparing with a list of one element also rules out a second notification for the other
        // gauge.
        EXPECT_EQ(calls, (std::vector<Scheduled>{{energy ? 1 : 2, c.seconds, "app_title",
                                                  energy ? "full_energy" : "full_stamina"}}));
    }
}

TEST_F(GameDataAlarmTest, NothingIsScheduledWithoutAllFourFiguresOrForAnotherName) {
    // Four entries leave out one figure each, three make a figure negative, and the last two give
    // a fraction and a null. The setting is on in all of them, so the figures alone decide.
    const char* const incomplete[] = {
        R"({"is_noti_full":1,"max_stamina":10,"stamina_interval":600,"stamina_time":120})",
        R"({"is_noti_full":1,"stamina":7,"stamina_interval":600,"stamina_time":120})",
        R"({"is_noti_full":1,"stamina":7,"max_stamina":10,"stamina_time":120})",
        R"({"is_noti_full":1,"stamina":7,"max_stamina":10,"stamina_interval":600})",
        R"({"is_noti_full":1,"stamina":7,"max_stamina":10,"stamina_interval":600,"stamina_time":-5})",
        R"({"is_noti_full":1,"stamina":7,"max_stamina":10,"stamina_interval":-600,"stamina_time":120})",
        R"({"is_noti_full":1,"stamina":-3,"max_stamina":10,"stamina_interval":600,"stamina_time":120})",
        R"({"is_noti_full":1,"stamina":7.5,"max_stamina":10,"stamina_interval":600,"stamina_time":120})",
        R"({"is_noti_full":1,"stamina":null,"max_stamina":10,"stamina_interval":600,"stamina_time":120})",
    };
    for (const char* userInfo : incomplete) {
        EXPECT_TRUE(scheduledAfter(userInfo, "stamina").empty()) << userInfo;
    }
    // Names are matched exactly: a capital letter or a trailing blank is enough for nothing to be
    // scheduled.
    for (const char* name : {"Stamina", "STAMINA", "", "health", "stamina "}) {
        EXPECT_TRUE(scheduledAfter(kStaminaSevenOfTen, name).empty()) << name;
    }

    // Before login the user document is not an object at all.
    host->clearCalls();
    GameData::getInstance()->m_userDoc.SetNull();
    GameData::setLocalAlarm("stamina");
    GameData::setLocalAlarm("energy");
    // Covers both calls above, as the record was cleared once before them.
    EXPECT_TRUE(scheduled().empty());
}

TEST_F(GameDataAlarmTest, FullGaugesAreAnnouncedOnlyWhileThePlayerWantsThem) {
    // A whole number above zero switches the notices on, also when sent as text. true, 1.0, null,
    // a negative number and a missing member count as off.
    const struct {
        const char* setting;  // the is_noti_full member, or nothing
        bool on;
    } cases[] = {
        {R"("is_noti_full":1,)", true},     {R"("is_noti_full":"1",)", true},
        {R"("is_noti_full":2,)", true},     {R"("is_noti_full":0,)", false},
        {R"("is_noti_full":"0",)", false},  {"", false},
        {R"("is_noti_full":true,)", false}, {R"("is_noti_full":null,)", false},
        {R"("is_noti_full":-1,)", false},   {R"("is_noti_full":1.0,)", false},
    };
    // The tail of a user object. Each setting text brings its own comma, so putting "{" in front
    // gives valid JSON for the empty setting too.
    const std::string figures =
        R"("energy":50,"max_energy":100,"energy_interval":300,"energy_time":60,)"
        R"("stamina":7,"max_stamina":10,"stamina_interval":600,"stamina_time":120})";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.setting);
        const std::string userInfo = std::string("{") + c.setting + figures;
        // The single notification honours the setting as well as the whole set.
        EXPECT_EQ(scheduledAfter(userInfo, "energy").size(), c.on ? 1u : 0u);
        EXPECT_EQ(scheduledAfter(userInfo, "stamina").size(), c.on ? 1u : 0u);

        host->clearCalls();
        // Works on the user document that the last scheduledAfter call left in place.
        GameData::setLocalAlarmAll();
        std::vector<int32_t> ids;
        for (const Scheduled& s : scheduled()) ids.push_back(s.id);
        std::vector<int32_t> expected;
        if (c.on) expected = {1, 2};
        // The reminders 3 to 14 are expected whether the setting is on or off; it governs ids 1
        // and 2 alone.
        for (int32_t id = 3; id <= 14; ++id) expected.push_back(id);
        EXPECT_EQ(ids, expected);
    }
}

TEST_F(GameDataAlarmTest, TwelveRemindersFromOneDayToOneYearInTheDevicesLanguage) {
    const int64_t kDay = 86400;
    const int64_t days[] = {1, 2, 3, 5, 7, 10, 15, 30, 60, 90, 180, 365};

    // Without user figures both gauge notices drop out, and the twelve reminders are all that
    // remains.
    GameData::getInstance()->m_userDoc.SetNull();
    std::vector<std::vector<Scheduled>> byLanguage;
    for (Language language : {Language::English, Language::Korean, Language::Japanese}) {
        Application::instance().setLanguage(language);
        // Follows the change of language, so that texts held for the previous one are not used
        // again.
        VtLangHandler::unload();
        host->clearCalls();
        engine::Log::Capture log;
        GameData::setLocalAlarmAll();
        EXPECT_TRUE(log.contains("setLocalAlarmAll"));

        const std::vector<Scheduled> reminders = scheduled();
        // Must be fatal: the comparisons after the loop index up to 11.
        ASSERT_EQ(reminders.size(), 12u);
        for (size_t i = 0; i < reminders.size(); ++i) {
            EXPECT_EQ(reminders[i].id, static_cast<int32_t>(i) + 3);
            // Index 3, for example, is id 6, due after 5 days or 432000 seconds.
            EXPECT_EQ(reminders[i].seconds, days[i] * kDay) << reminders[i].id;
            EXPECT_EQ(reminders[i].title, "app_title");
        }
        byLanguage.push_back(reminders);
    }
    const std::vector<Scheduled>& english = byLanguage[0];
    const std::vector<Scheduled>& korean = byLanguage[1];
    // Every language but Korean reads English.
    EXPECT_EQ(byLanguage[2][1], english[1]);
    EXPECT_EQ(byLanguage[2][11], english[11]);

    // Indexes start at 0 and ids at 3: index 1 is id 4 after two days, index 2 is id 5 after
    // three, index 4 is id 7 after seven, and index 11 is id 14 after a year.
    EXPECT_EQ(english[1].message,
              "Energy, Ammo, Health are all full. It's a great chance to level up.");
    EXPECT_EQ(korean[1].message,
              "에너지, 탄약, 체력이 모두 가득찼습니다. 레벨업을 할 수 있는 절호의 찬스입니다.");
    // The fifth-day reminder is the same in both languages; the seventh-day Korean text keeps
    // its two blanks.
    EXPECT_EQ(english[2].message, "Nuclear launch detected!!!");
    EXPECT_EQ(korean[2].message, "Nuclear launch detected!!!");
    EXPECT_EQ(korean[4].message,
              "장군님, 적군의 동태가 심상치 않습니다.  핵공습 경보를 발령합니다.");
    EXPECT_EQ(english[11].message,
              "Commander! The headquarter is under attack now! Come back now and order to "
              "launch Nuclear Missile!");
    for (size_t i = 0; i < 12; ++i) {
        // Index 2 has the same text in both languages. Index 0 can stay in the loop, since none of
        // its three English texts equals a Korean one, whichever is drawn.
        if (i == 2) continue;
        EXPECT_NE(english[i].message, korean[i].message) << i + 3;
    }
}

// Foretells the choice by drawing from the generator with the same seed that the call will then
// use. This holds as long as the choice of text is the first draw setLocalAlarmAll makes.
TEST_F(GameDataAlarmTest, FirstReminderTextFollowsTheRandomValueModThree) {
    const std::string english[] = {
        "All army have been completed to make preparations for war. Please give order to "
        "advance!",
        "Energy and Ammo are all full. It's time to level-up now!",
        "Take quick free jewelry Monument. In addition, you can now get to take.",
    };
    const std::string korean[] = {
        "전군 출정준비 완료되었습니다. 장군님 명령을 내려주십시오.",
        "에너지와 탄약이 모두 가득찼습니다. 레벨업 찬스입니다.",
        "모뉴먼트의 무료 보석을 빨리 가져가십시오. 지금 가져가야 또 받을 수 있습니다.",
    };
    // Full gauges are on and due, so the energy and stamina notifications come first.
    setUserInfo(
        R"({"is_noti_full":1,"energy":50,"max_energy":100,"energy_interval":300,"energy_time":60,)"
        R"("stamina":7,"max_stamina":10,"stamina_interval":600,"stamina_time":120})");
    std::set<uint32_t> picked;
    // Tries seeds until the three remainders have all turned up, and gives up after 40.
    for (uint32_t seed = 1; seed <= 40 && picked.size() < 3; ++seed) {
        engine::Random::instance().seed(seed);
        const uint32_t pick = engine::Random::instance().next() % 3;
        picked.insert(pick);
        for (Language language : {Language::English, Language::Korean}) {
            Application::instance().setLanguage(language);
            // Seeded again for each language, because the draw above and the previous round have
            // moved the generator on.
            engine::Random::instance().seed(seed);
            host->clearCalls();
            GameData::setLocalAlarmAll();
            const std::vector<Scheduled> calls = scheduled();
            // Two gauge notices and twelve reminders. The check is fatal because the lines below
            // index into the list.
            ASSERT_EQ(calls.size(), 14u);
            // Five energy steps away: 60 + 4 * 300 = 1260. Stamina lacks three points: 120 + 2 *
            // 600 = 1320.
            EXPECT_EQ(calls[0], (Scheduled{1, 1260, "app_title", "full_energy"}));
            EXPECT_EQ(calls[1], (Scheduled{2, 1320, "app_title", "full_stamina"}));
            EXPECT_EQ(calls[2].id, 3);
            EXPECT_EQ(calls[2].message, language == Language::Korean ? korean[pick] : english[pick])
                << "seed " << seed;
        }
    }
    // Fails if the seeds did not reach all three texts, which would leave one of them unchecked.
    EXPECT_EQ(picked.size(), 3u);
}

}  // namespace
