/*
 * Checks the rules for profile names and pictures, and the scripted file picker that stands in for
 * the system's dialog. Names are tested against what a file system can hold, counted in bytes and
 * compared in one Unicode form. Picture sizes are tested as plain arithmetic, while saving,
 * loading and resolving work on real files in a temporary folder. The picker test covers the order
 * of request and answer: an answer may be queued before the request or given after it.
 */
#include "navigation/profiles/ProfileName.h"
#include "navigation/profiles/ProfilePicture.h"

#include "platform/ScriptedFilePicker.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace VEXO;
using namespace VEXO::Navigation;

namespace {

struct NameCase {
    QString name;
    bool accepted;
};

TEST(ProfileNameTest, AcceptsWhatCanNameAFolderAndItsFiles)
{
    // The limit is in UTF-8 bytes, not characters. The letter 0xe9 takes two, so half the limit of
    // them just fits and one more does not, whether the limit is even or odd. The names that pass
    // for text but fail here would act as paths, or look different from what they are.
    const NameCase cases[] = {
        {QStringLiteral("Lou"), true},
        {QStringLiteral("Zoé et Léo"), true},
        {QString(40, QLatin1Char('a')), true},
        {QString(41, QLatin1Char('a')), true}, // profiles have no 40-character limit
        {QString(ProfileName::MaxBytes, QLatin1Char('a')), true},
        {QString(ProfileName::MaxBytes + 1, QLatin1Char('a')), false}, // "<name>.xml" would not fit
        {QString(ProfileName::MaxBytes / 2, QChar(0xe9)), true},       // two bytes each
        {QString(ProfileName::MaxBytes / 2 + 1, QChar(0xe9)), false},
        {QString(), false},
        {QStringLiteral("a/b"), false},
        {QStringLiteral("a\\b"), false},
        {QStringLiteral(".."), false},
        {QStringLiteral("Lou."), false},
        {QStringLiteral("Lou\nLou"), false},
        {QStringLiteral("Lou") + QChar(0x202e) + QStringLiteral("uoL"), false}, // bidi override
        {QStringLiteral("Lo") + QChar(0x200b) + QStringLiteral("u"), false},   // zero-width space
    };
    for (const NameCase& c : cases)
        EXPECT_EQ(bool(ProfileName::Check(c.name)), c.accepted) << c.name.toStdString();
    // The refusal carries a message key, so the caller can tell the user why.
    EXPECT_EQ(ProfileName::Check(QStringLiteral("a/b")).key, QStringLiteral("TO_invalid_name"));
}

TEST(ProfileNameTest, StoresTheComposedForm)
{
    // A plain e followed by the combining accent 0x0301 looks the same as the single letter 0xe9.
    // Composing turns these four units into three; otherwise one visible name could stand for two
    // different folders.
    const QString decomposed = QStringLiteral("Zoe") + QChar(0x0301);
    EXPECT_EQ(ProfileName::Normalized(decomposed), QStringLiteral("Zo") + QChar(0xe9));
}

// One picture size and target side, with the size expected when the short side is made to match
// and when the long side is.
struct FitCase {
    QSizeF picture;
    double side;
    QSizeF shortSide;
    QSizeF longSide;
};

TEST(ProfilePictureTest, FitsByTheShortOrTheLongSide)
{
    // Matching the short side covers a square, matching the long side stays within it. For 300 x
    // 200 and a side of 150, the first scales by 150 / 200 to 225 x 150, the second by 150 / 300
    // to 150 x 100. An empty size has no proportions to keep and gives the full square, with no
    // division by zero.
    const FitCase cases[] = {
        {{100, 100}, 270, {270, 270}, {270, 270}},
        {{200, 100}, 270, {540, 270}, {270, 135}},
        {{100, 200}, 270, {270, 540}, {135, 270}},
        {{300, 200}, 150, {225, 150}, {150, 100}},
        {{0, 0}, 150, {150, 150}, {150, 150}}, // a picture that failed to decode
    };
    for (const FitCase& c : cases) {
        EXPECT_EQ(ProfilePicture::FitShortSide(c.picture, c.side), c.shortSide);
        EXPECT_EQ(ProfilePicture::FitLongSide(c.picture, c.side), c.longSide);
    }
}

TEST(ProfilePictureTest, GalleryPicturesShrinkButNeverGrow)
{
    const struct {
        // The longer side is held to 256. 1024 x 768 is divided by four, giving 256 x 192, and 256
        // x 512 is halved to 128 x 256, while 200 x 100 is left as it is.
        QSize in, out;
    } cases[] = {{{1024, 768}, {256, 192}}, {{200, 100}, {200, 100}}, {{256, 512}, {128, 256}}, {{256, 256}, {256, 256}}};
    for (const auto& c : cases) {
        QImage picture(c.in, QImage::Format_ARGB32);
        picture.fill(Qt::red);
        EXPECT_EQ(ProfilePicture::Constrain(picture).size(), c.out);
    }
}

// Gives each test its own data folder with one profile folder inside, removed again afterwards.
class ProfilePictureFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        users = dir.filePath(QStringLiteral("Users"));
        folder = users + QStringLiteral("/Lou");
        ASSERT_TRUE(QDir().mkpath(folder));
        // Sides of different length and an uncommon colour make a swapped size or a wrong pixel
        // show up.
        picture = QImage(40, 20, QImage::Format_ARGB32);
        picture.fill(QColor(10, 200, 30));
    }
    QTemporaryDir dir;
    QString users, folder;
    QImage picture;
};

TEST_F(ProfilePictureFiles, ARecordLendsOnlyItsBareFileNameInsideTheProfileFolder)
{
    ASSERT_TRUE(ProfilePicture::Save(folder + QStringLiteral("/Lou.png"), picture));
    // This file really exists, so when it fails to resolve below, its place is the reason and not
    // its absence.
    ASSERT_TRUE(ProfilePicture::Save(dir.filePath(QStringLiteral("outside.png")), picture));
    EXPECT_EQ(ProfilePicture::StandardPath(users, QStringLiteral("Lou")), folder + QStringLiteral("/Lou.png"));
    // A profile name that would climb out of the users folder gets no path at all.
    EXPECT_EQ(ProfilePicture::StandardPath(users, QStringLiteral("../Lou")), QString());

    // Only the part after the last slash or backslash counts, looked up in the profile's own
    // folder. The old folders named in a record need not exist: both foreign paths ending in
    // Lou.png find the file here.
    const struct {
        QString iconPath;
        QString resolved;
    } cases[] = {
        {folder + QStringLiteral("/Lou.png"), folder + QStringLiteral("/Lou.png")},
        {QStringLiteral("/old/data/root/Users/Lou/Lou.png"), folder + QStringLiteral("/Lou.png")}, // a moved data folder
        {QStringLiteral("C:\\Users\\x\\Lou.png"), folder + QStringLiteral("/Lou.png")},
        {dir.filePath(QStringLiteral("outside.png")), QString()}, // only its name, which is not in the folder
        {QStringLiteral("../outside.png"), QString()},
        {QStringLiteral(".."), QString()},
        {QString(), QString()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ProfilePicture::Resolve(folder, c.iconPath), c.resolved) << c.iconPath.toStdString();

    // A link planted in the folder is not followed.
    ASSERT_TRUE(QFile::link(dir.filePath(QStringLiteral("outside.png")), folder + QStringLiteral("/link.png")));
    // The link's target is a readable picture, so the empty results come from its being a link.
    // Resolving and loading each refuse it, so neither relies on the other.
    EXPECT_EQ(ProfilePicture::Resolve(folder, QStringLiteral("link.png")), QString());
    EXPECT_TRUE(ProfilePicture::Load(folder + QStringLiteral("/link.png")).isNull());
}

TEST_F(ProfilePictureFiles, SavesAtomicallyAndReadsBack)
{
    const QString path = folder + QStringLiteral("/Lou.png");
    ASSERT_TRUE(ProfilePicture::Save(path, picture));
    const QImage read = ProfilePicture::Load(path);
    ASSERT_EQ(read.size(), picture.size());
    // PNG is lossless, so the colour can be compared exactly.
    EXPECT_EQ(read.pixelColor(3, 3), QColor(10, 200, 30));
    EXPECT_TRUE(QDir(folder).entryList(QDir::Files).size() == 1) << "no temporary file left behind";

    // A failed write keeps the previous picture.
    EXPECT_FALSE(ProfilePicture::Save(folder + QStringLiteral("/missing/Lou.png"), picture));
    EXPECT_FALSE(ProfilePicture::Save(path, QImage()));
    EXPECT_EQ(ProfilePicture::Load(path).size(), picture.size());

    QFile garbage(folder + QStringLiteral("/bad.png"));
    ASSERT_TRUE(garbage.open(QIODevice::WriteOnly));
    garbage.write("not a picture");
    garbage.close();
    EXPECT_TRUE(ProfilePicture::Load(garbage.fileName()).isNull());
    // A folder is no picture either and gives a null image, not an error the caller must handle.
    EXPECT_TRUE(ProfilePicture::Load(folder).isNull());
}

TEST(ScriptedFilePickerTest, ServesOverTheDefaultAndAnswersOrCancels)
{
    // No picker may be installed when the test starts, as the double below takes the place only if
    // it is free.
    EXPECT_EQ(Platform::FilePicker::Current(), nullptr);
    Platform::ScriptedFilePicker picker;
    ASSERT_EQ(Platform::FilePicker::Current(), &picker);
    {
        Platform::ScriptedFilePicker second;
        EXPECT_EQ(Platform::FilePicker::Current(), &picker) << "a second double does not install itself";
    }
    QString chosen;
    int cancels = 0;
    // Nothing is queued, so the request stays pending until Cancel, which runs the second callback
    // and leaves the first alone.
    picker.PickImage([&](const QString& p) { chosen = p; }, [&] { ++cancels; });
    EXPECT_TRUE(picker.HasPending());
    picker.Cancel();
    EXPECT_FALSE(picker.HasPending());
    EXPECT_EQ(cancels, 1);
    EXPECT_TRUE(chosen.isEmpty());

    // With an answer queued, the request is served inside the call itself: the callback has run by
    // the next line and nothing is left pending.
    picker.QueueAnswer(QStringLiteral("/tmp/a.png"));
    picker.PickImage([&](const QString& p) { chosen = p; }, [&] { ++cancels; });
    EXPECT_EQ(chosen, QStringLiteral("/tmp/a.png"));
    EXPECT_FALSE(picker.HasPending());

    QStringList files;
    picker.PickFiles({QStringLiteral(".zip")}, {}, {}, [&](const QStringList& f) { files = f; }, {});
    // Answers the pending request for several files with a single path, which arrives as a list of
    // one.
    picker.Choose(QStringLiteral("/tmp/b.zip"));
    EXPECT_EQ(files, QStringList{QStringLiteral("/tmp/b.zip")});
    EXPECT_EQ(picker.LastExtensions(), QStringList{QStringLiteral(".zip")});
    // Counts requests, not answers, so the cancelled one is included.
    EXPECT_EQ(picker.RequestCount(), 3);
}

} // namespace
