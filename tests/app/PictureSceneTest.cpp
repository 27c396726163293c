#include "app/SceneFixture.h"
#include "app/SceneOne.h"
#include "app/SceneZero.h"
#include "app/UserDriver.h"
#include "assets/AssetManager.h"
#include "content/AssetItem.h"
#include "content/CaseContent.h"
#include "core/ActionStack.h"
#include "core/GameManager.h"
#include "core/ProjectManager.h"
#include "core/UserManager.h"
#include "layout/EditorWorkspace.h"
#include "layout/editor/EditorView.h"
#include "layout/editor/PageEditor.h"
#include "layout/editor/PageEditorScreen.h"
#include "layout/editor/PageRenderer.h"
#include "layout/editor/WCase.h"
#include "navigation/StateElementAdapter.h"
#include "platform/ScriptedFilePicker.h"
#include "support/Screenshot.h"
#include "ui/LoadingManager.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

using namespace VEXO;
using namespace VEXO::Testing;
using Editor::AssetItem;
using Editor::Disposition::PageEditor;
using Editor::Disposition::WCase;
using Serialization::ProjectData;

namespace {

class PictureSceneTest : public SceneFixture {
protected:
    // The application as it starts: the first scene, then the second, in English, with Ana's
    // profile chosen and the stored project opened in the page editor.
    void Start()
    {
        zero = std::make_unique<App::SceneZero>(App::StartOptions{});
        one = std::make_unique<App::SceneOne>();
        driver = std::make_unique<UserDriver>(*one);
        GameManager::Instance()->SetLanguage(GameManager::Language::ENGLISH);
        ASSERT_TRUE(Until([] { return !GameManager::GetTextForKey(QStringLiteral("PE_import_picture")).isEmpty(); }, 50));
        auto* users = Navigation::UserManager::Instance();
        Serialization::UserData user;
        user.name = QStringLiteral("Ana");
        user.iconPath = QStringLiteral("");
        if (!QDir(DataPath() + QStringLiteral("/VEXOProjects/Users/Ana")).exists())
            ASSERT_TRUE(users->NewUser(user));
        users->SelectUser(user);
        auto* projects = Navigation::ProjectManager::Instance();
        if (projectId.isEmpty()) {
            auto page = EditorWorkspace::RowsPage({1, 2});
            pageId = page->id;
            projectId = EditorWorkspace::Store(*projects, ProjectData::Format::COMIC_STRIP,
                                               ProjectData::ProjectType::SHORT, {page}, PageEditor::EDITION_PAGE)
                            ->id;
        }
        ASSERT_TRUE(projects->UpdateAvailableProjects());
        std::shared_ptr<ProjectData> listed;
        for (const auto& p : projects->AvailableProjects())
            if (p->id == projectId)
                listed = p;
        ASSERT_TRUE(listed);
        one->resize(1366, 768);
        one->show();
        bool opened = false;
        projects->OpenExistingProject(listed, [&](Result r) { opened = bool(r); });
        PageEditor* editor = PageEditor::Instance();
        ASSERT_TRUE(Until([&] { return opened && editor->CurrentState() == PageEditor::EditorState::PAGE; }, 400));
        screen = one->PageLayer()->findChild<Editor::Disposition::PageEditorScreen*>();
        ASSERT_NE(screen, nullptr);
        ASSERT_TRUE(Until([&] { return Navigation::StateElementAdapter::IsShown(screen); }, 400));
        ASSERT_TRUE(Until([] { return !Utilities::LoadingManager::Instance()->BlocksInput(); }, 400));
        ASSERT_TRUE(driver->WaitFor(QStringLiteral("ImportPictureButton")));
    }
    void Stop()
    {
        driver.reset();
        one.reset();
        zero.reset();
        QCoreApplication::processEvents();
    }
    void TearDown() override
    {
        Stop();
        SceneFixture::TearDown();
    }

    static WCase* Panel(int i) { return PageEditor::Instance()->Renderer()->Cases().at(std::size_t(i)); }
    static const std::vector<AssetItem*>& Pictures(int panel) { return Panel(panel)->Content()->AssetList(); }

    // A tap through the scaled canvas on a point of the page (scene units), after a pause, so
    // it starts a new tap sequence instead of going down what is stacked there; the selection
    // takes it in the next frames.
    void ClickScene(QPointF scenePoint)
    {
        UserDriver::Frames(24);
        auto* view = screen->View();
        const QPoint onRoot = view->viewport()->mapTo(driver->Root(), view->mapFromScene(scenePoint));
        const QPoint at =
            driver->Canvas()->mapFromScene(driver->Root()->graphicsProxyWidget()->mapToScene(QPointF(onRoot)));
        QTest::mouseClick(driver->Canvas()->viewport(), Qt::LeftButton, {}, at);
        QCoreApplication::processEvents();
        UserDriver::Frames(2);
    }
    void ClickPanel(int i) { ClickScene(Panel(i)->mapToScene(Panel(i)->ContentRect().center())); }

    // Placement of the pictures of the first panel, from the page as the editor writes it.
    struct State {
        QString id;
        int depth;
        QVector3D scale;
        int turn;
        bool operator==(const State& o) const { return id == o.id && depth == o.depth && scale == o.scale && turn == o.turn; }
    };
    static std::vector<State> FirstPanel()
    {
        std::vector<State> out;
        const auto page = PageEditor::Instance()->Renderer()->GetPageData();
        for (const auto& f : *page->frames)
            if (f->nodeId == Panel(0)->id)
                for (const auto& a : *f->assets) {
                    float pitch, yaw, roll;
                    a->transform->rotation->AsQuaternion().getEulerAngles(&pitch, &yaw, &roll);
                    out.push_back({a->itemId, a->depth, a->transform->scale->AsVector3(), int(std::lround(roll))});
                }
        return out;
    }
    QString PageFile() const
    {
        return Navigation::ProjectManager::Instance()->ActiveProjectPath() + QStringLiteral("/Pages/") +
               pageId.toString(QUuid::WithoutBraces) + QStringLiteral(".vexo");
    }
    static QByteArray Read(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    std::unique_ptr<App::SceneZero> zero;
    std::unique_ptr<App::SceneOne> one;
    std::unique_ptr<UserDriver> driver;
    Editor::Disposition::PageEditorScreen* screen = nullptr;
    QString projectId;
    QUuid pageId;
};

// A user imports three files (a PNG, a JPEG and one that is no picture), places the two
// pictures in a panel, layers, mirrors and turns the top one, undoes and redoes each, saves by
// closing the window, starts the application again and finds the same page.
TEST_F(PictureSceneTest, PicturesPlacedLayeredMirroredAndTurnedComeBackAfterARestart)
{
    QTemporaryDir files;
    ASSERT_TRUE(files.isValid());
    const QString png = files.filePath(QStringLiteral("cat.png"));
    const QString jpeg = files.filePath(QStringLiteral("street.jpg"));
    const QString junk = files.filePath(QStringLiteral("notes.png"));
    {
        QImage a(240, 160, QImage::Format_ARGB32);
        a.fill(QColor(250, 200, 40));
        QPainter p(&a);
        p.fillRect(0, 0, 80, 160, QColor(200, 40, 60));
        p.end();
        ASSERT_TRUE(a.save(png, "PNG"));
        QImage b(320, 200, QImage::Format_RGB32);
        b.fill(QColor(40, 110, 190));
        QPainter q(&b);
        q.fillRect(0, 0, 320, 60, QColor(30, 160, 90));
        q.end();
        ASSERT_TRUE(b.save(jpeg, "JPEG", 92));
        QFile j(junk);
        ASSERT_TRUE(j.open(QIODevice::WriteOnly));
        j.write("these are my notes, not a picture");
    }
    Platform::ScriptedFilePicker picker;
    ASSERT_NO_FATAL_FAILURE(Start());
    auto* store = Navigation::AssetManager::Instance();
    ASSERT_NE(store, nullptr);
    auto* ring = Utilities::ActionStack::Instance();

    // The first panel is the target; each picture comes in through the button.
    ClickPanel(0);
    picker.QueueAnswer(png);
    ASSERT_TRUE(driver->ClickObject(QStringLiteral("ImportPictureButton")));
    ASSERT_TRUE(UserDriver::WaitFor([] { return Pictures(0).size() == 1; }));
    picker.QueueAnswer(jpeg);
    ASSERT_TRUE(driver->ClickObject(QStringLiteral("ImportPictureButton")));
    ASSERT_TRUE(UserDriver::WaitFor([] { return Pictures(0).size() == 2; }));
    picker.QueueAnswer(junk);
    ASSERT_TRUE(driver->ClickObject(QStringLiteral("ImportPictureButton")));
    ASSERT_TRUE(UserDriver::WaitFor([&] { return !picker.HasPending() && !store->IsAddingAssets(); }));
    UserDriver::Frames(30);
    EXPECT_EQ(Pictures(0).size(), 2u) << "what is no picture is not placed";
    EXPECT_EQ(store->LocalAssetsDictionary().Count(), 2);
    EXPECT_EQ(QDir(store->LocalPath()).entryList({QStringLiteral("*.png")}, QDir::Files).size(), 2)
        << "and leaves no file in the store";
    EXPECT_EQ(Pictures(1).size() + Pictures(2).size(), 0u);

    const QString street = Pictures(0)[1]->ItemId();
    const QString cat = Pictures(0)[0]->ItemId();
    const QVector3D unit(1, 1, 1);
    struct Step {
        const char* button;
        std::vector<State> after;
    };
    // Both pictures sit at the panel's centre; once turned, the photo's ends stick out above
    // and below the cat, so it can be clicked even when it is behind.
    const QVector3D mirrored(-1, 1, 1);
    const Step steps[] = {
        {"ToolbarMirrorX", {{cat, 0, unit, 0}, {street, 1, mirrored, 0}}},
        {"ToolbarRotateRight", {{cat, 0, unit, 0}, {street, 1, mirrored, -90}}},
        {"ToolbarMoveBackward", {{cat, 1, unit, 0}, {street, 0, mirrored, -90}}},
        {"ToolbarMoveUpward", {{cat, 0, unit, 0}, {street, 1, mirrored, -90}}},
    };
    ASSERT_TRUE(FirstPanel() == (std::vector<State>{{cat, 0, unit, 0}, {street, 1, unit, 0}}));
    for (const Step& s : steps) {
        SCOPED_TRACE(s.button);
        const auto before = FirstPanel();
        AssetItem* top = nullptr;
        for (AssetItem* a : Pictures(0))
            if (a->ItemId() == street)
                top = a;
        ASSERT_NE(top, nullptr);
        // A tap on the selected picture would deselect it: only one not yet selected is tapped.
        if (!top->isSelected)
            ClickScene(top->mapToScene(QPointF(85, 0)));
        ASSERT_TRUE(top->isSelected) << "the click made it the target";
        const std::size_t undo = ring->UndoCount();
        ASSERT_TRUE(driver->ClickObject(QString::fromLatin1(s.button)));
        EXPECT_EQ(ring->UndoCount(), undo + 1);
        EXPECT_TRUE(FirstPanel() == s.after);
        ASSERT_TRUE(Utilities::ActionStack::Undo());
        EXPECT_TRUE(FirstPanel() == before);
        // The picture shown before the undo left its panel: no outline, the buttons have no
        // target and the toolbar no longer offers them.
        EXPECT_EQ(driver->Find(QString::fromLatin1(s.button)), nullptr);
        ASSERT_TRUE(Utilities::ActionStack::Redo());
        EXPECT_TRUE(FirstPanel() == s.after);
        UserDriver::Frames(2);
    }

    const QImage shown = screen->View()->grab().toImage();
    KeepScreenshot(shown, QStringLiteral("vexo-pictures-before-restart.png"));
    KeepScreenshot(one->grab().toImage(), QStringLiteral("vexo-pictures-editor.png"));
    one->close(); // saves the page and the project
    const QByteArray saved = Read(PageFile());
    ASSERT_FALSE(saved.isEmpty());
    const auto finalState = FirstPanel();
    Stop();

    ASSERT_NO_FATAL_FAILURE(Start());
    EXPECT_EQ(Pictures(0).size(), 2u);
    EXPECT_TRUE(FirstPanel() == finalState);
    for (AssetItem* a : Pictures(0))
        EXPECT_FALSE(a->IsPlaceholder());
    one->close();
    EXPECT_EQ(Read(PageFile()), saved) << "the page is written back byte for byte";
    one->show();
    UserDriver::Frames(2);
    const QImage again = screen->View()->grab().toImage();
    KeepScreenshot(again, QStringLiteral("vexo-pictures-after-restart.png"));
    ASSERT_EQ(again.size(), shown.size());
    int differ = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x) {
            const QColor a = shown.pixelColor(x, y), b = again.pixelColor(x, y);
            if (std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue()) > 24)
                ++differ;
        }
    EXPECT_LT(differ, shown.width() * shown.height() / 200) << "the page looks the same";
}

} // namespace
