#pragma once

#include "core/FrameClock.h"

#include <QTemporaryDir>
#include <QtGlobal>

#include <gtest/gtest.h>

namespace VEXO::Testing {

// Gives a test its own empty data folder (VEXO_DATA_DIR) and a clean frame clock.
class DataDirTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        previous_ = qgetenv("VEXO_DATA_DIR");
        qputenv("VEXO_DATA_DIR", dir_.path().toLocal8Bit());
        FrameClock::Main().Reset();
    }
    void TearDown() override
    {
        FrameClock::Main().Reset();
        qputenv("VEXO_DATA_DIR", previous_);
    }
    QString DataPath() const { return dir_.path(); }
    // Steps the clock by hand: `frames` ticks of 1/64 s.
    static void Step(int frames = 1, double dt = 1.0 / 64.0)
    {
        for (int i = 0; i < frames; ++i)
            FrameClock::Main().Tick(dt);
    }

private:
    QTemporaryDir dir_;
    QByteArray previous_;
};

} // namespace VEXO::Testing
