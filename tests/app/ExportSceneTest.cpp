/*
 * Exports pages and panels by clicking through the dialog of the running application, then judges
 * the results by the files on disk, the toasts shown and the folders revealed. Each export takes
 * the same path: queue the file picker's answer if a video needs one, open the dialog, choose,
 * start, then wait with UntilExportEnds and DialogGone before looking at anything. PDF and video
 * are inspected with pdfinfo, pdftoppm, ffprobe and ffmpeg, so these tools are needed to run the
 * tests. Toasts and revealed folders pile up across the exports of one test, so later checks
 * depend on the earlier exports.
 */
#include "app/ExportLink.h"
#include "app/RunningScene.h"
#include "assets/AssetManager.h"
#include "core/ProjectManager.h"
#include "export/ExportDispatch.h"
#include "export/ExportFileName.h"
#include "export/ExportModal.h"
#include "export/ExternalTool.h"
#include "layout/EditorWorkspace.h"
#include "layout/editor/PageEditor.h"
#include "navigation/StateManager.h"
#include "platform/DataFolder.h"
#include "platform/Gallery.h"
#include "platform/ScriptedFilePicker.h"
#include "platform/ShareSheet.h"
#include "support/HookGuard.h"
#include "support/Screenshot.h"
#include "ui/LoadingManager.h"
#include "ui/ModalManager.h"
#include "ui/Toast.h"
#include "ui/ToastManager.h"

#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

using namespace VEXO;
using namespace VEXO::Testing;
using Editor::Disposition::PageEditor;
using Serialization::ProjectData;
using Utilities::Export::ExportModal;

namespace {

// Gives each test its own temporary folders and resets the process-wide state the exports use: the
// pictures folder variable and the static video speed.
class ExportSceneTest : public RunningScene {
protected:
    void SetUp() override
    {
        RunningScene::SetUp();
        // A temporary folder that could not be made stops the test here, before the variable
        // points at it. The variable is set before the test body starts the scene.
        ASSERT_TRUE(pictures.isValid() && out.isValid());
        previousPictures = qgetenv("VEXO_PICTURES_DIR");
        qputenv("VEXO_PICTURES_DIR", pictures.path().toLocal8Bit());
    }
    void TearDown() override
    {
        // The picker goes before the scene, the reverse of the order they were made in. In a test
        // that made none, the reset does nothing.
        picker.reset();
        RunningScene::TearDown();
        qputenv("VEXO_PICTURES_DIR", previousPictures);
        // Reset here and not at the end of the test, because a failed ASSERT leaves the test body
        // early and the faster speed would carry over into later tests.
        App::ExportLink::videoSpeed = 1.0;
    }

    // The application on an empty data folder with a project of two pages at its page overview.
    void OpenTwoPageProject(GameManager::Language language)
    {
        ASSERT_TRUE(StartScene(language, QStringLiteral("PE_export_title")));
        ASSERT_TRUE(ChooseProfile());
        picker = std::make_unique<Platform::ScriptedFilePicker>();
        auto* projects = Navigation::ProjectManager::Instance();
        auto stored = EditorWorkspace::Store(*projects, ProjectData::Format::BD_STRIP, ProjectData::ProjectType::FREE,
                                             {EditorWorkspace::RowsPage({2}), EditorWorkspace::RowsPage({1, 1})},
                                             PageEditor::EDITION_PROJECT);
        // The list is refreshed first, so that the project just stored is found in it by id and
        // opened from there as a listed project.
        projects->UpdateAvailableProjects();
        for (const auto& p : projects->AvailableProjects())
            if (p->id == stored->id)
                projects->OpenExistingProject(p);
        ASSERT_TRUE(WaitForOverlay());
        Navigation::StateManager::Instance()->DisplayTab(Navigation::StateManager::NavBarTabState::ACTIVE_PROJECT);
        ASSERT_TRUE(driver->WaitFor(QStringLiteral("PageTile1")));
    }
    // The dialog, slid in.
    ExportModal* OpenDialog(bool share = false)
    {
        // Null means that no dialog opened or that its start button did not appear in time;
        // callers assert on it.
        ExportModal* modal = one->Exports()->OpenExport(share);
        if (!modal || !driver->WaitFor(QStringLiteral("ExportStartButton")))
            return nullptr;
        // The button can be found while the dialog is still moving; the extra frames let it settle
        // before clicks and screenshots.
        UserDriver::Frames(30);
        return modal;
    }
    // Runs frames until the export has ended and its overlay is gone, on a bound of wall time
    // (the video's encoder works on a thread of its own); toasts seen meanwhile are kept.
    bool UntilExportEnds(int seconds = 120)
    {
        QElapsedTimer timer;
        timer.start();
        // Both conditions must hold in the same pass: the dispatch has stopped and the overlay
        // lets input through. The yield gives the encoder's thread a chance to run between frames.
        while (timer.elapsed() < seconds * 1000) {
            UserDriver::Frames(1);
            CollectToasts();
            if (!one->Exports()->Dispatch().Running() && !Utilities::LoadingManager::Instance()->BlocksInput())
                break;
            QThread::yieldCurrentThread();
        }
        // A toast raised as the export ends may need a few more frames to reach the displayed
        // queue, so they are collected once more.
        UserDriver::Frames(20);
        CollectToasts();
        // Evaluated afresh, so running out of time returns false.
        return !one->Exports()->Dispatch().Running() && !Utilities::LoadingManager::Instance()->BlocksInput();
    }
    // Displayed toasts leave the queue after a while, so their texts are copied on each frame. A
    // text seen again is kept once, which means the list tells whether a toast appeared, not how
    // often.
    void CollectToasts()
    {
        for (const auto& t : Utilities::ToastManager::Instance()->DisplayedToastQueue())
            if (t && !toasts.contains(t->Content()))
                toasts << t->Content();
    }
    bool DialogGone()
    {
        return UserDriver::WaitFor([&] { return !driver->Find(QStringLiteral("ExportModal")); });
    }
    // Paths come back relative to the folder and sorted, because the iterator promises no order
    // and the tests compare whole lists. Hidden files are included, so a leftover dot file would
    // show up too.
    static QStringList FilesUnder(const QString& folder)
    {
        QStringList files;
        QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext())
            files << QDir(folder).relativeFilePath(it.next());
        files.sort();
        return files;
    }
    // Expected texts come from the application's own table in the current language, so the checks
    // do not depend on the wording.
    static QString Text(const char* key) { return GameManager::GetTextForKey(QString::fromLatin1(key)); }

    QTemporaryDir pictures;
    QTemporaryDir out;
    QByteArray previousPictures;
    std::unique_ptr<Platform::ScriptedFilePicker> picker;
    // Grows over all exports of a test until it is cleared by hand.
    QStringList toasts;
};

} // namespace

// A user exports a project of two pages from the dialog as PNG, as PDF and as MP4 with effects,
// cancels a video half-way and meets an export that cannot be written.
TEST_F(ExportSceneTest, ExportTwoPagesAsPngPdfAndVideo)
{
    OpenTwoPageProject(GameManager::Language::ENGLISH);
    QStringList revealed;
    // The hook records the folder instead of opening it and reports success.
    HookGuard opener(Platform::ShareSheet::opener, std::function<bool(const QUrl&)>([&](const QUrl& folder) {
                         revealed << folder.toLocalFile();
                         return true;
                     }));
    App::ExportLink::videoSpeed = 5.0; // holds of 0.8 s: 60 frames a case

    // PNG: both pages into the project's gallery album.
    ExportModal* modal = OpenDialog();
    ASSERT_TRUE(modal);
    EXPECT_EQ(modal->PagesToExport().size(), 2u);
    KeepScreenshot(one->grab().toImage(), QStringLiteral("vexo-export-dialog-en.png"));
    ASSERT_TRUE(driver->ClickObject(QStringLiteral("ExportFormat_PNG")));
    ASSERT_TRUE(driver->ClickObject(QStringLiteral("ExportStartButton")));
    ASSERT_TRUE(UntilExportEnds());
    ASSERT_TRUE(DialogGone());
    const QStringList pngs = FilesUnder(Platform::Gallery::GalleryPath());
    // Exactly two, one per page: any extra file under the gallery, hidden or in a subfolder, would
    // fail this as well.
    ASSERT_EQ(pngs.size(), 2) << pngs.join(", ").toStdString();
    for (const QString& name : pngs) {
        const QImage png(Platform::Gallery::GalleryPath() + QLatin1Char('/') + name);
        ASSERT_FALSE(png.isNull()) << name.toStdString();
        EXPECT_EQ(png.size(), QSize(1300, 1600));
    }

    // PDF in black and white: two pages of 1300 x 1600 points, shared once written.
    ASSERT_TRUE(OpenDialog());
    ASSERT_TRUE(driver->ClickObject(QStringLiteral("ExportEffect_GRAYSCALE")));
    ASSERT_TRUE(driver->ClickObject(QStringLiteral("ExportFormat_PDF")));
    KeepScreenshot(one->grab().toImage(), QStringLiteral("vexo-export-dialog-grayscale-en.png"));
    ASSERT_TRUE(driver->ClickObject(QStringLiteral("ExportStartButton")));
    ASSERT_TRUE(UntilExportEnds());
    ASSERT_TRUE(DialogGone());
    const QString pdf = one->Exports()->Dispatch().LastPlan().pdfPath;
    ASSERT_TRUE(QFileInfo(pdf).isFile()) << pdf.toStdString();
    // Comparing the whole list also shows that the PNG export before it revealed nothing.
    EXPECT_EQ(revealed, QStringList{QFileInfo(pdf).absolutePath()});
    const ToolRun info = RunTool("pdfinfo", {pdf});
    EXPECT_TRUE(info.out.contains(QRegularExpression("Pages:\\s+2\\n"))) << info.out.toStdString();
    EXPECT_TRUE(info.out.contains(QRegularExpression("Page size:\\s+1300 x 1600 pts"))) << info.out.toStdString();
    // At 36 dpi a point becomes half a pixel, so the page of 1300 x 1600 points gives about 650 x
    // 800 pixels. Only page 1 is drawn, and the tool adds "-1.png" to the given name.
    RunTool("pdftoppm", {"-png", "-r", "36", "-f", "1", "-l", "1", pdf, out.filePath("pdfpage")});
    const QImage page1(out.filePath("pdfpage-1.png"));
    ASSERT_FALSE(page1.isNull());
    // The first page is one row of two panels, so its centre lies between them. A quarter across,
    // near pixel (162, 400), falls inside the left panel.
    const QColor tint = page1.pixelColor(page1.width() / 4, page1.height() / 2);
    EXPECT_LE(std::abs(tint.red() - tint.blue()), 6) << "grey, not the panel's warm tint";
    KeepScreenshot(page1, QStringLiteral("vexo-export-pdf-page1-grayscale.png"));

    // MP4 in sepia: one file holding both pages in reading order.
    const QString video = out.filePath("comic.mp4");
    // Queued before the export starts, so the answer is ready when the export asks where to save.
    picker->QueueAnswer(video);
    ASSERT_TRUE(OpenDialog());
    ASSERT_TRUE(driver->ClickObject(QStringLiteral("ExportEffect_SEPIA")));
    ASSERT_TRUE(driver->ClickObject(QStringLiteral("ExportFormat_MP4")));
    ASSERT_TRUE(driver->ClickObject(QStringLiteral("ExportStartButton")));
    ASSERT_TRUE(UntilExportEnds());
    ASSERT_TRUE(DialogGone());
    EXPECT_TRUE(picker->LastSuggestedName().endsWith(QStringLiteral(".mp4")));
    // With -count_frames the tool decodes the stream and counts what it really holds, rather than
    // trusting the header.
    const ToolRun probe = RunTool("ffprobe", {"-v", "error", "-count_frames", "-show_entries",
                                              "stream=codec_name,width,height,nb_read_frames", "-of", "json", video});
    const QJsonArray streams = QJsonDocument::fromJson(probe.out.toUtf8()).object().value("streams").toArray();
    ASSERT_EQ(streams.size(), 1);
    EXPECT_EQ(streams[0].toObject().value("width").toInt(), 1920);
    // Two panels on the first page and two on the second make 4 x 60 = 240 frames, give or take 2.
    // The count arrives as a JSON string, hence toString before toInt.
    EXPECT_NEAR(streams[0].toObject().value("nb_read_frames").toString().toInt(), 4 * 60, 2);
    EXPECT_TRUE(toasts.contains(Text("TO_video_export"))) << toasts.join(" | ").toStdString();
    const QString frame = out.filePath("frame.png");
    RunTool("ffmpeg", {"-v", "error", "-y", "-ss", "3.5", "-i", video, "-vframes", "1", frame});
    const QImage last(frame);
    ASSERT_FALSE(last.isNull());
    KeepScreenshot(last, QStringLiteral("vexo-export-video-sepia-page2.png"));
    // The only .mp4 in the folder, so no partial file was left beside it under such a name.
    EXPECT_EQ(FilesUnder(out.path()).filter(QStringLiteral(".mp4")), QStringList{"comic.mp4"});

    // A video cancelled half-way: the older file at that name stays as it was, nothing else.
    const QString old = out.filePath("old.mp4");
    {
        // The inner scope closes the file, which puts its text on disk before the export is
        // pointed at the same path.
        QFile f(old);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("an older video");
    }
    picker->QueueAnswer(old);
    ASSERT_TRUE(OpenDialog());
    ASSERT_TRUE(driver->ClickObject(QStringLiteral("ExportFormat_MP4")));
    ASSERT_TRUE(driver->ClickObject(QStringLiteral("ExportStartButton")));
    auto* overlay = Utilities::LoadingManager::Instance();
    QElapsedTimer waited;
    waited.start();
    // Waits for the bar to reach half, for a minute at most, so that the cancel comes while work
    // is under way. The check after the loop tells a timeout from success.
    while (overlay->BarValue() < 0.5 && waited.elapsed() < 60000) {
        UserDriver::Frames(1);
        QThread::yieldCurrentThread();
    }
    ASSERT_GE(overlay->BarValue(), 0.5);
    ASSERT_TRUE(overlay->Cancellable());
    KeepScreenshot(one->grab().toImage(), QStringLiteral("vexo-export-progress-en.png"));
    driver->ClickWidget(driver->Find(QStringLiteral("LoadingCancelButton")));
    ASSERT_TRUE(UntilExportEnds());
    ASSERT_TRUE(DialogGone());
    QFile kept(old);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("an older video"));
    // The cancelled video adds no .mp4 of its own: the finished one and the older one are all
    // there is.
    EXPECT_EQ(FilesUnder(out.path()).filter(QStringLiteral(".mp4")), (QStringList{"comic.mp4", "old.mp4"}));
    EXPECT_TRUE(toasts.contains(Text("TO_export_cancelled"))) << toasts.join(" | ").toStdString();

    // A video the disk cannot take (its folder is a file): the user is told, the overlay goes.
    {
        QFile f(out.filePath("notafolder"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    // The list still holds the success toast of the sepia video, which would break the check below
    // that no such toast appears. The frames that follow empty the displayed queue, or the old
    // texts would be collected again.
    toasts.clear();
    UserDriver::Frames(300); // earlier toasts leave
    picker->QueueAnswer(out.filePath("notafolder/video.mp4"));
    ASSERT_TRUE(OpenDialog());
    ASSERT_TRUE(driver->ClickObject(QStringLiteral("ExportFormat_MP4")));
    ASSERT_TRUE(driver->ClickObject(QStringLiteral("ExportStartButton")));
    ASSERT_TRUE(UntilExportEnds());
    ASSERT_TRUE(DialogGone());
    EXPECT_FALSE(overlay->BlocksInput());
    EXPECT_TRUE(toasts.contains(Text("TO_export_failed"))) << toasts.join(" | ").toStdString();
    EXPECT_FALSE(toasts.contains(Text("TO_video_export")));
    EXPECT_EQ(revealed.size(), 1) << "nothing shared but the PDF";
}

// The dialog in French, for a look, and on a zoomed-in panel with its import row.
TEST_F(ExportSceneTest, DialogInFrench)
{
    OpenTwoPageProject(GameManager::Language::FRENCH);
    ExportModal* modal = OpenDialog(true);
    ASSERT_TRUE(modal);
    ASSERT_TRUE(driver->ClickObject(QStringLiteral("ExportEffect_CARTOONIZE")));
    // The line width slider is looked for only after the cartoon effect has been chosen.
    EXPECT_TRUE(driver->Shows(QStringLiteral("ExportLineWidthSlider")));
    KeepScreenshot(one->grab().toImage(), QStringLiteral("vexo-export-dialog-fr.png"));
    ASSERT_TRUE(driver->ClickObject(QStringLiteral("ExportCloseButton")));
    ASSERT_TRUE(DialogGone());
}

// A panel zoomed in and exported twice with its import row: two pictures in the project's
// store, the second named with " (2)", and a file left in the store's folder by an earlier
// picture is never written over.
TEST_F(ExportSceneTest, PanelExportedTwiceIntoTheLibraryKeepsBoth)
{
    ASSERT_TRUE(StartScene(GameManager::Language::ENGLISH, QStringLiteral("PE_export_title")));
    ASSERT_TRUE(ChooseProfile());
    auto* projects = Navigation::ProjectManager::Instance();
    auto stored = EditorWorkspace::Store(*projects, ProjectData::Format::COMIC_STRIP, ProjectData::ProjectType::SHORT,
                                         {EditorWorkspace::RowsPage({1, 2})}, PageEditor::EDITION_PAGE);
    projects->UpdateAvailableProjects();
    for (const auto& p : projects->AvailableProjects())
        if (p->id == stored->id)
            projects->OpenExistingProject(p);
    ASSERT_TRUE(WaitForOverlay());
    ASSERT_TRUE(UserDriver::WaitFor([] { return PageEditor::Instance()->CurrentState() == PageEditor::EditorState::PAGE; }));
    // The empty state may or may not come up, so it is given a short wait and closed only if
    // found; its absence is no failure.
    if (driver->WaitFor(QStringLiteral("EmptyEditorStateClose"), 60))
        ASSERT_TRUE(driver->ClickObject(QStringLiteral("EmptyEditorStateClose")));
    // Moves from the whole page to a single panel, which the wait for the CASE state confirms.
    ASSERT_TRUE(driver->ClickObject(QStringLiteral("NavNextCaseButton")));
    ASSERT_TRUE(UserDriver::WaitFor([] { return PageEditor::Instance()->CurrentState() == PageEditor::EditorState::CASE; }));

    auto* store = Navigation::AssetManager::Instance();
    QString name;
    for (int round = 0; round < 2; ++round) {
        // The toolbar's export button, as the user finds it over the zoomed-in panel.
        ASSERT_TRUE(driver->ClickObject(QStringLiteral("ToolbarExport")));
        ASSERT_TRUE(driver->WaitFor(QStringLiteral("ExportStartButton")));
        UserDriver::Frames(30);
        // Fetches the dialog the toolbar click has already opened; the fixture's OpenDialog would
        // ask for one itself.
        ExportModal* modal = one->Exports()->OpenDialog();
        ASSERT_TRUE(modal);
        // A case id marks this as the export of one panel, for which the dialog offers no MP4.
        EXPECT_FALSE(modal->CaseId().isNull());
        EXPECT_FALSE(driver->Shows(QStringLiteral("ExportFormat_MP4")));
        if (round == 0)
            KeepScreenshot(one->grab().toImage(), QStringLiteral("vexo-export-dialog-panel-en.png"));
        ASSERT_TRUE(driver->ClickObject(QStringLiteral("ExportImportToggle")));
        // One click turns the import on in both rounds, so the dialog has to start with it off
        // each time.
        EXPECT_TRUE(modal->ImportsAfterward());
        if (round == 0)
            KeepScreenshot(one->grab().toImage(), QStringLiteral("vexo-export-dialog-panel-import-en.png"));
        ASSERT_TRUE(driver->ClickObject(QStringLiteral("ExportStartButton")));
        ASSERT_TRUE(UntilExportEnds());
        ASSERT_TRUE(DialogGone());
        // Only the first round's name is kept: it is the plain one, and the numbered names are
        // derived from it.
        if (round == 0)
            name = one->Exports()->Dispatch().LastPlan().libraryName;
    }
    const auto numbered = [&](int n) { return Utilities::Export::ExportFileName::Numbered(name, n); };
    QStringList titles;
    for (const auto& [id, record] : store->LocalAssetsDictionary())
        titles << record->title;
    // Sorting makes the order of the store irrelevant. The numbered title comes first because the
    // space before "(2)" sorts ahead of the dot of ".png".
    titles.sort();
    EXPECT_EQ(titles, (QStringList{numbered(2), name}));
    EXPECT_TRUE(name.endsWith(QStringLiteral(".png")));

    // A stray file of the next name in the store's folder: the third picture skips it.
    QFile stray(QDir(store->LocalPath()).filePath(numbered(3)));
    ASSERT_TRUE(stray.open(QIODevice::WriteOnly));
    stray.write("not a picture of the store");
    stray.close();
    ASSERT_TRUE(OpenDialog());
    ASSERT_TRUE(driver->ClickObject(QStringLiteral("ExportImportToggle")));
    ASSERT_TRUE(driver->ClickObject(QStringLiteral("ExportStartButton")));
    ASSERT_TRUE(UntilExportEnds());
    ASSERT_TRUE(stray.open(QIODevice::ReadOnly));
    // Unchanged content shows that the import did not write over the file.
    EXPECT_EQ(stray.readAll(), QByteArray("not a picture of the store"));
    bool fourth = false;
    // Looks through all records, since the position of the new one is not known.
    for (const auto& [id, record] : store->LocalAssetsDictionary())
        fourth = fourth || record->title == numbered(4);
    EXPECT_TRUE(fourth);
}
