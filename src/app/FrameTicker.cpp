/*
 * A precise repeating timer drives the main frame clock with measured time, so late timeouts still
 * advance it by real seconds.
 */
#include "app/FrameTicker.h"

#include "core/FrameClock.h"

#include <algorithm>

namespace VEXO::App {

FrameTicker::FrameTicker(QObject* parent) : QObject(parent)
{
    timer_.setInterval(IntervalMs);
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, [this] { Tick(); });
}

void FrameTicker::Start()
{
    elapsed_.start();
    timer_.start();
}

void FrameTicker::Tick()
{
    // restart() also begins the next measurement; 250 ms becomes 0.25, passed on as 0.1.
    const double seconds = static_cast<double>(elapsed_.restart()) / 1000.0;
    FrameClock::Main().Tick(std::min(seconds, MaxFrameSeconds));
}

} // namespace VEXO::App
