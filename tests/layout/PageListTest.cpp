/*
 * Checks the page lists of the editor: a grid of tiles in the project view, a side strip and a
 * preview, all showing the same open project. The fixture stores a project, opens it and builds
 * the widgets; refreshing the editor then fills them. Tests change the project or click tiles,
 * call RefreshList when the project was changed directly, and compare tiles, files and undo steps
 * with the result. Deletion runs in two parts, a question first and the removal when its confirm
 * callback is called.
 */
#include "core/GameManager.h"
#include "layout/EditorFixture.h"
#include "layout/editor/PagePreview.h"
#include "layout/editor/PageProjectViewList.h"
#include "layout/editor/PageSideBarList.h"
#include "layout/editor/PageThumbnail.h"
#include "layout/editor/PageTileGeometry.h"
#include "navigation/FlowLibrary.h"
#include "navigation/StateManager.h"

#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

using namespace VEXO;
using namespace VEXO::Testing;
using Editor::Disposition::PagePreview;
using Editor::Interfaces::PageProjectViewItem;
using Editor::Interfaces::PageProjectViewList;
using Editor::Interfaces::PageSideBarList;
using Editor::Interfaces::PageThumbnail;
using Editor::Interfaces::PageTileGeometry;
using FlowStep = Navigation::StateManager::ProjectCreationStep;

namespace {

// The longer side of the picture is scaled to the given side and the other follows in proportion.
// The margin is added once to each dimension of the frame, not once per edge.
TEST(PageTileGeometryTest, TileSizesFollowThePictureAspect)
{
    // For 650 by 800 and a side of 85.2 the height is 85.2 and the width 85.2 * 650 / 800 =
    // 69.225. A picture with a dimension of zero or less falls back to a square, which avoids a
    // division by zero and a tile of negative size.
    const struct {
        QSizeF picture;
        double side, margin;
        QSizeF tile, frame;
    } cases[] = {
        {{100, 200}, 200, 10, {100, 200}, {110, 210}},  // portrait
        {{300, 150}, 200, 10, {200, 100}, {210, 110}},  // landscape
        {{400, 400}, 200, 10, {200, 200}, {210, 210}},  // square counts as portrait: full height
        {{650, 800}, 85.2, 5, {69.225, 85.2}, {74.225, 90.2}},
        {{1600, 400}, 85.2, 5, {85.2, 21.3}, {90.2, 26.3}},
        {{0, 0}, 200, 10, {200, 200}, {210, 210}},      // no picture: a square tile, never empty
        {{-3, 40}, 200, 10, {200, 200}, {210, 210}},
    };
    for (const auto& c : cases) {
        const PageTileGeometry g = PageTileGeometry::For(c.picture, c.side, c.margin);
        EXPECT_NEAR(g.tile.width(), c.tile.width(), 1e-6) << c.picture.width() << "x" << c.picture.height();
        EXPECT_NEAR(g.tile.height(), c.tile.height(), 1e-6) << c.picture.width() << "x" << c.picture.height();
        EXPECT_NEAR(g.frame.width(), c.frame.width(), 1e-6);
        EXPECT_NEAR(g.frame.height(), c.frame.height(), 1e-6);
        EXPECT_EQ(g.shadow, g.tile + QSizeF(1, 1));
        EXPECT_EQ(g.outline, g.tile);
    }
}

// A page-list project of three pages open at its project view, with both lists and the preview.
class PageListTest : public EditorTest {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        Navigation::FlowLibrary flows;
        ASSERT_TRUE(Navigation::FlowLibrary::LoadPackaged(flows));
        machine = std::make_unique<Navigation::StateManager>();
        // The flow is shared, so it outlives the local library and can be passed to the state
        // machine throughout the test.
        freeFlow = flows.freeFlow;
        for (int i = 0; i < 3; ++i)
            pages.push_back(EditorWorkspace::RowsPage({1, i + 1}));
        // Tests match tiles against these pages by id. Where the project needs the page object
        // itself, they take it from Loaded().
        stored = StoreProject(Format::FREE, pages, PageEditor::EDITION_PROJECT);
        ASSERT_TRUE(projects->OpenProject(stored));
        AtStep(FlowStep::EDITION_PROJECT);
        grid = std::make_unique<PageProjectViewList>();
        side = std::make_unique<PageSideBarList>();
        preview = std::make_unique<PagePreview>();
        grid->resize(900, 600);
        side->resize(320, 600);
        // Replaces the question dialog by a recorder. The confirm callback is kept instead of
        // called, so a test decides the answer: calling it confirms, dropping it cancels.
        PageProjectViewItem::Ask = [this](const QString& title, const QString&, const QString&, const QString&,
                                          std::function<void()> confirm) {
            questions << title;
            pendingConfirm = std::move(confirm);
        };
    }
    void TearDown() override
    {
        // The hook is shared by all tiles and captures this fixture, so it must be emptied before
        // the fixture goes away. The widgets are then destroyed ahead of the base fixture they
        // work with.
        PageProjectViewItem::Ask = {};
        preview.reset();
        side.reset();
        grid.reset();
        EditorTest::TearDown();
        machine.reset();
    }
    void AtStep(FlowStep step) { machine->GoToStep(step, freeFlow); }
    // Loads the stored pages as the editor does when the project opens at its project view.
    void OpenProjectView()
    {
        // The lists already exist at this point and are filled by the refresh. Tests that need
        // thumbnails write them beforehand.
        editor->RefreshEditorStatus();
        ASSERT_EQ(editor->CurrentStyle(), PageEditor::EditorStyle::MULTI_PAGE);
        ASSERT_EQ(grid->Items().size(), 3u);
    }
    QString Folder() const { return projects->ActiveProjectPath(); }
    void WriteThumbnail(const QUuid& id, QSize size, QColor colour = Qt::red)
    {
        QImage image(size, QImage::Format_ARGB32);
        image.fill(colour);
        // QImage::save does not create missing folders, so the path has to exist first.
        QDir().mkpath(Folder() + QStringLiteral("/Exports/Thumbnails"));
        ASSERT_TRUE(image.save(PageThumbnail::Path(Folder(), id)));
    }
    // Returns a copy of the list, so an index refers to the project as it was at the call. The
    // pages are shared pointers, and one taken from here stays valid after its page is removed.
    std::vector<std::shared_ptr<PageData>> Loaded() const { return *projects->ActiveProject()->pages; }
    static void Click(QWidget* tile) { QTest::mouseClick(tile, Qt::LeftButton, {}, tile->rect().center()); }

    std::unique_ptr<Navigation::StateManager> machine;
    std::shared_ptr<Navigation::UserFlow> freeFlow;
    std::vector<std::shared_ptr<PageData>> pages;
    std::shared_ptr<ProjectData> stored;
    std::unique_ptr<PageProjectViewList> grid;
    std::unique_ptr<PageSideBarList> side;
    std::unique_ptr<PagePreview> preview;
    QStringList questions;
    // Holds the latest question alone; a second one replaces it.
    std::function<void()> pendingConfirm;
};

TEST_F(PageListTest, TilesShowThumbnailsSizedByAspectAndALabelEvenWithoutOne)
{
    WriteThumbnail(pages[0]->id, {100, 200});
    WriteThumbnail(pages[1]->id, {300, 150});
    OpenProjectView();
    const auto& tiles = grid->Items();
    EXPECT_TRUE(tiles[0]->HasThumbnail());
    // The grid uses a side of 200 and a margin of 10, so a picture of 100 by 200 fits unscaled.
    EXPECT_EQ(tiles[0]->Geometry().tile, QSizeF(100, 200));
    EXPECT_EQ(tiles[0]->Geometry().frame, QSizeF(110, 210));
    EXPECT_EQ(tiles[1]->Geometry().tile, QSizeF(200, 100));
    // No thumbnail yet: an empty sheet of the page's proportions, labelled all the same.
    EXPECT_FALSE(tiles[2]->HasThumbnail());
    // Without a picture the page size of 650 by 800 sets the proportions: 200 * 650 / 800 = 162.5.
    EXPECT_NEAR(tiles[2]->Geometry().tile.width(), 200 * 650.0 / 800.0, 1e-6);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(tiles[std::size_t(i)]->Label()->text(), GameManager::GetSafeTextForKey(QStringLiteral("GE_page")) + QStringLiteral(" %1").arg(i + 1));
    // The preview shows the first page, 200 wide.
    EXPECT_EQ(preview->PageId(), pages[0]->id);
    // The preview fixes the width, unlike the tiles, which fix the longer side: 100 by 200 becomes
    // 200 by 400.
    EXPECT_EQ(preview->size(), QSize(200, 400));
    // The side strip's tiles are the small ones.
    ASSERT_EQ(side->Items().size(), 3u);
    EXPECT_NEAR(side->Items()[1]->Geometry().tile.width(), 85.2, 1e-6);
    // The second picture is twice as wide as high, so its strip tile is 42.6 high and the frame
    // 47.6.
    EXPECT_NEAR(side->Items()[1]->Geometry().frame.height(), 85.2 / 2 + 5, 1e-6);
}

// A pooled tile refilled with a page that has no thumbnail never keeps the picture of the page
// it showed before.
TEST_F(PageListTest, ARefilledTileDropsThePreviousPagesPicture)
{
    WriteThumbnail(pages[0]->id, {300, 150});
    OpenProjectView();
    PageProjectViewItem* first = grid->Items()[0];
    ASSERT_TRUE(first->HasThumbnail());
    // Removing a page changes the project but not the tiles, which catch up at the next
    // RefreshList.
    projects->RemovePage(Loaded()[0]);
    editor->RefreshList();
    EXPECT_EQ(grid->Items()[0], first) << "the same tile, refilled";
    // The second page has no thumbnail file, so a picture found in this tile could only be left
    // over from the first page.
    EXPECT_EQ(first->Data()->id, pages[1]->id);
    EXPECT_FALSE(first->HasThumbnail());
    EXPECT_EQ(preview->PageId(), pages[1]->id);
    EXPECT_TRUE(preview->Image().isNull()) << "the preview drops the removed page's picture too";
}

TEST_F(PageListTest, RefreshReturnsSurplusTilesToThePoolAndReusesThemFirst)
{
    OpenProjectView();
    EXPECT_EQ(grid->Made(), 3);
    // The later page is removed first, so the index of the other one is not shifted.
    projects->RemovePage(Loaded()[2]);
    projects->RemovePage(Loaded()[1]);
    editor->RefreshList();
    EXPECT_EQ(grid->Items().size(), 1u);
    EXPECT_EQ(grid->Pool().size(), 2u);
    for (auto* tile : grid->Pool())
        EXPECT_TRUE(tile->isHidden());
    for (int i = 0; i < 3; ++i)
        projects->AddPage(editor->NewPage(Format::FREE), -1);
    editor->RefreshList();
    EXPECT_EQ(grid->Items().size(), 4u);
    EXPECT_TRUE(grid->Pool().empty());
    // Made counts tiles ever created, not those on show. Four pages are needed and one tile is in
    // use, so the two pooled ones are taken before a fourth is built.
    EXPECT_EQ(grid->Made(), 4) << "two pooled tiles reused, one made";
    EXPECT_EQ(side->Items().size(), 4u);
    EXPECT_EQ(side->Made(), 4);
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_EQ(Loaded()[i]->pageNumber, int(i) + 1) << "numbers follow the tiles";
}

// A first click selects a tile, a second opens its page; in the side strip a click on another
// page saves the open one and opens it, a click on the open page's tile does nothing.
TEST_F(PageListTest, ClicksSelectThenOpenAndTheSideStripSwitchesPages)
{
    OpenProjectView();
    PageProjectViewItem* second = grid->Items()[1];
    Click(second);
    EXPECT_TRUE(second->IsSelected());
    EXPECT_TRUE(second->FrameShown());
    EXPECT_EQ(grid->Selected(), second);
    // A refresh hands pages out to the tiles again, so the selection has to be restored by page
    // and must not be lost with the refill.
    editor->RefreshList(); // a thumbnail written meanwhile
    EXPECT_TRUE(second->IsSelected()) << "a refresh keeps the selected page selected";
    EXPECT_EQ(grid->Selected(), second);
    Click(grid->Items()[0]);
    EXPECT_FALSE(second->IsSelected()) << "one tile selected at a time";
    EXPECT_EQ(grid->Selected(), grid->Items()[0]);
    // Clicking a different tile moves the selection and does not count as the second click that
    // opens a page.
    EXPECT_EQ(editor->CurrentPage(), nullptr);
    Click(grid->Items()[0]);
    EXPECT_EQ(editor->CurrentPage(), Loaded()[0]);
    EXPECT_EQ(editor->CurrentState(), PageEditor::EditorState::PAGE);
    EXPECT_EQ(grid->CurrentPage(), grid->Items()[0]);
    ASSERT_FALSE(steps.empty());
    EXPECT_EQ(steps.back(), PageEditor::EDITION_PAGE);

    // The strip follows a page opened from the grid, so both lists agree on the current page.
    ASSERT_EQ(side->CurrentPage(), side->Items()[0]);
    EXPECT_TRUE(side->Items()[0]->IsSelected());
    const QString firstFile = Folder() + QStringLiteral("/Pages/") + Loaded()[0]->id.toString(QUuid::WithoutBraces) + QStringLiteral(".vexo");
    const QDateTime before = QFileInfo(firstFile).lastModified();
    Click(side->Items()[0]);
    EXPECT_EQ(editor->CurrentPage(), Loaded()[0]) << "the open page's tile does nothing";
    // In the strip a single click is enough to switch; there is no selecting step as in the grid.
    Click(side->Items()[2]);
    EXPECT_EQ(editor->CurrentPage(), Loaded()[2]);
    EXPECT_EQ(side->CurrentPage(), side->Items()[2]);
    EXPECT_FALSE(side->Items()[0]->IsSelected());
    EXPECT_GE(QFileInfo(firstFile).lastModified(), before);
}

TEST_F(PageListTest, DeletingTheMiddlePageRenumbersTheRestAndRemovesItsFiles)
{
    for (const auto& page : pages)
        WriteThumbnail(page->id, {65, 80});
    OpenProjectView();
    // Both pointers are taken before the deletion. The first keeps the removed page's id readable
    // for the file checks, and the second proves that the same page object moved up one place.
    const auto middle = Loaded()[1];
    const auto last = Loaded()[2];
    const QString pageFile = Folder() + QStringLiteral("/Pages/") + middle->id.toString(QUuid::WithoutBraces) + QStringLiteral(".vexo");
    ASSERT_TRUE(QFileInfo::exists(pageFile));
    // A page was edited before coming back to the project view: its undo steps go with the deletion.
    Click(grid->Items()[0]);
    // The second click opens the page, so that an undo step can be recorded as it would be during
    // editing.
    Click(grid->Items()[0]);
    Utilities::ActionStack::Push(nullptr, nullptr, true);
    ASSERT_GT(ring->UndoCount(), 0u);
    AtStep(FlowStep::EDITION_PROJECT);

    Click(grid->Items()[1]);
    grid->DeleteSelected();
    ASSERT_EQ(questions, QStringList{GameManager::GetSafeTextForKey(QStringLiteral("PE_page_deletion_question"))});
    EXPECT_EQ(Loaded().size(), 3u) << "nothing goes before the answer";
    // Answers the question with yes; the page, its files and the undo steps go now and not when
    // the question is asked.
    pendingConfirm();

    ASSERT_EQ(Loaded().size(), 2u);
    ASSERT_EQ(grid->Items().size(), 2u);
    EXPECT_EQ(grid->Items()[1]->Data(), last);
    EXPECT_EQ(grid->Items()[0]->Label()->text(), GameManager::GetSafeTextForKey(QStringLiteral("GE_page")) + QStringLiteral(" 1"));
    EXPECT_EQ(grid->Items()[1]->Label()->text(), GameManager::GetSafeTextForKey(QStringLiteral("GE_page")) + QStringLiteral(" 2"));
    // The last page was number 3 and closes the gap, so tile labels and stored numbers stay
    // consecutive.
    EXPECT_EQ(last->pageNumber, 2);
    EXPECT_FALSE(QFileInfo::exists(pageFile));
    EXPECT_FALSE(QFileInfo::exists(PageThumbnail::Path(Folder(), middle->id)));
    EXPECT_TRUE(QFileInfo::exists(PageThumbnail::Path(Folder(), last->id)));
    EXPECT_EQ(ring->UndoCount(), 0u);
    // The stored list no longer names it: reopening shows two pages.
    ProjectData reread;
    // Reads the project file into a fresh object, so the check sees what was written to disk and
    // not the list in memory.
    ASSERT_TRUE(Serialization::SerialisationManager::LoadProject(Folder() + QStringLiteral("/project.xml"), reread));
    EXPECT_EQ(*reread.pagesId, (std::vector<QUuid>{pages[0]->id, pages[2]->id}));
    EXPECT_EQ(grid->Selected(), nullptr);
}

TEST_F(PageListTest, DeletionIsRefusedForTheLastPageAndOutsideTheProjectView)
{
    OpenProjectView();
    // Cancelling changes nothing.
    grid->Items()[0]->Delete();
    ASSERT_EQ(questions.size(), 1);
    // Dropping the callback stands for the user cancelling.
    pendingConfirm = nullptr;
    EXPECT_EQ(Loaded().size(), 3u);

    // Outside the project view the delete action does nothing at all.
    AtStep(FlowStep::EDITION_PAGE);
    grid->Items()[0]->Delete();
    // The count still includes the cancelled question, so an unchanged 1 means that no new one was
    // asked.
    EXPECT_EQ(questions.size(), 1);
    EXPECT_TRUE(alerts.isEmpty());
    AtStep(FlowStep::EDITION_PROJECT);

    // Removing pages through the project skips the question, which brings the list down to one
    // page without touching the counts checked below.
    projects->RemovePage(Loaded()[2]);
    projects->RemovePage(Loaded()[1]);
    editor->RefreshList();
    ASSERT_EQ(grid->Items().size(), 1u);
    grid->Items()[0]->Delete();
    EXPECT_EQ(questions.size(), 1) << "no question for the only page";
    // The only page gets an alert in place of a question, so there is no confirm callback that
    // could remove it.
    ASSERT_EQ(alerts.size(), 1);
    EXPECT_TRUE(alerts[0].startsWith(GameManager::GetSafeTextForKey(QStringLiteral("PE_page_deletion_prevent"))));
    EXPECT_TRUE(alerts[0].endsWith(GameManager::GetSafeTextForKey(QStringLiteral("Action_Understood")).toUpper()));
    EXPECT_EQ(Loaded().size(), 1u);
}

// Two questions answered one after the other never delete the last page.
TEST_F(PageListTest, TwoConfirmedQuestionsKeepTheLastPage)
{
    OpenProjectView();
    projects->RemovePage(Loaded()[2]);
    editor->RefreshList();
    ASSERT_EQ(grid->Items().size(), 2u);
    // Keeps both callbacks, which the fixture's single slot could not do.
    std::vector<std::function<void()>> answers;
    PageProjectViewItem::Ask = [&](const QString&, const QString&, const QString&, const QString&, std::function<void()> confirm) {
        answers.push_back(std::move(confirm));
    };
    grid->Items()[0]->Delete();
    // Both questions are asked while two pages exist, so both are allowed. The page count
    // therefore has to be checked again on confirming: the first answer leaves one page, and the
    // second must then change nothing.
    grid->Items()[1]->Delete();
    ASSERT_EQ(answers.size(), 2u);
    answers[0]();
    answers[1]();
    EXPECT_EQ(Loaded().size(), 1u);
    EXPECT_EQ(grid->Items().size(), 1u);
}

} // namespace
