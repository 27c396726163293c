/*
 * Checks how a stored picture address is turned into a path directly inside the store folder, or
 * refused. A table of addresses is expanded against a temporary folder and passed to
 * AssetAddress::Resolve one by one, and both the result and the output path are compared. A second
 * test covers a missing store folder.
 */
#include "assets/AssetAddress.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using VEXO::AssetAddress;

namespace {

struct AddressCase {
    const char* label;
    QString address; // "@" stands for the store folder, "#" for a sibling folder
    bool accepted;
    QString expectedName; // file name inside the store folder when accepted
};

// The store folder goes in first, so its own path must not contain "#", or that would be replaced
// too. With a root of /tmp/r, "@/../Other/photo.png" becomes
// /tmp/r/LocalAssets/../Other/photo.png, which cleans to a path in the sibling folder.
QString Expand(const QString& address, const QString& folder, const QString& sibling)
{
    QString out = address;
    out.replace(QLatin1Char('@'), folder);
    out.replace(QLatin1Char('#'), sibling);
    return out;
}

} // namespace

TEST(AssetAddress, HostileAndOldAddresses)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString folder = root.path() + QStringLiteral("/LocalAssets");
    const QString sibling = root.path() + QStringLiteral("/Other");
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_TRUE(QDir().mkpath(sibling));
    // A link in the folder that leads out of it.
    ASSERT_TRUE(QFile::link(sibling, folder + QStringLiteral("/escape")));
    // Nothing creates x.png, so this link points at a missing file and must be refused all the
    // same.
    ASSERT_TRUE(QFile::link(sibling + QStringLiteral("/x.png"), folder + QStringLiteral("/linked.png")));

    // Accepted addresses name a direct child of the folder; "sub/photo.png" stays inside it and is
    // still refused. Neither photo.png nor sub is created, so acceptance does not depend on the
    // file existing, and "@/./sub/../photo.png" has to be reduced as text.
    const AddressCase cases[] = {
        {"bare name", QStringLiteral("photo.png"), true, QStringLiteral("photo.png")},
        {"name with clash number", QStringLiteral("photo(1)(2).png"), true, QStringLiteral("photo(1)(2).png")},
        {"non-ASCII name", QStringLiteral("été à la plage.png"), true, QStringLiteral("été à la plage.png")},
        {"old absolute path in the folder", QStringLiteral("@/photo.png"), true, QStringLiteral("photo.png")},
        {"old absolute path, redundant parts", QStringLiteral("@/./sub/../photo.png"), true, QStringLiteral("photo.png")},
        {"empty", QStringLiteral(""), false, {}},
        {"blank", QStringLiteral("   "), false, {}},
        {"dot", QStringLiteral("."), false, {}},
        {"dot dot", QStringLiteral(".."), false, {}},
        {"parent path", QStringLiteral("../project.xml"), false, {}},
        {"deep parent path", QStringLiteral("../../../../etc/passwd"), false, {}},
        {"sub folder", QStringLiteral("sub/photo.png"), false, {}},
        {"backslash", QStringLiteral("..\\project.xml"), false, {}},
        {"backslash name", QStringLiteral("a\\b.png"), false, {}},
        {"NUL inside", QStringLiteral("photo.png") + QChar(0) + QStringLiteral(".txt"), false, {}},
        {"control character", QStringLiteral("photo\n.png"), false, {}},
        {"bidi override", QStringLiteral("gnp.\u202Eexe"), false, {}},
        {"absolute path elsewhere", QStringLiteral("#/photo.png"), false, {}},
        {"absolute path cleaning outside", QStringLiteral("@/../Other/photo.png"), false, {}},
        {"absolute path in a sub folder", QStringLiteral("@/sub/photo.png"), false, {}},
        {"absolute folder itself", QStringLiteral("@"), false, {}},
        {"absolute root", QStringLiteral("/"), false, {}},
        {"system file", QStringLiteral("/etc/passwd"), false, {}},
        {"link to a folder outside", QStringLiteral("escape"), false, {}},
        {"link to a file outside", QStringLiteral("linked.png"), false, {}},
        {"Windows drive path", QStringLiteral("C:\\Users\\x.png"), false, {}},
    };
    for (const AddressCase& c : cases) {
        // Starts with a value so that a refusal has to clear it; a path left alone would fail the
        // emptiness check below.
        QString path = QStringLiteral("untouched");
        const VEXO::Result r = AssetAddress::Resolve(folder, Expand(c.address, folder, sibling), path);
        // EXPECT lets the remaining rows run after a mismatch, and the label tells which row
        // failed.
        EXPECT_EQ(bool(r), c.accepted) << c.label << ": " << r.detail.toStdString();
        if (c.accepted) {
            EXPECT_EQ(path, QDir::cleanPath(folder) + QLatin1Char('/') + c.expectedName) << c.label;
        } else {
            EXPECT_TRUE(path.isEmpty()) << c.label;
            // Every refusal in the table carries the same message key, whatever its cause.
            EXPECT_EQ(r.key, QStringLiteral("TO_picture_unreadable")) << c.label;
        }
    }
}

TEST(AssetAddress, NoFolderRefusesEverything)
{
    QString path;
    // A plain file name that the table accepts is refused here, so the empty folder alone decides
    // the result.
    EXPECT_FALSE(AssetAddress::Resolve(QString(), QStringLiteral("photo.png"), path));
    EXPECT_TRUE(path.isEmpty());
}
