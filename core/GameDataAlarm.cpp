#include "core/GameData.h"

#include "core/VtLangHandler.h"
#include "core/VtLibHandler.h"
#include "engine/Log.h"
#include "engine/Random.h"

#include <array>
#include <string_view>

namespace {

// A full gauge: where its figures live in g_user_info and what one regeneration step gives.
struct Gauge {
    std::string_view name;
    int32_t id;
    int64_t step;
    const char* current;
    const char* maximum;
    const char* interval;
    const char* time;
};

// Energy comes back 10 at a step, stamina 1.
constexpr std::array<Gauge, 2> kGauges = {{
    {"energy", 1, 10, "energy", "max_energy", "energy_interval", "energy_time"},
    {"stamina", 2, 1, "stamina", "max_stamina", "stamina_interval", "stamina_time"},
}};

constexpr const char* kFullMessagePrefix = "full_";
constexpr const char* kNotifyFullKey = "is_noti_full";
constexpr int32_t kKoreanLanguage = 7;
constexpr int64_t kSecondsPerDay = 86400;

struct ReminderText {
    const char* korean;
    const char* english;
};

// The first reminder says one of three things, picked at random at each scheduling.
constexpr std::array<ReminderText, 3> kFirstReminderTexts = {{
    {"전군 출정준비 완료되었습니다. 장군님 명령을 내려주십시오.",
     "All army have been completed to make preparations for war. Please give order to advance!"},
    {"에너지와 탄약이 모두 가득찼습니다. 레벨업 찬스입니다.",
     "Energy and Ammo are all full. It's time to level-up now!"},
    {"모뉴먼트의 무료 보석을 빨리 가져가십시오. 지금 가져가야 또 받을 수 있습니다.",
     "Take quick free jewelry Monument. In addition, you can now get to take."},
}};

// The reminders that call an absent player back, from one day to one year ahead. The first has
// no text of its own: it says one of kFirstReminderTexts.
struct Reminder {
    int32_t id;
    int64_t days;
    ReminderText text;
};

constexpr std::array<Reminder, 12> kReminders = {{
    {3, 1, {nullptr, nullptr}},
    {4,
     2,
     {"에너지, 탄약, 체력이 모두 가득찼습니다. 레벨업을 할 수 있는 절호의 찬스입니다.",
      "Energy, Ammo, Health are all full. It's a great chance to level up."}},
    {5, 3, {"Nuclear launch detected!!!", "Nuclear launch detected!!!"}},
    {6,
     5,
     {"모뉴먼트의 무료 보석과 무료 우라늄을 그냥 버려두실 건가요?",
      "Are you leaving Free Gems and Free Uranium on Monuments?"}},
    {7,
     7,
     {"장군님, 적군의 동태가 심상치 않습니다.  핵공습 경보를 발령합니다.",
      "Sir, the enemy's movement is unusual. Nuclear-raid alarm was issued!"}},
    {8,
     10,
     {"보스배틀이 곧 시작됩니다. 이번 기회를 놓치지 마세요.",
      "Boss Battle will begin soon. Do not miss this opportunity."}},
    {9,
     15,
     {"엔지니어가 건설을 완료했습니다. 지금 확인하시고, 다른 모뉴먼트 건설도 시작하십시오.",
      "Engineers has completed the construction. Please check it now and start building new "
      "Monument."}},
    {10,
     30,
     {"장군님!! 적군의 핵공격으로 타격이 심각합니다. 빨리 돌아와 주십시오!",
      "Commander! The enemy's nuclear attack dealt a severe blow on the headquarter. We're "
      "waiting for your order!"}},
    {11,
     60,
     {"지금 본진이 핵공격 위기에 있습니다. 지금 빨리 돌아와 주십시오!",
      "Sir! Nuclear attack on the headquarter has began the countdown. Please come back now!"}},
    {12,
     90,
     {"장군님! 지금 본진이 핵공격 위기에 있습니다. 빨리 돌아와 주세요.",
      "Commander! We have information about the enemy's Nuclear Raid. Please come back soon."}},
    {13,
     180,
     {"대장님! 지금 본진이 핵공격 위기에 있습니다. 어서 돌아와 주세요.",
      "Sir! The enemy announced Nuclear Strike! We're waiting for your order!"}},
    {14,
     365,
     {"원수님! 지금 본진이 핵공격 위기에 있습니다. 부디 돌아와 주세요.",
      "Commander! The headquarter is under attack now! Come back now and order to launch Nuclear "
      "Missile!"}},
}};

const Gauge* gaugeNamed(std::string_view name) {
    for (const Gauge& gauge : kGauges) {
        if (gauge.name == name) return &gauge;
    }
    return nullptr;
}

// The player's choice for the full-gauge notifications: a number above 0, or a text whose
// leading digits make one. Missing, 0, booleans and anything else mean off.
bool notifiesFullGauges(const rapidjson::Value& userInfo) {
    return getInt(GameData::getSubDictionary_json(userInfo, kNotifyFullKey)) > 0;
}

// A gauge figure the notification can rely on: present and not negative (getInt gives -1 for
// a missing member and any value that is not an integer).
bool readFigure(const rapidjson::Value& userInfo, const char* key, int64_t& figure) {
    figure = getInt(GameData::getSubDictionary_json(userInfo, key));
    return figure >= 0;
}

// Seconds until the gauge is full: the running clock brings the next step, each further
// missing step takes one whole interval.
int64_t secondsUntilFull(const Gauge& gauge, int64_t current, int64_t maximum, int64_t interval,
                         int64_t time) {
    const int64_t missingSteps = (maximum - current + gauge.step - 1) / gauge.step;
    return time + interval * (missingSteps - 1);
}

}  // namespace

void GameData::setLocalAlarm(const std::string& name) {
    const Gauge* gauge = gaugeNamed(name);
    if (gauge == nullptr) return;

    const rapidjson::Value& userInfo = getInstance()->userInfo();
    if (!notifiesFullGauges(userInfo)) return;

    int64_t current = 0;
    int64_t maximum = 0;
    int64_t interval = 0;
    int64_t time = 0;
    if (!readFigure(userInfo, gauge->current, current) ||
        !readFigure(userInfo, gauge->maximum, maximum) ||
        !readFigure(userInfo, gauge->interval, interval) ||
        !readFigure(userInfo, gauge->time, time)) {
        return;
    }
    if (current >= maximum) return;

    VtLibHandler::setLocalAlarm(VtLangHandler::valueForKey(kFullMessagePrefix + name),
                                secondsUntilFull(*gauge, current, maximum, interval, time),
                                gauge->id);
}

void GameData::setLocalAlarmAll() {
    engine::Log::print("setLocalAlarmAll");
    for (const Gauge& gauge : kGauges) setLocalAlarm(std::string(gauge.name));

    const bool korean = VtLibHandler::getDeviceLanguage() == kKoreanLanguage;
    const uint32_t pick = engine::Random::instance().next() % kFirstReminderTexts.size();
    for (const Reminder& reminder : kReminders) {
        const ReminderText& text = reminder.text.korean ? reminder.text : kFirstReminderTexts[pick];
        VtLibHandler::setLocalAlarm(korean ? text.korean : text.english,
                                    reminder.days * kSecondsPerDay, reminder.id);
    }
}
