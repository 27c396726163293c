// Record files under hostile conditions: a full disk, links planted in the workspace, pipes and
// devices where a record belongs, oversized and attribute-laden documents.
#include "core/AtomicFile.h"
#include "core/SystemInfo.h"
#include "core/records/PageData.h"
#include "core/records/ProjectData.h"
#include "core/records/UserData.h"
#include "core/serialization/RecordFile.h"
#include "core/serialization/SerialisationManager.h"
#include "fixtures/StoreFixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <functional>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace VEXO;
using namespace VEXO::Serialization;
using namespace VEXO::Testing;

namespace {

// A file that can't be opened gives the same empty result as an empty one, so a comparison proves
// something only when the expected bytes are not empty.
QByteArray ReadFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The assertions leave this helper, not the calling test, which runs on after a failed write. The
// bytes reach the disk at the latest when f closes at the end of the scope.
void WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

UserData User(const QString& name)
{
    UserData u;
    u.name = name;
    u.iconPath = QStringLiteral("");
    return u;
}

// Builds a page whose size on disk grows with the frame count. Frames are numbered from 1 and get
// random ids, so two pages with the same count still differ.
PageData Page(int frames)
{
    PageData page;
    page.id = QUuid::createUuid();
    // The list is optional: without this step it would be missing rather than empty, and there
    // would be nothing to push into. Page(0) thus has a list with no frames.
    page.frames.emplace();
    for (int i = 0; i < frames; ++i) {
        auto frame = std::make_shared<FrameData>();
        frame->frameNumber = i + 1;
        frame->nodeId = QUuid::createUuid();
        page.frames->push_back(frame);
    }
    return page;
}

// The disk is full for this process beyond `bytes` of any file: writes past it fail with EFBIG
// instead of raising SIGXFSZ. Puts the old limit back when it goes.
class FileSizeLimit {
public:
    // The signal is ignored before the limit drops, because the default action of SIGXFSZ ends the
    // process at the first write past the limit.
    explicit FileSizeLimit(rlim_t bytes)
    {
        ::getrlimit(RLIMIT_FSIZE, &previous_);
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = previous_;
        // Only the soft limit changes. The hard one stays as it was, which lets the destructor
        // raise the soft limit again without extra rights.
        limit.rlim_cur = bytes;
        active_ = ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    // Undoes the constructor in the opposite order for the same reason: the old limit is back
    // before the signal can act again.
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &previous_);
        std::signal(SIGXFSZ, previousHandler_);
    }
    // False when the system refused the new limit. Tests assert it, since with no limit in force a
    // large write would simply succeed and the failure checks would mislead.
    bool Active() const { return active_; }

private:
    rlimit previous_{};
    void (*previousHandler_)(int) = nullptr;
    bool active_ = false;
};

// Runs `body` in a child process that dies after a few seconds, so a read that would block or
// eat all memory fails the test instead of hanging the suite. Gives the child's exit status, or
// -1 when it was killed.
int InChild(const std::function<bool()>& body)
{
    // The child works on a copy of this process's memory, so whatever the body changes is lost to
    // the parent. The exit status is the one thing that comes back.
    const pid_t pid = ::fork();
    // After five seconds the alarm signal kills the child. _exit skips destructors and exit
    // handlers, so the child doesn't delete temporary folders that the parent still uses.
    if (pid == 0) {
        ::alarm(5);
        ::_exit(body() ? 0 : 1);
    }
    int status = 0;
    // A failed fork gives -1 too, the same answer as a killed child.
    if (pid < 0 || ::waitpid(pid, &status, 0) != pid)
        return -1;
    // 0 means the body returned true, 1 that it returned false, and -1 that a signal such as the
    // alarm ended the child.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Hidden and System make dot files, pipes and dangling links show up as well, so a leftover can't
// escape the check. Sorting by name lets callers compare whole lists.
QStringList Entries(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name);
}

} // namespace

// ---- writes on a full disk

// Large writes stay under the 16 KB write buffer of a Qt file, so a lost last flush would show.
struct FullDiskCase {
    const char* what;
    // The flag picks the size: a small save gives the file its first content, a large one has to
    // go past the limit of 4096 bytes.
    std::function<Result(const QString&, bool large)> save;
};

TEST(RecordFileFullDiskTest, EveryWriteFailsAndKeepsThePreviousFile)
{
    const FullDiskCase cases[] = {
        {"XML record", [](const QString& path, bool large) {
             // At 9000 letters the name alone is longer than the 4096 bytes allowed.
             return SerialisationManager::Save(path, User(large ? QString(9000, u'b') : QStringLiteral("Ana")));
         }},
        {"binary page", [](const QString& path, bool large) {
             return SerialisationManager::SaveBinary(path, Page(large ? 40 : 1));
         }},
        {"raw bytes", [](const QString& path, bool large) {
             // 10000 bytes lie between the limit of 4096 and the buffer of 16384, so the error may
             // first appear when the buffer is flushed at the end.
             return AtomicFile::Write(path, QByteArray(large ? 10000 : 10, 'x'));
         }},
        {"streamed bytes", [](const QString& path, bool large) {
             // The large case streams 100 blocks of 100 bytes, 10000 in all. The callback claims
             // success whatever happened, so the failure has to be noticed by AtomicFile::Write
             // itself.
             return AtomicFile::Write(path, [large](QIODevice& device) {
                 for (int i = 0; i < (large ? 100 : 1); ++i)
                     device.write(QByteArray(100, 'y')); // results ignored, as careless writers do
                 return true;
             });
         }},
    };
    LogCapture quiet;
    for (const FullDiskCase& c : cases) {
        QTemporaryDir dir;
        const QString path = dir.filePath("record");
        ASSERT_TRUE(c.save(path, false)) << c.what;
        const QByteArray before = ReadFile(path);
        // ReadFile gives empty bytes for a missing file, so an empty starting value would let a
        // lost file pass the later comparison.
        ASSERT_FALSE(before.isEmpty());
        // Declared outside the block so that the limit is lifted before the checks run and the
        // test's own output isn't cut short by it.
        Result r;
        {
            FileSizeLimit full(4096);
            ASSERT_TRUE(full.Active());
            r = c.save(path, true);
        }
        EXPECT_FALSE(r.ok) << c.what << ": a write cut short was reported done";
        EXPECT_EQ(r.key, "TO_save_failed") << c.what;
        EXPECT_EQ(ReadFile(path), before) << c.what;
        // The folder must hold the record and nothing else, which also rules out hidden temporary
        // files.
        EXPECT_EQ(Entries(dir.path()), QStringList{"record"}) << c.what << ": a temporary file was left";
        EXPECT_TRUE(c.save(path, true)) << c.what << ": writes work again once there is room";
    }
}

// ---- links planted in the workspace

class RecordLinkTest : public DataDirTest {
protected:
    // The base class goes first because Workspace() is built from its data path. Creating Users
    // creates the workspace folder above it too.
    void SetUp() override
    {
        DataDirTest::SetUp();
        ASSERT_TRUE(outside_.isValid());
        ASSERT_TRUE(QDir().mkpath(Workspace() + "/Users"));
    }
    QString Workspace() const { return DataPath() + "/VEXOProjects"; }
    // A separate temporary folder, so a link to it leads out of the workspace.
    QString Outside() const { return outside_.path(); }

private:
    QTemporaryDir outside_;
};

TEST_F(RecordLinkTest, ARecordPathThatIsALinkIsNeverWrittenThrough)
{
    LogCapture quiet;
    const QString target = Outside() + "/precious.txt";
    WriteFile(target, "keep me");
    const QString inside = Workspace() + "/inside.xml";
    WriteFile(inside, "inside");
    struct Link {
        const char* name;
        QString to;
    };
    // The targets are an existing file outside, a missing file outside and an existing file
    // inside. The last is refused as well: for the record path itself, being a link is reason
    // enough, wherever it leads.
    const Link links[] = {{"Version.xml", target},
                          {"dangling.xml", Outside() + "/not-there.xml"},
                          {"to-inside.xml", inside}};
    for (const Link& l : links) {
        const QString path = Workspace() + "/" + l.name;
        // The first argument is the target, the second the name of the new link.
        ASSERT_TRUE(QFile::link(l.to, path));
        const Result r = SerialisationManager::Save(path, SystemInfo(QStringLiteral("2.0.0")));
        EXPECT_FALSE(r.ok) << l.name;
        EXPECT_EQ(r.key, "TO_save_failed") << l.name;
        // The link must still be there. A save that renamed a finished file over it would spare
        // the target but replace the link.
        EXPECT_TRUE(QFileInfo(path).isSymLink()) << l.name;
        EXPECT_FALSE(SerialisationManager::SaveBinary(path, Page(1)).ok) << l.name;
    }
    EXPECT_EQ(ReadFile(target), "keep me");
    EXPECT_EQ(ReadFile(inside), "inside");
    // Writing through the dangling link would have created this file.
    EXPECT_FALSE(QFileInfo::exists(Outside() + "/not-there.xml"));
}

TEST_F(RecordLinkTest, AFolderThatLeadsOutsideTheWorkspaceIsRefused)
{
    LogCapture quiet;
    // Here the profile folder itself is the link. The one under Real sits two levels deeper, so
    // checking just the first folder below Users would miss it.
    ASSERT_TRUE(QFile::link(Outside(), Workspace() + "/Users/Eve"));
    ASSERT_TRUE(QDir().mkpath(Workspace() + "/Users/Real/Projects"));
    ASSERT_TRUE(QFile::link(Outside(), Workspace() + "/Users/Real/Projects/abc123"));

    EXPECT_FALSE(SerialisationManager::Save(Workspace() + "/Users/Eve/Eve.xml", User("Eve")).ok);
    EXPECT_FALSE(SerialisationManager::SaveBinary(Workspace() + "/Users/Real/Projects/abc123/p.vexo", Page(1)).ok);
    EXPECT_FALSE(AtomicFile::Write(Workspace() + "/Users/Eve/Eve.png", QByteArray("png")).ok);
    // Not even a temporary file may appear outside, which is why the hidden entries are listed
    // too.
    EXPECT_TRUE(Entries(Outside()).isEmpty()) << Entries(Outside()).join(", ").toStdString();

    // Folders that stay inside, links included, are fine.
    ASSERT_TRUE(QFile::link(Workspace() + "/Users/Real", Workspace() + "/Users/Alias"));
    // Alias is a link, but it resolves to Users/Real inside the workspace. For folders the place
    // they lead to decides, unlike for the record file.
    EXPECT_TRUE(SerialisationManager::Save(Workspace() + "/Users/Alias/Real.xml", User("Real")).ok);
    EXPECT_TRUE(SerialisationManager::Save(Workspace() + "/Users/Real/Real.xml", User("Real")).ok);
}

// ---- reads of what is not a regular file

struct OddFileCase {
    const char* what;
    std::function<bool(const QString& path)> make;
};

TEST_F(RecordLinkTest, PipesDevicesAndFoldersAreRefusedWithoutBlocking)
{
    // Opening a pipe that has no writer blocks, and the two devices never reach an end of file.
    // The kind of file therefore has to be checked before its content is read.
    const OddFileCase kinds[] = {
        {"named pipe", [](const QString& p) { return ::mkfifo(QFile::encodeName(p).constData(), 0600) == 0; }},
        {"link to /dev/zero", [](const QString& p) { return QFile::link("/dev/zero", p); }},
        {"link to /dev/urandom", [](const QString& p) { return QFile::link("/dev/urandom", p); }},
        {"link to a pipe", [](const QString& p) {
             // The pipe gets a name of its own beside the path, so that the path can be the link
             // to it.
             const QString fifo = p + ".fifo";
             return ::mkfifo(QFile::encodeName(fifo).constData(), 0600) == 0 && QFile::link(fifo, p);
         }},
        {"folder", [](const QString& p) { return QDir().mkdir(p); }},
    };
    using Reader = std::function<Result(const QString&)>;
    const std::pair<const char*, Reader> readers[] = {
        {"version", [](const QString& p) { SystemInfo s; return SerialisationManager::Load(p, s); }},
        {"project", [](const QString& p) { ProjectData d; return SerialisationManager::Load(p, d); }},
        {"page", [](const QString& p) { PageData d; return SerialisationManager::LoadBinary(p, d); }},
    };
    int n = 0;
    for (const OddFileCase& kind : kinds) {
        for (const auto& [name, read] : readers) {
            // The counter gives each of the 15 pairs of kind and reader a fresh path, odd0 to
            // odd14, so no pair meets what an earlier one made.
            const QString path = Workspace() + QStringLiteral("/odd%1").arg(n++);
            ASSERT_TRUE(kind.make(path)) << kind.what;
            const int status = InChild([&] {
                // Silences the log in the child alone; the parent keeps its own sink.
                Log::SetSink([](Log::Level, const QString&) {});
                const Result r = read(path);
                // The key matters as much as the failure: the file must be turned down as
                // unreadable, not read and then rejected for its content.
                return !r.ok && r.key == QLatin1String("ER_file_unreadable");
            });
            EXPECT_EQ(status, 0) << name << " from a " << kind.what
                                 << (status < 0 ? ": the read hung or ran out of memory" : ": it was not refused");
        }
    }
}

// ---- size caps

TEST(RecordFileCapTest, ReadsAtMostTheCapAndRefusesMore)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("f");
    LogCapture quiet;
    // The cap is inclusive: 99 and 100 bytes pass, 101 fails. An empty file is a successful read
    // of 0 bytes.
    for (const qint64 size : {0, 1, 99, 100, 101, 5000}) {
        WriteFile(path, QByteArray(size, 'z'));
        // A new array in every round, so bytes from the previous size can't satisfy the check.
        QByteArray bytes;
        const Result r = RecordFile::Read(path, 100, bytes);
        EXPECT_EQ(r.ok, size <= 100) << size;
        if (r)
            EXPECT_EQ(bytes.size(), size);
        else
            EXPECT_EQ(r.key, "ER_file_unreadable");
    }
    QByteArray bytes;
    EXPECT_FALSE(RecordFile::Read(dir.filePath("missing"), 100, bytes));
}

TEST(RecordFileCapTest, SmallRecordsHaveAFarSmallerCapThanProjects)
{
    QTemporaryDir dir;
    LogCapture quiet;
    // The same 307200 letters go into three kinds of record. All three saves succeed, which shows
    // that the cap applies when a record is loaded.
    const QString big(300 * 1024, u'n'); // a well-formed record far larger than any real profile
    UserData user = User(big);
    ProjectData project;
    project.name = big;
    ASSERT_TRUE(SerialisationManager::Save(dir.filePath("user.xml"), user));
    ASSERT_TRUE(SerialisationManager::Save(dir.filePath("project.xml"), project));
    ASSERT_TRUE(SerialisationManager::Save(dir.filePath("version.xml"), SystemInfo(big)));

    UserData readUser;
    SystemInfo readVersion;
    ProjectData readProject;
    EXPECT_FALSE(SerialisationManager::Load(dir.filePath("user.xml"), readUser));
    EXPECT_FALSE(SerialisationManager::Load(dir.filePath("version.xml"), readVersion));
    EXPECT_TRUE(SerialisationManager::Load(dir.filePath("project.xml"), readProject));
    // The project must come back whole, not cut off at some cap.
    EXPECT_EQ(readProject.name, big);
}

// ---- attributes

namespace {
QByteArray UserDocument(int rootAttributes, int nameAttributes)
{
    QByteArray root = "<User xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"";
    // Counting starts at 2 because the two xmlns declarations are attributes too. For 64 the loop
    // adds a2 to a63, which is 62, and the declarations make up the rest. Values below 2 still
    // give 2.
    for (int i = 2; i < rootAttributes; ++i)
        root += " a" + QByteArray::number(i) + "=\"v\"";
    QByteArray name = "<name";
    // These values stand in single quotes and those on the root in double ones, so both forms get
    // counted.
    for (int i = 0; i < nameAttributes; ++i)
        name += " b" + QByteArray::number(i) + "='w'";
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n" + root
           + " xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\">" + name + ">Ana</name></User>";
}
} // namespace

TEST(XmlAttributeLimitTest, ElementsWithMoreThan64AttributesAreRefused)
{
    struct Case {
        int root, name;
        bool loads;
    };
    // The limit holds per element: 64 on the root and 64 on the name load together although they
    // make 128. One more on either element is refused.
    const Case cases[] = {{2, 0, true}, {64, 64, true}, {65, 0, false}, {2, 65, false}, {100000, 0, false}};
    for (const Case& c : cases) {
        UserData read;
        const Result r = XmlSerializer::Read(UserDocument(c.root, c.name), read);
        EXPECT_EQ(r.ok, c.loads) << c.root << " attributes on the root, " << c.name << " on <name>: "
                                 << r.detail.toStdString();
        if (r)
            EXPECT_EQ(read.name, "Ana");
    }
}

TEST(XmlAttributeLimitTest, EqualsSignsOutsideTagsAreNotAttributes)
{
    // 200 signs are well above the limit of 64, so counting them in any one of the comment, the
    // text or the CDATA section would refuse the document.
    const QByteArray text(200, '=');
    const QByteArray document = "<?xml version=\"1.0\"?><!-- " + text + " --><User><name>" + text
                                + "</name><iconPath><![CDATA[" + text + "<a b=c>]]></iconPath></User>";
    UserData read;
    const Result r = XmlSerializer::Read(document, read);
    ASSERT_TRUE(r.ok) << r.detail.toStdString();
    EXPECT_EQ(read.name, QString::fromLatin1(text));
    // Inside CDATA even something shaped like a tag is plain text and must come back unchanged.
    EXPECT_EQ(read.iconPath, QString::fromLatin1(text + "<a b=c>"));
}

// ---- the profile store

using RecordProfileTest = StoreTest;

TEST_F(RecordProfileTest, AProfileWhoseRecordCannotBeWrittenLeavesNoFolder)
{
    Connect();
    LogCapture quiet;
    Result r;
    {
        // 16 bytes are too few for a profile record, so the save fails after NewUser has begun its
        // work.
        FileSizeLimit full(16);
        ASSERT_TRUE(full.Active());
        r = users->NewUser(Profile("Zoe"));
    }
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.key, "TO_save_failed");
    EXPECT_FALSE(QFileInfo::exists(UsersPath() + "/Zoe"));
    EXPECT_TRUE(users->AvailableUsers().empty());
    // The same name has to work at once, without anything to clean up first.
    EXPECT_TRUE(users->NewUser(Profile("Zoe"))) << "the name is free again";
}

TEST_F(RecordProfileTest, NameLengthCountsTheRecordFileAndSpellingsAreOneName)
{
    Connect();
    LogCapture quiet;
    // The name becomes a file name with ".xml" added: 252 + 4 = 256 bytes, one over the usual
    // limit of 255. With 251 letters it fits exactly, although either length would do for the
    // folder alone.
    const Result tooLong = users->NewUser(Profile(QString(252, u'a')));
    EXPECT_EQ(tooLong.key, "TO_invalid_name") << "the record would be 256 bytes";
    EXPECT_TRUE(Entries(UsersPath()).isEmpty());
    EXPECT_TRUE(users->NewUser(Profile(QString(251, u'a'))));

    // Both strings look the same on screen. The first ends in a single accented letter, the second
    // in a plain e followed by a combining accent.
    const QString composed = QStringLiteral("Ren\u00e9");
    const QString decomposed = QStringLiteral("Rene\u0301");
    ASSERT_TRUE(users->NewUser(Profile(decomposed)));
    // Created from the decomposed spelling but stored under the composed one, for the folder and
    // the record alike.
    EXPECT_TRUE(QFileInfo(UsersPath() + "/" + composed + "/" + composed + ".xml").isFile());
    EXPECT_EQ(users->NewUser(Profile(composed)).key, "TO_name_exists");
    // The two are the profile with 251 letters and this one; the refused names left nothing.
    EXPECT_EQ(Entries(UsersPath()).size(), 2);
}
