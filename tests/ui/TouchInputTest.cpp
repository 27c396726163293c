#include "core/FrameClock.h"
#include "support/TempDataDir.h"
#include "ui/TouchInput.h"

#include <QMouseEvent>
#include <QPointingDevice>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace VEXO::Testing {
namespace {

using Phase = TouchInput::TouchPhase;

class TouchInputTest : public DataDirTest {
protected:
    // The phase of the first touch in each of the next `frames` frames ('-' for no touch).
    std::string Phases(int frames)
    {
        std::string out;
        for (int i = 0; i < frames; ++i) {
            Step();
            const TouchInput::Touch* t = input.GetTouch(0);
            out += !t ? '-' : t->phase == Phase::Began ? 'B' : t->phase == Phase::Moved ? 'M'
                        : t->phase == Phase::Stationary ? 'S' : t->phase == Phase::Ended ? 'E' : 'C';
        }
        return out;
    }
    TouchInput input;
};

// Each frame sees one snapshot of the touches, whatever happened between two frames.
TEST_F(TouchInputTest, PhasesFollowOneAnotherFrameByFrame)
{
    struct Case {
        const char* name;
        std::function<void(TouchInput&)> between; // what happens before the first frame
        std::function<void(TouchInput&)> later;    // after the second frame
        const char* phases;
    };
    const Case cases[] = {
        {"a press held", [](TouchInput& t) { t.Press(0, {10, 10}); }, {}, "BSSS"},
        {"a click between two frames is a tap: began, then ended",
         [](TouchInput& t) {
             t.Press(0, {10, 10});
             t.Release(0, {10, 10});
         },
         {}, "BE--"},
        {"a move shows once",
         [](TouchInput& t) { t.Press(0, {10, 10}); },
         [](TouchInput& t) { t.Move(0, {40, 10}); }, "BSMS"},
        {"a cancel ends it",
         [](TouchInput& t) { t.Press(0, {10, 10}); },
         [](TouchInput& t) { t.Cancel(0); }, "BSC-"},
        {"a release without a press is nothing", [](TouchInput& t) { t.Release(0, {1, 1}); }, {}, "----"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string out;
        if (c.between)
            c.between(input);
        out += Phases(2);
        if (c.later)
            c.later(input);
        out += Phases(2);
        EXPECT_EQ(out, c.phases);
        // Nothing is left for the next case.
        input.Cancel(0);
        Phases(2);
    }
}

TEST_F(TouchInputTest, TouchesKeepTheirStartAndTheFirstOneIsTheOldest)
{
    Step(3);
    const double t0 = FrameClock::Main().Time();
    input.Press(3, {100, 50});
    Step();
    input.Press(4, {200, 60});
    input.Move(3, {130, 90});
    Step();
    ASSERT_EQ(input.TouchCount(), 2);
    const TouchInput::Touch* first = input.GetTouch(0);
    EXPECT_EQ(first->fingerId, 3);
    EXPECT_EQ(first->phase, Phase::Moved);
    EXPECT_EQ(first->position, QPointF(130, 90));
    EXPECT_EQ(first->startPosition, QPointF(100, 50));
    EXPECT_DOUBLE_EQ(first->startTime, t0);
    EXPECT_EQ(input.GetTouch(1)->phase, Phase::Began);
    EXPECT_EQ(input.GetTouch(2), nullptr);
}

// The mouse is touch 0, at positions of the widget's top-level widget; a press a widget hides
// under a parent's offset lands where the window has it.
TEST_F(TouchInputTest, TheLeftMouseButtonIsTouchZeroInWindowPositions)
{
    QWidget window;
    window.resize(400, 300);
    auto* child = new QWidget(&window);
    child->setGeometry(50, 40, 200, 100);
    window.show();
    input.Watch(child);

    QTest::mousePress(child, Qt::RightButton, {}, QPoint(10, 10));
    QTest::mouseRelease(child, Qt::RightButton, {}, QPoint(10, 10));
    EXPECT_EQ(Phases(1), "-") << "other buttons are no touch";

    QTest::mousePress(child, Qt::LeftButton, {}, QPoint(10, 20));
    Step();
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.GetTouch(0)->fingerId, TouchInput::MouseFinger);
    EXPECT_EQ(input.GetTouch(0)->position, QPointF(60, 60));
    QTest::mouseMove(child, QPoint(30, 20));
    Step();
    EXPECT_EQ(input.GetTouch(0)->phase, Phase::Moved);
    EXPECT_EQ(input.GetTouch(0)->position, QPointF(80, 60));
    QTest::mouseRelease(child, Qt::LeftButton, {}, QPoint(30, 20));
    EXPECT_EQ(Phases(2), "E-");

    input.Unwatch(child);
    QTest::mouseClick(child, Qt::LeftButton, {}, QPoint(10, 20));
    EXPECT_EQ(Phases(1), "-") << "a widget no longer watched feeds nothing";
}

// Counts the presses and releases a widget gets.
class PressCounter : public QWidget {
public:
    using QWidget::QWidget;
    int presses = 0;
    int releases = 0;

protected:
    void mousePressEvent(QMouseEvent*) override { ++presses; }
    void mouseReleaseEvent(QMouseEvent*) override { ++releases; }
};

// A widget that does not take touches gets them as mouse events, made up by Qt: the touch
// is then the mouse's finger, with its whole life, and never stays down.
TEST_F(TouchInputTest, ATouchTheWidgetDoesNotTakeComesAsTheMouseFinger)
{
    PressCounter widget;
    widget.resize(300, 200);
    widget.show();
    input.Watch(&widget);
    QPointingDevice* screen = QTest::createTouchDevice();
    auto touch = QTest::touchEvent(&widget, screen);
    touch.press(0, QPoint(10, 10)).commit();
    std::string phases = Phases(1);
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.GetTouch(0)->fingerId, TouchInput::MouseFinger);
    touch.move(0, QPoint(40, 10)).commit();
    phases += Phases(1);
    EXPECT_EQ(input.GetTouch(0)->position, QPointF(40, 10));
    touch.release(0, QPoint(40, 10)).commit();
    phases += Phases(2);
    EXPECT_EQ(phases, "BME-");
    EXPECT_EQ(widget.presses, 1) << "the widget still gets its press";
    EXPECT_EQ(widget.releases, 1);
}

} // namespace
} // namespace VEXO::Testing
