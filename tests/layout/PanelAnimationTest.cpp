#include "layout/EditorFixture.h"
#include "layout/editor/PanelAnimation.h"

#include <QGraphicsRectItem>

#include <gtest/gtest.h>

namespace VEXO::Testing {
namespace {

using Editor::Disposition::PanelAnimation;
using Pose = PanelAnimation::Pose;

PanelAnimation ThreeCases()
{
    return PanelAnimation(Pose{1, {}}, {Pose{2, {10, 0}}, Pose{3, {0, 30}}, Pose{4, {-40, 0}}});
}

// The first case is framed at once and only fades in (0.5 s); each later case glides over 1 s
// from the one before; every case is held 4 s; after the last the page is back at its origin
// and the progress is (n-1)/n.
TEST(PanelAnimationTest, Timeline)
{
    const PanelAnimation a = ThreeCases();
    EXPECT_DOUBLE_EQ(a.Length(), 15.0);
    struct Case {
        double t;
        double scale;
        std::vector<float> opacity;
        float progress;
        int current;
    };
    const Case cases[] = {
        {0.0, 2, {0, 0, 0}, 0, 0},
        {0.25, 2, {0.5f, 0, 0}, 0, 0},
        {0.5, 2, {1, 0, 0}, 0, 0},
        {1.0, 2, {1, 0, 0}, 0, 0},
        {4.99, 2, {1, 0, 0}, 0, 0},
        {5.0, 2, {1, 0, 0}, 0, 1},
        {5.5, 2.5, {1, 1, 0}, 0, 1},
        {6.0, 3, {1, 1, 0}, 1.f / 3, 1},
        {10.5, 3.5, {1, 1, 1}, 1.f / 3, 2},
        {11.0, 4, {1, 1, 1}, 2.f / 3, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.t);
        const PanelAnimation::Frame f = a.At(c.t);
        EXPECT_FALSE(f.done);
        EXPECT_NEAR(f.pose.scale, c.scale, 1e-6);
        ASSERT_EQ(f.opacity.size(), 3u);
        for (std::size_t i = 0; i < 3; ++i)
            EXPECT_NEAR(f.opacity[i], c.opacity[i], 1e-6) << i;
        EXPECT_FLOAT_EQ(f.progress, c.progress);
        EXPECT_EQ(f.current, c.current);
    }
    // Half way through a glide, the position is half way too (smooth step at 0.5).
    EXPECT_NEAR(a.At(5.5).pose.position.x(), 5, 1e-9);
    EXPECT_NEAR(a.At(5.5).pose.position.y(), 15, 1e-9);
    const PanelAnimation::Frame end = a.At(15.0);
    EXPECT_TRUE(end.done);
    EXPECT_EQ(end.pose, a.Origin());
    EXPECT_FLOAT_EQ(end.progress, 2.f / 3);
    EXPECT_TRUE(PanelAnimation(Pose{}, {}).At(0).done);
}

// A case framed on its own fills the page: the narrower fit wins and its centre goes to the origin.
TEST(PanelAnimationTest, FramingFillsThePage)
{
    const Pose p = PanelAnimation::FrameCase(QSizeF(600, 800), QSizeF(300, 100), QPointF(50, 20), 0.5);
    EXPECT_DOUBLE_EQ(p.scale, 1.0); // min(600/300, 800/100) * 0.5
    EXPECT_EQ(p.position, QPointF(-50, -20));
}

class PanelAnimationPlayTest : public EditorTest {};

// Played on the frame clock: started, then every case shown in reading order, ended once the
// last hold is over, and the page back where it stood; progress reaches (n-1)/n. A page whose
// reading order names a case without a view plays nothing and hides the overlay.
TEST_F(PanelAnimationPlayTest, PlaysOnTheFrameClock)
{
    auto page = MakePage(Format::WAFFLE, [](CaseNode* a) { a->SplitH(3); });
    editor->SelectPage(page);
    auto* r = editor->Renderer();
    std::vector<float> progress;
    r->loadingProgress = [&](float p) { progress.push_back(p); };
    int started = 0, ended = 0;
    const QPointF origin = r->PageItem()->pos();
    Task play = r->Animate([&] { ++started; }, [&] { ++ended; });
    EXPECT_EQ(started, 0) << "waits for the end of the frame";
    Step();
    EXPECT_EQ(started, 1);
    Step(32); // half a second: the first case is in, alone
    auto order = r->GetGraph()->GetOrderedCase();
    EXPECT_NEAR(r->FindCase(order[0])->opacity(), 1.0, 1e-6);
    EXPECT_NEAR(r->FindCase(order[1])->opacity(), 0.0, 1e-6);
    EXPECT_GT(r->CaseZoom(), 1.f);
    Step(64 * 15);
    EXPECT_FALSE(play.Running());
    EXPECT_EQ(ended, 1);
    EXPECT_FLOAT_EQ(r->CaseZoom(), 1.f);
    EXPECT_EQ(r->PageItem()->pos(), origin);
    for (WCase* c : r->Cases())
        EXPECT_NEAR(c->opacity(), 1.0, 1e-6);
    ASSERT_FALSE(progress.empty());
    EXPECT_FLOAT_EQ(progress.back(), 2.f / 3);

    // A frame record naming no leaf leaves the order without a view.
    LogCapture log;
    std::vector<bool> overlay;
    r->loadingOverlay = [&](bool b) { overlay.push_back(b); };
    r->RemoveCase(r->FindCase(order[1]));
    started = ended = 0;
    Task broken = r->Animate([&] { ++started; }, [&] { ++ended; });
    Step(2);
    EXPECT_FALSE(broken.Running());
    EXPECT_EQ(started + ended, 0);
    EXPECT_EQ(overlay, std::vector<bool>{false});
    EXPECT_TRUE(log.Contains(QStringLiteral("There is a mismatch between ordered id lists and frame lists !")));
}

} // namespace
} // namespace VEXO::Testing
