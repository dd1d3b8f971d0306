#pragma once

#include <string>

#include "core/Json.h"

// The event clock. The server sends no clock times for an event, only signed offsets from the
// moment of its answer ("start_time": now minus the start, "end_time": now minus the end, both
// below 0 while the moment is to come) and battle-point counters; the screens advance them once
// a second in the stored records themselves. These are the rules every such tick shares.
class EventClock {
public:
    // What the status bar measures: the share of a battle day left.
    static constexpr int kBattleLength = 86400;
    // What a live view shows while its event is to come.
    static constexpr int kLongWaitDisplay = 86400;
    static constexpr int kArenaWaitDisplay = 10800;
    // A battle point comes back every this many seconds.
    static constexpr int kRegenerationSeconds = 600;
    static constexpr const char* kMaxText = "MAX";

    // What a live view's status strip shows.
    struct Face {
        int status = 0;  // an EventStatus
        float percentage = 100.0f;
        int seconds = 0;  // the battle time shown
    };

    // The face of an event from its offsets as an answer gives them: to come while start_time
    // is below 0, over once end_time is 0 or more, else running. A begun event's bar is the
    // share of the battle day left.
    static Face faceOf(int startTime, int endTime, int waitDisplay);
    // The seconds until a moment that an offset names (its negation, never wrapping).
    static int secondsLeft(int offset);
    static float barPercentage(int startTime);

    // One second of a live view on its event detail: start_time moves on, and end_time too once
    // the event has begun; the face follows from the values written. A member the detail lacks
    // reads -1 and is not written.
    struct Tick {
        Face face;
        bool statusKept = true;  // the event is still to come: the view keeps its status
        bool timedOut = false;   // the battle time has run out
        bool endTimeWritten = false;
    };
    static Tick tickDetail(rapidjson::Value* detail, int waitDisplay);

    // One second of a player's battle points: below the cap point_time runs down to 1, and the
    // tick that finds it below 2 adds a point and starts it again at 600; at the cap nothing is
    // written. Members the record lacks read -1 and are not written.
    struct Points {
        int points = -1;
        int max = -1;
        int pointSeconds = 0;            // point_time after the tick
        std::string pointTimeText;       // its time text, or "MAX" at the cap
        std::string pointsText() const;  // "%d/%d"
    };
    static Points regenerate(rapidjson::Value& record);
    // The same figures as a record holds them, with nothing written.
    static Points pointsOf(const rapidjson::Value& record);

    // "%02d:%02d:%02d" with the hours not wrapped at a day.
    static std::string battleTimeText(int seconds);
    // "%d:%02d" up to an hour, "%02d:%02d:%02d" up to a day, with days above: the entry
    // screens' countdowns and the time to the next battle point.
    static std::string timeText(int seconds);
};
