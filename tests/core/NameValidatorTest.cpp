/*
 * Checks the rules for user-given names that become file or folder names. One table of accepted
 * and refused names drives both the plain check and the building of a child path, so the two must
 * agree on every row. Further tests cover Unicode spellings of one name, the 255-byte limit
 * including a file suffix, and symbolic links that lead out of the parent folder. A refusal by the
 * check carries the key TO_invalid_name, and a refused name from the table leaves the output path
 * empty.
 */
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

// Names are UTF-8 bytes. Some literals are split, as in "\xa0" "b", because a hex escape takes in
// every hex digit after it and would swallow the b. Device names are refused in any letter case
// and also before an extension, as in "nul.txt", but only as the whole base name: "CONSOLE" and
// "COM10" pass. Spaces are refused at either end, while a leading dot is fine and a trailing one
// is not.
const NameCase kNames[] = {
    {"Alice", true},
    {"Élodie Dupont", true},
    {"my comic 2", true},
    {"a.b", true},
    {".hidden", true},
    {"CONSOLE", true},
    {"COM10", true},
    {"Ren\xc3\xa9", true},                   // composed
    {"Rene\xcc\x81", true},                  // decomposed: taken as the composed spelling
    {"\xe6\xbc\xab\xe7\x94\xbb", true},       // CJK
    {"\xf0\x9f\x98\x80 smile", true},        // a character beyond the BMP
    {"a b", true},
    {"a\xc2\xa0" "b", true},                     // a no-break space inside is fine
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
    {"COM0", false},
    {"lpt0.txt", false},
    {"COM\xc2\xb9", false},                  // COM + superscript one
    {"lpt\xc2\xb3.png", false},
    {"CON .txt", false},
    {"CONIN$", false},
    {" lead", false},
    {"\xc2\xa0lead", false},                  // no-break space
    {"trail\xe3\x80\x80", false},             // ideographic space
    {"trail\xe2\x80\x82", false},             // en space
    {"\tlead", false},
    {"a\xe2\x80\xae" "b", false},                // U+202E right-to-left override
    {"a\xe2\x80\xaa" "b", false},                // U+202A
    {"a\xe2\x81\xa6" "b", false},                // U+2066 left-to-right isolate
    {"a\xe2\x81\xa9" "b", false},                // U+2069
    {"a\xe2\x80\x8b" "b", false},                // U+200B zero-width space
    {"a\xe2\x80\x8d" "b", false},                // U+200D zero-width joiner
    {"a\xef\xbb\xbf" "b", false},                // U+FEFF
    {"a\xc2\xad" "b", false},                    // soft hyphen
    {"a\xe2\x80\xa8" "b", false},                // line separator
    {"a\xe2\x80\xa9" "b", false},                // paragraph separator
    {"a\xc2\x85" "b", false},                    // next line (C1 control)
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
    // Kept out of the table because a C string would end at the NUL and be tested as an empty
    // name.
    EXPECT_FALSE(NameValidator::Check(QString(QChar(0)))) << "a NUL character";
    // Built from UTF-16 units since valid UTF-8 cannot express a lone surrogate. The three cases
    // are a high one alone, a low one after a letter, and a high one followed by something other
    // than a low one.
    for (const QString& lone : {QString(QChar(0xd800)), QStringLiteral("a") + QChar(0xdc00), QString(QChar(0xdbff)) + "b"})
        EXPECT_EQ(NameValidator::Check(lone).key, QStringLiteral("TO_invalid_name")) << "a lone surrogate";
}

TEST(NameValidatorTest, SpellingsOfOneNameAreOneName)
{
    const QString composed = QString::fromUtf8("Ren\xc3\xa9");
    const QString decomposed = QString::fromUtf8("Rene\xcc\x81");
    // Guards the test itself: if both strings were already equal, the comparisons below would
    // prove nothing.
    ASSERT_NE(composed, decomposed);
    EXPECT_EQ(NameValidator::Normalized(decomposed), composed);
    QTemporaryDir dir;
    QString a, b;
    ASSERT_TRUE(NameValidator::ChildPath(dir.path(), composed, a));
    // Both spellings must give the same path, otherwise one name could lead to two different
    // folders.
    ASSERT_TRUE(NameValidator::ChildPath(dir.path(), decomposed, b));
    EXPECT_EQ(a, b);
}

TEST(NameValidatorTest, EveryFileMadeFromANameFitsIn255Bytes)
{
    struct Case {
        QString name;
        const char* suffix;
        bool accepted;
    };
    const QString e = QString::fromUtf8("\xc3\xa9"); // two bytes in UTF-8
    // The limit counts UTF-8 bytes of name plus suffix, not characters: 251 letters and ".xml"
    // make 255 and pass, 252 make 256 and fail. With the two-byte letter, 127 of them take 254
    // bytes and fit alone, but ".png" raises that to 258; 125 of them with it make 254. The last
    // row passes only if the length is measured after composing.
    const Case cases[] = {
        {QString(255, u'a'), "", true},
        {QString(256, u'a'), "", false},
        {QString(251, u'a'), ".xml", true},
        {QString(252, u'a'), ".xml", false}, // the folder fits, its record would not
        {e.repeated(127), "", true},
        {e.repeated(127), ".png", false},
        {e.repeated(125), ".png", true},
        {QString::fromUtf8("Rene\xcc\x81").repeated(42) + QString(3, u'x'), ".xml", true}, // 259 bytes decomposed, 217 composed
    };
    for (const Case& c : cases) {
        const Result r = NameValidator::Check(c.name, QString::fromLatin1(c.suffix));
        EXPECT_EQ(bool(r), c.accepted) << c.name.size() << " characters with \"" << c.suffix << "\": " << r.detail.toStdString();
        if (!r)
            EXPECT_EQ(r.key, QStringLiteral("TO_invalid_name"));
    }
}

TEST(NameValidatorTest, ChildPathStaysInsideItsParent)
{
    QTemporaryDir dir;
    const QString parent = dir.path() + QStringLiteral("/Users");
    ASSERT_TRUE(QDir().mkpath(parent));
    for (const NameCase& c : kNames) {
        // Declared anew for each name, so an empty path after a refusal cannot be confused with a
        // leftover from an earlier row.
        QString path;
        const Result r = NameValidator::ChildPath(parent, Name(c), path);
        EXPECT_EQ(bool(r), c.accepted) << c.name;
        // The path is built from the normalized name, so a decomposed spelling ends up composed on
        // disk.
        if (r)
            EXPECT_EQ(path, parent + QLatin1Char('/') + NameValidator::Normalized(Name(c)));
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
    // The missing target would lie inside the parent, yet the link is refused all the same: an
    // unresolvable link does not count as inside.
    ASSERT_TRUE(QFile::link(parent + QStringLiteral("/nowhere-target"), parent + QStringLiteral("/dangling")));
    ASSERT_TRUE(QDir().mkpath(parent + QStringLiteral("/real")));
    ASSERT_TRUE(QFile::link(parent + QStringLiteral("/real"), parent + QStringLiteral("/inner")));

    QString path;
    EXPECT_FALSE(NameValidator::ChildPath(parent, QStringLiteral("jump"), path));
    EXPECT_FALSE(NameValidator::ChildPath(parent, QStringLiteral("dangling"), path));
    EXPECT_TRUE(NameValidator::ChildPath(parent, QStringLiteral("inner"), path)) << "a link that stays inside";
    // A name with nothing behind it is accepted, which is what creating a new entry needs; it
    // differs from the dangling link, where an entry does exist.
    EXPECT_TRUE(NameValidator::ChildPath(parent, QStringLiteral("not-yet-there"), path));
    EXPECT_FALSE(NameValidator::IsInside(parent, parent)) << "the parent itself is not inside";
    // The path begins with the parent's text but passes through a link that leaves it, so
    // comparing strings alone would give the wrong answer.
    EXPECT_FALSE(NameValidator::IsInside(parent, parent + QStringLiteral("/jump/file")));
    // "/Users2/x" starts with "/Users", so the comparison has to end at a path separator.
    EXPECT_FALSE(NameValidator::IsInside(parent, dir.path() + QStringLiteral("/Users2/x"))) << "a sibling sharing the prefix";
    // Only "real" exists; the missing rest of the path does not stop it from counting as inside.
    EXPECT_TRUE(NameValidator::IsInside(parent, parent + QStringLiteral("/real/deeper/x")));
}
