#include "engine/sdl/FramePacer.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>

namespace engine::sdl {

namespace {

double realSeconds() {
    static const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    return static_cast<double>(SDL_GetPerformanceCounter()) / frequency;
}

void sleepSeconds(double seconds) {
    if (seconds > 0.0) SDL_Delay(static_cast<Uint32>(std::lround(seconds * 1000.0)));
}

}  // namespace

FramePacer::FramePacer(double interval, Clock clock, Sleep sleep)
    : m_interval(interval > 0.0 ? interval : 1.0 / 60.0),
      m_clock(std::move(clock)),
      m_sleep(std::move(sleep)),
      m_last(m_clock()),
      m_due(m_last + m_interval) {}

FramePacer::FramePacer(double interval) : FramePacer(interval, realSeconds, sleepSeconds) {}

double FramePacer::nextFrame() {
    double now = m_clock();
    if (now < m_due) {
        m_sleep(m_due - now);
        now = m_clock();
    }
    // Deadlines advance by whole intervals, so short sleeps and long ones even out; one missed
    // by more than a frame is given up.
    m_due += m_interval;
    if (now > m_due) m_due = now + m_interval;
    const double step = std::clamp(now - m_last, 0.0, kLongestStep);
    m_last = now;
    return step;
}

}  // namespace engine::sdl
