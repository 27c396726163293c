#include "app/RunningScene.h"
#include "content/AssetItem.h"
#include "content/CaseContent.h"
#include "content/HandleMath.h"
#include "content/ItemOutline.h"
#include "content/ItemOutlineManager.h"
#include "content/ResizeHandle.h"
#include "content/RotateHandle.h"
#include "content/TextItem.h"
#include "core/ActionStack.h"
#include "layout/editor/EditorManager.h"
#include "layout/editor/PageEditor.h"
#include "platform/ScriptedFilePicker.h"
#include "support/Screenshot.h"
#include "ui/LoadingManager.h"

#include <QLineF>
#include <QPainter>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace VEXO;
using namespace VEXO::Testing;
using Editor::AssetItem;
using Editor::Disposition::PageEditor;
using Editor::Disposition::WCase;
using Serialization::ProjectData;
using Utilities::HandleMath;

namespace {

// The running application in a window smaller than the canvas, a one-page project of a wide
// panel over two, and a picture imported into the top panel (selected, with its handles).
class HandlesSceneTest : public RunningScene {
protected:
    void SetUp() override
    {
        RunningScene::SetUp();
        ASSERT_TRUE(StartScene(GameManager::Language::ENGLISH, QStringLiteral("PE_import_picture"), QSize(1024, 576)));
        ASSERT_TRUE(ChooseProfile());
        ASSERT_TRUE(OpenProject(StoreProject(ProjectData::Format::COMIC_STRIP, ProjectData::ProjectType::SHORT,
                                             {EditorWorkspace::RowsPage({1, 2})})));

        Tap(Centre(Panel(0)));
        QImage image(300, 160, QImage::Format_ARGB32);
        image.fill(QColor(40, 120, 200));
        QPainter(&image).fillRect(0, 0, 150, 160, QColor(220, 60, 30));
        const QString file = files.filePath(QStringLiteral("hero.png"));
        ASSERT_TRUE(image.save(file, "PNG"));
        picker.QueueAnswer(file);
        ASSERT_TRUE(driver->ClickObject(QStringLiteral("ImportPictureButton")));
        ASSERT_TRUE(UserDriver::WaitFor([&] { return Panel(0)->Content()->AssetList().size() == 1; }));
        ASSERT_TRUE(UserDriver::WaitFor([] { return !Utilities::LoadingManager::Instance()->BlocksInput(); }));
        UserDriver::Frames(2);
        ASSERT_TRUE(Outline() && Outline()->IsShown()) << "the imported picture is selected";
    }

    static AssetItem* Hero() { return Panel(0)->Content()->AssetList().front(); }
    static Utilities::ItemOutline* Outline() { return Utilities::ItemOutlineManager::Instance()->Outline(); }

    QPointF Corner(int sx, int sy) const
    {
        const QSizeF s = Outline()->GetItemSize();
        return HandleMath::FromLocal(Outline()->GetItemPosition(), QPointF(sx * s.width() / 2, sy * s.height() / 2),
                                     Outline()->GetItemRotation());
    }

    QTemporaryDir files;
    Platform::ScriptedFilePicker picker;
};

// A user drags the picture, zooms in and resizes it by a corner (the corner stays under the
// pointer), turns it by its rotate handle, adds a text; undo takes each step back to the
// opening page and redo brings them all back, byte for byte.
TEST_F(HandlesSceneTest, MoveResizeAndRotateByHand_UndoneAndRedoneStepByStep)
{
    std::vector<QByteArray> states{PageBytes()};

    // Moved by its middle.
    const QPointF before = Outline()->GetItemPosition();
    const QPoint grab = ToWindow(before);
    Drag(grab, {grab + QPoint(20, 10), grab + QPoint(40, 24)});
    const QPointF moved = ToScene(grab + QPoint(40, 24)) - ToScene(grab);
    EXPECT_LT(QLineF(Outline()->GetItemPosition(), before + moved).length(), 1.0) << "the picture moved with the mouse";
    EXPECT_TRUE(Outline()->IsShown()) << "a drag keeps the selection";
    states.push_back(PageBytes());
    ASSERT_NE(states[1], states[0]);

    // Zoomed in, the bottom right corner dragged out: it stays under the pointer.
    PageEditor::Instance()->UpdateZoomStatus(2);
    screen->View()->centerOn(Outline()->GetItemPosition());
    UserDriver::Frames(2);
    const QPointF anchor = Corner(-1, -1);
    const QPoint corner = ToWindow(Outline()->Resizers()[2]->mapToScene(QPointF()));
    Drag(corner, {corner + QPoint(10, 6), corner + QPoint(30, 18)});
    EXPECT_LT(QLineF(Corner(1, 1), ToScene(corner + QPoint(30, 18))).length(), 1.0) << "the corner follows the pointer";
    EXPECT_LT(QLineF(Corner(-1, -1), anchor).length(), 1.0) << "the opposite corner stays";
    states.push_back(PageBytes());
    KeepScreenshot(one->grab().toImage(), QStringLiteral("vexo-handles-resized.png"));

    // Turned a quarter counter-clockwise by the rotate handle.
    const QPointF centre = Outline()->GetItemPosition();
    const QPoint knob = ToWindow(Outline()->Rotator()->mapToScene(QPointF()));
    const QPointF d = Outline()->Rotator()->mapToScene(QPointF()) - centre;
    Drag(knob, {ToWindow(centre + d * 0.7 + QPointF(-d.y(), d.x()) * 0.7), ToWindow(centre + QPointF(d.y(), -d.x()))});
    EXPECT_NEAR(std::remainder(Outline()->GetItemRotation() - 90.0, 360.0), 0, 1.0);
    states.push_back(PageBytes());
    KeepScreenshot(one->grab().toImage(), QStringLiteral("vexo-handles-rotated.png"));

    PageEditor::Instance()->UpdateZoomStatus(1);
    UserDriver::Frames(2);
    // A text box drawn in the lower left panel in text mode.
    ASSERT_TRUE(driver->ClickObject(QStringLiteral("TextModeButton")));
    UserDriver::Frames(2);
    const QPoint middle = ToWindow(Panel(1)->mapToScene(Panel(1)->ContentRect().center()));
    Drag(middle - QPoint(40, 20), {middle, middle + QPoint(40, 20)});
    ASSERT_EQ(Panel(1)->Content()->TextList().size(), 1u);
    const QRectF box = screen->View()->transform().mapRect(Panel(1)->Content()->TextList().front()->sceneBoundingRect());
    const double k = driver->Canvas()->Scale(); // window pixels per canvas pixel
    EXPECT_NEAR(box.width() * k, 80, 2) << "the text is the box drawn";
    EXPECT_NEAR(box.height() * k, 40, 2);
    EXPECT_FALSE(driver->Find<QAbstractButton>(QStringLiteral("TextModeButton"))->isChecked()) << "the mode went off";
    KeepScreenshot(one->grab().toImage(), QStringLiteral("vexo-handles-text-drawn.png"));
    states.push_back(PageBytes());

    for (std::size_t i = states.size() - 1; i-- > 0;) {
        Chord(Qt::Key_Z);
        EXPECT_EQ(PageBytes(), states[i]) << "undo back to step " << i;
    }
    for (std::size_t i = 1; i < states.size(); ++i) {
        Chord(Qt::Key_Y);
        EXPECT_EQ(PageBytes(), states[i]) << "redo to step " << i;
    }
}

} // namespace
