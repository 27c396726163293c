#include "export/RigFixture.h"

#include "core/AtomicFile.h"
#include "export/ThumbnailWriter.h"
#include "support/HookGuard.h"

#include <QFile>

#include <future>

namespace VEXO::Testing {
namespace {

using Utilities::Export::ThumbnailWriter;

std::shared_ptr<PageData> Page()
{
    auto page = EditorWorkspace::RowsPage({2});
    page->width = 650;
    page->height = 800;
    return page;
}

// A page deleted while its thumbnail is being written: the delete clears the page's files
// first, the write lands afterwards, and the rig removes it once it sees the write end, whether
// the project is still open or was closed meanwhile. The other page keeps its thumbnail.
TEST_F(RigTest, AThumbnailWrittenDuringItsPagesDeleteDoesNotOutliveIt)
{
    for (const bool closeBeforeTheWriteEnds : {false, true}) {
        SCOPED_TRACE(closeBeforeTheWriteEnds ? "project closed before the write ends" : "project open");
        auto kept = Page();
        auto gone = Page();
        projects->AddPage(kept, -1);
        projects->AddPage(gone, -1);
        ASSERT_TRUE(projects->SavePages());
        const QString folder = projects->ActiveProjectPath();
        const QString goneThumbnail = ExportManager::ThumbnailPath(folder, gone->id);
        const QString keptThumbnail = ExportManager::ThumbnailPath(folder, kept->id);

        // The deleted page's write waits at a gate until the delete is done.
        std::promise<void> release;
        std::promise<void> landed;
        std::shared_future<void> gate = release.get_future().share();
        std::future<void> goneWritten = landed.get_future();
        HookGuard hold(ThumbnailWriter::writeFile,
                       std::function<Result(const QString&, const QByteArray&)>(
                           [gate, goneThumbnail, landed = &landed](const QString& path, const QByteArray& bytes) {
                               if (path != goneThumbnail)
                                   return AtomicFile::Write(path, bytes);
                               gate.wait();
                               Result r = AtomicFile::Write(path, bytes);
                               landed->set_value();
                               return r;
                           }));
        std::vector<QUuid> told;
        auto sub = rig->OnThumbnailWritten.Subscribe([&](QUuid id) { told.push_back(id); });
        int done = 0;
        ASSERT_TRUE(rig->ExportPages({gone, kept}, Quality::THUMBNAIL, [&] { ++done; }));
        Step(); // the deleted page's writer starts and holds at the gate

        projects->RemovePage(gone);
        ASSERT_TRUE(projects->SavePages());
        EXPECT_FALSE(QFile::exists(folder + "/Pages/" + gone->id.toString(QUuid::WithoutBraces) + ".vexo"));
        if (closeBeforeTheWriteEnds)
            projects->CloseActiveProject();
        release.set_value();
        goneWritten.wait();
        ASSERT_TRUE(QFile::exists(goneThumbnail)) << "the write landed after the delete";

        ASSERT_TRUE(StepUntil([&] { return done == 1; }));
        EXPECT_FALSE(QFile::exists(goneThumbnail));
        EXPECT_TRUE(QFile::exists(keptThumbnail));
        EXPECT_EQ(told, std::vector<QUuid>{kept->id}) << "only a thumbnail that stays is announced";
        if (!closeBeforeTheWriteEnds)
            projects->RemovePage(kept);
    }
}

} // namespace
} // namespace VEXO::Testing
