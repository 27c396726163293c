#include "app/CreationWalk.h"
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
#include "layout/editor/PageObject.h"
#include "platform/ScriptedFilePicker.h"
#include "support/Screenshot.h"
#include "ui/ModalManager.h"

#include <QFile>
#include <QLineF>
#include <QPainter>
#include <QAbstractButton>
#include <QTemporaryDir>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <cmath>

using namespace VEXO;
using namespace VEXO::Testing;
using Editor::AssetItem;
using Editor::TextItem;
using Editor::Disposition::PageEditor;
using Editor::Global::EditorManager;
using Utilities::ActionStack;
using Utilities::HandleMath;

namespace {

// A new user on an empty data folder, in a window smaller than the canvas, with the mouse and
// the keyboard only: a profile and an explore project of two panels made through their
// screens, then every editing tool of the page editor, each step undone and redone.
class EditingToolsJourneyTest : public RunningScene {
protected:
    void SetUp() override
    {
        RunningScene::SetUp();
        ASSERT_TRUE(StartScene(GameManager::Language::ENGLISH, QStringLiteral("GE_tab_projects"), QSize(1024, 576)));
    }

    static Utilities::ItemOutline* Outline() { return Utilities::ItemOutlineManager::Instance()->Outline(); }
    static ActionStack* Ring() { return ActionStack::Instance(); }
    static Editor::Interfaces::IDefaultItem* Focused() { return EditorManager::Instance()->GetCurrentObject(); }
    QPointF Corner(int sx, int sy) const
    {
        const QSizeF s = Outline()->GetItemSize();
        return HandleMath::FromLocal(Outline()->GetItemPosition(), QPointF(sx * s.width() / 2, sy * s.height() / 2),
                                     Outline()->GetItemRotation());
    }
    // The part of the window the page editor's view shows.
    QRect ViewInWindow() const
    {
        auto* port = screen->View()->viewport();
        const auto map = [&](QPoint p) {
            return driver->Canvas()->mapFromScene(
                driver->Root()->graphicsProxyWidget()->mapToScene(QPointF(port->mapTo(driver->Root(), p))));
        };
        return QRect(map(port->rect().topLeft()), map(port->rect().bottomRight()));
    }
    // A turn of the mouse wheel over the page (vertical, or horizontal with `sideways`).
    void Wheel(int notches, bool sideways = false)
    {
        const QPoint at = ViewInWindow().center();
        const QPoint angle = sideways ? QPoint(120 * notches, 0) : QPoint(0, 120 * notches);
        QWheelEvent wheel(QPointF(at), QPointF(Viewport()->mapToGlobal(at)), QPoint(), angle, Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(Viewport(), &wheel);
        QCoreApplication::processEvents();
        UserDriver::Frames(2);
    }
    // Scrolls with the wheel until a scene point of the page is well inside the view.
    bool ScrollToShow(QPointF scenePoint)
    {
        for (int i = 0; i < 40; ++i) {
            const QRect shown = ViewInWindow().adjusted(60, 60, -60, -60);
            const QPoint at = ToWindow(scenePoint);
            if (shown.contains(at))
                return true;
            if (at.y() < shown.top() || at.y() > shown.bottom())
                Wheel(at.y() < shown.top() ? 1 : -1);
            else
                Wheel(at.x() < shown.left() ? 1 : -1, true);
        }
        return false;
    }
    // Clicks a button of the page editor `times` times.
    ::testing::AssertionResult Press(const QString& button, int times = 1)
    {
        for (int i = 0; i < times; ++i)
            if (auto clicked = driver->ClickObject(button); !clicked)
                return clicked;
        UserDriver::Frames(2);
        return ::testing::AssertionSuccess();
    }
    // Types a value into a field of the properties panel and ends the edit with Enter.
    void Enter(const QString& field, const QString& value)
    {
        ASSERT_TRUE(driver->Fill(field, value));
        driver->Press(Qt::Key_Return);
        UserDriver::Frames(2);
    }
    // Saves with Ctrl+S and reads the open page's file back from the project's folder.
    QByteArray SavedPage()
    {
        Chord(Qt::Key_S);
        const QString file = Navigation::ProjectManager::Instance()->ProjectsPath() + QLatin1Char('/')
                             + Navigation::ProjectManager::Instance()->ActiveProject()->id + QStringLiteral("/Pages/")
                             + Editor()->CurrentPage()->id.toString(QUuid::WithoutBraces) + QStringLiteral(".vexo");
        QFile f(file);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << file.toStdString();
        return f.readAll();
    }

    // Imports a picture of 300 x 160 into the focused panel through the import button; it
    // comes selected, with its handles.
    void ImportPicture(Editor::Disposition::WCase* panel)
    {
        QImage image(300, 160, QImage::Format_ARGB32);
        image.fill(QColor(40, 120, 200));
        QPainter(&image).fillRect(0, 0, 150, 160, QColor(220, 60, 30));
        const QString file = files.filePath(QStringLiteral("hero.png"));
        ASSERT_TRUE(image.save(file, "PNG"));
        picker.QueueAnswer(file);
        const std::size_t before = panel->Content()->AssetList().size();
        ASSERT_TRUE(driver->ClickObject(QStringLiteral("ImportPictureButton")));
        ASSERT_TRUE(UserDriver::WaitFor([&] { return panel->Content()->AssetList().size() == before + 1; }));
        ASSERT_TRUE(WaitForOverlay());
        UserDriver::Frames(2);
        ASSERT_TRUE(Outline() && Outline()->IsShown()) << "the imported picture is selected";
    }

    QTemporaryDir files;
    Platform::ScriptedFilePicker picker;
};

// One user step: the page after it and the undo steps it made.
struct UserStep {
    const char* what;
    QByteArray page;
    std::size_t undoSteps;
};

TEST_F(EditingToolsJourneyTest, EveryToolByHand_UndoneToTheOpeningPageAndRedone)
{
    // A profile and a project, through their screens.
    ASSERT_TRUE(driver->ClickObject(QStringLiteral("ProfileNameInput")));
    driver->Type(QStringLiteral("Ana"));
    ASSERT_TRUE(driver->ClickObject(QStringLiteral("ProfileCguToggle")));
    ASSERT_TRUE(driver->ClickObject(QStringLiteral("ProfileCreateButton")));
    ASSERT_TRUE(driver->WaitFor(QStringLiteral("DesktopNavBar")));
    ASSERT_TRUE(driver->ClickObject(QStringLiteral("ProjectNewButton")));
    ASSERT_TRUE(driver->Fill(QStringLiteral("ProjectNameInput"), QStringLiteral("Night shift")));
    ASSERT_TRUE(driver->ClickObject(QStringLiteral("ProjectCreateButton")));
    ASSERT_TRUE(driver->ClickObject(QStringLiteral("ProjectTypeExplore")));
    std::vector<CreationWalk::FlowStep> walked;
    ASSERT_TRUE(CreationWalk::ToEditor(*driver, walked));
    ASSERT_NE(FindEditorScreen(), nullptr);
    ASSERT_TRUE(UserDriver::WaitFor([&] { return Navigation::StateElementAdapter::IsShown(screen); }));
    ASSERT_TRUE(WaitForOverlay());
    ASSERT_EQ(Editor()->Renderer()->Cases().size(), 2u) << "the page was cut in two";
    // A project without pictures opens under the empty-page hint, which takes the clicks.
    if (driver->WaitFor(QStringLiteral("EmptyEditorStateClose"), 60))
        ASSERT_TRUE(driver->ClickObject(QStringLiteral("EmptyEditorStateClose")));

    const QByteArray openingFile = SavedPage();
    ASSERT_FALSE(openingFile.isEmpty());
    std::vector<UserStep> steps{{"opening", PageBytes(), 0}};
    // Steps are counted by the ring's slot, which moves on with every push (the count of steps
    // stops at the ring's size).
    int slot = Ring()->Current();
    const auto done = [&](const char* what, std::size_t undoSteps) {
        const int pushed = (Ring()->Current() - slot + Ring()->MaxAction()) % Ring()->MaxAction();
        steps.push_back({what, PageBytes(), std::size_t(pushed)});
        slot = Ring()->Current();
        EXPECT_EQ(steps.back().undoSteps, undoSteps) << what;
        EXPECT_NE(steps.back().page, steps[steps.size() - 2].page) << what << " changed the page";
    };

    // A picture imported into the top panel, selected with its handles.
    Tap(Centre(Panel(0)));
    ASSERT_EQ(Focused(), static_cast<Editor::Interfaces::IDefaultItem*>(Panel(0)));
    ASSERT_NO_FATAL_FAILURE(ImportPicture(Panel(0)));
    done("import", 1);

    // Dragged by its middle.
    const QPointF before = Outline()->GetItemPosition();
    const QPoint grab = ToWindow(before);
    Drag(grab, {grab + QPoint(20, 10), grab + QPoint(40, 24)});
    const QPointF moved = ToScene(grab + QPoint(40, 24)) - ToScene(grab);
    EXPECT_LT(QLineF(Outline()->GetItemPosition(), before + moved).length(), 1.0) << "the picture moved with the mouse";
    done("move", 1);

    // At editor zoom 2, the bottom right corner dragged out stays under the pointer.
    ASSERT_TRUE(Press(QStringLiteral("ZoomInButton"), 4));
    ASSERT_DOUBLE_EQ(Editor()->Zoom(), 2.0);
    ASSERT_TRUE(ScrollToShow(Outline()->Resizers()[2]->mapToScene(QPointF())));
    const QPointF anchor = Corner(-1, -1);
    const QPoint corner = ToWindow(Outline()->Resizers()[2]->mapToScene(QPointF()));
    Drag(corner, {corner + QPoint(10, 6), corner + QPoint(30, 18)});
    EXPECT_LT(QLineF(Corner(1, 1), ToScene(corner + QPoint(30, 18))).length(), 1.0) << "the corner follows the pointer";
    EXPECT_LT(QLineF(Corner(-1, -1), anchor).length(), 1.0) << "the opposite corner stays";
    done("resize", 1);
    KeepScreenshot(one->grab().toImage(), QStringLiteral("vexo-journey-resized.png"));

    // Turned a quarter counter-clockwise by the rotate handle.
    ASSERT_TRUE(ScrollToShow(Outline()->GetItemPosition()));
    const QPointF centre = Outline()->GetItemPosition();
    const QPointF d = Outline()->Rotator()->mapToScene(QPointF()) - centre;
    const QPoint knob = ToWindow(centre + d);
    Drag(knob, {ToWindow(centre + d * 0.7 + QPointF(-d.y(), d.x()) * 0.7), ToWindow(centre + QPointF(d.y(), -d.x()))});
    EXPECT_NEAR(std::remainder(Outline()->GetItemRotation() - 90.0, 360.0), 0, 1.0);
    done("rotate", 1);
    ASSERT_TRUE(Press(QStringLiteral("ZoomOutButton"), 4));
    ASSERT_DOUBLE_EQ(Editor()->Zoom(), 1.0);

    // A text box drawn in the bottom panel in text mode.
    ASSERT_TRUE(Press(QStringLiteral("TextModeButton")));
    const QPoint middle = ToWindow(Centre(Panel(1)));
    Drag(middle - QPoint(50, 20), {middle, middle + QPoint(50, 20)});
    ASSERT_EQ(Panel(1)->Content()->Texts().size(), 1u);
    EXPECT_FALSE(driver->Find<QAbstractButton>(QStringLiteral("TextModeButton"))->isChecked()) << "the mode went off";
    done("text box", 1);

    // Typed into, then one size up from the size box: the edit's end and the new size are a
    // step each.
    TextItem* text = Panel(1)->Content()->Texts().front();
    // The toolbar above the page leaves the box near the navigation row: it is scrolled clear.
    ASSERT_TRUE(ScrollToShow(text->mapToScene(QPointF())));
    Tap(text->mapToScene(QPointF()));
    if (!text->IsEditing())
        Tap(text->mapToScene(QPointF()));
    ASSERT_TRUE(text->IsEditing());
    driver->Type(QStringLiteral("Hello"));
    UserDriver::Frames(2);
    EXPECT_EQ(text->Text(), QStringLiteral("Hello"));
    const int size = text->GetFontSize();
    ASSERT_TRUE(driver->ClickObject(QStringLiteral("TextSizeBox")));
    driver->Press(Qt::Key_Up);
    UserDriver::Frames(2);
    EXPECT_EQ(Editor()->CurrentState(), PageEditor::EditorState::PAGE) << "the arrow belonged to the field, not to the page";
    text = Panel(1)->Content()->Texts().front();
    EXPECT_EQ(Focused(), static_cast<Editor::Interfaces::IDefaultItem*>(text));
    EXPECT_EQ(text->GetFontSize(), size + 1);
    EXPECT_EQ(text->Text(), QStringLiteral("Hello"));
    done("typed and sized", 2);
    KeepScreenshot(one->grab().toImage(), QStringLiteral("vexo-journey-text.png"));

    // The gutter, then the bottom panel's border, from the properties panel.
    ASSERT_TRUE(driver->ClickObject(QStringLiteral("SideTabProperties")));
    ASSERT_TRUE(driver->WaitFor(QStringLiteral("PropGutterWidthInput")));
    const int gutter = Editor()->GutterWidth();
    ASSERT_NO_FATAL_FAILURE(Enter(QStringLiteral("PropGutterWidthInput"), QString::number(gutter + 12)));
    EXPECT_EQ(Editor()->GutterWidth(), gutter + 12);
    done("gutter", 1);
    ASSERT_NO_FATAL_FAILURE(Enter(QStringLiteral("PropGutterWidthInput"), QString::number(gutter + 12)));
    EXPECT_EQ(Ring()->Current(), slot) << "the same gutter again is no step";
    const QRectF bottom = Panel(1)->mapRectToScene(Panel(1)->ContentRect());
    Tap(QPointF(bottom.center().x(), bottom.top() + bottom.height() / 6)); // above the text
    ASSERT_EQ(Focused(), static_cast<Editor::Interfaces::IDefaultItem*>(Panel(1)));
    ASSERT_NO_FATAL_FAILURE(Enter(QStringLiteral("PropBorderWidthInput"), QStringLiteral("7")));
    EXPECT_EQ(Panel(1)->GetBorderWidth(), 7);
    done("border", 1);
    KeepScreenshot(one->grab().toImage(), QStringLiteral("vexo-journey-edited.png"));
    const QByteArray editedFile = SavedPage();

    // Undo, one step at a time, back to the page as it opened; each step changes the page.
    QByteArray shown = steps.back().page;
    for (std::size_t i = steps.size() - 1; i > 0; --i) {
        for (std::size_t k = 0; k < steps[i].undoSteps; ++k) {
            Chord(Qt::Key_Z);
            EXPECT_NE(PageBytes(), shown) << "undo of " << steps[i].what << " (" << k + 1 << ") changed nothing";
            shown = PageBytes();
        }
        EXPECT_EQ(shown, steps[i - 1].page) << "undone to before " << steps[i].what;
    }
    EXPECT_EQ(SavedPage(), openingFile) << "the opening page file";
    EXPECT_EQ(driver->Find(QStringLiteral("PropGutterWidthInput"))->property("text").toString(), QString::number(gutter));
    // Redo, one step at a time, to the edited page.
    for (std::size_t i = 1; i < steps.size(); ++i) {
        for (std::size_t k = 0; k < steps[i].undoSteps; ++k) {
            Chord(Qt::Key_Y);
            EXPECT_NE(PageBytes(), shown) << "redo of " << steps[i].what << " (" << k + 1 << ") changed nothing";
            shown = PageBytes();
        }
        EXPECT_EQ(shown, steps[i].page) << "redone " << steps[i].what;
    }
    EXPECT_EQ(SavedPage(), editedFile) << "the edited page file";
    EXPECT_EQ(driver->Find(QStringLiteral("PropGutterWidthInput"))->property("text").toString(), QString::number(gutter + 12));
}

// Zoomed onto a panel (the case zoom scales the page), a corner dragged out stays under the
// pointer and the rotate handle turns the picture by the angle the pointer went round.
TEST_F(EditingToolsJourneyTest, ZoomedOntoAPanel_HandlesFollowThePointer)
{
    ASSERT_TRUE(ChooseProfile());
    ASSERT_TRUE(OpenProject(StoreProject(ProjectData::Format::COMIC_STRIP, ProjectData::ProjectType::SHORT,
                                         {EditorWorkspace::RowsPage({1, 2})})));
    if (driver->WaitFor(QStringLiteral("EmptyEditorStateClose"), 60))
        ASSERT_TRUE(driver->ClickObject(QStringLiteral("EmptyEditorStateClose")));
    Tap(Centre(Panel(0)));
    ASSERT_EQ(Focused(), static_cast<Editor::Interfaces::IDefaultItem*>(Panel(0)));
    ASSERT_NO_FATAL_FAILURE(ImportPicture(Panel(0)));

    // The previous-panel button, from the first panel, zooms onto that panel: the picture's.
    ASSERT_TRUE(Press(QStringLiteral("NavPreviousCaseButton")));
    UserDriver::Frames(30);
    ASSERT_EQ(Editor()->CurrentState(), PageEditor::EditorState::CASE);
    ASSERT_GT(PageEditor::PageRenderZoom(), 1.2f) << "the page is scaled onto the panel";
    AssetItem* hero = Panel(0)->Content()->AssetList().front();
    if (!Outline()->IsShown())
        Tap(hero->mapToScene(QPointF()));
    ASSERT_TRUE(Outline()->IsShown()) << "the picture is selected again";
    const QSizeF sized = hero->RectSize();

    // A press that began beside the page, on the side bar, and slid onto the picture moves
    // nothing.
    const QPointF placed = Outline()->GetItemPosition();
    const int slot = Ring()->Current();
    Drag(driver->WindowPoint(driver->Find(QStringLiteral("EditionSideBar"))),
         {ToWindow(placed) - QPoint(40, 0), ToWindow(placed), ToWindow(placed) + QPoint(30, 20)});
    EXPECT_LT(QLineF(Outline()->GetItemPosition(), placed).length(), 1e-3) << "a press from outside is no move";
    EXPECT_EQ(Ring()->Current(), slot);

    const QPointF anchor = Corner(-1, -1);
    ASSERT_TRUE(ScrollToShow(Outline()->Resizers()[2]->mapToScene(QPointF())));
    const QPoint corner = ToWindow(Outline()->Resizers()[2]->mapToScene(QPointF()));
    Drag(corner, {corner + QPoint(12, 8), corner + QPoint(36, 20)});
    EXPECT_LT(QLineF(Corner(1, 1), ToScene(corner + QPoint(36, 20))).length(), 1.0) << "the corner follows the pointer";
    EXPECT_LT(QLineF(Corner(-1, -1), anchor).length(), 1.0) << "the opposite corner stays";
    EXPECT_GT(hero->RectSize().width(), sized.width()) << "the picture grew";
    KeepScreenshot(one->grab().toImage(), QStringLiteral("vexo-journey-case-zoom-resized.png"));

    ASSERT_TRUE(ScrollToShow(Outline()->GetItemPosition()));
    const QPointF centre = Outline()->GetItemPosition();
    const QPointF d = Outline()->Rotator()->mapToScene(QPointF()) - centre;
    Drag(ToWindow(centre + d), {ToWindow(centre + d * 0.7 + QPointF(-d.y(), d.x()) * 0.7), ToWindow(centre + QPointF(d.y(), -d.x()))});
    EXPECT_NEAR(std::remainder(Outline()->GetItemRotation() - 90.0, 360.0), 0, 1.0);
    EXPECT_EQ(Editor()->CurrentState(), PageEditor::EditorState::CASE) << "the drags kept the zoom";

    // Behind an open alert the undo key does nothing; once it is gone the turn is undone.
    const QByteArray turned = PageBytes();
    Utilities::ModalManager::Alert({}, QStringLiteral("Title"), QStringLiteral("Text"), QStringLiteral("OK"));
    UserDriver::Frames(60);
    Chord(Qt::Key_Z);
    EXPECT_EQ(PageBytes(), turned) << "no undo behind the alert";
    Utilities::ModalManager::DissMissModal();
    UserDriver::Frames(60);
    Chord(Qt::Key_Z);
    EXPECT_NE(PageBytes(), turned);
    EXPECT_NEAR(std::remainder(Panel(0)->Content()->AssetList().front()->RotationDegrees(), 360.0), 0, 1e-3) << "the turn undone";
}

} // namespace
