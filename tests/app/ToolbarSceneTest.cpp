#include "app/ExportLink.h"
#include "app/RunningScene.h"
#include "app/SceneOne.h"
#include "app/SceneZero.h"
#include "app/UserDriver.h"
#include "assets/AssetManager.h"
#include "content/AssetItem.h"
#include "content/CaseContent.h"
#include "content/TextFonts.h"
#include "content/TextInputField.h"
#include "content/TextItem.h"
#include "core/ActionStack.h"
#include "core/GameManager.h"
#include "core/ProjectManager.h"
#include "core/UserManager.h"
#include "layout/EditorWorkspace.h"
#include "layout/editor/EditorView.h"
#include "layout/editor/PageEditor.h"
#include "layout/editor/PageEditorScreen.h"
#include "layout/editor/PageRenderer.h"
#include "layout/editor/ToolBarColorField.h"
#include "layout/editor/Toolbar.h"
#include "layout/editor/ToolbarManager.h"
#include "layout/editor/WCase.h"
#include "navigation/StateElementAdapter.h"
#include "support/Screenshot.h"
#include "ui/ColorPicker.h"
#include "ui/LoadingManager.h"
#include "ui/ModalManager.h"

#include <QDir>
#include <QPainter>
#include <QTest>

#include <gtest/gtest.h>

using namespace VEXO;
using namespace VEXO::Testing;
using Editor::TextFonts;
using Editor::TextItem;
using Editor::ToolbarManager;
using Editor::Disposition::PageEditor;
using Editor::Disposition::WCase;
using Serialization::ProjectData;
using Mode = ToolbarManager::ToolBarMode;

namespace {

// The application with Ana's short project (a row of one panel over a row of two) open in the
// page editor, driven through the scaled canvas.
class ToolbarSceneTest : public RunningScene {
protected:
    void Start(GameManager::Language language)
    {
        ASSERT_TRUE(StartScene(language, QStringLiteral("TB_save"), QSize(1366, 768)));
        ASSERT_TRUE(ChooseProfile());
        ASSERT_TRUE(OpenProject(StoreProject(ProjectData::Format::COMIC_STRIP, ProjectData::ProjectType::SHORT,
                                             {EditorWorkspace::RowsPage({1, 2})})));
        ASSERT_TRUE(driver->WaitFor(QStringLiteral("SavePageButton")));
        // A project without pictures opens under the empty-page hint, which takes the taps.
        ASSERT_TRUE(driver->ClickObject(QStringLiteral("EmptyEditorStateClose")));
        UserDriver::Frames(2);
    }

    static WCase* Panel(int i) { return PageEditor::Instance()->Renderer()->Cases().at(std::size_t(i)); }
    static ToolbarManager* Manager() { return ToolbarManager::Instance(); }

    QPoint CanvasPoint(QPointF scenePoint) const
    {
        auto* view = screen->View();
        const QPoint onRoot = view->viewport()->mapTo(driver->Root(), view->mapFromScene(scenePoint));
        return driver->Canvas()->mapFromScene(driver->Root()->graphicsProxyWidget()->mapToScene(QPointF(onRoot)));
    }
    // A tap on a point of the page (scene units), after a pause so it starts a new tap sequence.
    void ClickScene(QPointF scenePoint)
    {
        UserDriver::Frames(24);
        QTest::mouseClick(driver->Canvas()->viewport(), Qt::LeftButton, {}, CanvasPoint(scenePoint));
        QCoreApplication::processEvents();
        UserDriver::Frames(2);
    }
    void ClickPanel(int i) { ClickScene(Panel(i)->mapToScene(Panel(i)->ContentRect().center())); }
    // A click on a point of a widget of the canvas.
    void ClickAt(QWidget* w, QPoint local)
    {
        const QPoint onRoot = w->mapTo(driver->Root(), local);
        const QPoint at = driver->Canvas()->mapFromScene(driver->Root()->graphicsProxyWidget()->mapToScene(QPointF(onRoot)));
        QTest::mouseClick(driver->Canvas()->viewport(), Qt::LeftButton, {}, at);
        QCoreApplication::processEvents();
        UserDriver::Frames(2);
    }
    void Click(const char* name)
    {
        ASSERT_TRUE(driver->ClickObject(QString::fromLatin1(name))) << name;
        UserDriver::Frames(2);
    }
    void KeyOn(const char* name, Qt::Key key)
    {
        QWidget* w = driver->Find(QString::fromLatin1(name));
        ASSERT_NE(w, nullptr) << name;
        ASSERT_TRUE(w->isVisible()) << name;
        w->setFocus(Qt::TabFocusReason);
        QTest::keyClick(w, key);
        QCoreApplication::processEvents();
        UserDriver::Frames(2);
    }
    void Chord(Qt::Key key)
    {
        driver->Press(key, Qt::ControlModifier);
        UserDriver::Frames(2);
    }
    void Shoot(const QString& name)
    {
        UserDriver::Frames(2);
        KeepScreenshot(one->grab().toImage(), name);
    }

    // The style of the first panel's text as the page is written.
    struct Style {
        QString font;
        int size = 0, align = 0;
        bool bold = false, italic = false, underline = false;
        QString colour;
        bool operator==(const Style&) const = default;
    };
    static Style TextStyle()
    {
        const auto page = PageEditor::Instance()->Renderer()->GetPageData();
        for (const auto& f : *page->frames)
            if (f->nodeId == Panel(0)->id && !f->texts->empty()) {
                const auto& t = *f->texts->front();
                const QString colour = t.fontcolor ? t.fontcolor->GetColor().name(QColor::HexArgb) : QString();
                return {t.font, t.fontSize, t.textAlign, t.bold, t.italic, t.emphasized, colour};
            }
        return {};
    }

    QUuid AddPicture()
    {
        QImage image(300, 200, QImage::Format_ARGB32);
        image.fill(QColor(250, 210, 80));
        QPainter p(&image);
        p.setBrush(QColor(40, 120, 200));
        p.drawEllipse(QRect(60, 30, 180, 140));
        p.end();
        Serialization::AssetSourceData source;
        source.sourceAdress = QStringLiteral("sun.png");
        EXPECT_TRUE(Navigation::AssetManager::Instance()->AddNewLocalAsset(source, image));
        return source.id;
    }

};

// A user styles a text from the toolbar (bold, alignment, size, face, colour), each one undo
// step, undoes it all back to the plain text and redoes it all.
TEST_F(ToolbarSceneTest, ATextStyledFromTheToolbarIsUndoneAndRedoneStepByStep)
{
    ASSERT_NO_FATAL_FAILURE(Start(GameManager::Language::ENGLISH));
    auto* ring = Utilities::ActionStack::Instance();
    ClickPanel(0);
    EXPECT_EQ(Manager()->CurrentMode(), Mode::CASE_VIEW);
    Click("NewTextButton");
    ASSERT_EQ(Panel(0)->Content()->Texts().size(), 1u);
    TextItem* text = Panel(0)->Content()->Texts()[0];
    text->Field()->InsertPlainText(QStringLiteral("Youpi"));
    EXPECT_EQ(Manager()->CurrentMode(), Mode::TEXT_VIEW);
    // The text's own edit ends with its step before the first style change.
    text->EndEdit();
    std::vector<Style> history{TextStyle()};
    ASSERT_EQ(history[0].align, TextItem::ALIGN_CENTER);

    struct Change {
        const char* what;
        std::function<void()> act;
        std::function<bool(const Style&)> shows;
    };
    Editor::ToolBarColorField* ink = screen->Bar()->ColorField(ToolbarManager::TextAction::FONTCOLOR);
    const Change changes[] = {
        {"bold", [&] { Click("ToolbarBold"); }, [](const Style& s) { return s.bold; }},
        {"left", [&] { Click("ToolbarAlignLeft"); }, [](const Style& s) { return s.align == TextItem::ALIGN_LEFT; }},
        {"size", [&] { KeyOn("TextSizeBox", Qt::Key_Up); }, [&](const Style& s) { return s.size == history[0].size + 1; }},
        {"face", [&] { KeyOn("TextFontBox", Qt::Key_Up); }, [](const Style& s) { return s.font == QStringLiteral("Sigmar_One"); }},
        {"colour",
         [&] {
             Click("ToolbarFontColor");
             ASSERT_TRUE(ink->PickerDisplayed());
             // A hue from the strip, its brightest shade from the square; a press beside the
             // picker (on the toolbar's free end) closes it.
             UI::ColorPicker* picker = ink->Picker();
             ClickAt(picker, QPoint(picker->width() / 2, picker->height() - 26));
             ClickAt(picker, QPoint(picker->width() - 14, 14));
             Editor::Toolbar* bar = screen->Bar();
             ClickAt(bar, QPoint(bar->width() - 20, bar->height() / 2));
             ASSERT_FALSE(ink->PickerDisplayed());
         },
         [&](const Style& s) { return s.colour != history[0].colour; }},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.what);
        const std::size_t undos = ring->UndoCount();
        ASSERT_NO_FATAL_FAILURE(c.act());
        EXPECT_EQ(ring->UndoCount(), undos + 1);
        const Style now = TextStyle();
        EXPECT_TRUE(c.shows(now));
        history.push_back(now);
    }
    // Pressing the current alignment again changes nothing and keeps it shown on.
    const std::size_t undos = ring->UndoCount();
    Click("ToolbarAlignLeft");
    EXPECT_EQ(ring->UndoCount(), undos);
    EXPECT_TRUE(driver->Find<QAbstractButton>(QStringLiteral("ToolbarAlignLeft"))->isChecked());

    // The page's keys through the toolbar: back to the plain text, then forward to the end.
    screen->View()->setFocus();
    for (int i = int(history.size()) - 2; i >= 0; --i) {
        Chord(Qt::Key_Z);
        EXPECT_TRUE(TextStyle() == history[std::size_t(i)]) << "undo to " << i;
    }
    for (std::size_t i = 1; i < history.size(); ++i) {
        Click("ToolbarRedo");
        EXPECT_TRUE(TextStyle() == history[i]) << "redo to " << i;
    }
    Click("ToolbarUndo");
    EXPECT_TRUE(TextStyle() == history[history.size() - 2]);

    // Export and share open the export dialog; behind it the page keys stay still.
    ClickPanel(1);
    ASSERT_EQ(Manager()->CurrentMode(), Mode::CASE_VIEW);
    Click("ToolbarShare");
    ASSERT_NE(one->Exports()->OpenDialog(), nullptr);
    const std::size_t redos = ring->RedoCount();
    Chord(Qt::Key_Y);
    EXPECT_EQ(ring->RedoCount(), redos) << "behind the dialog";
}

// With nothing but the page focused, Delete reaches the page: the project's last page is
// refused with an alert, and the page stays.
TEST_F(ToolbarSceneTest, DeleteWithOnlyThePageFocusedAsksAboutThePage)
{
    ASSERT_NO_FATAL_FAILURE(Start(GameManager::Language::ENGLISH));
    ASSERT_EQ(Manager()->CurrentMode(), Mode::DEFAULT);
    ASSERT_EQ(Utilities::ModalManager::currentModal(), nullptr);
    screen->View()->setFocus();
    driver->Press(Qt::Key_Delete);
    UserDriver::Frames(30);
    EXPECT_NE(Utilities::ModalManager::currentModal(), nullptr) << "the page's question";
    auto* projects = Navigation::ProjectManager::Instance();
    ASSERT_TRUE(projects->ActiveProject());
    EXPECT_EQ(projects->ActiveProject()->pages->size(), 1u);
    EXPECT_EQ(PageEditor::Instance()->Renderer()->Cases().size(), 3u);
}

// The toolbar in each mode, in both languages, kept for a look; it never covers the page.
class ToolbarLanguageTest : public ToolbarSceneTest, public ::testing::WithParamInterface<GameManager::Language> {};

TEST_P(ToolbarLanguageTest, EachModeIsShown)
{
    const bool french = GetParam() == GameManager::Language::FRENCH;
    ASSERT_NO_FATAL_FAILURE(Start(GetParam()));
    const QString prefix = QStringLiteral("vexo-toolbar-%1-").arg(french ? QStringLiteral("fr") : QStringLiteral("en"));
    Editor::Toolbar* bar = screen->Bar();
    // The view starts below the toolbar.
    EXPECT_GT(screen->View()->geometry().top(), bar->geometry().bottom());
    EXPECT_EQ(bar->geometry().top(), 0);
    EXPECT_EQ(Manager()->CurrentMode(), Mode::DEFAULT);
    Shoot(prefix + QStringLiteral("default.png"));
    ClickPanel(1);
    EXPECT_EQ(Manager()->CurrentMode(), Mode::CASE_VIEW);
    Shoot(prefix + QStringLiteral("case.png"));
    bar->Place({AddPicture()});
    EXPECT_EQ(Manager()->CurrentMode(), Mode::ITEM_VIEW);
    Shoot(prefix + QStringLiteral("item.png"));
    ClickPanel(0);
    Click("NewTextButton");
    EXPECT_EQ(Manager()->CurrentMode(), Mode::TEXT_VIEW);
    Panel(0)->Content()->Texts()[0]->Field()->InsertPlainText(french ? QStringLiteral("Bonjour") : QStringLiteral("Hello"));
    Shoot(prefix + QStringLiteral("text.png"));
    // Every element shown fits inside the bar.
    for (QWidget* w : bar->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (w->isVisible())
            EXPECT_TRUE(bar->rect().contains(w->geometry())) << w->objectName().toStdString();
    Click("ToolbarBackgroundColor");
    Shoot(prefix + QStringLiteral("text-picker.png"));
}

INSTANTIATE_TEST_SUITE_P(Languages, ToolbarLanguageTest,
                         ::testing::Values(GameManager::Language::ENGLISH, GameManager::Language::FRENCH),
                         [](const auto& info) { return info.param == GameManager::Language::ENGLISH ? "English" : "French"; });

} // namespace
