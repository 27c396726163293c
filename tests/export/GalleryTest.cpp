#include "platform/Gallery.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace VEXO::Testing {
namespace {

using Platform::Gallery;

// A gallery in a folder of the test's own, with a sibling folder that must stay empty.
class GalleryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(root.isValid());
        previous = qgetenv("VEXO_PICTURES_DIR");
        QDir().mkpath(root.filePath("Pictures"));
        qputenv("VEXO_PICTURES_DIR", root.filePath("Pictures").toLocal8Bit());
    }
    void TearDown() override { qputenv("VEXO_PICTURES_DIR", previous); }

    // Every file under the temporary root, relative to it.
    QStringList Files() const
    {
        QStringList files;
        QDirIterator it(root.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext())
            files << QDir(root.path()).relativeFilePath(it.next());
        files.sort();
        return files;
    }

    QTemporaryDir root;
    QByteArray previous;
};

// Album names made from project titles pass the safe-name rule and land inside the gallery,
// whatever the title holds.
TEST_F(GalleryTest, ProjectAlbumsAreSafeNamesInsideTheGallery)
{
    struct Case {
        QString title;
        QString album;
    };
    const Case cases[] = {
        {"Tom & Jerry", "VEXO/Tom & Jerry"},
        {"Tom & Jerry : 2", "VEXO/Tom & Jerry _ 2"},
        {"../../etc", "VEXO/.._.._etc"},
        {"..", "VEXO/BD-VEXO"},
        {"a/b\\c", "VEXO/a_b_c"},
        {"  Le grand voyage...  ", "VEXO/Le grand voyage"},
        {"", "VEXO/BD-VEXO"},
        {"???", "VEXO/BD-VEXO"},
        {"CON", "VEXO/BD-VEXO"},
        {"x\u202Ey", "VEXO/x_y"},
        {"tab\there", "VEXO/tab_here"},
        {QString(300, QChar(0x00E9)), "VEXO/" + QString(119, QChar(0x00E9))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title.toStdString());
        const QString album = Gallery::ProjectAlbum(c.title);
        EXPECT_EQ(album, c.album);
        QString written;
        ASSERT_TRUE(Gallery::SaveImage("png", album, "p.png", &written));
        EXPECT_TRUE(written.startsWith(root.filePath("Pictures/VEXO/")));
    }
    for (const QString& f : Files())
        EXPECT_TRUE(f.startsWith("Pictures/VEXO/")) << f.toStdString();
}

// Albums and file names that would leave the gallery folder are refused and write nothing.
TEST_F(GalleryTest, NothingIsWrittenOutsideTheGalleryFolder)
{
    struct Case {
        QString album, file;
    };
    const Case refused[] = {
        {"VEXO/..", "p.png"},       {"VEXO/../..", "p.png"}, {"Other", "p.png"},     {"", "p.png"},
        {"/tmp", "p.png"},          {"VEXO//x", "p.png"},    {"VEXO", "../p.png"},   {"VEXO", "a/p.png"},
        {"VEXO", ".."},             {"VEXO/x\ny", "p.png"},  {"VEXO", "p\u202E.png"}, {"../VEXO", "p.png"},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE((c.album + " | " + c.file).toStdString());
        const Result r = Gallery::SaveImage("png", c.album, c.file);
        EXPECT_FALSE(r);
        EXPECT_EQ(r.key, QStringLiteral("TO_gallery_failed"));
    }
    EXPECT_TRUE(Files().isEmpty()) << Files().join(", ").toStdString();

    // A link planted as an album leads nowhere.
    QDir().mkpath(root.filePath("Pictures/VEXO"));
    QDir().mkpath(root.filePath("outside"));
    ASSERT_TRUE(QFile::link(root.filePath("outside"), root.filePath("Pictures/VEXO/Linked")));
    EXPECT_FALSE(Gallery::SaveImage("png", "VEXO/Linked", "p.png"));
    EXPECT_TRUE(QDir(root.filePath("outside")).isEmpty());

    // The album "VEXO" is the gallery folder itself.
    ASSERT_TRUE(Gallery::SaveImage("png", "VEXO", "p.png"));
    EXPECT_TRUE(QFile::exists(root.filePath("Pictures/VEXO/p.png")));
}

} // namespace
} // namespace VEXO::Testing
