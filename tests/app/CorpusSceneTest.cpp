/*
 * Plays one long user session: first start, browsing and filtering corpora, copying pictures,
 * dragging one onto a page, deleting it, importing a zip, then a restart in French. Start and Stop
 * bracket one run of the application over the same data folder, so the second run finds what the
 * first one saved. The steps build on each other, and counts such as five corpora or two local
 * pictures carry over from earlier steps. Import and copy run behind the loading overlay, so the
 * waits last until it no longer blocks input.
 */
#include "app/SceneFixture.h"
#include "app/SceneOne.h"
#include "app/SceneZero.h"
#include "app/UserDriver.h"
#include "assets/AssetManager.h"
#include "assets/browser/ClusterAssetItem.h"
#include "assets/browser/ClusterDisplay.h"
#include "assets/browser/ClusterFilter.h"
#include "assets/browser/ClusterItem.h"
#include "core/GameManager.h"
#include "core/ProjectManager.h"
#include "core/UserManager.h"
#include "layout/EditorWorkspace.h"
#include "assets/library/AssetDisplay.h"
#include "assets/library/AssetSourceItem.h"
#include "content/AssetItem.h"
#include "content/CaseContent.h"
#include "layout/editor/EditorView.h"
#include "layout/editor/PageEditor.h"
#include "layout/editor/PageEditorScreen.h"
#include "layout/editor/PageRenderer.h"
#include "layout/editor/WCase.h"
#include "platform/ScriptedFilePicker.h"
#include "support/Screenshot.h"
#include "ui/LoadingManager.h"

#include <QBuffer>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <zip.h>

#include <gtest/gtest.h>

using namespace VEXO;
using namespace VEXO::Testing;
using Editor::ClusterDisplay;
using Editor::Disposition::PageEditor;
using Serialization::ProjectData;

namespace {

// The packaged corpora, the browser and the copy into a project, driven as a user does, from an
// empty data folder to a restart.
class CorpusSceneTest : public SceneFixture {
protected:
    void SetUp() override
    {
        SceneFixture::SetUp();
        // This list is static and has to be filled before a SceneOne is built, since the import
        // happens at its first start.
        App::SceneOne::packagedCorpora = {QStringLiteral("characters"), QStringLiteral("bubbles"),
                                          QStringLiteral("onomatopoeia"), QStringLiteral("backgrounds")};
    }
    // Brings one run up to an open page, in the order scenes, language, profile, project. It
    // serves the first start and the restart alike, because the profile and the project are made
    // only when they are missing.
    void Start(GameManager::Language language)
    {
        zero = std::make_unique<App::SceneZero>(App::StartOptions{});
        one = std::make_unique<App::SceneOne>();
        driver = std::make_unique<UserDriver>(*one);
        GameManager::Instance()->SetLanguage(language);
        // A missing key gives an empty text, so a non-empty one shows that the language table is
        // loaded. The header checks compare translated names and depend on it.
        ASSERT_TRUE(Until([] { return !GameManager::GetTextForKey(QStringLiteral("CP_corpus_copy")).isEmpty(); }, 50));
        one->resize(1366, 768);
        one->show();
        // The packaged corpora import behind the overlay, then the browser fills behind it.
        ASSERT_TRUE(UserDriver::WaitFor([] { return !Utilities::LoadingManager::Instance()->BlocksInput(); }, 1500));
        auto* users = Navigation::UserManager::Instance();
        Serialization::UserData user;
        user.name = QStringLiteral("Ana");
        user.iconPath = QStringLiteral("");
        // On a restart the profile's folder is already there, so the profile is only selected.
        if (!QDir(DataPath() + QStringLiteral("/VEXOProjects/Users/Ana")).exists())
            ASSERT_TRUE(users->NewUser(user));
        users->SelectUser(user);
        auto* projects = Navigation::ProjectManager::Instance();
        // The id outlives Stop because it belongs to the fixture, so the second run opens the
        // first run's project instead of storing another.
        if (projectId.isEmpty())
            projectId = EditorWorkspace::Store(*projects, ProjectData::Format::COMIC_STRIP, ProjectData::ProjectType::SHORT,
                                               {EditorWorkspace::RowsPage({1, 2})}, PageEditor::EDITION_PAGE)
                            ->id;
        ASSERT_TRUE(projects->UpdateAvailableProjects());
        // Opening takes the manager's own entry, found by id; it stays null when the project is
        // not listed, and the assertion below stops there.
        std::shared_ptr<ProjectData> listed;
        for (const auto& p : projects->AvailableProjects())
            if (p->id == projectId)
                listed = p;
        ASSERT_TRUE(listed);
        bool opened = false;
        projects->OpenExistingProject(listed, [&](Result r) { opened = bool(r); });
        // Waits for both signs of success: the callback's result and the editor having reached its
        // page state.
        ASSERT_TRUE(Until([&] { return opened && PageEditor::Instance()->CurrentState() == PageEditor::EditorState::PAGE; }, 400));
        ASSERT_TRUE(UserDriver::WaitFor([] { return !Utilities::LoadingManager::Instance()->BlocksInput(); }, 400));
    }
    void Stop()
    {
        // The driver works on the window, so it goes before it, and the scenes go in reverse order
        // of their creation. Events still queued are then run before another start.
        driver.reset();
        one.reset();
        zero.reset();
        QCoreApplication::processEvents();
    }
    void TearDown() override
    {
        // Closes the run that the test left open. After an earlier Stop this does no harm, since
        // resetting an empty pointer does nothing.
        Stop();
        SceneFixture::TearDown();
    }
    // Searched for at each call, so no pointer is carried across a restart. The result is null
    // when the window holds no browser.
    ClusterDisplay* Browser() const { return driver->Root()->findChild<ClusterDisplay*>(); }
    void OpenBrowser()
    {
        ASSERT_TRUE(driver->ClickObject(QStringLiteral("SideTabLibrary")));
        ASSERT_TRUE(driver->ClickObject(QStringLiteral("LibraryCorpusButton")));
        driver->Frames(60); // the centre modal slides in
        ASSERT_TRUE(Browser() && Browser()->isVisible());
    }
    // The names come in the order of the sections on screen and in the current language; a section
    // that is listed but not visible is left out.
    QStringList ShownHeaders() const
    {
        QStringList names;
        for (Editor::ClusterItem* section : Browser()->ShownSections())
            if (section->isVisible())
                names << section->findChild<QLabel*>(QStringLiteral("ClusterItemName"))->text();
        return names;
    }
    // Drags `tile` from the library panel onto the middle of panel `index` of the page.
    void DragToPanel(QWidget* tile, std::size_t index)
    {
        auto* screen = driver->Root()->findChild<Editor::Disposition::PageEditorScreen*>();
        auto* panel = PageEditor::Instance()->Renderer()->Cases().at(index);
        // The panel's centre crosses two nested views: page scene to editor view, view to root,
        // root to canvas scene, and from there to window pixels. Leaving out a step would lose the
        // editor's zoom or the canvas scale, and the drop would miss the panel.
        const QPointF scenePoint = panel->mapToScene(panel->ContentRect().center());
        const QPoint onRoot = screen->View()->viewport()->mapTo(driver->Root(), screen->View()->mapFromScene(scenePoint));
        const QPoint target = driver->Canvas()->mapFromScene(driver->Root()->graphicsProxyWidget()->mapToScene(QPointF(onRoot)));
        const QPoint from = driver->WindowPoint(tile);
        QWidget* viewport = driver->Canvas()->viewport();
        QTest::mousePress(viewport, Qt::LeftButton, {}, from);
        // This first move covers 20 + 10 = 30 pixels, more than Qt's default drag distance of 10,
        // so a tile that waits for that distance starts its drag before the long moves. The
        // halfway point and the target then give it moves to follow.
        QTest::mouseMove(viewport, from + QPoint(20, 10));
        QTest::mouseMove(viewport, (from + target) / 2);
        QTest::mouseMove(viewport, target);
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, target);
        QCoreApplication::processEvents();
        driver->Frames(5);
    }
    // Keeps a picture of the window under `name`; no check in the test depends on it.
    void Shot(const QString& name)
    {
        QCoreApplication::processEvents();
        KeepScreenshot(one->grab().toImage(), name);
    }

    std::unique_ptr<App::SceneZero> zero;
    std::unique_ptr<App::SceneOne> one;
    std::unique_ptr<UserDriver> driver;
    QString projectId;
};

// Encodes a plain 300 x 200 picture in memory, so the zip's entries need no files of their own on
// disk.
QByteArray Png(QColor colour)
{
    QImage image(300, 200, QImage::Format_ARGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Writes the entries to a new archive at `path`, replacing the content of an existing one. The
// names are stored as UTF-8, and a slash in a name makes a folder, as in Highres/sun.png.
bool WriteZip(const QString& path, const std::vector<std::pair<QString, QByteArray>>& entries)
{
    int error = 0;
    zip_t* archive = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!archive)
        return false;
    for (const auto& [name, data] : entries) {
        // libzip keeps a pointer to these bytes and, with 0 as the last argument, does not free
        // them. It reads them in zip_close, so `entries` must stay alive and unchanged until then.
        zip_source_t* source = zip_source_buffer(archive, data.constData(), zip_uint64_t(data.size()), 0);
        if (zip_file_add(archive, name.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8) < 0)
            return false;
    }
    // The archive reaches the disk only here, so a full disk or an unwritable folder shows up in
    // this result and not in the calls above.
    return zip_close(archive) == 0;
}

} // namespace

TEST_F(CorpusSceneTest, FromAnEmptyDataFolderPackagedCorporaBrowseFilterCopyImportAndRestart)
{
    // An ASSERT that fails inside a helper returns from the helper alone; this wrapper also stops
    // the test, which could not go on without a running scene.
    ASSERT_NO_FATAL_FAILURE(Start(GameManager::Language::ENGLISH));
    auto* store = Navigation::AssetManager::Instance();
    ASSERT_EQ(store->ClustersList().size(), 4u) << "the packaged corpora are imported at the first start";
    ASSERT_NO_FATAL_FAILURE(OpenBrowser());
    EXPECT_EQ(ShownHeaders(), (QStringList{"Characters", "Backgrounds", "Onomatopoeia", "Speech bubbles"}))
        << "the starter corpus first, the others by name";
    Shot(QStringLiteral("corpus-browser-en.png"));

    // The two shortcuts, then a typed word, then the clear button.
    ASSERT_TRUE(driver->ClickObject(QStringLiteral("ClusterFilterBubbles")));
    EXPECT_EQ(ShownHeaders(), QStringList{"Speech bubbles"});
    // The second shortcut replaces the first one's filter. If the two were combined, no section
    // would be left.
    ASSERT_TRUE(driver->ClickObject(QStringLiteral("ClusterFilterOnomatopoeia")));
    EXPECT_EQ(ShownHeaders(), QStringList{"Onomatopoeia"});
    Shot(QStringLiteral("corpus-browser-filtered-en.png"));
    // The typed word is in lower case and the header starts with a capital, so the match has to
    // ignore case.
    ASSERT_TRUE(driver->Fill(QStringLiteral("ClusterFilterInput"), QStringLiteral("back")));
    EXPECT_EQ(ShownHeaders(), QStringList{"Backgrounds"});
    ASSERT_TRUE(driver->ClickObject(QStringLiteral("ClusterFilterClear")));
    EXPECT_EQ(ShownHeaders().size(), 4);

    // Three pictures chosen, one of them twice (so unchosen), then copied.
    EXPECT_FALSE(Browser()->SelectButton()->isEnabled());
    const auto sections = Browser()->ShownSections();
    // With the filter cleared, section 0 is Characters and section 3 is Speech bubbles, so this
    // takes two characters and one bubble.
    std::vector<Editor::ClusterAssetItem*> tiles = {sections[0]->Tiles()[0], sections[0]->Tiles()[1], sections[3]->Tiles()[0]};
    for (auto* tile : tiles) {
        // The click goes to the tile's place in the window, so the tile has to be scrolled into
        // view first.
        Browser()->findChild<QScrollArea*>(QStringLiteral("ClusterSections"))->ensureWidgetVisible(tile);
        driver->ClickWidget(tile);
    }
    Browser()->findChild<QScrollArea*>(QStringLiteral("ClusterSections"))->ensureWidgetVisible(tiles[1]);
    // A click toggles a tile: this one takes the selection from three to two, and the next click
    // on the same tile brings it back to three.
    driver->ClickWidget(tiles[1]);
    EXPECT_EQ(Browser()->SelectedItems().size(), 2u);
    driver->ClickWidget(tiles[1]);
    ASSERT_EQ(Browser()->SelectedItems().size(), 3u);
    EXPECT_TRUE(Browser()->SelectButton()->isEnabled());
    Shot(QStringLiteral("corpus-browser-selected-en.png"));
    ASSERT_TRUE(driver->ClickObject(QStringLiteral("ClusterSelectButton")));
    // The count can reach three while the overlay is still up, and a click made then would be
    // blocked, so both conditions are awaited.
    ASSERT_TRUE(UserDriver::WaitFor([&] { return store->LocalAssetsDictionary().Count() == 3 && !Utilities::LoadingManager::Instance()->BlocksInput(); }, 600));
    EXPECT_FALSE(Browser()->SelectButton()->isEnabled()) << "the copy button follows the emptied selection";
    int bubbles = 0;
    // Adds one for a record that has at least one text area. The chain tests the pointers first,
    // since a plain picture may have no bubble data.
    for (const auto& [id, record] : store->LocalAssetsDictionary())
        bubbles += record->bubbleData && record->bubbleData->fields && !record->bubbleData->fields->empty();
    EXPECT_EQ(bubbles, 1) << "the speech bubble brings its text areas into the project";
    driver->Frames(60);

    // The library panel lists the three; the bubble dragged into the first panel brings its texts.
    auto* library = driver->Root()->findChild<Editor::AssetDisplay*>();
    ASSERT_TRUE(library && library->isVisible());
    ASSERT_EQ(library->ShownTiles(false).size(), 3u);
    Shot(QStringLiteral("library-panel-en.png"));
    Editor::AssetSourceItem* bubbleTile = nullptr;
    // The bubble is recognised by its record's data, so the order of the tiles in the panel does
    // not matter.
    for (auto* tile : library->ShownTiles(false))
        if (const auto record = store->FindLocalAsset(tile->sourceId); record && record->bubbleData && record->bubbleData->fields)
            bubbleTile = tile;
    ASSERT_NE(bubbleTile, nullptr);
    auto* panel = PageEditor::Instance()->Renderer()->Cases().at(0);
    // Taken before the drop, so the checks compare with what the panel held: one more after the
    // drop, the same number again after the deletion.
    const size_t before = panel->Content()->AssetList().size();
    DragToPanel(bubbleTile, 0);
    ASSERT_EQ(panel->Content()->AssetList().size(), before + 1) << "the drop places the picture in the panel";
    const QUuid bubbleId = bubbleTile->sourceId;
    // The placed picture refers to the stored record by id, which is how the deletion below can
    // find it in the panel.
    EXPECT_EQ(panel->Content()->AssetList().back()->Content()->sourceId, bubbleId);
    EXPECT_EQ(panel->Content()->Texts().size(), store->FindLocalAsset(bubbleId)->bubbleData->fields->size())
        << "one text per text area of the bubble";
    Shot(QStringLiteral("page-from-corpora-en.png"));

    // Deleting the bubble from the library takes it out of the panel too, after the alert.
    driver->ClickWidget(bubbleTile);
    // The delete button acts on the selected tile, so the selection is confirmed before it is
    // clicked.
    ASSERT_TRUE(bubbleTile->IsSelected());
    ASSERT_TRUE(driver->ClickObject(QStringLiteral("AssetDeleteButton")));
    driver->Frames(40);
    Shot(QStringLiteral("library-delete-alert-en.png"));
    driver->Press(Qt::Key_Return); // the alert's confirm action
    driver->Frames(40);
    // Three pictures were copied and the bubble is gone, which leaves two here and two tiles in
    // the library.
    EXPECT_EQ(store->LocalAssetsDictionary().Count(), 2);
    EXPECT_EQ(panel->Content()->AssetList().size(), before) << "the picture leaves the panel with the store";
    EXPECT_EQ(library->ShownTiles(false).size(), 2u);

    // A corpus of the user's own, from a zip.
    QTemporaryDir sources;
    // The file's name without its ending becomes the name of the corpus, as the header check below
    // expects.
    const QString zip = sources.path() + QStringLiteral("/Mes dessins.zip");
    ASSERT_TRUE(WriteZip(zip, {{"Highres/sun.png", Png(Qt::yellow)}, {"Highres/sea.png", Png(Qt::blue)}}));
    Platform::ScriptedFilePicker picker;
    // The answer has to be waiting before the import button asks for a file.
    picker.QueueAnswer(zip);
    ASSERT_NO_FATAL_FAILURE(OpenBrowser());
    ASSERT_TRUE(driver->ClickObject(QStringLiteral("ClusterImportButton")));
    // The four packaged corpora and the imported one make five.
    ASSERT_TRUE(UserDriver::WaitFor([&] { return store->ClustersList().size() == 5 && !Utilities::LoadingManager::Instance()->BlocksInput(); }, 800));
    EXPECT_TRUE(ShownHeaders().contains(QStringLiteral("Mes dessins"))) << "a name that is no key shows as it is";

    // Restart: nothing imported again, everything found.
    const QUuid firstCharacter = (*store->ClustersList().front()->assets)[0]->id;
    Stop();
    ASSERT_NO_FATAL_FAILURE(Start(GameManager::Language::FRENCH));
    // The earlier pointer came from the run that has ended, so the manager is fetched again.
    store = Navigation::AssetManager::Instance();
    EXPECT_EQ(store->ClustersList().size(), 5u);
    EXPECT_EQ((*store->ClustersList().front()->assets)[0]->id, firstCharacter) << "present corpora are not imported again";
    EXPECT_EQ(store->LocalAssetsDictionary().Count(), 2);
    ASSERT_NO_FATAL_FAILURE(OpenBrowser());
    // The starter corpus stays first, and the others are sorted by their French names, with the
    // user's corpus among them. In English the bubbles came last; here they come second.
    EXPECT_EQ(ShownHeaders(), (QStringList{"Personnages", "Bulles de dialogue", "Décors", "Mes dessins", "Onomatopées"}));
    ASSERT_TRUE(driver->ClickObject(QStringLiteral("ClusterFilterBubbles")));
    EXPECT_EQ(ShownHeaders(), QStringList{"Bulles de dialogue"});
    ASSERT_TRUE(driver->ClickObject(QStringLiteral("ClusterFilterClear")));
    Shot(QStringLiteral("corpus-browser-fr.png"));

    // The library in French, and a page made from the corpora.
    ASSERT_TRUE(driver->ClickObject(QStringLiteral("ClusterDisplayClose")));
    driver->Frames(60);
    auto* french = driver->Root()->findChild<Editor::AssetDisplay*>();
    ASSERT_TRUE(french && french->isVisible());
    const auto kept = french->ShownTiles(false);
    ASSERT_EQ(kept.size(), 2u);
    // The bubble was dropped on panel 0 in the first run, so these drops use the two others. One
    // picture in each shows that both drops hit their own panel.
    DragToPanel(kept[0], 1);
    DragToPanel(kept[1], 2);
    EXPECT_EQ(PageEditor::Instance()->Renderer()->Cases().at(1)->Content()->AssetList().size(), 1u);
    EXPECT_EQ(PageEditor::Instance()->Renderer()->Cases().at(2)->Content()->AssetList().size(), 1u);
    Shot(QStringLiteral("page-from-corpora-fr.png"));
}
