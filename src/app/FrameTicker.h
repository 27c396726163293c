#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

namespace VEXO::App {

// Ticks the frame clock from a ~16 ms timer with the real time since the last frame, capped at
// 0.1 s so a stall (a modal file dialog, a debugger) never jumps timed work far ahead.
class FrameTicker : public QObject {
public:
    static constexpr int IntervalMs = 16;
    static constexpr double MaxFrameSeconds = 0.1;

    explicit FrameTicker(QObject* parent = nullptr);
    void Start();

private:
    void Tick();

    QTimer timer_;
    QElapsedTimer elapsed_;
};

} // namespace VEXO::App
