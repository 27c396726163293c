#include "content/ItemOutline.h"
#include "content/ItemOutlineManager.h"
#include "content/MoveHandle.h"
#include "content/TextFixture.h"
#include "layout/editor/EditorView.h"
#include "layout/editor/PageRenderer.h"
#include "support/Screenshot.h"

#include <QGraphicsRectItem>

#include <gtest/gtest.h>

#include <cmath>

namespace VEXO::Testing {
namespace {

using Editor::Disposition::EditorView;
using Utilities::ItemOutline;
using Utilities::ItemOutlineManager;

// One panel holding a picture and a text, with the outline manager and the editor on screen.
class ItemOutlineTest : public TextTest {
protected:
    void SetUp() override
    {
        TextTest::SetUp();
        outlines = std::make_unique<ItemOutlineManager>();
        view = std::make_unique<EditorView>();
        view->resize(800, 1000);
        editor->SetView(view.get());
        const QUuid id = AddPicture({160, 80});
        OpenRow(1, [&](auto& frames) {
            frames[0]->assets->push_back(Placed(id, {}, 0, "picture", {1, 1, 1}, 0, {160, 80}));
            frames[0]->texts->push_back(Words(QStringLiteral("Bonjour"), 1, QStringLiteral("text")));
        });
        view->show();
    }
    void TearDown() override
    {
        view.reset();
        outlines.reset();
        TextTest::TearDown();
    }
    AssetItem* Pic() const { return Picture(0, 0); }
    ItemOutline* Outline() const { return outlines->Outline(); }

    std::unique_ptr<ItemOutlineManager> outlines;
    std::unique_ptr<EditorView> view;
};

TEST_F(ItemOutlineTest, SelectingToggles_DeselectingOnlyEverHides)
{
    EXPECT_EQ(Outline(), nullptr) << "no outline before the first selection";
    Pic()->Select(false);
    EXPECT_EQ(Outline(), nullptr) << "deselecting makes none";
    Pic()->Select(true);
    ASSERT_NE(Outline(), nullptr);
    EXPECT_TRUE(Outline()->IsShown());
    EXPECT_EQ(Outline()->GetSelectedItem(), static_cast<ItemWrapper*>(Pic()));
    EXPECT_EQ(Outline()->OverView(), Pic()) << "a picture shows its copy inside";
    Pic()->Select(true);
    EXPECT_FALSE(Outline()->IsShown()) << "selecting the framed item again hides the outline";

    Pic()->Select(true);
    TextOf(0, 0)->Select(false);
    EXPECT_TRUE(Outline()->IsShown()) << "deselecting another item leaves it";
    Pic()->Select(false);
    EXPECT_FALSE(Outline()->IsShown());
    Pic()->Select(false);
    EXPECT_FALSE(Outline()->IsShown()) << "deselecting an item not framed never shows it";

    // A text after a picture: the same outline, without the picture's copy.
    Pic()->Select(true);
    ItemOutline* one = Outline();
    Pic()->Select(false);
    TextOf(0, 0)->Select(true);
    EXPECT_EQ(Outline(), one);
    EXPECT_TRUE(Outline()->IsShown());
    EXPECT_EQ(Outline()->GetSelectedItem(), static_cast<ItemWrapper*>(TextOf(0, 0)));
    EXPECT_EQ(Outline()->OverView(), nullptr);
}

// Whatever changes the picture, the outline is on it again in the next frame.
TEST_F(ItemOutlineTest, FollowsItsTargetEveryFrame)
{
    struct Case {
        const char* name;
        std::function<void(AssetItem&)> change;
    };
    const Case cases[] = {
        {"moved", [](AssetItem& p) { p.SetLocalPosition({-50, 120, 0}); }},
        {"turned 37 degrees", [](AssetItem& p) { p.SetLocalRotation(QQuaternion::fromAxisAndAngle(0, 0, 1, 37)); }},
        {"resized", [](AssetItem& p) { p.ApplySize({90, 200}); }},
        {"mirrored", [](AssetItem& p) { p.SetLocalScale({-1, 1, 1}); }},
    };
    Pic()->Select(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.change(*Pic());
        Step();
        const QPointF at = Pic()->mapToScene(QPointF(0, 0));
        EXPECT_NEAR(Outline()->pos().x(), at.x(), 1e-3);
        EXPECT_NEAR(Outline()->pos().y(), at.y(), 1e-3);
        EXPECT_NEAR(-Outline()->rotation(), Pic()->RotationDegrees(), 1e-3);
        EXPECT_EQ(Outline()->Size(), Pic()->GetRectSize());
        // Its corners are the picture's corners on screen.
        const QPolygonF mine = Outline()->mapToScene(Outline()->boundingRect());
        const QPolygonF its = Pic()->mapToScene(Pic()->boundingRect());
        const QRectF a = mine.boundingRect(), b = its.boundingRect();
        EXPECT_NEAR(a.width(), b.width(), 0.01);
        EXPECT_NEAR(a.height(), b.height(), 0.01);
        EXPECT_TRUE(Outline()->Contains(at));
        EXPECT_TRUE(Outline()->Mover()->sceneBoundingRect().contains(at)) << "the move handle covers it";
    }
}

// The case zoom (the page's scale) changes GetRectSize; the editor zoom is the view's: on screen
// the outline grows with both in the next frame, the picture's own size stays.
TEST_F(ItemOutlineTest, ZoomsChangeTheOutlineNotTheItem)
{
    Pic()->Select(true);
    Step();
    const QSizeF item = Pic()->RectSize();
    const QRect before = view->mapFromScene(Outline()->sceneBoundingRect()).boundingRect();
    editor->UpdateZoomStatus(2);
    Step();
    const QRect zoomed = view->mapFromScene(Outline()->sceneBoundingRect()).boundingRect();
    EXPECT_NEAR(zoomed.width(), 2 * before.width(), 3);
    EXPECT_NEAR(zoomed.height(), 2 * before.height(), 3);
    editor->UpdateZoomStatus(1);
    editor->Renderer()->PageItem()->setScale(1.5);
    Step();
    EXPECT_NEAR(Outline()->Size().width(), 1.5 * item.width(), 0.01);
    EXPECT_NEAR(Outline()->Size().height(), 1.5 * item.height(), 0.01);
    EXPECT_EQ(Pic()->RectSize(), item);
    editor->Renderer()->PageItem()->setScale(1);
}

// Deleted, or its panel rebuilt by an undo: the outline hides at the next frame and frames
// nothing; the next selection shows it again.
TEST_F(ItemOutlineTest, HidesWhenItsTargetGoes)
{
    Pic()->Select(true);
    Pic()->MirrorX();
    ASSERT_TRUE(ActionStack::Undo());
    Step();
    EXPECT_FALSE(Outline()->IsShown());
    EXPECT_EQ(Outline()->GetSelectedItem(), nullptr);
    Pic()->Select(true);
    EXPECT_TRUE(Outline()->IsShown()) << "the rebuilt picture is another: selecting shows it";

    TextOf(0, 0)->Select(false);
    Pic()->Select(false);
    TextOf(0, 0)->Select(true);
    TextOf(0, 0)->Delete();
    Step(2);
    EXPECT_FALSE(Outline()->IsShown());

    // The scene that holds it goes with its renderer: the manager makes a new one when asked.
    editor.reset();
    EXPECT_EQ(Outline(), nullptr);
}

// A picture turned in its panel, outlined; the copy shows the part the panel clips.
TEST_F(ItemOutlineTest, Screenshot)
{
    Pic()->SetLocalPosition({150, 300, 0});
    Pic()->SetLocalRotation(QQuaternion::fromAxisAndAngle(0, 0, 1, 20));
    Pic()->ApplySize({260, 130});
    Pic()->Select(true);
    Step(2);
    const QImage shot = view->grab().toImage();
    KeepScreenshot(shot, QStringLiteral("vexo-selection-outline.png"));
    ASSERT_FALSE(shot.isNull());
    // The frame's blue is drawn on screen at the outline's corners.
    const QPolygon corners = view->mapFromScene(Outline()->mapToScene(Outline()->boundingRect()));
    int blue = 0;
    for (const QPoint& c : corners)
        for (int dx = -3; dx <= 3; ++dx)
            for (int dy = -3; dy <= 3; ++dy) {
                const QPoint p = c + QPoint(dx, dy);
                if (shot.rect().contains(p)) {
                    const QColor px = shot.pixelColor(p);
                    blue += px.blue() > 200 && px.red() < 80;
                }
            }
    EXPECT_GT(blue, 8);
}

// The animated retarget, which nothing in the editor starts yet: over 0.2 s along its curve,
// not following meanwhile, a newer run stopping the older, a zero size hiding at the end.
TEST_F(ItemOutlineTest, AnimatedRetargetEasesToItsEndAndANewerRunWins)
{
    Pic()->Select(true);
    Step();
    ItemOutline* o = Outline();
    const QPointF from = o->pos();
    // Framing nothing, so the follow step leaves the end where the run put it.
    Pic()->Select(false);
    o->snapCurve = [](float x) { return x * x; };
    o->AnimateTo(from + QPointF(100, 0), 90, QSizeF(50, 50));
    EXPECT_FALSE(o->followItem);
    Step(6); // 6/64 s of 0.2 s: the curve's x * x, not a straight line
    const double k = (6.0 / 64 / 0.2) * (6.0 / 64 / 0.2);
    EXPECT_NEAR(o->pos().x(), from.x() + 100 * k, 2.5);
    Step(8);
    EXPECT_NEAR(o->pos().x(), from.x() + 100, 1e-6);
    EXPECT_NEAR(-o->rotation(), 90, 1e-6);
    EXPECT_EQ(o->Size(), QSizeF(50, 50));
    EXPECT_TRUE(o->followItem);

    o->AnimateTo(from, 0, QSizeF(80, 80));
    Step(3);
    o->AnimateTo(from + QPointF(0, 40), 0, QSizeF());
    Step(3);
    EXPECT_TRUE(o->IsShown()) << "shown while it moves";
    Step(12);
    EXPECT_NEAR(o->pos().y(), from.y() + 40, 1e-6) << "the newer run decided where it ends";
    EXPECT_FALSE(o->IsShown()) << "a zero size hides it at the end";
}

} // namespace
} // namespace VEXO::Testing
