#pragma once

#include <functional>

namespace engine::sdl {

// Paces a frame loop at a fixed interval in real time and says how much time each frame
// covers, so the game moves at the same speed whatever the machine manages: a slow frame gives
// a longer step instead of a slower game. After a stall (a debugger, a dragged window) the step
// is capped at kLongestStep and the schedule starts afresh rather than racing to catch up.
class FramePacer {
public:
    static constexpr double kLongestStep = 0.25;

    // Seconds on a monotonic clock; and a way to sleep for seconds.
    using Clock = std::function<double()>;
    using Sleep = std::function<void(double)>;

    FramePacer(double interval, Clock clock, Sleep sleep);
    // The real clock and SDL's sleep.
    explicit FramePacer(double interval);

    // Waits until the next frame is due and returns the seconds since the previous frame.
    double nextFrame();
    double interval() const { return m_interval; }

private:
    double m_interval;
    Clock m_clock;
    Sleep m_sleep;
    double m_last;
    double m_due;
};

}  // namespace engine::sdl
