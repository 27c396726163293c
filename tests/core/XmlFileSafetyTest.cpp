/*
 * Checks that saving either replaces a file completely or leaves the old one byte for byte as it
 * was. The failure tests share one pattern: save a good file, keep its bytes, make the next write
 * fail, then compare. The failures come from a callback that gives up, a full disk and a read-only
 * folder. Loading is covered too, with a round trip, a project without an id, and input that can't
 * be read.
 */
#include "core/AtomicFile.h"
#include "core/Log.h"
#include "core/records/ProjectData.h"
#include "core/records/UserData.h"
#include "core/serialization/SerialisationManager.h"
#include "support/LogCapture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/mount.h>
#include <unistd.h>

using namespace VEXO;
using namespace VEXO::Serialization;

namespace {

// A file that can't be opened gives the same empty result as an empty file, so a "before" value
// means something only after a save that succeeded.
QByteArray ReadFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The name goes into both fields, so a long name counts twice in the size of the record.
UserData User(const QString& name)
{
    UserData u;
    u.name = name;
    u.iconPath = "/icons/" + name + ".png";
    return u;
}

// A tiny tmpfs mounted for one test (needs root; the test skips otherwise).
class TinyDisk {
public:
    explicit TinyDisk(const char* options)
    {
        // The order matters: mount is tried only with a valid folder and as root. A refused mount
        // leaves mounted_ false, and callers must ask Mounted() first.
        mounted_ = dir_.isValid() && ::geteuid() == 0 &&
                   ::mount("tmpfs", QFile::encodeName(dir_.path()).constData(), "tmpfs", 0, options) == 0;
    }
    ~TinyDisk()
    {
        // Runs before dir_ is destroyed, so the temporary folder is no longer a mount point when
        // it is removed. MNT_DETACH lets this work even while a file is still open.
        if (mounted_)
            ::umount2(QFile::encodeName(dir_.path()).constData(), MNT_DETACH);
    }
    bool Mounted() const { return mounted_; }
    QString Path() const { return dir_.path(); }
    bool RemountReadOnly()
    {
        // A remount changes the flags and keeps the contents, so files saved earlier can still be
        // read.
        return ::mount("tmpfs", QFile::encodeName(dir_.path()).constData(), "tmpfs", MS_REMOUNT | MS_RDONLY,
                       nullptr) == 0;
    }

private:
    QTemporaryDir dir_;
    bool mounted_ = false;
};

} // namespace

TEST(XmlFileSafetyTest, SaveReplacesAndLoadReadsBack)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("user.xml");
    ASSERT_TRUE(SerialisationManager::Save(path, User("Ana")).ok);
    ASSERT_TRUE(SerialisationManager::Save(path, User("Bo")).ok);
    UserData read;
    ASSERT_TRUE(SerialisationManager::Load(path, read).ok);
    EXPECT_EQ(read.name, "Bo");
    // Hidden files are listed as well, so a temporary with a leading dot would show up.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{"user.xml"}); // no temporaries left
}

TEST(XmlFileSafetyTest, LoadProjectWithoutIdTakesItsName)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("project.xml");
    ProjectData p;
    p.name = "Mon projet";
    ASSERT_TRUE(SerialisationManager::SaveProject(path, p).ok);
    ProjectData read;
    ASSERT_TRUE(SerialisationManager::LoadProject(path, read).ok);
    EXPECT_EQ(read.id, "Mon projet");
    // A description that was never set must come back null, which is stricter than empty.
    EXPECT_TRUE(read.description.isNull());
}

TEST(XmlFileSafetyTest, UnreadableFilesFailWithoutDamage)
{
    QTemporaryDir dir;
    Testing::LogCapture quiet;
    UserData read;
    EXPECT_FALSE(SerialisationManager::Load(dir.filePath("missing.xml"), read).ok);
    QDir(dir.path()).mkdir("folder.xml");
    EXPECT_FALSE(SerialisationManager::Load(dir.filePath("folder.xml"), read).ok);
    QFile bad(dir.filePath("bad.xml"));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    // Both elements are left open, so the parser meets the end of the file too early.
    bad.write("<User><name>half");
    bad.close();
    const Result r = SerialisationManager::Load(bad.fileName(), read);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.key, "ER_file_unreadable");
    EXPECT_EQ(ReadFile(bad.fileName()), "<User><name>half");
}

TEST(XmlFileSafetyTest, WriterFailingMidwayKeepsPreviousFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("user.xml");
    ASSERT_TRUE(SerialisationManager::Save(path, User("Ana")).ok);
    const QByteArray before = ReadFile(path);
    const QByteArray next = XmlSerializer::Write(User("Bo"));
    // The bytes reach the device without trouble; the false return alone tells Write to give up
    // and keep the old file.
    const Result r = AtomicFile::Write(path, [&](QIODevice& device) {
        device.write(next.left(next.size() / 2));
        return false; // the disk filled up half way
    });
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(ReadFile(path), before);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"user.xml"});
}

TEST(XmlFileSafetyTest, FullDiskKeepsPreviousFile)
{
    TinyDisk disk("size=64k");
    if (!disk.Mounted())
        GTEST_SKIP() << "needs root to mount a tmpfs";
    Log::Sink previous = Log::SetSink([](Log::Level, const QString&) {});
    const QString path = disk.Path() + "/user.xml";
    ASSERT_TRUE(SerialisationManager::Save(path, User("Ana")).ok);
    const QByteArray before = ReadFile(path);
    {
        // The scope closes the filler but leaves it on the disk, so the space stays taken during
        // the save below.
        QFile filler(disk.Path() + "/filler");
        ASSERT_TRUE(filler.open(QIODevice::WriteOnly));
        const QByteArray block(4096, 'f');
        // QFile buffers small writes, so without flush() a block could seem written when no space
        // is left. At 4096 bytes a block, 64k holds at most 16.
        while (filler.write(block) == block.size() && filler.flush()) {
        }
    }
    // 100000 letters in both name and icon path make over 200000 characters, far more than the 64k
    // disk could hold even when empty.
    const Result r = SerialisationManager::Save(path, User(QString(100000, u'b')));
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.key, "TO_save_failed");
    EXPECT_EQ(ReadFile(path), before);
    Log::SetSink(previous);
}

TEST(XmlFileSafetyTest, ReadOnlyFolderKeepsPreviousFile)
{
    Log::Sink previous = Log::SetSink([](Log::Level, const QString&) {});
    TinyDisk disk("size=64k");
    QTemporaryDir plain;
    // With a mount, the read-only flag stops root as well. Without one, the test falls back to
    // folder permissions, which bind ordinary users only.
    const QString folder = disk.Mounted() ? disk.Path() : plain.path();
    const QString path = folder + "/user.xml";
    ASSERT_TRUE(SerialisationManager::Save(path, User("Ana")).ok);
    const QByteArray before = ReadFile(path);
    if (disk.Mounted()) {
        ASSERT_TRUE(disk.RemountReadOnly());
    } else {
        // Without write permission on the folder no new file can be created in it, though user.xml
        // keeps its own permissions.
        ASSERT_TRUE(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
        if (::geteuid() == 0)
            GTEST_SKIP() << "root ignores folder permissions";
    }
    const Result r = SerialisationManager::Save(path, User("Bo"));
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(ReadFile(path), before);
    // Write permission is given back so that QTemporaryDir can delete the contents.
    if (!disk.Mounted())
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    Log::SetSink(previous);
}
