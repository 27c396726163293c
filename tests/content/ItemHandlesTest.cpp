#include "content/HandleMath.h"
#include "content/ItemOutline.h"
#include "content/ItemOutlineManager.h"
#include "content/MoveHandle.h"
#include "content/ResizeHandle.h"
#include "content/RotateHandle.h"
#include "content/TextFixture.h"
#include "core/ActionStack.h"
#include "core/FrameClock.h"
#include "layout/editor/EditorView.h"
#include "layout/editor/PageRenderer.h"
#include "support/Screenshot.h"
#include "ui/TouchInput.h"

#include <QGraphicsRectItem>
#include <QLineF>

#include <gtest/gtest.h>

#include <cmath>

namespace VEXO::Testing {
namespace {

using Editor::Disposition::EditorView;
using Utilities::HandleMath;
using Utilities::ItemOutline;
using Utilities::ItemOutlineManager;
using Utilities::ResizeHandle;

// One panel holding a picture, selected, with the editor on screen and the touch service fed
// by hand at canvas positions (the view is its own window here, so canvas = view pixels).
class ItemHandlesTest : public TextTest {
protected:
    void SetUp() override
    {
        TextTest::SetUp();
        outlines = std::make_unique<ItemOutlineManager>();
        touches = std::make_unique<TouchInput>();
        view = std::make_unique<EditorView>();
        view->resize(900, 1100);
        editor->SetView(view.get());
        const QUuid id = AddPicture({160, 80});
        OpenRow(1, [&](auto& frames) {
            frames[0]->assets->push_back(Placed(id, {}, 0, "picture", {1, 1, 1}, 0, {160, 80}));
        });
        view->show();
        Pic()->Select(true);
        Frame();
    }
    void TearDown() override
    {
        Utilities::ResizeHandle::keepRatio = nullptr;
        editor->Renderer()->PageItem()->setScale(1);
        view.reset();
        touches.reset();
        outlines.reset();
        TextTest::TearDown();
    }
    AssetItem* Pic() const { return Picture(0, 0); }
    ItemOutline* Outline() const { return outlines->Outline(); }

    static void Frame() { FrameClock::Main().Tick(1.0 / 64.0); }
    QPointF Canvas(QPointF scene) const
    {
        return view->viewport()->mapTo(view->window(), view->viewportTransform().map(scene));
    }
    // Press at a scene point, move to each of `path`, release at the last; a frame each.
    void Drag(QPointF from, const std::vector<QPointF>& path, bool release = true)
    {
        touches->Press(0, Canvas(from));
        Frame();
        for (QPointF p : path) {
            touches->Move(0, Canvas(p));
            Frame();
        }
        if (release) {
            touches->Release(0, Canvas(path.empty() ? from : path.back()));
            Frame();
            Frame();
        }
    }
    void Place(float editorZoom, float caseZoom, float angle)
    {
        editor->UpdateZoomStatus(editorZoom);
        editor->Renderer()->PageItem()->setScale(caseZoom);
        Pic()->SetLocalRotation(QQuaternion::fromAxisAndAngle(0, 0, 1, angle));
        Pic()->SetLocalPosition({});
        Pic()->ApplySize({160, 80});
        Frame();
        view->centerOn(Outline()->GetItemPosition());
        Frame();
    }
    // The item's scene corner at signs (sx, sy) of its own axes (y down, as the outline's).
    QPointF Corner(int sx, int sy) const
    {
        const QSizeF s = Outline()->GetItemSize();
        return HandleMath::FromLocal(Outline()->GetItemPosition(), QPointF(sx * s.width() / 2, sy * s.height() / 2),
                                     Outline()->GetItemRotation());
    }
    static double Dist(QPointF a, QPointF b) { return QLineF(a, b).length(); }
    // An angle brought into -180..180.
    static double Turn(double a) { return std::remainder(a, 360.0); }

    std::unique_ptr<ItemOutlineManager> outlines;
    std::unique_ptr<TouchInput> touches;
    std::unique_ptr<EditorView> view;
};

struct Zooms {
    float editor;
    float page;
};
const Zooms kZooms[] = {{0.5f, 1}, {1, 1}, {2, 1}, {1, 2}, {2, 2}};
const float kAngles[] = {0, 45, 90};

// Each handle at each editor zoom, case zoom and turn: a corner follows the pointer with the
// opposite corner in place, a side grows about the centre, the rotate handle points at the
// pointer, the move keeps the grab offset; each drag is one undo step.
TEST_F(ItemHandlesTest, EveryHandleTracksThePointerAtEveryZoomAndTurn)
{
    const int corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    for (const Zooms& z : kZooms)
        for (float angle : kAngles) {
            const QString where = QStringLiteral("editor %1, case %2, turn %3").arg(z.editor).arg(z.page).arg(angle);
            SCOPED_TRACE(where.toStdString());
            for (int i = 0; i < 4; ++i) {
                Place(z.editor, z.page, angle);
                ResizeHandle* h = Outline()->Resizers()[std::size_t(i)];
                const QPointF start = h->mapToScene(QPointF());
                ASSERT_LT(Dist(start, Corner(corners[i][0], corners[i][1])), 0.5) << "handle " << i << " sits on its corner";
                const QPointF anchor = Corner(-corners[i][0], -corners[i][1]);
                const QPointF target = start + QPointF(23, -17) / z.editor;
                const int slot = ring->Current();
                Drag(start, {start + QPointF(5, 5), target});
                EXPECT_LT(Dist(Corner(corners[i][0], corners[i][1]), target), 1.0) << "corner " << i;
                EXPECT_LT(Dist(Corner(-corners[i][0], -corners[i][1]), anchor), 1.0) << "anchor of corner " << i;
                EXPECT_EQ(ring->Current(), (slot + 1) % ring->MaxAction()) << "one undo step";
            }
            for (int i = 4; i < 6; ++i) {
                Place(z.editor, z.page, angle);
                const QPointF centre = Outline()->GetItemPosition();
                const QSizeF size = Outline()->GetItemSize();
                const QPointF start = Outline()->Resizers()[std::size_t(i)]->mapToScene(QPointF());
                const qreal up = 20;
                Drag(start, {start - QPointF(0, up)});
                EXPECT_LT(Dist(Outline()->GetItemPosition(), centre), 1.0);
                EXPECT_NEAR(Outline()->GetItemSize().height(), size.height() * (1 + up / (size.height() / 2)), 1.0);
                EXPECT_NEAR(Outline()->GetItemSize().width(), size.width() * (1 + up / (size.height() / 2)), 1.0);
            }
            {
                Place(z.editor, z.page, angle);
                const QPointF centre = Outline()->GetItemPosition();
                const QPointF start = Outline()->Rotator()->mapToScene(QPointF());
                // A quarter turn further round, counter-clockwise on screen, at another distance.
                const QPointF d = start - centre;
                const QPointF target = centre + QPointF(d.y(), -d.x()) * 1.5;
                Drag(start, {target});
                EXPECT_NEAR(Turn(Outline()->GetItemRotation() - (angle + 90)), 0, 0.1);
                const QPointF handle = Outline()->Rotator()->mapToScene(QPointF());
                EXPECT_NEAR(HandleMath::SignedAngle(handle - centre, target - centre), 0, 0.1) << "points at the pointer";
            }
            {
                Place(z.editor, z.page, angle);
                const QPointF centre = Outline()->GetItemPosition();
                const QPointF grab = centre + QPointF(10, 4);
                const QPointF by = QPointF(37, 21) / z.editor;
                Drag(grab, {grab + by / 2, grab + by});
                EXPECT_LT(Dist(Outline()->GetItemPosition(), centre + by), 1.0);
            }
        }
}

// The limits and the ways out of a drag: Shift keeps the ratio, a side never goes below 0.001,
// Escape and a lost pointer put the item back with no undo step, a press that slid in from
// outside the outline moves nothing, a drag that changes nothing pushes nothing.
TEST_F(ItemHandlesTest, LimitsAndCancelledDrags)
{
    Place(1, 1, 0);
    Utilities::ResizeHandle::keepRatio = [] { return true; };
    QPointF start = Outline()->Resizers()[2]->mapToScene(QPointF());
    Drag(start, {start + QPointF(40, -5)});
    EXPECT_NEAR(Outline()->GetItemSize().width() / Outline()->GetItemSize().height(), 2.0, 1e-3) << "Shift keeps 160 x 80";
    EXPECT_GT(Outline()->GetItemSize().width(), 160);
    Utilities::ResizeHandle::keepRatio = [] { return false; };

    Place(1, 1, 0);
    start = Outline()->Resizers()[4]->mapToScene(QPointF());
    Drag(start, {start + QPointF(0, 200)});
    EXPECT_NEAR(Pic()->RectSize().height(), 80 * 0.001, 1e-4) << "a side drag down stops at 0.001";

    struct Out {
        const char* name;
        std::function<void(TouchInput&, InputManager&)> end;
    };
    const Out outs[] = {
        {"Escape", [](TouchInput&, InputManager& in) { in.CallAction(InputManager::InputAction::Abort); }},
        {"lost pointer", [](TouchInput& t, InputManager&) { t.Cancel(0); }},
    };
    for (const Out& o : outs) {
        SCOPED_TRACE(o.name);
        Place(1, 1, 0);
        const int slot = ring->Current();
        for (Utilities::OutlineHandle* h : std::vector<Utilities::OutlineHandle*>{
                 Outline()->Resizers()[0], Outline()->Rotator(), Outline()->Mover()}) {
            const QPointF at = h == Outline()->Mover() ? Outline()->GetItemPosition() : h->mapToScene(QPointF());
            Drag(at, {at + QPointF(-30, -40)}, false);
            EXPECT_TRUE(h->IsDragging());
            o.end(*touches, *input);
            Frame();
            touches->Release(0, Canvas(at));
            Frame();
            Frame();
            EXPECT_FALSE(h->IsDragging());
            EXPECT_EQ(Pic()->RectSize(), QSizeF(160, 80));
            EXPECT_NEAR(Pic()->RotationDegrees(), 0, 1e-3);
            EXPECT_EQ(Pic()->LocalPosition(), QVector3D());
        }
        EXPECT_EQ(ring->Current(), slot);
    }

    // A press beside the outline that slides onto the item moves nothing.
    Place(1, 1, 0);
    const int slot = ring->Current();
    const QPointF outside = Outline()->GetItemPosition() + QPointF(0, 150);
    touches->Press(0, Canvas(outside));
    Frame();
    for (QPointF p : {Outline()->GetItemPosition(), Outline()->GetItemPosition() + QPointF(30, 0)}) {
        touches->Move(0, Canvas(p));
        Frame();
    }
    touches->Release(0, Canvas(Outline()->GetItemPosition()));
    Frame();
    EXPECT_EQ(Pic()->LocalPosition(), QVector3D());
    // A press on the item released where it began changes nothing and pushes nothing.
    Drag(Outline()->GetItemPosition(), {});
    EXPECT_EQ(ring->Current(), slot);
}

TEST_F(ItemHandlesTest, TwoFingersMoveScaleAndTurn_LiftingOneContinuesWithoutAJump)
{
    for (float page : {1.0f, 2.0f}) {
        SCOPED_TRACE(page);
        Place(1, page, 0);
        const QPointF c = Outline()->GetItemPosition();
        const QSizeF rect = Pic()->RectSize();
        touches->Press(0, Canvas(c - QPointF(20, 0)));
        Frame();
        touches->Press(1, Canvas(c + QPointF(20, 0)));
        Frame();
        // Twice as far apart, turned a quarter counter-clockwise on screen.
        touches->Move(0, Canvas(c + QPointF(0, 40)));
        touches->Move(1, Canvas(c - QPointF(0, 40)));
        Frame();
        EXPECT_NEAR(Pic()->RectSize().width(), rect.width() * 2, 0.5) << "the rectangle doubles at any case zoom";
        EXPECT_NEAR(Turn(Outline()->GetItemRotation() - 90), 0, 0.1);
        touches->Release(1, Canvas(c - QPointF(0, 40)));
        Frame();
        const QPointF before = Outline()->GetItemPosition();
        touches->Move(0, Canvas(c + QPointF(10, 40)));
        Frame();
        EXPECT_LT(Dist(Outline()->GetItemPosition(), before + QPointF(10, 0)), 1.0) << "no jump after lifting a finger";
        touches->Release(0, Canvas(c + QPointF(10, 40)));
        Frame();
        Frame();
    }
}

TEST_F(ItemHandlesTest, ScreenshotOfTheHandles)
{
    Place(1, 1, 30);
    Frame();
    KeepScreenshot(view->grab().toImage(), QStringLiteral("vexo-item-handles.png"));
}

} // namespace
} // namespace VEXO::Testing
