/*
 * Turns an event's stored offsets and battle-point counters into what the screens show, and moves
 * them on by a second per tick. faceOf and pointsOf only read, while tickDetail and regenerate
 * also write the new values back. The class holds no state of its own: the record carries the
 * count from one tick to the next, so ticking it twice in a second would run its clock at double
 * speed.
 */
#include "events/EventClock.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "core/GameData.h"
#include "core/TextFiller.h"
#include "core/VtCommonUtils.h"
#include "events/EventRecords.h"

namespace {

// Offsets are 32-bit in the records; one more second, or a negation, never wraps.
int clamped(int64_t value) {
    // The lowest int has no positive counterpart: negating -2147483648 gives 2147483648, which is
    // cut to 2147483647 here.
    return static_cast<int>(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(),
                                                std::numeric_limits<int32_t>::max()));
}

int plusOne(int value) {
    return clamped(static_cast<int64_t>(value) + 1);
}

int negated(int value) {
    return clamped(-static_cast<int64_t>(value));
}

}  // namespace

// With start_time 3600 and end_time -82800 the event runs: the bar stands at about 95.8 and 82800
// seconds are shown.
EventClock::Face EventClock::faceOf(int startTime, int endTime, int waitDisplay) {
    if (startTime < 0) return {kEventStatusWait, 100.0f, waitDisplay};
    if (endTime >= 0) return {kEventStatusEnd, barPercentage(startTime), 0};
    return {kEventStatusBattle, barPercentage(startTime), negated(endTime)};
}

int EventClock::secondsLeft(int offset) {
    return negated(offset);
}

float EventClock::barPercentage(int startTime) {
    // Worked in double, so a large offset times 100 cannot overflow an int. A start 21600 seconds
    // ago gives 100 - 25 = 75.
    return static_cast<float>(100.0 - static_cast<double>(startTime) * 100.0 / kBattleLength);
}

EventClock::Tick EventClock::tickDetail(rapidjson::Value* detail, int waitDisplay) {
    static const rapidjson::Value kNone;
    const rapidjson::Value& record = detail ? *detail : kNone;
    Tick tick;
    const int start = EventRecords::number(record, "start_time");
    if (detail) EventRecords::writeNumber(*detail, "start_time", plusOne(start));
    // Tests the value read before the write: a start of -1 is stored as 0 but still shows the
    // wait, and the next tick is the first to move end_time.
    if (start < 0) {
        tick.face = {kEventStatusWait, 100.0f, waitDisplay};
        return tick;
    }
    const int end = plusOne(EventRecords::number(record, "end_time"));
    tick.endTimeWritten = detail && EventRecords::writeNumber(*detail, "end_time", end);
    tick.statusKept = false;
    const float percentage = barPercentage(plusOne(start));
    // An end of exactly 0 keeps the battle status with 0 seconds, which sets timedOut; the
    // following tick writes 1 and gives the end status.
    tick.face = end > 0 ? Face{kEventStatusEnd, percentage, 0}
                        : Face{kEventStatusBattle, percentage, negated(end)};
    tick.timedOut = tick.face.seconds == 0;
    return tick;
}

std::string EventClock::Points::pointsText() const {
    return TextFiller::fill("%d/%d", {points, max});
}

EventClock::Points EventClock::pointsOf(const rapidjson::Value& record) {
    Points shown;
    shown.points = EventRecords::number(record, "battle_point");
    shown.max = EventRecords::number(record, "max_battle_point");
    shown.pointSeconds = EventRecords::number(record, "point_time");
    shown.pointTimeText = shown.points >= shown.max ? kMaxText : timeText(shown.pointSeconds);
    return shown;
}

EventClock::Points EventClock::regenerate(rapidjson::Value& record) {
    Points shown = pointsOf(record);
    if (shown.points >= shown.max) return shown;
    // From 600, 599 ticks bring point_time down to 1 and the 600th adds the point.
    if (shown.pointSeconds < 2) {
        shown.points = plusOne(shown.points);
        shown.pointSeconds = kRegenerationSeconds;
        EventRecords::writeNumber(record, "point_time", shown.pointSeconds);
        EventRecords::writeNumber(record, "battle_point", shown.points);
    } else {
        shown.pointSeconds -= 1;
        EventRecords::writeNumber(record, "point_time", shown.pointSeconds);
    }
    // Worked out again because this tick may have reached the cap: 4 of 5 becomes 5 of 5 and shows
    // MAX, though 600 was just stored.
    shown.pointTimeText = shown.points >= shown.max ? kMaxText : timeText(shown.pointSeconds);
    return shown;
}

std::string EventClock::battleTimeText(int seconds) {
    return VtCommonUtils::secToTimeString(seconds, 1);
}

std::string EventClock::timeText(int seconds) {
    return VtCommonUtils::secToTimeString(seconds);
}
