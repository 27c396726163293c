#include "core/NameValidator.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace VEXO;

namespace {

struct NameCase {
    const char* name;
    bool accepted;
};

QString Name(const NameCase& c) { return QString::fromUtf8(c.name); }

const NameCase kNames[] = {
    {"Alice", true},
    {"Élodie Dupont", true},
    {"my comic 2", true},
    {"a.b", true},
    {".hidden", true},
    {"CONSOLE", true},
    {"COM0", true},
    {"", false},
    {".", false},
    {"..", false},
    {"a/b", false},
    {"/etc", false},
    {"../escape", false},
    {"a\\b", false},
    {"..\\escape", false},
    {"tab\there", false},
    {"line\nbreak", false},
    {"bell\x07", false},
    {"a:b", false},
    {"C:", false},
    {"a*b", false},
    {"a?b", false},
    {"a|b", false},
    {"a<b", false},
    {"a>b", false},
    {"a\"b", false},
    {"ends.", false},
    {"ends ", false},
    {"CON", false},
    {"nul.txt", false},
    {"com1", false},
    {"LPT9.png", false},
};

} // namespace

TEST(NameValidatorTest, NamesOfTheTable)
{
    for (const NameCase& c : kNames) {
        const Result r = NameValidator::Check(Name(c));
        EXPECT_EQ(bool(r), c.accepted) << "name \"" << c.name << "\": " << r.detail.toStdString();
        if (!r)
            EXPECT_EQ(r.key, QStringLiteral("TO_invalid_name")) << c.name;
    }
    EXPECT_FALSE(NameValidator::Check(QString(QChar(0)))) << "a NUL character";
}

TEST(NameValidatorTest, ChildPathStaysInsideItsParent)
{
    QTemporaryDir dir;
    const QString parent = dir.path() + QStringLiteral("/Users");
    ASSERT_TRUE(QDir().mkpath(parent));
    for (const NameCase& c : kNames) {
        QString path;
        const Result r = NameValidator::ChildPath(parent, Name(c), path);
        EXPECT_EQ(bool(r), c.accepted) << c.name;
        if (r)
            EXPECT_EQ(path, parent + QLatin1Char('/') + Name(c));
        else
            EXPECT_TRUE(path.isEmpty()) << c.name;
    }
}

TEST(NameValidatorTest, LinksLeadingOutsideAreRefused)
{
    QTemporaryDir dir;
    const QString parent = dir.path() + QStringLiteral("/Users");
    const QString outside = dir.path() + QStringLiteral("/elsewhere");
    ASSERT_TRUE(QDir().mkpath(parent));
    ASSERT_TRUE(QDir().mkpath(outside));
    ASSERT_TRUE(QFile::link(outside, parent + QStringLiteral("/jump")));
    ASSERT_TRUE(QFile::link(parent + QStringLiteral("/nowhere-target"), parent + QStringLiteral("/dangling")));
    ASSERT_TRUE(QDir().mkpath(parent + QStringLiteral("/real")));
    ASSERT_TRUE(QFile::link(parent + QStringLiteral("/real"), parent + QStringLiteral("/inner")));

    QString path;
    EXPECT_FALSE(NameValidator::ChildPath(parent, QStringLiteral("jump"), path));
    EXPECT_FALSE(NameValidator::ChildPath(parent, QStringLiteral("dangling"), path));
    EXPECT_TRUE(NameValidator::ChildPath(parent, QStringLiteral("inner"), path)) << "a link that stays inside";
    EXPECT_TRUE(NameValidator::ChildPath(parent, QStringLiteral("not-yet-there"), path));
    EXPECT_FALSE(NameValidator::IsInside(parent, parent)) << "the parent itself is not inside";
    EXPECT_FALSE(NameValidator::IsInside(parent, parent + QStringLiteral("/jump/file")));
    EXPECT_FALSE(NameValidator::IsInside(parent, dir.path() + QStringLiteral("/Users2/x"))) << "a sibling sharing the prefix";
    EXPECT_TRUE(NameValidator::IsInside(parent, parent + QStringLiteral("/real/deeper/x")));
}
